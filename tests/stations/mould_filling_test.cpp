// Station 4 played through its real scene file: the valves open in order on a run's first visit, each
// machine fills the part below it, the third part marks the mould and shows the next button, and the
// rating prompt comes at every other completed filling while the player has not rated and is online.
#include "platform/audio/audio_source.h"
#include "platform/autoplay/solver_registry.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "platform/ui/button.h"
#include "shell/gate_test_support.h"
#include "stations/plastic/game_manager.h"
#include "stations/plastic/mould_choice.h"
#include "stations/plastic/mould_filling_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

constexpr const char* kScene = "5.MoldFillingScene";

// The run-wide state a program starts with, so that every test is the first visit of a fresh run.
void freshRun() {
    // These three statics outlive a scene and would leak from one test into the next: whether the
    // valves still need opening, the chosen mould, and the game manager's state.
    MouldFillingScene::startValveOpening = true;
    MouldChoice::reset();
    GameManager::forgetForNewRun();
}

// SetUp puts back the run-wide state but opens no scene, because many tests must set the choice,
// the stored counts or the network first and then call visit().
class MouldFillingTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        freshRun();
        // The completion asks whether the network is reachable, so the answer is forced here;
        // otherwise the prompt would depend on the machine that runs the tests.
        Application::setNetworkReachableOverride(true);
    }
    void TearDown() override {
        StationTest::TearDown();
        // An empty optional removes the override rather than setting it to false, so the tests
        // that follow in this process are not left offline.
        Application::setNetworkReachableOverride(std::nullopt);
        freshRun();
    }

    // Opens the station (again: a later visit of the same run keeps the run-wide state).
    MouldFillingScene& visit() {
        // Opening replaces the scene, so references and part pointers taken from an earlier visit
        // must not be used afterwards; the statics reset by freshRun() carry over.
        open(kScene);
        return station();
    }
    MouldFillingScene& station() { return StationTest::station<MouldFillingScene>(); }

    // A finger down on a world point for one frame, then up.
    static Vec3 centreOf(GameObject& o) { return o.getComponent<SpriteRenderer>()->bounds().center(); }
    // The tap aims at the centre of the drawn sprite, which need not be the object's own position.
    // The object must have a SpriteRenderer, as the pointer is not checked.
    void tapOn(GameObject& o) { tapAt(centreOf(o)); }

    GameObject& valve(int i) { return object("pipeWall (" + std::to_string(i) + ")"); }
    // Machines are looked up by object name and not through arrayOfMachines, which loses an entry
    // with each machine tapped. Index 0 is "FillingMachine1", while the valves' names count from
    // 0.
    GameObject& machine(int i) { return object("FillingMachine" + std::to_string(i + 1)); }
    GameObject& machineChild(int i, const char* name) { return *machine(i).findChild(name); }
    Button& nextButton() {
        auto* b = station().nextButton->getComponent<Button>();
        // This throws instead of using ASSERT because a gtest ASSERT can only return from a
        // function whose result is void.
        if (!b) throw std::runtime_error("the next button has no Button");
        return *b;
    }
    GameObject& prompt() { return *station().rateUsBox; }

    void openValves() {
        // The order matters: only the first valve still in the list answers, so tapping 2 before 0
        // and 1 would leave it closed.
        for (int i = 0; i < 3; ++i) tapOn(valve(i));
    }
    // The belt has brought the parts under the machines.
    void waitForParts() {
        // The comparison is exact, so the wait ends only when the belt stands on the target value
        // itself, not when it is near. A failed ASSERT leaves this helper only; the calling test
        // carries on.
        ASSERT_TRUE(stepUntil([this] {
            return station().beltLines->transform().position().x == MouldFillingScene::kBeltUnderMachinesX;
        }));
    }
    // Taps every machine, and waits for the third part to be done.
    void fillAll() {
        waitForParts();
        // The taps follow each other without waiting for a pour to end, so the three fillings
        // overlap. The next button becoming active is the sign that the third part is done.
        for (int i = 0; i < 3; ++i) tapOn(machine(i));
        ASSERT_TRUE(stepUntil([this] { return station().nextButton->activeSelf(); }));
    }
    // The colour of the part's "Mixture".
    static Color mixture(GameObject* part) { return the<SpriteRenderer>(part->findChild("Mixture")).color; }
    std::vector<GameObject*> partsOnBelt() {
        std::vector<GameObject*> out;
        // The belt also carries its own surface pieces as children; having a "Mixture" child is
        // what tells a part from them. The result keeps child order, which the tests compare with
        // the station's list.
        for (auto& c : station().beltLines->children())
            if (c->findChild("Mixture")) out.push_back(c.get());
        return out;
    }
};

