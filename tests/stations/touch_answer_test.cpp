// Answers to touches that nothing else answers, in real stations: a bottle tapped before the truck is
// there wobbles and says "not yet", scenery wobbles with a sound at its first touch, and a press the
// station or a button takes gets no second answer. Each wobble is drawn only: the station sees its
// objects where they were, and still receives every press.
#include "platform/render/sprite_renderer.h"
#include "stations/common/touch_answers.h"
#include "stations/plastic/waste_plastic_collection_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

constexpr int kWobbleFrames = static_cast<int>(TouchAnswers::kWobbleSeconds * 60) + 2;

class TouchAnswerTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        TouchAnswers::install(engine());
    }
    TouchAnswers& answers() { return *TouchAnswers::current(); }
    // A tap where the object's sprite shows; the answer comes in the frame after the press.
    long tap(const GameObject& o) {
        const long pressed = tapAt(the<SpriteRenderer>(&o).bounds().center());
        return pressed;
    }
    static bool drawnElsewhere(const GameObject& o) { return the<SpriteRenderer>(&o).hasDrawOffset(); }
};

TEST_F(TouchAnswerTest, AnItemTappedBeforeItIsReadyWobblesAndSaysNotYet) {
    open("2.WastePlasticCollectionScene");
    auto& station = this->station<WastePlasticCollectionScene>();
    ASSERT_TRUE(station.stop) << "the truck is still on its way";
    GameObject& bottle = *station.arrayOfBottlesToDrag.front();
    const Vec3 place = bottle.transform().position();
    const Vec3 angles = bottle.transform().eulerAngles();
    const long pressed = tap(bottle);

    EXPECT_FLOAT_EQ(station.location.x, the<SpriteRenderer>(&bottle).bounds().center().x)
        << "the station had the press";
    EXPECT_EQ(station.selectedItem, nullptr);
    EXPECT_EQ(heard(pressed), (std::vector<std::string>{"touch_not_yet"}));
    EXPECT_TRUE(answers().wobbling(bottle));
    step(5);
    EXPECT_TRUE(drawnElsewhere(bottle)) << "it wobbles as drawn";
    EXPECT_EQ(bottle.transform().position(), place);
    EXPECT_EQ(bottle.transform().eulerAngles(), angles) << "its own rotation is the station's";
    step(kWobbleFrames);
    EXPECT_FALSE(answers().wobbling(bottle));
    EXPECT_FALSE(drawnElsewhere(bottle));

    // Tapped again and again, it wobbles each time but says "not yet" only every half second.
    const long again = tap(bottle);
    tap(bottle);
    EXPECT_EQ(heard(again), (std::vector<std::string>{"touch_not_yet"}));
}

TEST_F(TouchAnswerTest, ScenerySoundsAtItsFirstTouchAndWobblesAtEvery) {
    open("3.PlasticMelthingScene");
    GameObject& pipe = object("Pipes/PipeToValve");
    const long first = tap(pipe);
    EXPECT_TRUE(answers().wobbling(pipe));
    EXPECT_EQ(heard(first), (std::vector<std::string>{"touch_scenery"}));
    step(kWobbleFrames);
    const long second = tap(pipe);
    EXPECT_TRUE(answers().wobbling(pipe));
    EXPECT_TRUE(heard(second).empty()) << "a touch it already answered is quiet";
}

TEST_F(TouchAnswerTest, APressTheStationOrAButtonTakesGetsNoSecondAnswer) {
    open("2.WastePlasticCollectionScene");
    auto& station = this->station<WastePlasticCollectionScene>();
    // The truck button (a UI button): held, it drives the truck in.
    Vec2 button = screenOf(*station.truckMovementButton);
    const long drive = frame() + 1;
    down(button);
    ASSERT_TRUE(stepUntil([&] { return !station.stop; }, 600));
    up(button);
    step();
    GameObject& bottle = *station.arrayOfBottlesToDrag.front();
    const long pick = frame() + 1;
    downAt(the<SpriteRenderer>(&bottle).bounds().center());
    step(3);
    ASSERT_EQ(station.selectedItem, &bottle);
    EXPECT_FALSE(answers().wobbling(bottle));
    for (const std::string& clip : heard(drive))
        EXPECT_NE(clip.rfind("touch_", 0), 0u) << clip << " answered a press that was taken";
    EXPECT_EQ(heard(pick), (std::vector<std::string>{"click"}));
}

}  // namespace
}  // namespace pm::testing
