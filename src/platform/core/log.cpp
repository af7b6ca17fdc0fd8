/*
 * Sends each line to stderr, unless silenced, and then to the sink if one is set.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace pm {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
bool g_stderr = true;
}  // namespace

void logLine(std::string_view line) {
    // The length is passed explicitly because a string_view need not end in a null.
    if (g_stderr) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (sink()) sink()(line);
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void setLogToStderr(bool on) {
    g_stderr = on;
}

}  // namespace pm
