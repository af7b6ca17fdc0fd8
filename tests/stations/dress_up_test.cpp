// Station 10 through its real scene file with a simulated finger on its buttons and its rack: each doll comes
// to the front, a dress and a hairstyle both unlock the next, and the picks fill the appearance record.
#include "platform/core/content_gaps.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_mesh_instance.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "platform/ui/ui_rect.h"
#include "shell/loading_scene.h"
#include "stations/shipping/dress_up_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

// Plays the dress-up station as a child would, with presses on the opened scene, and compares
// three things after a pick: the mesh the doll wears, the static appearance record and the sounds
// heard. The fixture opens the scene and keeps a pointer to its station, which the helpers go
// through, so opening the scene again means fetching that pointer again. Picks go to the doll in
// front, and the belt moves on between dolls. Frame numbers matter throughout, because sounds are
// read from a starting frame onwards. A second fixture loads a faulty scene and checks the load
// errors.
constexpr const char* kScene = "10.DollDressupScene";

class DressUpTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        // The record is static and outlives both scene and test, so it is preset before the scene
        // opens. A preset 5 is not a pick: the first doll still starts locked. An entry that still
        // reads 5 later shows that nothing wrote to it.
        DressUpScene::selectedDressNumbers = {5, 5, 5};
        DressUpScene::selectedHairNumbers = {5, 5, 5};
        open(kScene);
        station_ = &station<DressUpScene>();
    }

    DressUpScene& dressUp() { return *station_; }

    // A finger on the middle of a button: down for a frame, then up (the click lands then).
    void tap(const GameObject& button) {
        // The point is worked out once, so press and release land on the same spot even if the
        // button moves in between. A tap therefore costs two frames, and a click's effects belong
        // to the second.
        Vec2 at = screenOf(button);
        down(at);
        step();
        up(at);
        step();
    }
    void tapDress(int n) { tap(object("Canvas/DressButtons/Dress" + std::to_string(n))); }
    void tapHair(int n) { tap(object("Canvas/HairButtons/Hair" + std::to_string(n))); }
    // A finger on the middle of the dress hanging on rack hook n.
    void tapRack(int n) {
        // Looks the hook up by number at the time of the tap and aims at the sprite's centre in
        // the world, so a moved rack needs no new coordinates here. at() throws on a number past
        // the rack.
        GameObject& dress = *dressUp().rackDresses.at(static_cast<std::size_t>(n))->findChild("Dress");
        tapAt(dress.getComponent<SpriteRenderer>()->bounds().center());
    }
    void nextDoll() {
        tap(*dressUp().nextDollButton);
        // Long enough for a full belt move, so callers can check resting positions straight
        // afterwards.
        step(61);  // the belt brings the doll
    }

    // Reads what is really shown, through the doll's first child and the named slot, instead of
    // trusting the record. A missing body, slot or mesh gives an empty string, the same answer as
    // an undressed doll, so a broken scene fails a comparison with a dress name instead of
    // crashing.
    static std::string wornIn(GameObject& doll, const char* slot) {
        GameObject* body = doll.child(0);
        GameObject* place = body ? body->findChild(slot) : nullptr;
        auto* mesh = place ? place->getComponent<SpriteMeshInstance>() : nullptr;
        return mesh && mesh->spriteMesh ? mesh->spriteMesh->name : "";
    }
    // Turns a pick number into the sprite name that wornIn should report. The index is unchecked,
    // so n must lie within the list, 0 to 5 in the shipped scene.
    std::string dressName(int n) const { return station_->arrayOfClothes[static_cast<std::size_t>(n)]->name; }
    std::string hairName(int n) const { return station_->arrayOfHairs[static_cast<std::size_t>(n)]->name; }
    bool nextDollShown() const { return station_->nextDollButton->activeSelf(); }
    bool nextShown() const { return station_->nextButton->activeSelf(); }

    DressUpScene* station_ = nullptr;
};

