// Answers the grown-ups' gate in a test, the way a grown-up does: by tapping the keys of the numbers
// it shows, in order. `tap` is the fixture's finger on a UI object.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/game_object.h"
#include "shell/parental_gate.h"

namespace pm::testing {

using TapUi = std::function<void(const GameObject&)>;

// The gate of the running scene, which must be open and showing its numbers.
inline ParentalGate& openGate() {
    ParentalGate* gate = ParentalGate::current();
    if (!gate) throw std::runtime_error("the scene has no grown-ups' gate");
    EXPECT_TRUE(gate->isOpen()) << "the gate should be open";
    return *gate;
}

// Taps every number in order: the gate lets the action through.
inline void passGate(const TapUi& tap) {
    ParentalGate& gate = openGate();
    const std::vector<int> numbers = gate.numbers();  // the gate forgets them once it closes
    ASSERT_FALSE(numbers.empty()) << "the gate shows no numbers";
    for (int n : numbers) tap(*gate.keyFor(n));
}

// A key that is not the next number asked.
inline int wrongNumber(const ParentalGate& gate) {
    int due = gate.numbers().at(static_cast<std::size_t>(gate.entered()));
    return due == 9 ? 1 : due + 1;
}

}  // namespace pm::testing
