// Targets for small fingers, over every scene the game builds: on a screen 1080 px high, every
// button's touch area is at least 120 px on its smaller side and every item a child picks up or
// drags at least 96 px, from a 4:3 tablet to a 21:9 phone. What is measured is what the press is
// tested against (a button's touch area, an item's pick box), not the art, which may be smaller.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "platform/core/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "shell/scene_table.h"
#include "shell/shell_test_support.h"
#include "stations/common/drag_station.h"
#include "stations/common/pick_reach.h"
#include "support/screen_size.h"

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

Rect onScreen(const Bounds& b, const Camera& camera) {
    Vec3 a = camera.worldToScreen(b.min), c = camera.worldToScreen(b.max);
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
}

// Every 4 px of a reach that its art does not cover: where growing gives a press it did not have.
template <class Fn>
void forEachNearMissSpot(const Rect& art, const Rect& reach, Fn&& fn) {
    for (float x = reach.x + 0.5f; x < reach.x + reach.w; x += 4)
        for (float y = reach.y + 0.5f; y < reach.y + reach.h; y += 4)
            if (!art.contains({x, y})) fn(Vec2{x, y});
}

const Vec2 kScreens[] = {{1440, 1080}, {1620, 1080}, {1920, 1080}, {2520, 1080}};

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

    // Every place where a near miss of one target would also reach another that acts on the same
    // press: a button's over a collider or an item the station picks, an item's under a button or
    // over a collider that is not another item's (a machine's). One line per pair.
    std::set<std::string> nearMissesTakenTwice(Vec2 screen) {
        std::set<std::string> out;
        Scene& scene = *engine().scenes.activeScene();
        Camera* camera = Camera::main();
        if (!camera) return out;
        auto containers = engine().scenes.containers();
        std::vector<std::pair<DragStation*, GameObject*>> items;
        for (DragStation* station : scene.root().getComponentsInChildren<DragStation>(false))
            for (GameObject* item : station->pickableItems())
                if (item) items.emplace_back(station, item);
        auto isItem = [&](const GameObject* o) {
            return std::any_of(items.begin(), items.end(), [&](const auto& i) { return i.second == o; });
        };
        auto worldAt = [&](Vec2 p) {
            Vec3 w = camera->screenToWorld({p.x, p.y, 0});
            w.z = 0;
            return w;
        };
        auto colliderAt = [](Vec3 w) -> GameObject* {
            for (Collider2D* c : Collider2D::all())
                if (c->isActiveAndEnabled() && c->bounds().contains(w)) return &c->gameObject();
            return nullptr;
        };
        for (Button* b : scene.root().getComponentsInChildren<Button>(true)) {
            GameObject& o = b->gameObject();
            if (!o.getComponent<UiRect>()) continue;
            ShownForAMoment shown(o);
            forEachNearMissSpot(o.getComponent<UiRect>()->screenRect(), touchAreaOf(*b), [&](Vec2 p) {
                if (ui::hitTest(containers, p, screen, camera).button != b) return;
                Vec3 w = worldAt(p);
                if (GameObject* c = colliderAt(w))
                    out.insert(scene.name() + ": button " + pathOf(o) + " reaches over " + pathOf(*c));
                for (auto& [station, item] : items)
                    if (auto box = pickArea(*item, station->pickBounds(), camera); box && box->contains(w))
                        out.insert(scene.name() + ": button " + pathOf(o) + " reaches over item " +
                                   pathOf(*item));
            });
        }
        for (auto& [station, item] : items) {
            ShownForAMoment shownItem(*item);
            auto art = itemBounds(*item, station->pickBounds());
            auto reach = pickArea(*item, station->pickBounds(), camera);
            if (!art || !reach) continue;
            forEachNearMissSpot(onScreen(*art, *camera), onScreen(*reach, *camera), [&](Vec2 p) {
                if (Button* b = ui::hitTest(containers, p, screen, camera).button)
                    out.insert(scene.name() + ": item " + pathOf(*item) + " reaches under button " +
                               pathOf(b->gameObject()));
                if (GameObject* c = colliderAt(worldAt(p)); c && !isItem(c))
                    out.insert(scene.name() + ": item " + pathOf(*item) + " reaches over " + pathOf(*c));
            });
        }
        return out;
    }
};

TEST_F(TouchTargetsTest, EveryButtonAndEveryItemToPickUpIsBigEnoughForASmallFinger) {
    for (Vec2 screen : kScreens) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        testing::ScreenSize size(int(screen.x), int(screen.y));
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

TEST_F(TouchTargetsTest, ANearMissIsNeverTakenByTwo) {
    // A button's press is not hidden from the station under it, so a reach grown over a machine or
    // an item would start both; an item's grown under a button likewise.
    for (Vec2 screen : kScreens) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        testing::ScreenSize size(int(screen.x), int(screen.y));
        std::set<std::string> twice;
        for (const std::string& name : buildOrder()) {
            if (name == "LoadingScene") continue;
            open(name);
            step();
            twice.merge(nearMissesTakenTwice(screen));
        }
        std::ostringstream all;
        for (const auto& s : twice) all << "\n  " << s;
        EXPECT_TRUE(twice.empty()) << all.str();
    }
}

}  // namespace
}  // namespace pm