TEST_F(MouldFillingTest, FirstVisitOpensTheValvesOnlyInListOrderThenBringsThePartsAndWakesTheMachines) {
    visit();
    EXPECT_EQ(adCallFrames("HideBanner"), std::vector<long>{1});
    ASSERT_TRUE(station().indicator->activeSelf());
    EXPECT_FLOAT_EQ(station().indicator->transform().position().x, -3.849f);
    EXPECT_NEAR(station().indicator->transform().position().y, 0.978f, 0.05f) << "at the first valve";
    EXPECT_TRUE(partsOnBelt().empty()) << "no parts before the valves are open";
    EXPECT_FALSE(station().nextButton->activeSelf());

    // Neither a later valve nor a machine answers while the first valve is still closed.
    const long before = frame();
    // Unchanged list sizes, silence and an unturned valve together show that the early taps were
    // dropped, not stored for later.
    tapOn(valve(1));
    tapOn(valve(2));
    tapOn(machine(0));
    EXPECT_TRUE(clipsSince(before).empty());
    EXPECT_EQ(station().arrayOfValves.size(), 3u);
    EXPECT_EQ(station().arrayOfMachines.size(), 3u);
    EXPECT_FALSE(tween::isTweening(valve(1).transform()));

    // Each valve in turn: a click, a turn, and the hint moves on to the next valve.
    const Vec3 hints[] = {{-0.97f, 0.89f, 0}, {1.671f, 0.724f, 0}};
    for (int i = 0; i < 3; ++i) {
        const long at = frame();
        tapOn(valve(i));
        EXPECT_EQ(clipsSince(at), std::vector<std::string>{"click"}) << "valve " << i;
        // The list shrinks to 2, 1 and 0 entries; i never exceeds 2, so the unsigned subtraction
        // cannot wrap.
        EXPECT_EQ(station().arrayOfValves.size(), 2u - i);
        EXPECT_TRUE(tween::isTweening(valve(i).transform()));
        EXPECT_EQ(station().indicator->activeSelf(), i < 2) << "after valve " << i;
        if (i < 2) {
            EXPECT_NEAR(station().indicator->transform().position().x, hints[i].x, 1e-4f);
        }
    }
    // One wait serves two motions: the valve's turn and the belt's ride must both have ended for
    // the exact checks that follow.
    step(60);
    // Angles are read back as a positive turn, so 320 is the same heading as -40 degrees.
    EXPECT_NEAR(valve(0).transform().eulerAngles().z, 320, 0.01f);
    EXPECT_EQ(logCount("All valves are touched"), 1);
    EXPECT_FALSE(MouldFillingScene::startValveOpening);

    // The chosen mould's three parts, coloured until filled, at their places on the belt.
    auto parts = partsOnBelt();
    ASSERT_EQ(parts.size(), 3u);
    // Equal order matters as much as equal content, since the tests below pair parts[i] with
    // machine i.
    EXPECT_EQ(station().arrayOfItemsToBeFilled, parts);
    for (int i = 0; i < 3; ++i) {
        Transform& t = parts[i]->transform();
        EXPECT_TRUE(parts[i]->activeSelf());
        // The position is local to the belt, so it holds wherever the belt stands at this moment.
        EXPECT_EQ(t.localPosition, (Vec3{MouldFillingScene::kPartX[i], 0.46f, 0}));
        EXPECT_EQ(t.localScale, (Vec3{0.9f, 0.9f, 1}));
        EXPECT_NE(mixture(parts[i]), Color::white());
    }
    EXPECT_FLOAT_EQ(station().beltLines->transform().position().x, MouldFillingScene::kBeltUnderMachinesX);
    // The machines pulse and shake.
    step(15);
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(machine(i).transform().localScale.x, 1.0f) << "machine " << i;
        EXPECT_NE(machine(i).transform().eulerAngles().z, 0.0f) << "machine " << i;
    }
}

