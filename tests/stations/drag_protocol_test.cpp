// The drag protocol that every drag station shares, over the smallest station that uses it: pick-up,
// drag, the drop while held, the release that sends an item back, the landing, and the hooks where
// stations depart. Each station's own tests then cover only its departures.
#include <optional>

#include "platform/core/collider.h"
#include "platform/core/wiring.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "shell/sound_manager.h"
#include "stations/common/drag_station.h"
#include "stations/station_test_support.h"
#include "support/screen_size.h"

namespace pm::testing {
namespace {

// Builds a minimal station on DragStation and drives it with a simulated pointer to pin down the
// shared drag behaviour. A press picks an item and sets stop; while it is dragged, dropTest
// decides whether onDrop takes it, and a release without a drop puts it back. The station's hooks
// count their calls in public fields, and its switches change how they answer, so a test can set
// up one departure and read the result. Time moves only when a test steps, which lets pulses,
// hints and landings be checked at chosen frames.
const Vec3 kHintAt{0, 2, 0};
// One unit above the start, so the hint's height tells how far along its way it is.
const Vec3 kHintTowards{0, 3, 0};

class ProtocolStation final : public Cloneable<ProtocolStation, DragStation> {
  public:
    std::vector<GameObject*> items;
    GameObject* target = nullptr;

    // Departures a test may switch on.
    bool controlsEndThePress = false;
    bool armed = true;
    int controlTaps = 0;
    // Counts landings flagged as the last, while deliveredLandings counts each landing that
    // reports every item delivered. Two items in the air at the end give 1 here and 2 there.
    int celebrations = 0;
    int deliveredLandings = 0;

    ProtocolStation() : Cloneable(BannerAtStart::Leave, {.pickBounds = BoundsOf::Box}) {}

    void wire(Wiring& w) override {
        w.objects("items", items);
        w.object("target", target);
        wireCommon(w);
        // dropTest and onDrop use target without a null check, so a scene that leaves it unwired
        // has to be turned away at load.
        w.require({"items", "target"});
    }

  protected:
    void onStationStart() override {
        // The waiting pulse that a pick-up pauses and a release restarts.
        for (GameObject* item : items)
            tween::scale(item->transform(), 0.8f, 1.0f).loops(-1, LoopType::Restart);
    }
    std::vector<GameObject*>& draggables() override { return items; }
    std::optional<Hint> hintFor(GameObject&) override { return Hint{kHintAt, 130, kHintTowards}; }
    bool dropTest(GameObject& item) override {
        auto a = itemBounds(item, BoundsOf::Box), b = itemBounds(*target, BoundsOf::Box);
        return a && b && boxesOverlap(*a, *b);
    }
    void onDrop(GameObject& item) override {
        removeItem(items, &item);
        stop = false;
        hideIndicator();
        sound::cheerUp();
        land(item, target->transform().position(), Space::World, [this](GameObject&, Landed l) {
            if (l.everyItemDelivered) ++deliveredLandings;
            if (l.lastLanding) ++celebrations;
        });
    }
    bool tapBeforePickUp() override {
        ++controlTaps;
        return controlsEndThePress;
    }
    bool dropTestArmed() override { return armed && DragStation::dropTestArmed(); }
};

class DragProtocolTest : public GameTest {
  protected:
    DragProtocolTest() : GameTest(setup()) {}

    void SetUp() override {
        GameTest::SetUp();
        // The scene file refers to the component by this name, so it has to be registered before
        // open loads the file.
        ComponentRegistry::instance().add<ProtocolStation>("ProtocolStation");
        open("DragProtocol");
        station_ = findInScene<ProtocolStation>(*engine().scenes.activeScene());
        ASSERT_NE(station_, nullptr);
    }

    ProtocolStation& station() { return *station_; }
    GameObject& item(const char* name) { return object(name); }
    static int order(GameObject& o) { return the<SpriteRenderer>(&o).sortingOrder; }
    // Reads the sounds back from the trace, starting at the given frame. Names that begin with
    // cheer_ all become cheer, so a test does not depend on which cheer was played.
    std::vector<std::string> clips(long from) const {
        std::vector<std::string> out;
        for (const auto& l : trace)
            if (l["kind"] == "sound" && l["frame"].get<long>() >= from) {
                std::string c = l["clip"];
                out.push_back(c.rfind("cheer_", 0) == 0 ? "cheer" : c);
            }
        return out;
    }
    // Press on a world point and run the press frame.
    void pressAt(Vec3 p) {
        downAt(p);
        step();
    }
    void dragTo(Vec3 p, int frames = 1) {
        moveTo(p);
        step(frames);
    }
    void releaseAt(Vec3 p) {
        upAt(p);
        step();
    }

