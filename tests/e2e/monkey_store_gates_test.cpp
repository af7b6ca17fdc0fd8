// The two store gates the whole-game monkey seldom reaches, hammered where they are shown: station 4's
// rating prompt (its yes) and station 13's rate button on the end panel. The monkey plays there for
// many frames; whenever the gate has been shut for a while the button is pressed again, and whatever
// the monkey puts away (the prompt, the station itself) comes back, so the gate is on screen most of
// the run. It never opens the store, never quits and never accepts the terms; and the run shows the
// gate really was there: open most of the time, its keys pressed, opened by the monkey's own taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>

#include "game/autoplay/autoplay_driver.h"
#include "game/autoplay/monkey.h"
#include "shell/parental_gate.h"
#include "shell/rate_us.h"
#include "stations/plastic/game_manager.h"
#include "stations/plastic/mould_filling_scene.h"
#include "stations/shipping/delivery_to_shop_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

constexpr long kFrames = 60000;   // per run: over 16 minutes of play
constexpr int kMonkeysTurn = 90;  // frames the gate stays shut before its button is pressed again
constexpr const char* kPrompt = "5.MoldFillingScene";
constexpr const char* kShop = "13.DeliveryToShopScene";

struct GateRun {
    const char* scene;
    std::uint64_t seed;
    bool termsAccepted;  // advertising on: the shop's interstitial comes between the monkey and the panel
};
void PrintTo(const GateRun& c, std::ostream* os) {
    *os << c.scene << " seed " << c.seed << (c.termsAccepted ? " (terms accepted)" : "");
}

// What the run saw of the gate.
struct GateSeen {
    long framesOpen = 0;
    int openedByMonkey = 0;   // the monkey's own tap on the gated button
    int openedByHarness = 0;  // the button pressed again after kMonkeysTurn shut frames
    int mostEntered = 0;      // the longest row of right numbers the monkey tapped
    int stationsLeft = 0;     // the monkey left the station (the prompt's no, then next; home; retry)
};

class MonkeyAtTheStoreGates : public StationTest, public ::testing::WithParamInterface<GateRun> {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        if (GetParam().termsAccepted) prefs().setInt("Privacy", 1);
        Application::setNetworkReachableOverride(true);  // the prompt shows only online
    }
    void TearDown() override {
        StationTest::TearDown();
        Application::setNetworkReachableOverride(std::nullopt);
    }

    bool atThePrompt() const { return std::string(GetParam().scene) == kPrompt; }

    // The station opened and played up to where its gated button shows.
    void bringToTheGate() {
        if (atThePrompt()) {
            MouldFillingScene::startValveOpening = false;  // the parts come at once
            open(kPrompt);
            // The station's own player fills the parts; it is stopped once the prompt is up.
            AutoplayDriver driver;
            ASSERT_TRUE(stepUntil(
                [&] {
                    driver.beforeStep(engine(), frame());
                    return promptShown();
                },
                1200))
                << "the rating prompt never came";
        } else {
            open(kShop);
            GameObject& button = *station<DeliveryToShopScene>().truckMovementButton;
            down(screenOf(button));
            ASSERT_TRUE(stepUntil(
                [this] { return station<DeliveryToShopScene>().finalButtonPanel->activeSelf(); }, 1200))
                << "the truck never reached the shop";
            up(screenOf(button));
            step(40);  // the panel's pop-in
        }
        ASSERT_NE(ParentalGate::current(), nullptr) << GetParam().scene << " holds no gate";
        if (atThePrompt()) {
            ASSERT_NE(findInScene<RateUs>(*engine().scenes.activeScene()), nullptr);
        }
    }
    bool promptShown() { return station<MouldFillingScene>().rateUsBox->activeSelf(); }
    // The monkey answered the prompt with no: the next filling's prompt comes, as at an odd count.
    void bringThePromptBack() {
        GameManager::Instance().currentaddnumber = 0;
        station<MouldFillingScene>().showRateUs();
    }
    // The gated button, pressed as its click would.
    void pressTheGatedButton() {
        if (atThePrompt())
            findInScene<RateUs>(*engine().scenes.activeScene())->BtnYes();
        else
            station<DeliveryToShopScene>().rateUsButton();
    }

    GateSeen hammer(Monkey& monkey) {
        GateSeen seen;
        bringToTheGate();
        if (::testing::Test::HasFatalFailure()) return seen;
        int shutFor = 0;
        bool wasOpen = false;
        for (long i = 0; i < kFrames; ++i) {
            bool pressed = false;
            if (activeSceneName() != GetParam().scene) {
                // Left for the loading screen: back to the gate, the monkey's finger lifted first.
                monkey.letGo(engine());
                step();
                ++seen.stationsLeft;
                bringToTheGate();
                if (::testing::Test::HasFatalFailure()) return seen;
            } else if (atThePrompt() && !promptShown()) {
                bringThePromptBack();
            } else if (!ParentalGate::current()->isOpen() && ++shutFor >= kMonkeysTurn) {
                pressTheGatedButton();
                pressed = true;
            }
            monkey.beforeStep(engine(), frame());
            step();
            ParentalGate* gate = ParentalGate::current();
            const bool isOpen = gate && gate->isOpen();
            if (isOpen && !wasOpen) ++(pressed ? seen.openedByHarness : seen.openedByMonkey);
            if (isOpen) {
                ++seen.framesOpen;
                shutFor = 0;
                seen.mostEntered = std::max(seen.mostEntered, gate->entered());
            }
            wasOpen = isOpen;
        }
        return seen;
    }
};

