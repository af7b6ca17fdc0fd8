/*
 * Flattens a canvas's active tree into a list of nodes, then draws or hit-tests from that list.
 * layOut walks parents before children, so draw, going forward, paints children over their parent,
 * while hitTest goes through canvases and nodes backwards to meet the topmost art first. Node
 * rects are screen pixels for a screen canvas, but reference pixels for a world one, whose toWorld
 * places them; code that compares or draws rects has to respect that difference. hitTest lays the
 * canvases out afresh on each call, so it keeps no layout between calls.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_reach.h"
#include "platform/ui/ui_rect.h"

namespace pm::ui {

namespace {

// An axis-aligned map x' = s·x + t per axis: everything UI children can do (offset, scale).
struct Map {
    float sx = 1, sy = 1, tx = 0, ty = 0;

    Rect apply(const Rect& r) const {
        // A negative scale swaps the edges, so they are sorted again: with sx = -1, x 10 and width
        // 20 give edges -10 and -30, hence x -30 and width 20.
        float x0 = sx * r.x + tx, x1 = sx * (r.x + r.w) + tx;
        float y0 = sy * r.y + ty, y1 = sy * (r.y + r.h) + ty;
        return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    }
    // This map after a scale by k about the point p.
    Map scaledAbout(Vec2 p, Vec2 k) const {
        // The shift keeps p in place: from the identity, scaling by 2 about x 100 gives s = 2 and
        // t = -100, so 100 stays at 100 and 110 goes to 120.
        return {sx * k.x, sy * k.y, sx * p.x * (1 - k.x) + tx, sy * p.y * (1 - k.y) + ty};
    }
};

Color operator*(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

template <class Fn>
void forEachCanvas(GameObject& o, Fn&& fn) {
    if (!o.activeSelf()) return;
    if (Canvas* c = o.getComponent<Canvas>()) {
        // A disabled canvas still ends the descent, so canvases nested in it are not visited on
        // their own either.
        if (c->enabled()) fn(*c);
        return;  // a canvas inside it is part of its tree
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) forEachCanvas(*o.child(i), fn);
}

// Layout rects stay unscaled and the scales gather in the map, so children are anchored to their
// parent's unscaled rect. The tint is passed by value: a button's tint reaches its subtree,
// multiplied with that of outer buttons, but not its siblings.
void visit(CanvasLayout& out, GameObject& o, const Rect& layout, Vec2 pivot, const Map& map, Color tint) {
    if (Button* b = o.getComponent<Button>(); b && b->enabled()) tint = tint * b->stateTint();
    out.nodes.push_back({&o, map.apply(layout), pivot, std::fabs(map.sy), tint});
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        GameObject& child = *o.child(i);
        if (!child.activeSelf()) continue;
        Rect r = layout;
        Vec2 p{0.5f, 0.5f};
        if (const UiRect* ur = child.getComponent<UiRect>()) {
            r = ur->layoutIn(layout);
            p = ur->pivot;
        } else {
            // Without a UiRect the child takes the parent's whole rect, moved by its local
            // position and scaled about the centre.
            r.x += child.transform().localPosition.x;
            r.y += child.transform().localPosition.y;
        }
        Vec3 k = child.transform().localScale;
        Map m = map.scaledAbout({r.x + p.x * r.w, r.y + p.y * r.h}, {k.x, k.y});
        visit(out, child, r, p, m, tint);
    }
}

// A button counts here even when it is not interactable, so a greyed one still covers what lies
// beneath it.
bool catchesPointer(const GameObject& o) {
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* im = dynamic_cast<const Image*>(c.get()); im && im->raycastTarget) return true;
        if (auto* tx = dynamic_cast<const Text*>(c.get()); tx && tx->raycastTarget) return true;
        if (dynamic_cast<const Button*>(c.get())) return true;
    }
    return false;
}

// Looks from the object itself up to and including the canvas object. Disabled buttons are passed
// over, so an outer enabled one can own the art.
Button* buttonAbove(GameObject* o, const GameObject& canvasObject) {
    for (; o; o = o->parent()) {
        if (Button* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) return b;
        if (o == &canvasObject) break;
    }
    return nullptr;
}

// preserveAspect: the sprite's shape inside the rect, kept at the rect's pivot.
Rect fitted(Rect r, const Sprite& s, Vec2 pivot) {
    if (s.widthPx <= 0 || s.heightPx <= 0 || r.w <= 0 || r.h <= 0) return r;
    float aspect = s.widthPx / s.heightPx;
    // A 200×100 sprite in a 400×100 rect has aspect 2 against 4: the width becomes 200, and a
    // pivot of 0.5 moves x by half of the spare 200.
    if (r.w / r.h > aspect) {
        float w = r.h * aspect;
        r.x += (r.w - w) * pivot.x;
        r.w = w;
    } else {
        float h = r.w / aspect;
        r.y += (r.h - h) * pivot.y;
        r.h = h;
    }
    return r;
}

void drawImage(const CanvasLayout& layout, const Node& n, const Image& im, DrawContext& ctx) {
    float fill = im.fillAmount();
    Color c = im.color * n.tint;
    if (fill <= 0 || c.a <= 0) return;
    Rect r = im.sprite && im.preserveAspect ? fitted(n.rect, *im.sprite, n.pivot) : n.rect;
    // Cut after fitting, so the fill is a share of the picture as shown, not of the spare room
    // around it.
    r.w *= fill;
    if (layout.canvas->renderMode == Canvas::RenderMode::Screen) {
        if (im.sprite)
            ctx.screenSprite(*im.sprite, r, c, {0, 0, fill, 1});
        else
            ctx.screenRect(r, c);
        return;
    }
    if (im.sprite && fill >= 1) {
        // The sprite's own quad (its unit size about its pivot) stretched onto the rect.
        const Sprite& s = *im.sprite;
        Vec2 units = s.sizeUnits();
        if (units.x <= 0 || units.y <= 0) return;
        // The scale turns sprite units into rect pixels: 2 units across a 100-pixel rect give 50.
        // The offset puts the sprite's pivot at the same fraction of the rect, and toWorld then
        // applies the canvas's placement.
        Affine2 m = layout.toWorld * Affine2::trs({r.x + s.pivot.x * r.w, r.y + s.pivot.y * r.h, 0}, 0,
                                                  {r.w / units.x, r.h / units.y, 1});
        ctx.sprite(s, m, c);
        return;
    }
    auto corner = [&](float x, float y, float u, float v) {
        Vec3 w = layout.toWorld.apply({x, y, 0});
        return Vertex{{w.x, w.y}, c, {u, v}};
    };
    // A partly filled image stops at u = fill, matching its shortened width, so the sprite is
    // cropped rather than squeezed.
    const Vertex quad[4] = {corner(r.x, r.y, 0, 0), corner(r.x + r.w, r.y, fill, 0),
                            corner(r.x + r.w, r.y + r.h, fill, 1), corner(r.x, r.y + r.h, 0, 1)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    ctx.triangles(im.sprite.get(), quad, indices);
}

void drawText(const CanvasLayout& layout, const Node& n, const Text& t, DrawContext& ctx) {
    Color c = t.color * n.tint;
    if (t.text.empty() || c.a <= 0) return;
    float height = t.fontSize * n.scale;
    if (layout.canvas->renderMode == Canvas::RenderMode::Screen) {
        ctx.screenText(t.text, n.rect, height, c, t.align);
        return;
    }
    const Rect& r = n.rect;
    float x = t.align == TextAlign::Left ? r.x : t.align == TextAlign::Right ? r.x + r.w : r.x + r.w / 2;
    // Back to unit scale at the anchor, so the height is in world units of the canvas's own scale.
    float perUnit = 1 / Canvas::kWorldUnitsPerPixel;
    // The factor 100 cancels the 0.01 inside toWorld, which leaves the canvas's own transform; a
    // 48-pixel line at scale 1 is then passed as 0.48 units.
    Affine2 m = layout.toWorld * Affine2::trs({x, r.y + r.h / 2, 0}, 0, {perUnit, perUnit, 1});
    ctx.text(t.text, m, height * Canvas::kWorldUnitsPerPixel, c, t.align);
}

}  // namespace

std::vector<Canvas*> canvasesInDrawOrder(std::span<GameObject* const> containers) {
    std::vector<Canvas*> all;
    for (GameObject* c : containers)
        if (c) forEachCanvas(*c, [&](Canvas& canvas) { all.push_back(&canvas); });
    // Stability matters: canvases that compare equal keep the hierarchy order they were collected
    // in. Sorting layers count between world canvases only.
    std::stable_sort(all.begin(), all.end(), [](const Canvas* a, const Canvas* b) {
        bool aw = a->renderMode == Canvas::RenderMode::World, bw = b->renderMode == Canvas::RenderMode::World;
        if (aw != bw) return aw;  // the world pass comes first
        if (aw && a->sortingLayerIndex() != b->sortingLayerIndex())
            return a->sortingLayerIndex() < b->sortingLayerIndex();
        return a->sortingOrder < b->sortingOrder;
    });
    return all;
}

Canvas* canvasOf(const GameObject& object) {
    Canvas* top = nullptr;
    // The walk goes on to the root, so the outermost canvas wins, in line with forEachCanvas
    // treating inner ones as containers.
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) top = c;
    return top;
}

CanvasLayout layOut(const Canvas& canvas, Vec2 screen) {
    CanvasLayout out;
    out.canvas = &canvas;
    GameObject& root = canvas.gameObject();
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    Map map;
    if (canvas.renderMode == Canvas::RenderMode::World) {
        Vec2 size{Canvas::kReferenceWidth, Canvas::kReferenceHeight};
        if (const UiRect* ur = root.getComponent<UiRect>()) size = ur->size, pivot = ur->pivot;
        // The rect is laid around the pivot, so the canvas object's position falls on it. The map
        // stays the identity because toWorld already holds the root's scale.
        rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        float k = Canvas::kWorldUnitsPerPixel;
        out.toWorld = root.transform().localToWorld() * Affine2::trs({}, 0, {k, k, 1});
    } else {
        float s = canvas.scaleFor(screen);
        // With a scale of 0.5, a 960×1080 screen is laid out as 1920×2160 reference pixels, and
        // the map brings the nodes back to screen pixels.
        rect = {0, 0, screen.x / s, screen.y / s};
        map = {s, s, 0, 0};
    }
    visit(out, root, rect, pivot, map, Color::white());
    return out;
}

void draw(const CanvasLayout& layout, DrawContext& ctx) {
    for (const Node& n : layout.nodes)
        for (auto& c : n.object->components()) {
            if (!c->enabled()) continue;
            if (auto* im = dynamic_cast<const Image*>(c.get()))
                drawImage(layout, n, *im, ctx);
            else if (auto* tx = dynamic_cast<const Text*>(c.get()))
                drawText(layout, n, *tx, ctx);
        }
}

Rect onScreen(const CanvasLayout& layout, const Rect& r, const Camera* camera, Vec2 screen) {
    if (layout.canvas->renderMode == Canvas::RenderMode::Screen) return r;
    if (!camera) return {};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The first corner seeds the box; starting from the zeros would stretch it to the screen's
    // origin.
    bool first = true;
    for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
        Vec3 s = camera->worldToScreen(layout.toWorld.apply({c.x, c.y, 0}), screen.x, screen.y);
        x0 = first ? s.x : std::min(x0, s.x), x1 = first ? s.x : std::max(x1, s.x);
        y0 = first ? s.y : std::min(y0, s.y), y1 = first ? s.y : std::max(y1, s.y);
        first = false;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Hit hitTest(std::span<GameObject* const> containers, Vec2 point, Vec2 screen, const Camera* camera) {
    // Buttons drawn over the topmost art under the point whose reach holds it: a near miss of one
    // of them beats whatever lies under it, but never another button's art.
    NearestReach<Button> near(point);
    auto nearMiss = [&]() -> Hit {
        // No art was struck in this case, so the button's own object stands as the hit.
        if (Button* b = near.best()) return {&b->gameObject(), b};
        return {};
    };
    auto canvases = canvasesInDrawOrder(containers);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas& canvas = **it;
        if (canvas.renderMode == Canvas::RenderMode::World && !camera) continue;
        CanvasLayout layout = layOut(canvas, screen);
        Vec2 p = point;
        if (canvas.renderMode == Canvas::RenderMode::World) {
            Vec3 w = camera->screenToWorld({point.x, point.y, 0}, screen.x, screen.y);
            // The canvas's own z is used for the inverse, so the point is taken on the canvas's
            // plane and comes out in the reference pixels of the node rects.
            Vec3 local = layout.toWorld.applyInverse({w.x, w.y, layout.toWorld.z});
            p = {local.x, local.y};
        }
        for (auto n = layout.nodes.rbegin(); n != layout.nodes.rend(); ++n) {
            if (n->rect.contains(p) && catchesPointer(*n->object)) {
                Button* owner = buttonAbove(n->object, canvas.gameObject());
                // Art that belongs to no button, such as a panel, gives way to a near miss drawn
                // over it; art owned by a button keeps the press.
                if (!owner && near.best()) return nearMiss();
                return {n->object, owner};
            }
            if (Button* b = n->object->getComponent<Button>(); b && b->isActiveAndEnabled()) {
                // Reaches are compared with the original screen point, so a world canvas's rect
                // must become screen pixels first. On a screen 1080 high, a 60×60 button reaches
                // 30 pixels past each side, unless the banner band shifts it.
                Rect art = onScreen(layout, n->rect, camera, screen);
                near.offer(b, art, touchReach(art, touch_reach::kButtonPx, screen));
            }
        }
    }
    return nearMiss();
}

}  // namespace pm::ui
