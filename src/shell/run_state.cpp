/*
 * Keeps a process-wide list of named callbacks that put in-memory state back to a first start.
 * Holders join through add(), and reset() calls them in order.
 */
#include "shell/run_state.h"

#include <utility>

namespace pm::run_state {

namespace {
struct Holder {
    std::string name;
    std::function<void()> startAgain;
};

std::vector<Holder>& registered() {
    static std::vector<Holder> list;
    return list;
}
}  // namespace

void add(const std::string& holder, std::function<void()> startAgain) {
    for (Holder& h : registered())
        if (h.name == holder) {
            h.startAgain = std::move(startAgain);
            return;
        }
    registered().push_back({holder, std::move(startAgain)});
}

void reset() {
    // A callback must not add a new name here: growing the vector would invalidate this loop.
    for (const Holder& h : registered())
        if (h.startAgain) h.startAgain();
}

std::vector<std::string> holders() {
    std::vector<std::string> names;
    for (const Holder& h : registered()) names.push_back(h.name);
    return names;
}

}  // namespace pm::run_state