TEST_P(MonkeyAtTheStoreGates, NeverOpensTheStoreNeverQuitsNeverAcceptsTheTermsThoughTheGateWasThere) {
    Monkey monkey(GetParam().seed);
    const GateSeen seen = hammer(monkey);
    if (HasFatalFailure()) return;

    EXPECT_TRUE(traced("url").empty()) << "the store page opened";
    EXPECT_TRUE(adCallFrames("RateUs").empty()) << "the store was asked for";
    EXPECT_TRUE(traced("quit").empty()) << "the game quit";
    EXPECT_FALSE(Application::quitRequested());
    for (const auto& w : traced("pref")) {
        const std::string key = w.value("key", "");
        EXPECT_FALSE(key == "rated" && w.value("value", 0) == 1) << "the prompt's yes got through";
        if (!GetParam().termsAccepted) {
            EXPECT_FALSE(key == "Privacy" && w.value("value", 0) == 1) << "the terms were accepted";
        }
    }

    // The proof is not empty: the gate was on screen most of the run, the monkey's taps reached its
    // keys (right numbers among them) and its own taps on the gated button opened it.
    EXPECT_GT(seen.framesOpen, kFrames / 2) << "the gate was open in " << seen.framesOpen << " frames";
    EXPECT_GE(logCount("The grown-ups' gate stayed shut: a wrong number"), 50) << "the keys were seldom hit";
    EXPECT_GE(seen.mostEntered, 1) << "the monkey never tapped a right number";
    EXPECT_GE(seen.openedByMonkey, 1) << "only the harness ever opened the gate";
    EXPECT_GE(seen.openedByHarness, 100) << "the gate was seldom asked again";
}

INSTANTIATE_TEST_SUITE_P(StoreGates, MonkeyAtTheStoreGates,
                         ::testing::Values(GateRun{kPrompt, 1, false}, GateRun{kPrompt, 2, false},
                                           GateRun{kPrompt, 3, true}, GateRun{kShop, 1, false},
                                           GateRun{kShop, 2, false}, GateRun{kShop, 3, true}),
                         [](const auto& c) {
                             return std::string(c.param.scene == std::string(kPrompt) ? "Prompt" : "Shop") +
                                    "_seed" + std::to_string(c.param.seed) +
                                    (c.param.termsAccepted ? "_accepted" : "");
                         });

}  // namespace
}  // namespace pm::testing
