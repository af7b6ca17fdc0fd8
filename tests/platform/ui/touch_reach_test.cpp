// Buttons catch near misses by a finger-sized reach: on a 4:3 tablet a row of small keys on a panel
// (the gate's keypad, the dress-up rows) is drawn at 0.75, and a press between two keys must still
// reach exactly one of them, one inside a key's art always that key.
#include "platform/ui/touch_reach.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/ui_test_support.h"
#include "support/screen_size.h"

namespace pm {
namespace {

using testing::UiSceneTest;
using Events = std::vector<std::string>;

// At 1440×1080 the canvas draws at 0.75 about the screen's centre (720, 540). Keys of 120 reference
// px are 90 px wide, their centres 105 px apart: K1 spans x 570..660, K2 675..765, K3 780..870 and
// all y 495..585. Their 120 px reaches overlap over the 15 px gaps.
class KeypadReachTest : public UiSceneTest {
  protected:
    KeypadReachTest() : tablet_(1440, 1080) {
        Canvas& c = addCanvas("Canvas");
        sheet = &testing::addUi(c.gameObject(), "Sheet", {1600, 800});
        sheet->addComponent<Image>();  // catches the pointer, like a dialog's card
        for (int i = 0; i < 3; ++i)
            addButton(*sheet, "K" + std::to_string(i + 1), {120, 120},
                      {140.0f * static_cast<float>(i - 1), 0});
    }
    // The button events of one tap.
    Events tap(Vec2 at) {
        log.clear();
        press(at);
        release(at);
        return events();
    }
    static Events tapped(const std::string& key) { return {key + ".down", key + ".up", key + ".click"}; }

    GameObject* sheet = nullptr;

  private:
    testing::ScreenSize tablet_;
};

TEST_F(KeypadReachTest, APressGoesToOneKeyEvenBetweenKeysAndInsideArtToThatKey) {
    struct Case {
        const char* what;
        Vec2 at;
        const char* key;  // null: no key
    } cases[] = {
        {"centre of K2", {720, 540}, "K2"},
        {"in the gap, nearer K1's centre", {663, 540}, "K1"},
        {"in the gap, nearer K2's centre", {672, 540}, "K2"},
        {"just inside K2's art, at its edge", {676, 540}, "K2"},
        {"outside the row, within K1's reach", {558, 540}, "K1"},
        {"below K2, within its reach", {720, 484}, "K2"},
        {"on the sheet past every reach", {552, 540}, nullptr},
        {"on the sheet below every reach", {720, 478}, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(tap(c.at), c.key ? tapped(c.key) : Events{}) << c.what;
}

TEST_F(KeypadReachTest, ArtWinsOverANeighboursReachWhoseCentreIsNearer) {
    // Below the keys, a wide button W (x 495..795) and a small one S (45 px, x 825..870, centre
    // 847.5) whose reach, x 787.5..907.5, covers W's right edge.
    addButton(*sheet, "W", {400, 120}, {-100, -250});
    addButton(*sheet, "S", {60, 60}, {170, -250});
    EXPECT_EQ(tap({790, 352.5f}), tapped("W")) << "on W's art, though S's centre is nearer";
    EXPECT_EQ(tap({800, 352.5f}), tapped("S")) << "off W's art, within S's reach only";
}

TEST_F(KeypadReachTest, ReachesHideUnderWhatIsDrawnOverThem) {
    // A dimming layer over the keypad catches every press, near misses too; one that lets the
    // pointer through hides nothing.
    Canvas& over = addCanvas("Over", 5);
    Image& dim = testing::addUi(over.gameObject(), "Dim", {1920, 1080}).addComponent<Image>();
    EXPECT_EQ(tap({663, 540}), Events{});
    EXPECT_EQ(tap({720, 540}), Events{});
    dim.raycastTarget = false;
    EXPECT_EQ(tap({663, 540}), tapped("K1"));

    // A press that starts within a reach and ends outside it does not click.
    log.clear();
    press({663, 540});
    moveTo({552, 540});
    release({552, 540});
    EXPECT_EQ(events(), (Events{"K1.down", "K1.up"}));
}

TEST_F(KeypadReachTest, AGreyedKeyTakesItsNearMissesAndAnswersNone) {
    // Not interactable: silent, as over its art, rather than giving the press to its neighbour.
    testing::part<Button>(*sheet->child(0)).interactable = false;
    EXPECT_EQ(tap({663, 540}), Events{});
    EXPECT_EQ(tap({672, 540}), tapped("K2"));
}

class LoneButtonReachTest : public UiSceneTest {
  protected:
    Button& button(Vec2 size, Vec2 offset) {
        Canvas& c = addCanvas("Canvas");
        return addButton(c.gameObject(), "B", size, offset);
    }
};

TEST_F(LoneButtonReachTest, TheReachFollowsTheScreensHeightNotItsWidth) {
    Button& b = button({60, 60}, {});
    struct Case {
        int w, h;
        float side;  // the touch area's smaller side, px
    } cases[] = {
        {1440, 1080, 120}, {1920, 1080, 120}, {2520, 1080, 120}, {960, 540, 60}, {1920, 2160, 240},
    };
    for (const Case& c : cases) {
        testing::ScreenSize screen(c.w, c.h);
        Rect r = touchAreaOf(b);
        EXPECT_FLOAT_EQ(r.w, c.side) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.h, c.side) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.x + r.w / 2, c.w / 2.0f) << "grown about its centre";
    }
    // Art already larger keeps its own box.
    testing::part<UiRect>(b.gameObject()).size = {400, 200};
    Rect r = touchAreaOf(b);
    EXPECT_FLOAT_EQ(r.w, 400);
    EXPECT_FLOAT_EQ(r.h, 200);
}

TEST_F(LoneButtonReachTest, TheReachSlidesBelowTheBannerBandAndKeepsItsSize) {
    // At 1440×1080 the band is the top 75 px (y above 1005). B's art is y 952.5..997.5; its reach
    // would rise to 1035 and slides down to 885..1005 instead.
    testing::ScreenSize tablet(1440, 1080);
    button({60, 60}, {0, 580});
    Rect r = touchAreaOf(testing::part<Button>(*uiObjectAt({720, 975})));
    EXPECT_FLOAT_EQ(r.y + r.h, 1005);
    EXPECT_FLOAT_EQ(r.h, 120);
    struct Case {
        const char* what;
        float y;
        bool hits;
    } cases[] = {
        {"in the band, above the art", 1010, false},
        {"just under the band", 1002, true},
        {"on the art", 975, true},
        {"low in the slid reach", 887, true},
        {"under the reach", 883, false},
    };
    for (const Case& c : cases) EXPECT_EQ(uiObjectAt({720, c.y}) != nullptr, c.hits) << c.what;

    // Art that itself reaches into the band keeps its own top: the reach slides only that far.
    Button& b = testing::part<Button>(*uiObjectAt({720, 975}));
    testing::part<UiRect>(b.gameObject()).setOffset({0, 620});  // art 982.5..1027.5
    r = touchAreaOf(b);
    EXPECT_FLOAT_EQ(r.y + r.h, 1027.5f);
    EXPECT_FLOAT_EQ(r.h, 120);
}

}  // namespace
}  // namespace pm