TEST_F(DressUpTest, TheFirstDollComesToTheFrontAtOnceAndCanBeDressedWhileTheBeltMoves) {
    EXPECT_EQ(dressUp().currentDoll, &object("Belt/Doll0"));
    EXPECT_EQ(dressUp().currentNumber, 0);
    // Two are left because the doll in front has already been taken off the list of three.
    EXPECT_EQ(dressUp().arrayOfDollModels.size(), 2u);
    EXPECT_FALSE(nextDollShown());
    // The station neither hides nor shows the banner.
    EXPECT_TRUE(adCallFrames("HideBanner").empty());
    EXPECT_TRUE(adCallFrames("showBanner").empty());

    tapDress(3);
    // The pick must land before the belt arrives, or the test would not cover dressing a moving
    // doll. The belt travels towards larger x, so a position short of one step means it is still
    // under way.
    EXPECT_LT(dressUp().beltTransform->transform().position().x, DressUpScene::kBeltStep)
        << "the belt has stopped";
    EXPECT_EQ(wornIn(object("Belt/Doll0"), "DressPlace"), dressName(3));
    step(60);
    EXPECT_NEAR(dressUp().beltTransform->transform().position().x, DressUpScene::kBeltStep, 1e-3f);
}

TEST_F(DressUpTest, OnlyADressAndAHairstyleTogetherUnlockTheNextDoll) {
    struct Case {
        const char* name;
        std::vector<char> picks;  // 'd' a dress, 'h' a hairstyle
        bool unlocked;
    };
    for (const Case& c :
         {Case{"dresses only", {'d', 'd', 'd'}, false}, Case{"hairstyles only", {'h', 'h'}, false},
          Case{"hairstyle then dress", {'h', 'd'}, true},
          Case{"dresses then a hairstyle", {'d', 'd', 'h'}, true}}) {
        SCOPED_TRACE(c.name);
        open(kScene);
        // The pointer from SetUp belongs to the scene that was just replaced. The static record is
        // not reset between cases, so "hairstyles only" also shows that a dress number left by an
        // earlier case unlocks nothing.
        station_ = &station<DressUpScene>();
        int n = 0;
        // One counter serves both kinds, so repeated picks differ: 'd', 'd', 'h' becomes dress 0,
        // dress 1, hairstyle 2.
        for (char p : c.picks) p == 'd' ? tapDress(n++ % 6) : tapHair(n++ % 6);
        EXPECT_EQ(nextDollShown(), c.unlocked);
        EXPECT_FALSE(nextShown());
    }
}

TEST_F(DressUpTest, EveryPickSwishesCheersAndFiresTheFireworkAtTheOrigin) {
    ParticleEffect& firework = component<ParticleEffect>("FireworkPS");
    long from = frame();
    tapDress(2);
    tapDress(2);  // the same again
    tapHair(4);
    tapHair(1);  // changed
    // Four picks give eight clips in strict order; the repeated dress 2 is not skipped as
    // unchanged.
    EXPECT_EQ(heard(from), (std::vector<std::string>{"dressup_swish", "cheer", "dressup_swish", "cheer",
                                                     "dressup_swish", "cheer", "dressup_swish", "cheer"}));
    EXPECT_TRUE(firework.isPlaying());
    EXPECT_EQ(firework.transform().position(), (Vec3{0, 0, 0}));
}

TEST_F(DressUpTest, EachDollWritesItsOwnEntryAndTheThirdShowsTheStationsNextButton) {
    // No number repeats within either array, so a pick written to another doll's entry shows up as
    // a mismatch.
    const int dress[] = {1, 4, 2}, hair[] = {3, 0, 5};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(dressUp().currentNumber, k);
        ASSERT_EQ(dressUp().currentDoll, &object("Belt/Doll" + std::to_string(k)));
        tapDress(dress[k]);
        tapHair(hair[k]);
        EXPECT_EQ(wornIn(*dressUp().currentDoll, "DressPlace"), dressName(dress[k]));
        EXPECT_EQ(wornIn(*dressUp().currentDoll, "HairPlace"), hairName(hair[k]));
        EXPECT_EQ(nextDollShown(), k < 2);
        EXPECT_EQ(nextShown(), k == 2);
        if (k < 2) {
            // heard() includes its starting frame, and the hairstyle's click landed in the current
            // one. Without the + 1 its swish and cheer would be listed before the belt.
            long from = frame() + 1;  // after the last pick's sounds
            nextDoll();
            EXPECT_EQ(heard(from), std::vector<std::string>{"dressup_belt"});
            EXPECT_FALSE(nextDollShown());
        }
    }
    EXPECT_EQ(DressUpScene::selectedDressNumbers, (AppearanceRecord{1, 4, 2}));
    EXPECT_EQ(DressUpScene::selectedHairNumbers, (AppearanceRecord{3, 0, 5}));
    // The dressed dolls keep their looks as the belt carries them on.
    EXPECT_EQ(wornIn(object("Belt/Doll0"), "DressPlace"), dressName(1));
    EXPECT_EQ(wornIn(object("Belt/Doll1"), "HairPlace"), hairName(0));
}

