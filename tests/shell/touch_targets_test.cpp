// Targets for small fingers, over every scene the game builds: on a screen 1080 px high, every
// button's touch area is at least 120 px on its smaller side and every item a child picks up or
// drags at least 96 px, from a 4:3 tablet to a 21:9 phone. What is measured is what the press is
// tested against (a button's touch area, an item's pick box), not the art, which may be smaller.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "shell/scene_table.h"
#include "shell/shell_test_support.h"
#include "stations/common/drag_station.h"
#include "stations/common/pick_reach.h"

namespace pm {
namespace {

constexpr float kButtonPx = 120;
constexpr float kItemPx = 96;

// The object shown for a moment, with every inactive ancestor: panels and end screens count too.
class ShownForAMoment {
  public:
    explicit ShownForAMoment(GameObject& o) {
        for (GameObject* p = &o; p; p = p->parent())
            if (!p->activeSelf()) {
                p->setActive(true);
                hidden_.push_back(p);
            }
    }
    ~ShownForAMoment() {
        for (GameObject* p : hidden_) p->setActive(false);
    }

  private:
    std::vector<GameObject*> hidden_;
};

std::string pathOf(const GameObject& o) {
    std::string path = o.name;
    for (const GameObject* p = o.parent(); p && p->parent(); p = p->parent()) path = p->name + "/" + path;
    return path;
}

class TouchTargetsTest : public testing::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        useAssetRoot(PLAYMILL_ASSET_DIR);
    }

    // Every target of the active scene smaller than it should be, one line each.
    std::vector<std::string> smallTargets() {
        std::vector<std::string> out;
        Scene& scene = *engine().scenes.activeScene();
        auto report = [&](const GameObject& o, const char* kind, float w, float h, float need) {
            // A pick box goes to the screen and back through the camera: a hundredth of a pixel is
            // float rounding, not a smaller target.
            if (std::min(w, h) >= need - 0.01f) return;
            std::ostringstream line;
            line << scene.name() << ": " << kind << " " << pathOf(o) << " is " << w << "x" << h
                 << " px, under " << need;
            out.push_back(line.str());
        };
        for (Button* b : scene.root().getComponentsInChildren<Button>(true)) {
            GameObject& o = b->gameObject();
            if (!o.getComponent<UiRect>()) continue;
            ShownForAMoment shown(o);
            Rect r = touchAreaOf(*b);
            report(o, "button", r.w, r.h, kButtonPx);
        }
        Camera* camera = Camera::main();
        for (DragStation* station : scene.root().getComponentsInChildren<DragStation>(true))
            for (GameObject* item : station->pickableItems()) {
                if (!item || !camera) continue;
                ShownForAMoment shown(*item);
                auto box = pickArea(*item, station->pickBounds(), camera);
                if (!box) {
                    out.push_back(scene.name() + ": item " + pathOf(*item) + " has no box to pick it by");
                    continue;
                }
                Vec3 a = camera->worldToScreen(box->min), b = camera->worldToScreen(box->max);
                report(*item, "item", std::abs(b.x - a.x), std::abs(b.y - a.y), kItemPx);
            }
        return out;
    }
};

TEST_F(TouchTargetsTest, EveryButtonAndEveryItemToPickUpIsBigEnoughForASmallFinger) {
    for (Vec2 screen : {Vec2{1440, 1080}, Vec2{1620, 1080}, Vec2{1920, 1080}, Vec2{2520, 1080}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        Screen::setSize(int(screen.x), int(screen.y));
        std::vector<std::string> small;
        for (const std::string& name : buildOrder()) {
            if (name == "LoadingScene") continue;
            open(name);
            step();  // the station has made its items
            auto found = smallTargets();
            small.insert(small.end(), found.begin(), found.end());
        }
        std::ostringstream all;
        for (const auto& s : small) all << "\n  " << s;
        EXPECT_TRUE(small.empty()) << all.str();
    }
}

}  // namespace
}  // namespace pm
