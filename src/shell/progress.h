// The game's own progress, apart from a grown-up's choices: what "reset progress" in the parents'
// corner clears. Part of it is stored (the keys below), part lives in memory for the run
// (`shell/run_state.h`: the chosen mould, the looks, the opened valves, ...).
#pragma once

#include <string>
#include <vector>

namespace pm::progress {

// The mould-filled marks and the count of fillings that reached the rating prompt. Not among them:
// "Privacy", "ConsentSet", "rated" and the sound settings, which are a grown-up's.
const std::vector<std::string>& keys();
// Writes 0 under every progress key that holds anything else, and puts the run's in-memory state
// back as a first start has it: the game then plays as on its first start, with the grown-up's
// choices kept.
void reset();

}  // namespace pm::progress