TEST_F(DressUpTest, ADollSentOnWhileTheBeltStillMovesStillReachesTheFront) {
    constexpr float front = -3;  // before the mirror
    // Both picks at once, while the first doll is still riding in; then the next doll at once too.
    tapDress(1);
    tapHair(1);
    // Guards the point of the test: had the belt already stopped, the quick press below would
    // prove nothing.
    ASSERT_TRUE(tween::isTweening(dressUp().beltTransform->transform()));
    tap(*dressUp().nextDollButton);
    tapDress(2);
    tapHair(2);
    tap(*dressUp().nextDollButton);
    step(61);
    EXPECT_NEAR(object("Belt/Doll2").transform().position().x, front, 1e-3f) << "the third doll is in front";
    // The first doll has ridden two whole steps past the front. A move measured from wherever the
    // belt happened to be, instead of from its last goal, would leave both dolls short.
    EXPECT_NEAR(object("Belt/Doll0").transform().position().x, front + 2 * DressUpScene::kBeltStep, 1e-3f);
}

TEST_F(DressUpTest, AChangeOfMindAfterTheUnlockChangesTheDollAndItsEntry) {
    tapDress(0);
    tapHair(0);
    ASSERT_TRUE(nextDollShown());
    tapDress(5);
    tapHair(2);
    EXPECT_TRUE(nextDollShown());
    EXPECT_EQ(wornIn(object("Belt/Doll0"), "DressPlace"), dressName(5));
    EXPECT_EQ(wornIn(object("Belt/Doll0"), "HairPlace"), hairName(2));
    // This entry went from the preset 5 to 0 with the first pick, so a 5 here can come only from
    // the second one.
    EXPECT_EQ(DressUpScene::selectedDressNumbers[0], 5);
    EXPECT_EQ(DressUpScene::selectedHairNumbers[0], 2);
    EXPECT_EQ(DressUpScene::selectedDressNumbers[1], 5) << "the next doll's entry is left alone";
}

TEST_F(DressUpTest, TheRacksDressesDressTheDollLikeTheirButtons) {
    ASSERT_EQ(dressUp().rackDresses.size(), dressUp().arrayOfClothes.size()) << "one hook per dress";
    for (int n = 0; n < static_cast<int>(dressUp().rackDresses.size()); ++n) {
        SCOPED_TRACE(n);
        // Starts at the current frame without a + 1, so the previous hook's sounds must already
        // lie in earlier frames; a leftover clip would break the exact list below.
        const long from = frame();
        tapRack(n);
        EXPECT_EQ(wornIn(object("Belt/Doll0"), "DressPlace"), dressName(n));
        EXPECT_EQ(DressUpScene::selectedDressNumbers[0], n);
        EXPECT_EQ(heard(from), (std::vector<std::string>{"dressup_swish", "cheer"}));
        EXPECT_TRUE(tween::isTweening(dressUp().rackDresses[static_cast<std::size_t>(n)]->transform()))
            << "the picked dress swings on its hook";
        EXPECT_FALSE(nextDollShown()) << "a dress alone unlocks nothing";
    }
    // Picked twice at once, it swings from hanging straight, and comes to rest there.
    tapRack(2);
    tapRack(2);
    step(60);
    // Compared exactly, without a tolerance: a second swing that started from a tilted dress would
    // leave a lean behind.
    EXPECT_EQ(dressUp().rackDresses[2]->transform().localEulerAngles.z, 0);
    tapHair(1);
    EXPECT_TRUE(nextDollShown()) << "the rack's dress counts as the doll's dress";

    // Next to the rack, on the wall, a press picks nothing.
    const long wall = frame() + 1;  // after the hairstyle's own sounds
    tapAt(dressUp().rackDresses[0]->transform().position() + Vec3{-1.2f, -0.9f, 0});
    EXPECT_EQ(wornIn(object("Belt/Doll0"), "DressPlace"), dressName(2));
    // Rules out just the pick's own clip, so another sound made by the press does not fail the
    // test.
    for (const std::string& clip : heard(wall)) EXPECT_NE(clip, "dressup_swish");
}

