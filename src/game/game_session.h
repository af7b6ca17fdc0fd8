// One run of the game from its command line: the engine, preferences, trace, sound, advertising and
// the scene flow, put together and handed to the main loop.
#pragma once

namespace pm {

struct CommandLine;

int runSession(const CommandLine& options);

}  // namespace pm
