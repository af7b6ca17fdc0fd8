// Station 3 through its real scene file: the moulds greyed from their marks, paging the strip, and
// choosing a mould to zoom onto and leave for the filling station.
#include <vector>

#include "platform/ui/button.h"
#include "shell/loading_scene.h"
#include "stations/plastic/mold_selection_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

constexpr const char* kScene = "4.MouldSelectionScene";

class MoldSelectionTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        MouldChoice::reset();  // a run starts here
    }
    MoldSelectionScene& openWithMarks(const std::vector<int>& marked) {
        for (int m : marked) prefs().setInt(MoldSelectionScene::filledKey(m), 1);
        open(kScene);
        return station<MoldSelectionScene>();
    }
    void press(GameObject& ui) {
        down(screenOf(ui));
        step();
        up(screenOf(ui));
        step();
    }
    float stripX() { return station<MoldSelectionScene>().mainContainTransform->localPosition.x; }
};

struct Marks {
    const char* name;
    std::vector<int> marked;
};
class MouldMarks : public MoldSelectionTest, public ::testing::WithParamInterface<Marks> {};

TEST_P(MouldMarks, GreyExactlyTheMarkedMoulds) {
    auto& s = openWithMarks(GetParam().marked);
    for (int i = 0; i < 4; ++i) {
        bool marked =
            std::find(GetParam().marked.begin(), GetParam().marked.end(), i) != GetParam().marked.end();
        EXPECT_EQ(s.arrayOfButtons[i]->interactable, !marked) << "mould " << i;
        EXPECT_EQ(animating(s.arrayOfButtons[i]->gameObject()), !marked) << "mould " << i;
        EXPECT_EQ(prefs().getInt(MoldSelectionScene::filledKey(i)), marked ? 1 : 0);
    }
    EXPECT_FALSE(s.nextButton->activeSelf());
    EXPECT_EQ(adCallFrames("HideBanner"), std::vector<long>{1});
}

INSTANTIATE_TEST_SUITE_P(Station3, MouldMarks,
                         ::testing::Values(Marks{"None", {}}, Marks{"Some", {1, 3}},
                                           Marks{"AllButOne", {0, 1, 2}}),
                         [](const ::testing::TestParamInfo<Marks>& p) { return std::string(p.param.name); });

TEST_F(MoldSelectionTest, AllMarkedClearsTheMarksShowsNextAndStartsOverNextTime) {
    MoldSelectionScene::lastPosition = {-427, -99, 0};
    auto& s = openWithMarks({0, 1, 2, 3});
    for (Button* b : s.arrayOfButtons) EXPECT_FALSE(b->interactable);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(prefs().getInt(MoldSelectionScene::filledKey(i)), 0);
    EXPECT_TRUE(s.nextButton->activeSelf());
    EXPECT_EQ(stripX(), -427) << "this visit keeps the page it came back to";
    EXPECT_EQ(MoldSelectionScene::lastPosition, MoldSelectionScene::kFirstPage);
}

// The arrow drawn on each side brings in what lies on that side; at an end of the strip the arrow
// that cannot move is greyed and silent, and the opposite one answers at once, also mid-move.
TEST_F(MoldSelectionTest, ArrowsAreGreyAtTheEndsAndTheOppositeOneWorksMidMove) {
    auto& s = openWithMarks({});
    ASSERT_EQ(stripX(), 433);
    GameObject& drawnLeft = object("Canvas/LeftArrow");
    GameObject& drawnRight = object("Canvas/RightArrow");
    EXPECT_EQ(&s.rightArrow->gameObject(), &drawnLeft) << "the left-hand arrow moves the strip right";
    EXPECT_FALSE(s.rightArrow->interactable) << "already on the first page";
    long from = frame();
    press(drawnLeft);
    step(70);
    EXPECT_EQ(stripX(), 433);
    EXPECT_TRUE(heard(from).empty()) << "no whoosh for a move that does not come";

    from = frame();
    press(drawnRight);  // beside the half-shown mould on the right
    EXPECT_EQ(heard(from), std::vector<std::string>{"whoosh"});
    EXPECT_FALSE(s.leftArrow->interactable) << "busy while its move runs";
    EXPECT_TRUE(s.rightArrow->interactable) << "the way back opens at once";
    step(20);
    const float midway = stripX();
    ASSERT_LT(midway, 433);
    ASSERT_GT(midway, 3);
    press(drawnRight);  // ignored: not interactable
    const float before = stripX();
    press(drawnLeft);
    step(70);
    EXPECT_TRUE(s.leftArrow->interactable);
    // The right move starts from where the strip was at the click (two frames of motion after
    // `before`), so it ends past the first page rather than on it; there it cannot go further.
    EXPECT_GT(stripX(), 433);
    EXPECT_NEAR(stripX(), before + 430, 40);
    EXPECT_FALSE(s.rightArrow->interactable);

    // To the last page and one press more.
    MoldSelectionScene::lastPosition = {-427, -99, 0};
    open(kScene);
    auto& again = station<MoldSelectionScene>();
    EXPECT_FALSE(again.leftArrow->interactable);
    EXPECT_TRUE(again.rightArrow->interactable);
    press(again.leftArrow->gameObject());
    step(70);
    EXPECT_EQ(stripX(), -427);
}