TEST_F(DressUpTest, ADressedDollInFrontOfTheRackIsNoPickFromBehindHer) {
    tapDress(0);
    tapHair(0);
    nextDoll();  // the first doll is carried on, to stand before the rack
    GameObject& head = *object("Belt/Doll0").child(0)->findChild("FaceObject");
    const Vec3 onHer = head.getComponent<SpriteMeshInstance>()->bounds().center();
    bool rackBehind = false;
    for (GameObject* hook : dressUp().rackDresses)
        rackBehind = rackBehind || the<SpriteRenderer>(hook->findChild("Dress")).bounds().contains(onHer);
    // If the layout changed so that no rack dress lay behind her head, the tap would pick nothing
    // for the wrong reason and the test would pass emptily.
    ASSERT_TRUE(rackBehind) << "the shipped layout puts her head before a rack dress";
    const long from = frame();
    tapAt(onHer);
    EXPECT_EQ(wornIn(object("Belt/Doll1"), "DressPlace"), "") << "the doll in front is left undressed";
    for (const std::string& clip : heard(from)) EXPECT_NE(clip, "dressup_swish");
}

TEST_F(DressUpTest, ARackDressThatShowsAnotherDressThanItsNumberIsAContentGap) {
    struct Gaps final : ContentGaps {
        void problem(std::string_view key, std::string message) override {
            lines.push_back(std::string(key) + ": " + message);
        }
        void problem(std::string_view key, std::size_t index, std::string message) override {
            // Puts the index into the line as key/index, so the expected text below names the hook
            // as well as the setting.
            lines.push_back(std::string(key) + "/" + std::to_string(index) + ": " + message);
        }
        std::vector<std::string> lines;
    };
    Gaps shipped;
    dressUp().checkContent(shipped);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(shipped.lines.empty()) << shipped.lines.front();

    // Hook 1 now shows entry 0 of the wardrobe while its number still means entry 1. The single
    // expected line also shows that the untouched hooks are not reported.
    the<SpriteRenderer>(dressUp().rackDresses[1]->findChild("Dress")).sprite = dressUp().arrayOfClothes[0];
    Gaps swapped;
    dressUp().checkContent(swapped);
    EXPECT_EQ(swapped.lines, std::vector<std::string>{"rackDresses/1: shows 'dress_tutu_pink', dress 1 is "
                                                      "'dress_sailor_blue'"});
}

// The looks go on to the packing as they were when the next button was pressed: the fade-out that
// follows takes no more picks, and the pick buttons fall silent.
TEST_F(DressUpTest, ThePicksAreFinalOnceTheNextButtonIsPressed) {
    // Doll k gets dress k and hairstyle k, so the record should end as 0, 1, 2. The late taps use
    // 5 and 4, which would be visible if any got through.
    for (int k = 0; k < 3; ++k) {
        tapDress(k);
        tapHair(k);
        if (k < 2) nextDoll();
    }
    ASSERT_TRUE(nextShown());
    tap(*dressUp().nextButton);
    const long pressed = frame();
    tapDress(5);
    tapHair(5);
    tapRack(4);
    EXPECT_EQ(wornIn(object("Belt/Doll2"), "DressPlace"), dressName(2));
    EXPECT_EQ(wornIn(object("Belt/Doll2"), "HairPlace"), hairName(2));
    EXPECT_EQ(DressUpScene::selectedDressNumbers, (AppearanceRecord{0, 1, 2}));
    EXPECT_EQ(DressUpScene::selectedHairNumbers, (AppearanceRecord{0, 1, 2}));
    EXPECT_TRUE(heard(pressed).empty()) << "no swish, no cheer during the fade";
    ASSERT_TRUE(stepUntil([this] { return activeSceneName() == kLoadingScene; }, 120));
}