TEST_F(MouldFillingTest, ASecondVisitInTheSameRunSkipsTheValvesAndShakesTheMachinesWithoutPulsing) {
    visit();
    openValves();
    fillAll();
    // Read after the first completion, so it already includes that filling. The prompt this odd
    // count brings up is left unanswered, and the scene is simply opened again.
    const long firstCount = GameManager::Instance().currentaddnumber;

    visit();  // the next time round the factory, same run
    EXPECT_FALSE(station().indicator->activeSelf());
    EXPECT_EQ(partsOnBelt().size(), 3u) << "the parts arrive at once";
    // The reloaded scene has its full list of valves again, so the size says nothing about open or
    // closed; what counts is that a tap no longer shortens it.
    EXPECT_EQ(station().arrayOfValves.size(), 3u);
    tapOn(valve(0));
    EXPECT_EQ(station().arrayOfValves.size(), 3u) << "the valves are open already";
    step(20);
    for (int i = 0; i < 3; ++i) {
        // Exact equality is meant: on a later visit nothing touches the scale, whereas the angle
        // below must have moved.
        EXPECT_EQ(machine(i).transform().localScale.x, 1.0f) << "machine " << i << " pulses";
        EXPECT_NE(machine(i).transform().eulerAngles().z, 0.0f) << "machine " << i << " does not shake";
    }
    fillAll();
    // Going up by one, from 1 to 2, shows that the count lives in the game manager and is not
    // started afresh with the scene.
    EXPECT_EQ(GameManager::Instance().currentaddnumber, firstCount + 1) << "one count for the run";
}