// Once a mould is chosen the zoom and the fade take no more taps: another mould does not move the
// zoom or replace the choice, and the arrows leave the screen.
TEST_F(MoldSelectionTest, TapsDuringTheZoomAndFadeChangeNothing) {
    auto& s = openWithMarks({});
    const long at = frame();
    press(s.arrayOfButtons[1]->gameObject());
    ASSERT_EQ(MoldSelectionScene::selectedItemToFill, 3);
    EXPECT_FALSE(s.rightArrow->gameObject().activeSelf());
    EXPECT_FALSE(s.leftArrow->gameObject().activeSelf());
    step(5);
    press(s.arrayOfButtons[0]->gameObject());
    EXPECT_EQ(MoldSelectionScene::selectedItemToFill, 3);
    EXPECT_EQ(heard(at), std::vector<std::string>{"hit"});
    s.MoveTheMainContianerLeft(*s.leftArrow);  // as a press on it would
    EXPECT_EQ(stripX(), 433);
    step(25);
    ASSERT_EQ(activeSceneName(), kScene);
    EXPECT_GT(Camera::main()->transform().position().x, 2)
        << "still on the first choice, right of the centre";
    ASSERT_TRUE(stepUntil([this] { return activeSceneName() == "LoadingScene"; }, 120));
    EXPECT_EQ(LoadingScene::SceneNumber, 4);
}

// A mould tapped while the strip slides: the strip stops under the zoom, and the next visit opens on
// the page nearest to where it stood, not between two pages.
TEST_F(MoldSelectionTest, AChoiceMidSlideIsRememberedOnAPage) {
    struct Case {
        int framesIntoTheSlide;
        float page;
    };
    for (const Case& c : {Case{4, 433}, Case{12, 433}, Case{30, 3}}) {
        SCOPED_TRACE(c.framesIntoTheSlide);
        MouldChoice::reset();
        auto& s = openWithMarks({});
        press(s.leftArrow->gameObject());
        step(c.framesIntoTheSlide);
        const float tapped = stripX();
        ASSERT_GT(tapped, 3);
        ASSERT_LT(tapped, 433);
        press(s.arrayOfButtons[1]->gameObject());
        const float chosenAt = stripX();
        step(30);
        EXPECT_EQ(stripX(), chosenAt) << "the strip stopped under the zoom";
        EXPECT_EQ(MoldSelectionScene::lastPosition, (Vec3{c.page, -99, 0}));
        ASSERT_TRUE(stepUntil([this] { return activeSceneName() == "LoadingScene"; }, 120));
        open(kScene);
        EXPECT_EQ(stripX(), c.page);
    }
}

TEST_F(MoldSelectionTest, ChoosingAMouldZoomsLeavesAndIsRememberedNextTime) {
    auto& s = openWithMarks({0});
    EXPECT_FALSE(s.arrayOfButtons[0]->interactable);
    press(s.leftArrow->gameObject());
    step(70);
    ASSERT_EQ(stripX(), 3);
    const long at = frame();
    press(s.arrayOfButtons[2]->gameObject());
    EXPECT_EQ(MoldSelectionScene::selectedItemToFill, 6);
    EXPECT_EQ(MoldSelectionScene::lastPosition, (Vec3{3, -99, 0}));
    EXPECT_EQ(heard(at), std::vector<std::string>{"hit"});
    Camera& camera = *Camera::main();
    step(40);
    EXPECT_LT(camera.orthographicSize, 2) << "zooming onto the mould";
    EXPECT_GT(camera.transform().position().x, 2) << "towards the tapped mould, right of the centre";
    ASSERT_TRUE(stepUntil([this] { return activeSceneName() == "LoadingScene"; }, 120));
    EXPECT_EQ(LoadingScene::SceneNumber, 4);

    open(kScene);
    EXPECT_EQ(stripX(), 3) << "back on the page of the last choice";
}

TEST_F(MoldSelectionTest, AutoplayPagesAndChoosesAMould) {
    openWithMarks({});
    ASSERT_TRUE(autoplayToNextButton(20)) << logText();
    EXPECT_NE(MoldSelectionScene::lastPosition.x, 433) << "it paged before choosing";
}

// Later visits of a run: the strip opens on the page of the last choice, and the only free mould may
// lie on another page. The automated player must page towards it, whichever side it is on.
TEST_F(MoldSelectionTest, AutoplayFindsTheOnlyFreeMouldOnAnotherPage) {
    struct Case {
        std::vector<int> marked;
        float openAt;  // the strip's remembered page
        int expected;  // the part template the choice leads to
    } cases[] = {{{1, 2, 3}, MoldSelectionScene::kLastPageX, 0}, {{0, 1, 2}, MouldChoice::kFirstPage.x, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        MouldChoice::reset();
        MoldSelectionScene::lastPosition.x = c.openAt;
        for (int m = 0; m < 4; ++m) prefs().setInt(MoldSelectionScene::filledKey(m), 0);
        openWithMarks(c.marked);
        trace.clear();
        ASSERT_TRUE(autoplayToNextButton(30)) << logText();
        EXPECT_EQ(MoldSelectionScene::selectedItemToFill, c.expected);
    }
}

}  // namespace
}  // namespace pm::testing
