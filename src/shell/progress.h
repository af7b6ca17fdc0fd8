// The game's own progress in the preference store, apart from a grown-up's choices: what "reset
// progress" in the parents' corner clears.
#pragma once

#include <string>
#include <vector>

namespace pm::progress {

// The mould-filled marks and the count of fillings that reached the rating prompt. Not among them:
// "Privacy", "ConsentSet", "rated" and the sound settings, which are a grown-up's.
const std::vector<std::string>& keys();
// Writes 0 under every progress key that holds anything else.
void reset();

}  // namespace pm::progress
