#include "shell/progress.h"

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "shell/run_state.h"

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
    // What the stations remember in memory would otherwise carry the old run on past the reset.
    run_state::reset();
    logLine("Progress reset: the moulds, the looks and the counters start again");
}

}  // namespace pm::progress