  private:
    static GameTestSetup setup() {
        GameTestSetup s;
        s.assetRoot = std::string(PLAYMILL_TEST_DIR) + "/fixtures/stations";
        s.prefsTag = "protocol";
        s.loader = loadSceneFile;
        return s;
    }
    ProtocolStation* station_ = nullptr;
};

TEST_F(DragProtocolTest, ThePressPicksTheFirstListedItemUnderThePointer) {
    // A and B overlap at x -3.8 and B is drawn on top; the list order decides.
    struct Case {
        Vec3 at;
        const char* picked;  // null: nothing
    } cases[] = {{{-3.8f, 0, 0}, "A"}, {{-3.2f, 0, 0}, "B"}, {{-4, -3, 0}, "C"}, {{0, -3, 0}, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked ? c.picked : "nothing");
        long from = frame() + 1;  // the press's frame (the last release answered in its own)
        pressAt(c.at);
        EXPECT_FLOAT_EQ(station().location.x, c.at.x);
        EXPECT_EQ(station().location.z, 0);
        if (!c.picked) {
            EXPECT_EQ(station().selectedItem, nullptr);
            EXPECT_FALSE(station().stop);
            EXPECT_TRUE(clips(from).empty()) << "a press on nothing makes a sound";
            releaseAt(c.at);
            continue;
        }
        ASSERT_NE(station().selectedItem, nullptr);
        EXPECT_EQ(station().selectedItem->name, c.picked);
        EXPECT_TRUE(station().stop);
        EXPECT_EQ(clips(from), (std::vector<std::string>{"click"}));
        releaseAt(c.at);
        EXPECT_EQ(station().selectedItem, nullptr);
    }
}

TEST_F(DragProtocolTest, OnATabletANearMissPicksTheItemWhoseCentreIsNearest) {
    // At 4:3 a unit is 81 px, so the 1-unit boxes grow to a finger's 96 px (1.185 units) for the
    // press; at 16:9 they are 108 px and do not. C moved up below A leaves a gap of 0.1 units
    // (y -0.6..-0.5) that both grown boxes cover.
    item("C").transform().setPosition({-4, -1.1f, 0});
    struct Case {
        int width;
        Vec3 at;
        const char* picked;  // null: nothing
    } cases[] = {
        {1440, {-4.55f, 0, 0}, "A"},      // just left of A
        {1440, {-3.05f, 0, 0}, "B"},      // just right of B
        {1440, {-4, -0.52f, 0}, "A"},     // in the gap, nearer A's centre
        {1440, {-4, -0.58f, 0}, "C"},     // in the gap, nearer C's centre
        {1440, {-4.65f, 0, 0}, nullptr},  // past A's grown box
        {1920, {-4.55f, 0, 0}, nullptr},  // on a phone the box is already big enough
        {1920, {-4, -0.52f, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " wide at " + std::to_string(c.at.x) + ", " +
                     std::to_string(c.at.y));
        ScreenSize screen(c.width, 1080);
        pressAt(c.at);
        if (c.picked) {
            ASSERT_NE(station().selectedItem, nullptr);
            EXPECT_EQ(station().selectedItem->name, c.picked);
        } else {
            EXPECT_EQ(station().selectedItem, nullptr);
        }
        releaseAt(c.at);
    }
}

TEST_F(DragProtocolTest, APressWhileStoppedOnlyStoresWhereItWas) {
    station().stop = true;
    long from = frame();
    // The location is stored even while stopped, but the controls hook and the pick-up both lie
    // behind the stop check.
    pressAt({-4, 0, 0});
    EXPECT_FLOAT_EQ(station().location.x, -4);
    EXPECT_EQ(station().selectedItem, nullptr);
    EXPECT_EQ(station().controlTaps, 0) << "controls are tapped only when the station takes presses";
    EXPECT_TRUE(clips(from).empty());
}

TEST_F(DragProtocolTest, PickUpRaisesTheItemPausesItsPulseAndShowsTheHint) {
    GameObject& a = item("A");
    step(20);  // the pulse is under way
    pressAt({-4, 0, 0});
    GameObject& hint = object("Indicator");
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_FLOAT_EQ(hint.transform().eulerAngles().z, 130);
    EXPECT_LT(hint.transform().position().y, 2.2f);
    // Taken about a third of a second into the pulse, when the scale lies between 1 and 0.8, so a
    // pulse that went on or was reset would show as a different value.
    float heldScale = a.transform().localScale.x;
    // The hint moves towards its end every 0.5 s and starts again from its start.
    step(28);
    EXPECT_NEAR(hint.transform().position().y, 3, 0.05f);
    step(2);
    EXPECT_LT(hint.transform().position().y, 2.2f);
    EXPECT_FLOAT_EQ(a.transform().localScale.x, heldScale) << "the pulse goes on while the item is held";
    // Raising adds 100 to the sorting order, 1 to 101 and 2 to 102, so the shine stays above its
    // item.
    EXPECT_EQ(order(a), 101);
    EXPECT_EQ(order(object("A/Shine")), 102);
    EXPECT_EQ(order(object("A/Hidden")), 3) << "an inactive child is not raised";
}

TEST_F(DragProtocolTest, AReleaseAwayFromTheTargetPutsTheItemBackAsItWas) {
    GameObject& a = item("A");
    pressAt({-4, 0, 0});
    dragTo({-1, 1.5f, 0}, 5);
    EXPECT_NEAR(a.transform().position().x, -1, 1e-3f);
    EXPECT_NEAR(a.transform().position().y, 1.5f, 1e-3f);
    releaseAt({-1, 1.5f, 0});
    EXPECT_FLOAT_EQ(a.transform().position().x, -4);
    EXPECT_FLOAT_EQ(a.transform().position().y, 0);
    EXPECT_EQ(order(a), 1);
    EXPECT_EQ(order(object("A/Shine")), 2);
    EXPECT_FALSE(station().stop);
    EXPECT_FALSE(object("Indicator").activeSelf());
    EXPECT_EQ(station().items.size(), 3u);
    // The pulse starts again from its beginning.
    EXPECT_NEAR(a.transform().localScale.x, 1, 0.01f);
    step(30);
    EXPECT_LT(a.transform().localScale.x, 0.95f);
}

TEST_F(DragProtocolTest, AMissedDropIsBackAtOnceButDrawnEasingBackWithASoftSound) {
    GameObject& a = item("A");
    const auto& sprite = the<SpriteRenderer>(&a);
    // Where the item shows: its place through the sprite's drawing offset.
    auto shown = [&] { return sprite.drawn(Affine2{}).apply(a.transform().position()); };
    pressAt({-4, 0, 0});
    dragTo({-1, 1.5f, 0}, 5);
    const long from = frame() + 1;
    releaseAt({-1, 1.5f, 0});
    EXPECT_FLOAT_EQ(a.transform().position().x, -4) << "the station has it back at once";
    EXPECT_EQ(clips(from), (std::vector<std::string>{"touch_return"}));
    EXPECT_GT(shown().x, -2.5f) << "drawn near where it was let go";
    step(9);
    EXPECT_GT(shown().x, -4.0f);
    EXPECT_LT(shown().x, -1.0f);
    EXPECT_LT(shown().y, 1.5f);
    step(10);  // 0.3 s after the release
    EXPECT_FALSE(sprite.hasDrawOffset());
    EXPECT_FALSE(the<SpriteRenderer>(&object("A/Shine")).hasDrawOffset()) << "its children glide with it";

    // Caught again on the way, it is lifted from where it is, and a second miss eases back home.
    pressAt({-1, 1.5f, 0});
    dragTo({-1, 1.5f, 0}, 3);
    releaseAt({-1, 1.5f, 0});
    step(9);
    pressAt({-4, 0, 0});
    ASSERT_EQ(station().selectedItem, &a);
    EXPECT_FLOAT_EQ(sprite.drawn(Affine2{}).a, HeldItemLift::kLiftScale) << "lifted, no longer gliding";
    releaseAt({-4, 0, 0});
    step(19);
    EXPECT_FLOAT_EQ(a.transform().position().x, -4);
    EXPECT_FALSE(sprite.hasDrawOffset());
}

TEST_F(DragProtocolTest, AHeldItemIsDrawnLiftedAboutItsPlaceUntilDroppedOrLetGo) {
    GameObject& a = item("A");
    const auto& sprite = the<SpriteRenderer>(&a);
    const auto& shine = the<SpriteRenderer>(&object("A/Shine"));
    // The drawn size about the item's place: a point one unit to its right shows this far off.
    auto lift = [&](const SpriteRenderer& r) {
        Vec3 p = a.transform().position();
        return r.drawn(Affine2{}).apply(p + Vec3{1, 0, 0}).x - p.x;
    };
    EXPECT_FLOAT_EQ(lift(sprite), 1);
    pressAt({-4, 0, 0});
    EXPECT_FLOAT_EQ(lift(sprite), HeldItemLift::kLiftScale);
    EXPECT_FLOAT_EQ(lift(shine), HeldItemLift::kLiftScale) << "the whole item lifts, not each sprite";
    dragTo({-1, 1.5f, 0}, 3);
    EXPECT_FLOAT_EQ(lift(sprite), HeldItemLift::kLiftScale) << "about where it is now";
    EXPECT_FLOAT_EQ(itemBounds(a, BoundsOf::Box)->size().x, a.transform().localScale.x)
        << "hit and drop tests see its true size";
    dragTo({4, 0, 0});
    EXPECT_EQ(station().selectedItem, nullptr);
    EXPECT_FALSE(sprite.hasDrawOffset()) << "dropped: it lands at its own size";
    EXPECT_FALSE(shine.hasDrawOffset());
}

TEST_F(DragProtocolTest, DraggingOntoTheTargetDropsWhileHeldAndTheReleaseChangesNothing) {
    GameObject& a = item("A");
    pressAt({-4, 0, 0});
    // Starts after the press frame, so the click of the pick-up is left out.
    long from = frame() + 1;
    dragTo({4, 0, 0});
    EXPECT_EQ(station().selectedItem, nullptr) << "no drop while the pointer is still held";
    EXPECT_EQ(station().items.size(), 2u);
    EXPECT_FALSE(station().stop);
    releaseAt({4, 0, 0});
    EXPECT_EQ(station().items.size(), 2u);
    // The cheer comes with the drop and the hit with the landing, so the flight has to be waited
    // out.
    ASSERT_TRUE(stepUntil([&] { return clips(from).size() >= 2; }, 90));
    EXPECT_EQ(clips(from), (std::vector<std::string>{"cheer", "hit"}));
    EXPECT_NEAR(a.transform().position().x, 4, 1e-3f);
    EXPECT_EQ(station().celebrations, 0) << "items are left";
}

TEST_F(DragProtocolTest, TheLastTwoItemsInTheAirCelebrateOnceAfterTheLastLanding) {
    auto deliver = [this](Vec3 from) {
        pressAt(from);
        dragTo({4, 0, 0});
        releaseAt({4, 0, 0});
    };
    deliver({-4, 0, 0});
    // Gives A time to land while B and C are still listed. Had that landing counted as delivered,
    // the condition could not become true and the wait would fail.
    ASSERT_TRUE(stepUntil([this] { return station().deliveredLandings == 0 && frame() > 70; }, 90));
    deliver({-3.2f, 0, 0});
    step(10);  // B is in the air when C is dropped
    deliver({-4, -3, 0});
    // The list empties at the drop, not at the landing. B and C both land after that, so both find
    // everything delivered, and just the later one is the last.
    EXPECT_TRUE(station().items.empty());
    step(120);
    EXPECT_EQ(station().deliveredLandings, 2) << "both late landings see every item delivered";
    EXPECT_EQ(station().celebrations, 1);
}

TEST_F(DragProtocolTest, APressAndReleaseInOneFrameHoldsUntilTheNextFrame) {
    GameObject& a = item("A");
    Vec2 p = screenOf(Vec3{-4, 0, 0});
    // Both events are queued before a single step. The first step takes the press and the release
    // waits for the second.
    down(p);
    up(p);
    step();
    EXPECT_EQ(station().selectedItem, &a) << "a quick tap is a press first";
    step();
    EXPECT_EQ(station().selectedItem, nullptr);
    EXPECT_FLOAT_EQ(a.transform().position().x, -4);
}

TEST_F(DragProtocolTest, HooksWhereStationsDepart) {
    // Controls that use up the press: nothing is picked.
    station().controlsEndThePress = true;
    pressAt({-4, 0, 0});
    EXPECT_EQ(station().controlTaps, 1);
    EXPECT_EQ(station().selectedItem, nullptr);
    releaseAt({-4, 0, 0});

    // Controls that do not: the same press picks.
    station().controlsEndThePress = false;
    pressAt({-4, 0, 0});
    EXPECT_EQ(station().controlTaps, 2);
    ASSERT_EQ(station().selectedItem, &item("A"));

    // A disarmed drop test lets the item pass over the target.
    station().armed = false;
    dragTo({4, 0, 0}, 3);
    EXPECT_EQ(station().selectedItem, &item("A"));
    station().armed = true;
    dragTo({4.1f, 0, 0});
    EXPECT_EQ(station().selectedItem, nullptr);
    EXPECT_EQ(station().items.size(), 2u);
}

TEST_F(DragProtocolTest, AReferenceTheStationCannotDoWithoutIsALoadTimeProblem) {
    std::string errors;
    EXPECT_EQ(loadSceneFile("DragProtocolUnwired", errors), nullptr);
    EXPECT_NE(errors.find("DragProtocolUnwired.json"), std::string::npos) << errors;
    EXPECT_NE(errors.find("target"), std::string::npos) << errors;
    EXPECT_NE(errors.find("must be wired"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("items"), std::string::npos) << "an empty list is wired: " << errors;
}

}  // namespace
}  // namespace pm::testing
