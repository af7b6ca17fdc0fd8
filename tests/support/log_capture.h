// Collects log lines (and keeps them off stderr) for as long as it lives.
#pragma once

#include <string>
#include <vector>

#include "platform/core/log.h"

namespace pm::testing {

struct LogCapture {
    std::vector<std::string> lines;
    LogSink previous;
    LogCapture() {
        previous = setLogSink([this](std::string_view l) { lines.emplace_back(l); });
        setLogToStderr(false);
    }
    ~LogCapture() {
        setLogSink(previous);
        setLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // How many lines mention `part`.
    int count(const std::string& part) const {
        int n = 0;
        for (auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    int mentioning(const std::string& part) const { return count(part); }
};

}  // namespace pm::testing
