// The melting hall's valve bar lies over none of the machinery, on any screen from 4:3 to 21:9 and at
// every place the camera goes while it shows: the hall's camera pans under a bar that stays put.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/screen_layout.h"
#include "game/autoplay/autoplay_driver.h"
#include "platform/render/sprite_renderer.h"
#include "stations/plastic/plastic_melting_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

// The machines, their pipes and wheels, the tub, and the wall's turning gears.
const char* const kMachinery[] = {"MeltingMachine", "TemperatureMachine",        "pipeWall (0)",
                                  "pipeWall (1)",   "FinalMaterialCollectorTub", "Pipes",
                                  "Decorations"};

class MeltingBarClearance : public StationTest {
  protected:
    struct Thing {
        std::string path;
        Bounds box;
    };
    std::vector<Thing> machinery() {
        std::vector<Thing> out;
        for (const char* name : kMachinery) {
            GameObject* root = engine().scenes.activeScene()->root().findChild(name);
            if (!root) throw std::logic_error(std::string("the hall has no ") + name);
            for (SpriteRenderer* s : root->getComponentsInChildren<SpriteRenderer>())
                if (s->sprite) out.push_back({pathOf(s->gameObject()), s->bounds()});
        }
        return out;
    }
    // The bar and everything on it (its drop icon), against the machinery, on every screen.
    int expectClear() {
        const std::vector<Thing> things = machinery();
        Scene& scene = *engine().scenes.activeScene();
        GameObject* bar = station<PlasticMeltingScene>().fillBarBg;
        int failures = 0;
        for (const Aspect& a : kAspects) {
            const Vec2 screen = pictureOf(a);
            Screen::setSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
            for (const Placed& p : laidOut(scene, screen)) {
                if (p.object != bar && p.object->parent() != bar) continue;
                for (const Thing& t : things) {
                    const Rect box = onScreen(t.box, screen);
                    if (!overlaps(p.screen, box)) continue;
                    ++failures;
                    ADD_FAILURE() << "at " << a.name << ", camera x "
                                  << Camera::main()->transform().position().x << ": " << pathOf(*p.object)
                                  << " " << describe(p.screen) << " covers " << t.path << " "
                                  << describe(box);
                }
            }
        }
        Screen::setSize(1920, 1080);
        return failures;
    }
};

TEST_F(MeltingBarClearance, TheValveBarCoversNoMachineWhileItShows) {
    open("3.PlasticMelthingScene");
    GameObject* bar = station<PlasticMeltingScene>().fillBarBg;
    AutoplayDriver driver;
    int framesChecked = 0;
    bool solved = false;
    std::size_t read = 0;  // trace lines already looked at
    for (int i = 0; i < 60 * 60 && !solved && !driver.finished(); ++i) {
        driver.beforeStep(engine(), frame());
        step();
        for (; read < trace.size(); ++read)
            if (trace[read]["kind"] == "autoplay" && trace[read].contains("solved")) solved = true;
        // Every tenth frame the bar shows: the pans in between are covered at their stops and midway.
        if (bar->activeInHierarchy() && i % 10 == 0) {
            ++framesChecked;
            if (expectClear() > 0) break;  // one frame's list says it all
        }
    }
    EXPECT_TRUE(solved) << "the automated player did not finish the hall";
    EXPECT_GT(framesChecked, 20) << "the bar was hardly looked at";
}

}  // namespace
}  // namespace pm::testing
