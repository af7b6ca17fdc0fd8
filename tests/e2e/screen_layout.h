// Where things land on the screens the game is laid out for: the aspects, the screen box of a world
// box through the main camera, and the boxes of every canvas object on a screen of a given size.
#pragma once

#include <algorithm>
#include <filesystem>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/camera_framing.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"

namespace pm::testing {

struct Aspect {
    const char* name;
    int width, height;  // the output; the game draws on its picture
};
inline const Aspect kAspects[] = {
    {"4:3", 1440, 1080}, {"16:9", 1920, 1080}, {"21:9", 2520, 1080}, {"portrait phone", 1080, 1920}};

inline Vec2 pictureOf(const Aspect& a) {
    Rect p = framing::picture({static_cast<float>(a.width), static_cast<float>(a.height)});
    return {p.w, p.h};
}

inline std::vector<std::string> shippedScenes() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::string(PLAYMILL_ASSET_DIR) + "/scenes"))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string pathOf(const GameObject& o) {
    std::string path = o.name;
    for (const GameObject* p = o.parent(); p && p->parent(); p = p->parent()) path = p->name + "/" + path;
    return path;
}

inline std::string describe(const Rect& r) {
    std::ostringstream s;
    s << "[" << r.x << ", " << r.x + r.w << "] x [" << r.y << ", " << r.y + r.h << "]";
    return s.str();
}

inline bool overlaps(const Rect& a, const Rect& b) {
    return a.w > 0 && a.h > 0 && a.x < b.x + b.w && a.x + a.w > b.x && a.y < b.y + b.h && a.y + a.h > b.y;
}

inline bool inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.w <= outer.x + outer.w + slack && inner.y + inner.h <= outer.y + outer.h + slack;
}

// The screen box of a world box, through the main camera.
inline Rect onScreen(const Bounds& b, Vec2 screen) {
    const Camera* cam = Camera::main();
    Vec3 lo = cam->worldToScreen(b.min, screen.x, screen.y),
         hi = cam->worldToScreen(b.max, screen.x, screen.y);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Every object of a scene active for as long as this lives.
class AllShown {
  public:
    explicit AllShown(GameObject& root) { showAll(root); }
    ~AllShown() {
        for (auto [o, active] : was_) o->setActive(active);
    }
    AllShown(const AllShown&) = delete;
    AllShown& operator=(const AllShown&) = delete;

  private:
    void showAll(GameObject& o) {
        was_.push_back({&o, o.activeSelf()});
        o.setActive(true);
        for (std::size_t i = 0; i < o.childCount(); ++i) showAll(*o.child(i));
    }
    std::vector<std::pair<GameObject*, bool>> was_;
};

struct Placed {
    GameObject* object;
    Rect screen;
    bool screenSpace;
};

// Where every object of the scene's canvases is on a screen of this size.
inline std::vector<Placed> laidOut(Scene& scene, Vec2 screen) {
    std::vector<Placed> out;
    GameObject* root = &scene.root();
    for (Canvas* canvas : ui::canvasesInDrawOrder(std::span<GameObject* const>(&root, 1))) {
        ui::CanvasLayout layout = ui::layOut(*canvas, screen);
        const bool screenSpace = canvas->renderMode == Canvas::RenderMode::Screen;
        for (const ui::Node& n : layout.nodes) {
            Rect r = n.rect;
            if (!screenSpace) {
                Bounds b{layout.toWorld.apply({r.x, r.y, 0}), layout.toWorld.apply({r.x, r.y, 0})};
                b.encapsulate(layout.toWorld.apply({r.x + r.w, r.y + r.h, 0}));
                b.encapsulate(layout.toWorld.apply({r.x + r.w, r.y, 0}));
                b.encapsulate(layout.toWorld.apply({r.x, r.y + r.h, 0}));
                r = onScreen(b, screen);
            }
            out.push_back({n.object, r, screenSpace});
        }
    }
    return out;
}

}  // namespace pm::testing
