// What a run carries in memory beside the stored progress: the mould the child chose and the strip's
// page, the valves already opened, the looks picked at the dress-up, the rating prompt's count, the
// menu's hints. The shell names no station, so each holder registers how it goes back to a first
// start, and one call puts them all back: resetting progress in the parents' corner, or a test that
// begins a new run in the same process.
//
//     run_state::add("mould choice", [] { MouldChoice::reset(); });   // at registration
//     run_state::reset();                                              // as on a first start
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pm::run_state {

// Registers a holder; registering a name again replaces its reset (registration runs once per run).
void add(const std::string& holder, std::function<void()> startAgain);
// Every holder back to how a run starts, in the order they were registered.
void reset();
// The registered holders' names, in that order.
std::vector<std::string> holders();

}  // namespace pm::run_state