TEST_F(DressUpTest, ANumberOutsideTheListIsReportedAndShowsTheFirstEntry) {
    // A button wired with a number past the list (the shipped buttons pass 0 to 5).
    dressUp().selectDressAt(6);
    dressUp().selectHairsAt(-1);
    EXPECT_EQ(wornIn(object("Belt/Doll0"), "DressPlace"), dressName(0));
    EXPECT_EQ(wornIn(object("Belt/Doll0"), "HairPlace"), hairName(0));
    // The record holds the number of the entry shown, not the 6 that was passed in, so doll and
    // record agree.
    EXPECT_EQ(DressUpScene::selectedDressNumbers[0], 0);
    EXPECT_EQ(DressUpScene::selectedHairNumbers[0], 0);
    EXPECT_EQ(logCount("6 is not a number in arrayOfClothes (6 entries); showing its first entry"), 1)
        << logText();
    EXPECT_EQ(logCount("-1 is not a number in arrayOfHairs (6 entries); showing its first entry"), 1)
        << logText();
}

TEST_F(DressUpTest, AutoplayDressesTheThreeDollsDifferentlyAndLeavesForThePacking) {
    long from = frame();
    ASSERT_TRUE(autoplayToNextButton()) << "the solver did not finish the station";
    ASSERT_TRUE(stepUntil([this] { return activeSceneName() == kLoadingScene; }, 120));
    EXPECT_EQ(LoadingScene::SceneNumber, 11);
    // Every entry of the earlier run's record is overwritten.
    EXPECT_EQ(DressUpScene::selectedDressNumbers, (AppearanceRecord{1, 4, 2}));
    EXPECT_EQ(DressUpScene::selectedHairNumbers, (AppearanceRecord{3, 0, 5}));
    std::vector<std::string> expected;
    for (int k = 0; k < 3; ++k) {
        // That makes 3 + 2 + 2 = 7 picks and 14 clips; with a belt sound after each of the first
        // two dolls the list has 16.
        int picks = k == 0 ? 3 : 2;  // the first doll's dress is picked twice
        for (int i = 0; i < picks; ++i) expected.insert(expected.end(), {"dressup_swish", "cheer"});
        if (k < 2) expected.push_back("dressup_belt");
    }
    EXPECT_EQ(heard(from), expected);
}

// Content that breaks the record's bounds never reaches play.
class DressUpContentTest : public GameTest {
  protected:
    DressUpContentTest() : GameTest(setup()) {}

  private:
    static GameTestSetup setup() {
        GameTestSetup s;
        // Points at the test fixtures, where the deliberately faulty scene lives, instead of the
        // shipped scenes.
        s.assetRoot = std::string(PLAYMILL_TEST_DIR) + "/fixtures/stations";
        s.prefsTag = "dressup";
        s.loader = loadSceneFile;
        return s;
    }
};

TEST_F(DressUpContentTest, MoreDollsThanTheRecordHoldsOrAnEmptyWardrobeIsALoadTimeProblem) {
    std::string errors;
    // A null result means the scene is refused as a whole. All its problems must come back from
    // this one load, since the loop below looks for each in the same text.
    EXPECT_EQ(loadSceneFile("DressUpOverfilled", errors), nullptr);
    for (const char* expected : {"DressUpOverfilled.json",
                                 "arrayOfDollModels: holds 4 dolls, but the appearance record has room for 3",
                                 "arrayOfClothes: lists no dress", "arrayOfHairs: lists no hairstyle"})
        EXPECT_NE(errors.find(expected), std::string::npos) << expected << "\n" << errors;
}

}  // namespace
}  // namespace pm::testing
