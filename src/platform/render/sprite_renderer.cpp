/*
 * Draws a sprite as one quad placed by its object's transform, for two components that differ in
 * flipping and in the key their sprite is wired from. Bounds and drawing start from the same world
 * matrix, and wire() binds the fields they read.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/assets/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/wiring.h"
#include "platform/render/camera.h"
#include "platform/render/idle_motion.h"
#include "platform/render/sprite_mesh_instance.h"
#include "platform/render/sprite_quad.h"

namespace pm {

namespace {

Bounds spriteBounds(const SpriteRef& sprite, const Transform& t) {
    Vec3 p = t.position();
    // Without a sprite the box shrinks to a point at the object's position.
    if (!sprite) return {p, p};
    return cornersBounds(spriteQuadCorners(*sprite, spriteWorldMatrix(t)), p.z);
}

}  // namespace

Bounds SpriteRenderer::bounds() const {
    return spriteBounds(sprite, transform());
}

void SpriteRenderer::draw(DrawContext& ctx) const {
    // Zero alpha submits nothing, yet bounds() still covers the whole quad.
    if (!sprite || color.a <= 0) return;
    ctx.sprite(*sprite, drawn(spriteWorldMatrix(transform())), color, flipX, flipY);
}

void SpriteRenderer::wire(Wiring& w) {
    w.asset("sprite", sprite);
    w.color("color", color);
    w.flag("flipX", flipX);
    w.flag("flipY", flipY);
    wireSorting(w);
}

Bounds SpriteMeshInstance::bounds() const {
    return spriteBounds(spriteMesh, transform());
}

void SpriteMeshInstance::draw(DrawContext& ctx) const {
    if (!spriteMesh || color.a <= 0) return;
    ctx.sprite(*spriteMesh, drawn(spriteWorldMatrix(transform())), color);
}

void SpriteMeshInstance::wire(Wiring& w) {
    // "sprite" is read only when it is present and "spriteMesh" is not; with both or neither,
    // "spriteMesh" is the key asked for.
    if (w.has("spriteMesh") || !w.has("sprite"))
        w.asset("spriteMesh", spriteMesh);
    else
        w.asset("sprite", spriteMesh);
    w.color("color", color);
    wireSorting(w);
}

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<SpriteMeshInstance>("SpriteMeshInstance");
    registry.add<IdleMotion>("IdleMotion");  // scenery that moves by itself
}

}  // namespace pm
