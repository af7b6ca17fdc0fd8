// The cooling and taking-out stations carry the mould the child chose at the strip: each mould's
// plate shows that mould's colour (the colour of its parts at the filling station), and at the
// cooling station the poured pieces glow in it until they cool. Only the art follows the choice:
// every sound, step and departure of the two stations is the same for all four moulds.
#include <string>
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "shell/loading_scene.h"
#include "stations/plastic/mould_choice.h"
#include "stations/plastic/mould_cooling_scene.h"
#include "stations/plastic/mould_pouring_out_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

Color hex(const char* text) {
    Color c;
    EXPECT_TRUE(parseHexColor(text, c)) << text;
    return c;
}

struct Mould {
    int firstPart;      // what the strip's button for this mould passes
    const char* plate;  // the mould's colour: its parts' at the filling station
    const char* hot;    // its poured plastic before cooling
};
// A value that names no mould keeps the scene's own art, which is mould 0's.
const Mould kMoulds[] = {{0, "#FF8FAB", "#FF7AA2"},
                         {3, "#6FB1FF", "#6FA8FF"},
                         {6, "#C99BFF", "#B98CFF"},
                         {9, "#FFD45C", "#FFC13C"},
                         {1, "#FF8FAB", "#FF7AA2"}};

// What a child meets at a station, frame by frame from its first: every clip (cheer-ups as "cheer"),
// then the scene number it leaves for and the frame it leaves.
struct Playthrough {
    std::vector<std::pair<long, std::string>> heard;
    int leavesFor = -1;
    long leftAt = -1;
    friend bool operator==(const Playthrough&, const Playthrough&) = default;
};

class ChosenMouldTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        MouldChoice::reset();
    }
    void TearDown() override {
        MouldChoice::reset();
        StationTest::TearDown();
    }

    static Color colourOf(GameObject& mould, const char* child) {
        return the<SpriteRenderer>(mould.findChild(child)).color;
    }

    // Opens the station afresh for the mould whose parts start at `firstPart`.
    long openFor(const char* scene, int firstPart) {
        MouldChoice::selectedItemToFill = firstPart;
        trace.clear();  // each visit is read on its own
        const long opened = frame() + 1;
        open(scene);
        return opened;
    }

    // Plays the open station with its solver to the loading screen; `atNextButton` looks at the
    // scene once the station is done, before it is left.
    template <class F>
    Playthrough playFrom(long opened, F atNextButton) {
        Playthrough p;
        EXPECT_TRUE(autoplayToNextButton()) << "the solver did not finish the station";
        atNextButton();
        EXPECT_TRUE(stepUntil([this] { return activeSceneName() == "LoadingScene"; }, 120));
        p.leavesFor = LoadingScene::SceneNumber;
        p.leftAt = frame() - opened;
        for (const auto& s : sounds(opened))
            p.heard.emplace_back(s.frame - opened, s.clip.rfind("cheer_", 0) == 0 ? "cheer" : s.clip);
        return p;
    }
};

TEST_F(ChosenMouldTest, TheCoolingStationShowsTheChosenMouldAndPlaysTheSameForEach) {
    std::vector<Playthrough> runs;
    for (const Mould& m : kMoulds) {
        SCOPED_TRACE("firstPart " + std::to_string(m.firstPart));
        const long opened = openFor("6.0.MouldCoolingScene", m.firstPart);
        auto& station = StationTest::station<MouldCoolingScene>();
        const std::vector<GameObject*> moulds = station.arrayOfMoulds;
        ASSERT_EQ(moulds.size(), 3u);
        for (GameObject* mould : moulds) {
            EXPECT_EQ(colourOf(*mould, "Badge"), hex(m.plate)) << mould->name;
            EXPECT_EQ(colourOf(*mould, "Mixture"), hex(m.hot))
                << mould->name << " glows in its mould's colour";
        }
        runs.push_back(playFrom(opened, [&] {
            for (GameObject* mould : moulds)
                EXPECT_EQ(colourOf(*mould, "Mixture"), Color::white())
                    << mould->name << " cooled to its own colours";
        }));
        EXPECT_EQ(runs.back(), runs.front()) << "the same steps, sounds and departure for every mould";
    }
    EXPECT_EQ(runs.front().leavesFor, 6);
    EXPECT_EQ(runs.front().heard.size(), 12u) << "a click, the cooler, a hit and a cheer for each mould";
}

TEST_F(ChosenMouldTest, TheTakingOutStationShowsTheChosenMouldAndPlaysTheSameForEach) {
    std::vector<Playthrough> runs;
    for (const Mould& m : kMoulds) {
        SCOPED_TRACE("firstPart " + std::to_string(m.firstPart));
        const long opened = openFor("6.1.MouldPouringOutScene", m.firstPart);
        auto& station = StationTest::station<MouldPouringOutScene>();
        const std::vector<GameObject*> moulds = station.ArrayOfParts;
        ASSERT_EQ(moulds.size(), 3u);
        for (GameObject* mould : moulds) {
            EXPECT_EQ(colourOf(*mould, "Badge"), hex(m.plate)) << mould->name;
            EXPECT_EQ(colourOf(*mould, "Mixture"), Color::white()) << mould->name << " is cooled already";
        }
        runs.push_back(playFrom(opened, [&] {
            for (GameObject* mould : moulds)
                EXPECT_EQ(mould->findChild("Mixture"), nullptr) << mould->name << " was emptied";
        }));
        EXPECT_EQ(runs.back(), runs.front()) << "the same steps, sounds and departure for every mould";
    }
    EXPECT_EQ(runs.front().leavesFor, 7);
    EXPECT_EQ(runs.front().heard.size(), 9u) << "the gripper, a hit and a cheer for each mould";
}

}  // namespace
}  // namespace pm::testing
