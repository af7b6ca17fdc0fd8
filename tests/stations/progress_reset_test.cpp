// Resetting progress puts back everything a run remembers, stored or in memory, and keeps every
// choice a grown-up made: after it the game plays as on its first start.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/mixer.h"
#include "shell/gate_test_support.h"
#include "shell/progress.h"
#include "shell/run_state.h"
#include "stations/common/idle_hints.h"
#include "stations/plastic/game_manager.h"
#include "stations/plastic/mould_choice.h"
#include "stations/plastic/mould_filling_scene.h"
#include "stations/shipping/dress_up_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

// A grown-up's choices: a reset keeps every one.
const std::vector<std::pair<std::string, int>> kGrownUpsChoices = {
    {"Privacy", 1}, {"ConsentSet", 0}, {"rated", 1}, {"MusicOff", 1}, {"SoundsOff", 1}};

class ProgressResetTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        for (const auto& [key, value] : kGrownUpsChoices) prefs().setInt(key, value);
    }
    void TearDown() override {
        StationTest::TearDown();
        run_state::reset();  // the next test's run starts fresh whatever this one left
    }
    bool menuHintShown() { return !traced("hint", "scene", "1.MainScene").empty(); }
};

struct StateKind;

struct ProgressResetTable : ProgressResetTest {
    static std::vector<StateKind> kinds();
};

// One kind of state a run carries: how a child's play leaves it, and whether it reads as on a first
// start.
struct StateKind {
    const char* name;
    std::function<void(ProgressResetTable&)> play;
    std::function<bool(ProgressResetTable&)> fresh;
};

std::vector<StateKind> ProgressResetTable::kinds() {
    return {
        {"mould chosen and the strip's page",
         [](auto&) {
             MouldChoice::selectedItemToFill = 9;
             MouldChoice::lastPosition = {-2167, -99, 0};
         },
         [](auto&) {
             return MouldChoice::selectedItemToFill == 0 &&
                    MouldChoice::lastPosition == MouldChoice::kFirstPage;
         }},
        {"valves already opened", [](auto&) { MouldFillingScene::startValveOpening = false; },
         [](auto&) { return MouldFillingScene::startValveOpening; }},
        {"rating prompt's count in memory", [](auto&) { GameManager::Instance().currentaddnumber = 5; },
         [](auto&) { return GameManager::Instance().currentaddnumber == 0; }},
        {"looks picked at the dress-up",
         [](auto&) {
             DressUpScene::selectedDressNumbers = {2, 5, 1};
             DressUpScene::selectedHairNumbers = {4, 3, 0};
         },
         [](auto&) {
             return DressUpScene::selectedDressNumbers == AppearanceRecord{} &&
                    DressUpScene::selectedHairNumbers == AppearanceRecord{};
         }},
        {"mould-filled marks and the prompt's stored count",
         [](ProgressResetTable& t) {
             for (const std::string& key : progress::keys()) t.prefs().setInt(key, 3);
         },
         [](ProgressResetTable& t) {
             for (const std::string& key : progress::keys())
                 if (t.prefs().getInt(key, -1) != 0) return false;
             return true;
         }},
        // The menu's hints stop once a station is reached, and come back with a first start.
        {"menu hints over",
         [](ProgressResetTable& t) {
             IdleHints::install(t.engine());
             t.open("2.WastePlasticCollectionScene");
             t.open("1.MainScene");
         },
         [](ProgressResetTable& t) {
             t.step(static_cast<int>((IdleHints::kIdleSeconds + 0.5) * 60));
             return t.menuHintShown();
         }},
    };
}

TEST_F(ProgressResetTable, EveryKindOfStateIsSetThenResetThenGoneAndTheGrownUpsChoicesStay) {
    for (const StateKind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        kind.play(*this);
        ASSERT_FALSE(kind.fresh(*this)) << "the play should have left something to reset";
        progress::reset();
        EXPECT_TRUE(kind.fresh(*this)) << "still there after the reset";
        for (const auto& [key, value] : kGrownUpsChoices)
            EXPECT_EQ(prefs().getInt(key, -1), value) << key << " is a grown-up's";
    }
}

// The stations whose start a run's memory changes: the mould strip (its page), the filling station
// (the valves, the chosen mould, the rating prompt's count) and packing (the looks).
const char* const kRememberingStations[] = {"4.MouldSelectionScene", "5.MoldFillingScene",
                                            "11.PackingDollScene"};

class AfterAReset : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        // Terms not accepted, so no advertising starts and the plays differ only by what the game
        // remembers; not rated and online, so that the rating prompt keeps its cadence; sounds on,
        // so that the trace holds every sound a child hears.
        prefs().setInt("ConsentSet", 0);
        Application::setNetworkReachableOverride(true);
    }
    void TearDown() override {
        StationTest::TearDown();
        Application::setNetworkReachableOverride(std::nullopt);
        run_state::reset();
    }

    // The game started again on the same preferences and the same seed: only what the run keeps in
    // memory and the stored values carry over.
    void restartEngine() {
        Mixer::close();
        Mixer::openSimulated();
        makeEngine(1);
        trace.clear();
    }
    // Each station opened on a restarted engine and played by its automated player to its next
    // button: what it traced, per station.
    std::vector<std::vector<nlohmann::json>> playTheRememberingStations() {
        std::vector<std::vector<nlohmann::json>> plays;
        for (const char* scene : kRememberingStations) {
            restartEngine();
            open(scene);
            EXPECT_TRUE(autoplayToNextButton()) << scene << " was not played to its next button";
            plays.push_back(trace);
        }
        return plays;
    }
    void tapUi(const GameObject& o) {
        down(screenOf(o));
        step();
        up(screenOf(o));
        step();
    }
    // The grown-up's way: the corner behind the gate, reset, and yes to the second question.
    void resetInTheParentsCorner() {
        restartEngine();
        open("1.MainScene");
        tapUi(object("Canvas/ParentsButton"));
        passGate([this](const GameObject& key) { tapUi(key); });
        tapUi(object("Canvas/ParentsPanel/Sheet/ResetButton"));
        tapUi(object("Canvas/ParentsPanel/Sheet/ResetConfirm/ConfirmButton"));
        ASSERT_EQ(logCount("Progress reset: the moulds, the looks and the counters start again"), 1);
    }
    // A child's run: the moulds chosen and filled, the dolls dressed.
    void playARun() {
        for (const char* scene : {"4.MouldSelectionScene", "5.MoldFillingScene", "10.DollDressupScene"}) {
            restartEngine();
            open(scene);
            ASSERT_TRUE(autoplayToNextButton()) << scene;
        }
    }
};

TEST_F(AfterAReset, TheStationsPlayAsOnTheGamesFirstStart) {
    const auto firstStart = playTheRememberingStations();
    playARun();

    // Without a reset the run's memory shows in every one of them: the comparison below can fail.
    const auto carriedOn = playTheRememberingStations();
    for (std::size_t i = 0; i < firstStart.size(); ++i)
        EXPECT_NE(carriedOn[i], firstStart[i]) << kRememberingStations[i] << " forgot the run by itself";

    resetInTheParentsCorner();
    const auto afterReset = playTheRememberingStations();
    for (std::size_t i = 0; i < firstStart.size(); ++i)
        EXPECT_EQ(afterReset[i], firstStart[i]) << kRememberingStations[i] << " remembers the run";
    EXPECT_EQ(prefs().getInt("ConsentSet", -1), 0) << "a grown-up's choice";
}

}  // namespace
}  // namespace pm::testing
