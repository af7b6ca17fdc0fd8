#include "shell/progress.h"

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace pm::progress {

const std::vector<std::string>& keys() {
    static const std::vector<std::string> list = {"MouldFilled0", "MouldFilled1", "MouldFilled2",
                                                  "MouldFilled3", "rateUsCheck"};
    return list;
}

void reset() {
    // 0 is what a key never written reads, so the stations see a fresh factory.
    for (const std::string& key : keys())
        if (prefs::getInt(key) != 0) prefs::setInt(key, 0);
    logLine("Progress reset: the moulds and the counters start again");
}

}  // namespace pm::progress
