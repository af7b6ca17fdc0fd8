// The game's log: plain lines without levels, to stderr and to the trace.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pm {

void logLine(std::string_view line);
// Where lines go besides stderr (the trace installs one); returns the previous sink.
using LogSink = std::function<void(std::string_view)>;
LogSink setLogSink(LogSink sink);
// Silences stderr (tests that expect errors keep their output readable); lines still reach the sink.
void setLogToStderr(bool on);

}  // namespace pm
