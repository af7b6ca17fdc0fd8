/*
 * Draws a held item enlarged over a shadow, and a released one gliding home, by setting draw
 * offsets on its sprites and leaving its transform alone. begin() collects the sprites, follow()
 * refreshes their offset and the shadow, and end() clears both; easeBack() then runs a tween over
 * a separate sprite list. Objects are held through weak handles, so each use checks that they
 * still exist.
 */
#include "stations/common/held_item_lift.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "platform/assets/sprite.h"
#include "platform/core/asset_cache.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_mesh_instance.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"

namespace pm {

namespace {
constexpr const char* kShadowSprite = "lift_shadow";
constexpr float kShadowWidthShare = 0.9f;  // of the item's width
constexpr float kShadowDrop = 0.05f;       // of the item's height below it, and a little right, as if
constexpr float kShadowRight = 0.06f;      // lit from above on the left (of its width)

// Null when the item has no container or the sprite cannot be loaded; the lift then works without
// a shadow, and the next begin() tries again. The container owns the shadow, which stays inactive
// until follow() has placed it.
GameObject* makeShadow(GameObject& item) {
    GameObject* container = item.container();
    std::string error;
    auto sprite = AssetCache::get<Sprite>(kShadowSprite, error);
    if (!container || !sprite) return nullptr;
    auto owned = std::make_unique<GameObject>("HeldItemShadow");
    owned->addComponent<SpriteRenderer>().sprite = sprite;
    owned->setActive(false);
    return &container->addChild(std::move(owned));
}

// Joins the bounds of the sprites that still exist; the layer comes from the first of them. With
// none left, `layer` stays as passed in and `lowestOrder` is INT_MAX, so follow() passes an empty
// layer and hides the shadow if it is still empty.
Bounds boundsOf(const std::vector<Weak<Drawable>>& sprites, int& lowestOrder, std::string& layer) {
    Bounds box{};
    bool first = true;
    lowestOrder = INT_MAX;
    for (const auto& w : sprites) {
        const Drawable* d = w.get();
        Bounds b;
        if (auto* s = dynamic_cast<const SpriteRenderer*>(d))
            b = s->bounds();
        else if (auto* m = dynamic_cast<const SpriteMeshInstance*>(d))
            b = m->bounds();
        else
            continue;
        // Starts from a real sprite's box, since growing the default box would pull its own
        // position into the result.
        if (first) box = b, layer = d->sortingLayer;
        box.encapsulate(b.min);
        box.encapsulate(b.max);
        first = false;
        lowestOrder = std::min(lowestOrder, d->sortingOrder);
    }
    return box;
}
}  // namespace

std::vector<Weak<Drawable>> HeldItemLift::spritesOf(GameObject& item) {
    std::vector<Weak<Drawable>> out;
    for (SpriteRenderer* s : item.getComponentsInChildren<SpriteRenderer>()) out.emplace_back(s);
    for (SpriteMeshInstance* m : item.getComponentsInChildren<SpriteMeshInstance>()) out.emplace_back(m);
    return out;
}

void HeldItemLift::clear(std::vector<Weak<Drawable>>& sprites) {
    for (auto& w : sprites)
        if (Drawable* d = w.get()) d->clearDrawOffset();
    sprites.clear();
}

bool HeldItemLift::returning() const {
    return static_cast<bool>(return_);
}

void HeldItemLift::begin(GameObject& item) {
    end();
    // The old return is stopped before its offsets are cleared, so it cannot draw them again over
    // the new lift.
    if (Tween* back = return_.get()) back->kill();
    clear(returningSprites_);
    item_ = &item;
    lifted_ = spritesOf(item);
    if (!shadow_) shadow_ = makeShadow(item);
    follow();
}

void HeldItemLift::follow() {
    GameObject* item = item_.get();
    GameObject* shadow = shadow_.get();
    if (!item) return;
    // Larger about the item's own position, which stays under the finger.
    Vec3 p = item->transform().position();
    // Moves `p` to the origin, scales, and moves back: with `p` at x 2, a point at x 3 is drawn at
    // 3.08 while x 2 stays put.
    Affine2 lift = Affine2::trs(p, 0, {kLiftScale, kLiftScale, 1}) * Affine2::trs(-p, 0, {1, 1, 1});
    lift.z = 0;
    for (auto& w : lifted_)
        if (Drawable* d = w.get()) d->setDrawOffset(lift);
    if (!shadow) return;
    int lowest = 0;
    std::string layer;
    Bounds box = boundsOf(lifted_, lowest, layer);
    if (layer.empty() || !item->activeInHierarchy()) return shadow->setActive(false);
    auto* shade = shadow->getComponent<SpriteRenderer>();
    const Sprite* art = shade ? shade->sprite.get() : nullptr;
    if (!art) return shadow->setActive(false);
    Vec2 size = art->sizeUnits();
    Vec3 extent = box.size();
    // The bounds leave out the lift, so it is multiplied in here: an item 2 units wide gets a
    // shadow 2 * 0.9 * 1.08 = 1.944 wide. The floor keeps the scale above zero for an item without
    // width.
    float scale = std::max(extent.x * kShadowWidthShare * kLiftScale / size.x, 0.01f);
    shadow->setActive(true);
    Transform& t = shadow->transform();
    t.localScale = {scale, scale, 1};
    t.setPosition(
        {box.center().x + extent.x * kShadowRight, box.min.y - extent.y * kShadowDrop, box.center().z});
    // Just under the item's own sprites, on their layer: above everything the item passes over.
    shade->sortingLayer = layer;
    // Sprites held at orders 103 and 105 put the shadow at 102.
    shade->sortingOrder = lowest - 1;
}

// The shadow is only hidden, ready for the next begin(). With `item_` empty, follow() does
// nothing.
void HeldItemLift::end() {
    if (GameObject* shadow = shadow_.get()) shadow->setActive(false);
    clear(lifted_);
    item_.reset();
}

// Expects the item to be home already and end() to have run: a later end() would clear the lifted
// sprites' offsets, which are the same ones this sets.
void HeldItemLift::easeBack(GameObject& item, Vec3 from) {
    if (Tween* back = return_.get()) back->kill();
    clear(returningSprites_);
    returningSprites_ = spritesOf(item);
    if (returningSprites_.empty()) return;
    // Let go at x 5 with home at x 1, the gap is 4: the item is drawn 4 away at t 0, 3 away at t
    // 0.25, and with no offset at t 1.
    Vec3 gap = from - item.transform().position();
    // Shared, because the tween's getter and setter are separate lambdas that must see the same
    // value.
    auto progress = std::make_shared<float>(0);
    auto sprites = returningSprites_;
    auto draw = [sprites, gap](float t) {
        Affine2 shift = Affine2::trs({gap.x * (1 - t), gap.y * (1 - t), 0}, 0, {1, 1, 1});
        for (const auto& w : sprites)
            if (Drawable* d = w.get()) t >= 1 ? d->clearDrawOffset() : d->setDrawOffset(shift);
    };
    // Applied at once, so the item is not drawn at home before the tween's first step.
    draw(0);
    Drawable* anchor = returningSprites_.front().get();
    return_ = &tween::value(
        *anchor, [progress] { return *progress; },
        [progress, draw](float t) {
            *progress = t;
            draw(t);
        },
        1.0f, kReturnSeconds);
}

}  // namespace pm
