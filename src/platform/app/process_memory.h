// How much memory the process holds now, for soaks that play the game many times in one process.
#pragma once

namespace pm {

// The resident set in KiB, or 0 where the system does not say.
long residentKiB();

}  // namespace pm
