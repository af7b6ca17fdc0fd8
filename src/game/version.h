#pragma once

namespace pm {
// The name shown in the window title and the log.
const char* gameTitle();
}  // namespace pm
