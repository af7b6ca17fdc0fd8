// The grown-ups' gate in front of the main menu's store link: what it shows and says, the one way
// through it, and every way out that must leave the game exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/exit_pop_up.h"
#include "shell/gate_test_support.h"
#include "shell/shell_test_support.h"

namespace pm {
namespace {

// Drives the gate behind the menu's RateButton with taps, back-key events and stepped time, and
// judges it from outside: recorded launches, trace entries, the active scene and the gate's own
// texts and keys. The fixture starts each test one second into 1.MainScene with an empty trace, so
// whatever is found later came from the test's own actions. The numbers are read from the gate
// itself, never assumed. The random-key and no-gate tests leave the button out and hand the gate
// an action of their own.
class ParentalGateTest : public testing::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        prefs().setInt("Privacy", 1);
        prefs().setInt("ConsentSet", 0);
        open("1.MainScene");
        stepSeconds(1);
        // setInt() leaves pref entries in the trace, so without this clear nothingHappened() would
        // be false from the start.
        trace.clear();
    }
    // Needs a scene that holds a gate, since current() is dereferenced unchecked; the test in
    // AdsOnly calls the static ask() instead.
    ParentalGate& gate() { return *ParentalGate::current(); }
    testing::TapUi finger() {
        return [this](const GameObject& o) { tap(o); };
    }
    void pressKey(int n) { tap(*gate().keyFor(n)); }
    // Covers the time since the last trace.clear(), so a test that stores a pref itself after that
    // cannot use it.
    bool nothingHappened() {
        return launches().launched.empty() && traced("pref").empty() && traced("url").empty() &&
               traced("quit").empty() && activeSceneName() == "1.MainScene";
    }
    // Keeps the trace's order and its repeats, so one comparison with a list catches a number said
    // twice, left out or out of turn.
    std::vector<std::string> spoken() {
        std::vector<std::string> out;
        for (const auto& l : traced("sound", "source", "Voice")) out.push_back(l["clip"].get<std::string>());
        return out;
    }
};

TEST_F(ParentalGateTest, ShowsAndSaysItsNumbersAndLetsTheButtonThroughWhenTheyAreTappedInOrder) {
    tap("Canvas/RateButton");
    ASSERT_TRUE(gate().isOpen());
    EXPECT_TRUE(object("ParentalGate/Canvas/Overlay").activeInHierarchy());
    EXPECT_TRUE(launches().launched.empty()) << "the store waits for the grown-up";

    const std::vector<int> numbers = gate().numbers();
    ASSERT_EQ(numbers.size(), 5u);
    std::vector<std::string> expectedVoice;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_GE(numbers[i], 1);
        EXPECT_LE(numbers[i], 9);
        // The vector counts from 0 and the text objects from 1: numbers[0] is shown by Number1,
        // numbers[4] by Number5.
        EXPECT_EQ(
            component<Text>("ParentalGate/Canvas/Overlay/Card/Numbers/Number" + std::to_string(i + 1)).text,
            std::to_string(numbers[i]));
        expectedVoice.push_back("gate_" + std::to_string(numbers[i]));
    }
    stepSeconds(5);
    EXPECT_EQ(spoken(), expectedVoice) << "every number said once, in order";
    EXPECT_TRUE(gate().isOpen()) << "speaking is no touch, but 5 s is within the wait";

    // Stops one short of the end: of five numbers, indexes 0 to 3 are pressed, which leaves the
    // last for its own check.
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) pressKey(numbers[i]);
    EXPECT_EQ(gate().entered(), 4);
    EXPECT_TRUE(launches().launched.empty()) << "four of five is not yet through";
    pressKey(numbers.back());
    EXPECT_FALSE(gate().isOpen());
    EXPECT_FALSE(object("ParentalGate/Canvas/Overlay").activeInHierarchy());
    EXPECT_EQ(launches().launched.size(), 1u) << "passing does what the button did";
}