TEST_F(MouldFillingTest, MachinesFillTheirOwnPartsTogetherAndTheStationCompletesOnceAfterTheThird) {
    // The flag has to be cleared before visit(), because the opening scene decides by it whether
    // the parts come at once.
    MouldFillingScene::startValveOpening = false;
    visit();
    waitForParts();
    // The pointers are kept now because arrayOfItemsToBeFilled loses a part with each tap, while
    // the parts themselves stay on the belt.
    auto parts = partsOnBelt();

    // The middle machine first: it fills the middle part, and a second tap on it does nothing.
    long at = frame();
    tapOn(machine(1));
    EXPECT_EQ(clipsSince(at), (std::vector<std::string>{"click", "hit", "filling_pour"}));
    EXPECT_TRUE(station().hitPS->isPlaying());
    EXPECT_TRUE(machineChild(1, "fillingBottleSound").activeSelf());
    EXPECT_TRUE(machineChild(1, "fillingBottleSound").getComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(machineChild(1, "MaterialPouringPS").getComponent<ParticleEffect>()->isPlaying());
    // Only the middle entry is gone, so parts[0] and parts[2] are left for the outer machines; a
    // station that took the front of the list would have removed parts[0] here.
    EXPECT_EQ(station().arrayOfItemsToBeFilled, (std::vector<GameObject*>{parts[0], parts[2]}));
    at = frame();
    tapOn(machine(1));
    EXPECT_TRUE(clipsSince(at).empty());

    // The other two while the first still pours: three at once.
    tapOn(machine(0));
    tapOn(machine(2));
    EXPECT_TRUE(station().arrayOfMachines.empty());
    EXPECT_TRUE(station().arrayOfItemsToBeFilled.empty());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(machineChild(i, "fillingBottleSound").activeSelf()) << i;

    // The middle part is white after its second of waiting and its second of colour; the others
    // follow, and only the third one ends the station.
    ASSERT_TRUE(stepUntil([&] { return station().itemFilledCount == 1; }));
    EXPECT_EQ(mixture(parts[1]), Color::white());
    EXPECT_NE(mixture(parts[0]), Color::white());
    EXPECT_FALSE(machineChild(1, "fillingBottleSound").activeSelf());
    EXPECT_FALSE(machineChild(1, "fillingBottleSound").getComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(machineChild(1, "MaterialPouringPS").getComponent<ParticleEffect>()->isPlaying());
    EXPECT_FALSE(station().nextButton->activeSelf());
    EXPECT_FALSE(station().fireworkPS->isPlaying());

    ASSERT_TRUE(stepUntil([&] { return station().nextButton->activeSelf(); }));
    EXPECT_EQ(station().itemFilledCount, 3);
    EXPECT_FALSE(station().stop);
    for (GameObject* p : parts) EXPECT_EQ(mixture(p), Color::white());
    EXPECT_TRUE(station().fireworkPS->isPlaying());
    EXPECT_EQ(station().fireworkPS->transform().position(), Vec3{});
    step(70);
    EXPECT_FLOAT_EQ(station().beltLines->transform().position().x, MouldFillingScene::kBeltAwayX);
    EXPECT_NEAR(machineChild(2, "MachineButton").transform().eulerAngles().z, 0, 0.01f);
    // A completion that ran once for every part would leave three writes here instead of one.
    EXPECT_EQ(traced("pref", "key", "MouldFilled0").size(), 1u);
    EXPECT_EQ(traced("pref", "key", "rateUsCheck").size(), 1u) << "the prompt ran once";
}

// One row gives the run's chosen template index and what must follow from it: the templates
// copied, the mark stored and whether the log complains.
struct Choice {
    const char* name;
    int selectedItemToFill;
    int partsFrom;            // the first template copied
    const char* markWritten;  // nullptr: no mark
    bool reported;
    // Without this overload gtest would describe a failing row by dumping the struct's bytes.
    friend void PrintTo(const Choice& c, std::ostream* os) { *os << c.name; }
};

class MouldChosen : public MouldFillingTest, public ::testing::WithParamInterface<Choice> {};

// Three templates in a row are copied, so with 12 of them a start from 0 to 9 is valid. Start 9
// takes 9, 10 and 11; start 10 would need a template 12, so the station reports it and uses 0.
TEST_P(MouldChosen, FillsThatMouldsPartsAndMarksOnlyTheFourMoulds) {
    const Choice& c = GetParam();
    // Set after SetUp, which resets the choice, and before the scene opens and copies the parts.
    MouldChoice::selectedItemToFill = c.selectedItemToFill;
    MouldFillingScene::startValveOpening = false;
    visit();
    auto parts = partsOnBelt();
    ASSERT_EQ(parts.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(parts[i]->name, station().arrayOfContainers[c.partsFrom + i]->name) << "part " << i;
    EXPECT_EQ(station().filledFrom(), c.partsFrom);
    EXPECT_EQ(MouldChoice::selectedItemToFill, c.selectedItemToFill) << "the run's choice is left alone";
    bool reported = false;
    for (const auto& l : logLines())
        reported = reported || l.find("outside the 12 part templates") != std::string::npos;
    // Compared in both directions, so a report for a valid choice fails as well.
    EXPECT_EQ(reported, c.reported);

    fillAll();
    std::vector<std::string> marks;
    for (const auto& l : traced("pref"))
        if (l["key"].get<std::string>().rfind("MouldFilled", 0) == 0) marks.push_back(l["key"]);
    EXPECT_EQ(marks, c.markWritten ? std::vector<std::string>{c.markWritten} : std::vector<std::string>{});
    if (c.markWritten) {
        EXPECT_EQ(prefs().getInt(c.markWritten), 1);
    }
}

// A mark belongs to a start that is a multiple of three: 6 gives "MouldFilled2", while 4 and 8
// fill parts but mark nothing. The mark follows the start really used, so 10, 12 and -3, which
// fall back to 0, mark mould 0.
INSTANTIATE_TEST_SUITE_P(Moulds, MouldChosen,
                         ::testing::Values(Choice{"Mould0", 0, 0, "MouldFilled0", false},
                                           Choice{"Mould1", 3, 3, "MouldFilled1", false},
                                           Choice{"Mould2", 6, 6, "MouldFilled2", false},
                                           Choice{"Mould3", 9, 9, "MouldFilled3", false},
                                           Choice{"BetweenMoulds", 4, 4, nullptr, false},
                                           Choice{"LastThreeTemplates", 8, 8, nullptr, false},
                                           Choice{"PastTheList", 10, 0, "MouldFilled0", true},
                                           Choice{"FarPastTheList", 12, 0, "MouldFilled0", true},
                                           Choice{"Negative", -3, 0, "MouldFilled0", true}),
                         [](const auto& c) { return std::string(c.param.name); });

// Each row holds the stored state before a filling and the prompt, count and log lines expected
// after it.
struct Cadence {
    const char* name;
    int rated;
    bool online;
    int countBefore;
    bool prompt;
    int countAfter;
    std::vector<std::string> log;  // the station's lines after the completion
    friend void PrintTo(const Cadence& c, std::ostream* os) { *os << c.name; }
};

class PromptCadence : public MouldFillingTest, public ::testing::WithParamInterface<Cadence> {};

TEST_P(PromptCadence, ComesAtOddCountsWhileNotRatedAndOnline) {
    const Cadence& c = GetParam();
    // Zero values are not written, so those rows run with the key absent, as on a first start.
    if (c.rated) prefs().setInt("rated", c.rated);
    if (c.countBefore) prefs().setInt("rateUsCheck", c.countBefore);
    Application::setNetworkReachableOverride(c.online);
    MouldFillingScene::startValveOpening = false;
    visit();
    // The stored count is taken over when the station opens, so the preferences above must be
    // written before visit().
    EXPECT_EQ(GameManager::Instance().currentaddnumber, c.countBefore) << "read at the start";
    const std::size_t logBefore = logLines().size();
    // Taken after the row's own setup, whose write of the same key is traced too and must not be
    // counted as the station's.
    const std::size_t writesBefore = traced("pref", "key", "rateUsCheck").size();
    fillAll();

    EXPECT_EQ(prompt().activeSelf(), c.prompt);
    EXPECT_TRUE(station().nextButton->activeSelf());
    EXPECT_EQ(nextButton().interactable, !c.prompt);
    EXPECT_EQ(prefs().getInt("rateUsCheck"), c.countAfter);
    EXPECT_EQ(GameManager::Instance().currentaddnumber, c.countAfter);
    // A rated player causes no write at all, not even one that stores the same number again.
    EXPECT_EQ(traced("pref", "key", "rateUsCheck").size() - writesBefore, c.rated ? 0u : 1u);
    auto lines = logLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(logBefore), lines.end()),
              c.log);
}

// The count goes up first and its parity is tested afterwards: 0 becomes 1 and asks, 1 becomes 2
// and does not. The rated row starts at 4 because 5 would be odd, so only the rating holds the
// prompt back. Offline fillings still count, and the connection error is logged at even counts
// too.
INSTANTIATE_TEST_SUITE_P(
    Prompt, PromptCadence,
    ::testing::Values(
        Cadence{"FirstFilling", 0, true, 0, true, 1, {"1", "Network is ok!"}},
        Cadence{"SecondFilling", 0, true, 1, false, 2, {"Network is ok!"}},
        Cadence{"ThirdFilling", 0, true, 2, true, 3, {"3", "Network is ok!"}},
        Cadence{"RatedNeverAsksNorCounts", 1, true, 4, false, 4, {}},
        Cadence{"OfflineCountsWithoutAsking", 0, false, 0, false, 1, {"Error. Check internet connection!"}},
        Cadence{"OfflineAtAnEvenCount", 0, false, 1, false, 2, {"Error. Check internet connection!"}}),
    [](const auto& c) { return std::string(c.param.name); });

// Holds the answer pressed, the "rated" value and number of "RateUs" calls it must leave behind,
// and whether the gate comes in between.
struct Answer {
    const char* button;
    int rated;
    std::size_t storeCalls;
    bool gated;  // behind the grown-ups' gate
    friend void PrintTo(const Answer& a, std::ostream* os) { *os << a.button; }
};

class PromptAnswered : public MouldFillingTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(PromptAnswered, ReleasesTheNextButtonWhichThenLeavesForTheNextStation) {
    MouldFillingScene::startValveOpening = false;
    visit();
    fillAll();
    ASSERT_TRUE(prompt().activeSelf());

    // While the prompt is up the next button does not leave.
    GameObject& next = *station().nextButton;
    // These buttons are pressed at their screen position rather than with tapOn(), which needs a
    // SpriteRenderer. The step between down and up puts press and release in different frames.
    down(screenOf(next));
    step();
    up(screenOf(next));
    step(60);
    EXPECT_EQ(activeSceneName(), kScene);

    GameObject* answer = prompt().findPath(std::string("Panel/") + GetParam().button);
    ASSERT_NE(answer, nullptr);
    down(screenOf(*answer));
    step();
    up(screenOf(*answer));
    step();
    if (GetParam().gated) {
        EXPECT_TRUE(prompt().activeSelf()) << "the prompt waits for the grown-ups' gate";
        // Opening the gate must not count as an answer: the store call may come only once the gate
        // is passed.
        EXPECT_TRUE(adCallFrames("RateUs").empty());
        // passGate picks the keys; the callback only supplies the press, so the gate is worked
        // through the same input as the other buttons.
        testing::passGate([this](const GameObject& key) {
            down(screenOf(key));
            step();
            up(screenOf(key));
            step();
        });
    } else {
        // current() may be null when no gate exists, so it is tested first; both no gate and a
        // closed one are accepted.
        EXPECT_FALSE(ParentalGate::current() && ParentalGate::current()->isOpen()) << "no stays one tap";
    }
    EXPECT_FALSE(prompt().activeSelf());
    EXPECT_TRUE(nextButton().interactable);
    // After "no" the value stays 0, so the prompt can come again at a later odd count.
    EXPECT_EQ(prefs().getInt("rated"), GetParam().rated);
    EXPECT_EQ(adCallFrames("RateUs").size(), GetParam().storeCalls);

    down(screenOf(next));
    step();
    up(screenOf(next));
    ASSERT_TRUE(stepUntil([this] { return activeSceneName() == kLoadingScene; }, 120));
    EXPECT_EQ(LoadingScene::SceneNumber, 5);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PromptAnswered,
                         ::testing::Values(Answer{"YesButton", 1, 1, true}, Answer{"NoButton", 0, 0, false}),
                         [](const auto& c) { return std::string(c.param.button); });

TEST_F(MouldFillingTest, AutoplayOpensTheValvesFillsEveryPartAnswersThePromptAndLeaves) {
    visit();
    ASSERT_TRUE(autoplayToNextButton());
    ASSERT_TRUE(stepUntil([this] { return activeSceneName() == kLoadingScene; }, 120));
    EXPECT_EQ(LoadingScene::SceneNumber, 5);
    EXPECT_EQ(prefs().getInt("MouldFilled0"), 1);
    // The full list pins the order and the number of sounds, 14 in all. Each machine's three clips
    // stay together because the automated player taps them one after another, and the closing
    // "button_click" shows that it declines the prompt.
    EXPECT_EQ(heard(), (std::vector<std::string>{"click", "click", "click",       // the valves
                                                 "click", "hit", "filling_pour",  // machine 1
                                                 "click", "hit", "filling_pour",  // machine 2
                                                 "click", "hit", "filling_pour",  // machine 3
                                                 "hit",                           // the firework
                                                 "button_click"}));               // "no, thanks"
}

}  // namespace
}  // namespace pm::testing