TEST_F(ParentalGateTest, EveryOtherWayOutLeavesTheGameAsIfTheButtonHadNotBeenPressed) {
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"a wrong first number", [this] { pressKey(testing::wrongNumber(gate())); }},
        {"a wrong last number",
         [this] {
             // Four right keys come first, so the wrong one falls on the fifth place, where a gate
             // that judged only the first key would let it through.
             std::vector<int> n = gate().numbers();
             for (std::size_t i = 0; i + 1 < n.size(); ++i) pressKey(n[i]);
             pressKey(testing::wrongNumber(gate()));
         }},
        {"the back key",
         [this] {
             // Press and release are ten frames apart, and the gate may close on the first. The
             // exit log checked below shows that neither half reached the menu.
             backDown();
             step(10);
             backUp();
             step();
         }},
        {"the close button", [this] { tap("ParentalGate/Canvas/Overlay/Card/CloseButton"); }},
        {"ten seconds without a touch", [this] { stepSeconds(10.1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A wrong number leaves a lock running and the trace carries over, so each case gets a new
        // fixture. The framework has already called SetUp() once, hence TearDown() first; its own
        // final TearDown() ends the last round.
        TearDown();
        SetUp();
        tap("Canvas/RateButton");
        ASSERT_TRUE(gate().isOpen());
        c.leave();
        EXPECT_FALSE(gate().isOpen());
        EXPECT_FALSE(object("ParentalGate/Canvas/Overlay").activeInHierarchy());
        EXPECT_TRUE(nothingHappened());
        EXPECT_EQ(logCount("Exit Button Pressed"), 0)
            << "the key that closed the gate opens nothing under it";
        EXPECT_TRUE(object("Canvas/PlayButton").activeInHierarchy());
    }
}

// In seconds: open at 0, key at 8, tap on PlayButton at 16, check at 18, closed by 28. Without the
// restart at 8 the gate would be gone at 10, and without the one at 16 it would be due at about
// 18.
TEST_F(ParentalGateTest, ATouchRestartsTheWaitAndTheTapsUnderTheGateReachNothing) {
    tap("Canvas/RateButton");
    const std::vector<int> numbers = gate().numbers();
    stepSeconds(8);
    pressKey(numbers[0]);
    stepSeconds(8);
    EXPECT_TRUE(gate().isOpen()) << "16 s open, but touched 8 s ago";
    // The play button lies under the gate's dim layer: a tap there is a touch for the gate only.
    tap("Canvas/PlayButton");
    stepSeconds(2);
    EXPECT_EQ(activeSceneName(), "1.MainScene");
    EXPECT_TRUE(adCallFrames("ShowInterstitial").empty());
    EXPECT_TRUE(gate().isOpen());
    stepSeconds(10);
    EXPECT_FALSE(gate().isOpen());
    EXPECT_TRUE(nothingHappened());
}

TEST_F(ParentalGateTest, AWrongNumberDarkensTheKeypadForAWhileThenAsksAfresh) {
    tap("Canvas/RateButton");
    pressKey(testing::wrongNumber(gate()));
    ASSERT_FALSE(gate().isOpen());

    tap("Canvas/RateButton");  // at once: the lock still runs
    ASSERT_TRUE(gate().isOpen());
    EXPECT_TRUE(gate().locked());
    EXPECT_TRUE(gate().numbers().empty());
    EXPECT_EQ(component<Text>("ParentalGate/Canvas/Overlay/Card/Numbers/Number1").text, "");
    EXPECT_FALSE(component<Button>("ParentalGate/Canvas/Overlay/Card/Keypad/Key1").interactable);
    // One of the nine keys would be right whatever the number, so entered() at 0 shows right
    // presses are dropped, and the open gate shows wrong ones are too.
    for (int n = 1; n <= 9; ++n) pressKey(n);
    EXPECT_TRUE(gate().isOpen()) << "a dark keypad takes no answer";
    EXPECT_EQ(gate().entered(), 0);

    // The numbers come back within 240 frames, four seconds at 60 a second, in the gate that is
    // already open; no further tap on RateButton is needed.
    ASSERT_TRUE(stepUntil([&] { return !gate().numbers().empty(); }, 60 * 4));
    EXPECT_FALSE(gate().locked());
    EXPECT_TRUE(component<Button>("ParentalGate/Canvas/Overlay/Card/Keypad/Key1").interactable);
    testing::passGate(finger());
    EXPECT_EQ(launches().launched.size(), 1u);
}

// With five numbers drawn evenly and independently from 1 to 9 there are 9^5 = 59049 answers, so
// 100000 tries would pass about 1.7 times on average. The limit of 10 leaves room for chance.
TEST_F(ParentalGateTest, RandomKeysPassAtMostOnceInTenThousandTries) {
    // Each try: the gate opens and a child taps keys at random until it closes. No lock between
    // tries here, so the count measures the answer alone.
    gate().lockSeconds = 0;
    std::mt19937 child(2027);
    std::uniform_int_distribution<int> key(1, 9);
    constexpr int kTries = 100000;
    int passed = 0;
    for (int i = 0; i < kTries; ++i) {
        // request() takes the action to run on a pass, so the store link plays no part and
        // launches must stay empty. press() is called without stepping frames, so no waiting time
        // enters the loop.
        gate().request([&] { ++passed; });
        while (gate().isOpen()) gate().press(key(child));
    }
    EXPECT_LE(passed, kTries / 10000) << passed << " of " << kTries << " random tries passed";
    EXPECT_TRUE(launches().launched.empty());
}

TEST_F(ParentalGateTest, ASceneWithoutAGateRefusesTheAction) {
    open("AdsOnly");
    bool ran = false;
    ParentalGate::ask([&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_EQ(logCount("No grown-ups' gate in this scene: the button does nothing"), 1);
}

}  // namespace
}  // namespace pm
