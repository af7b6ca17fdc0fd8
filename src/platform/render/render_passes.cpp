/*
 * Gathers what a frame draws and replays it on whatever context it is given. World drawables are
 * collected afresh from the object trees at each call and sorted, while screen passes live in one
 * process-wide list that the add functions fill and run() filters by kind. Preparing a scene uses
 * the same sort and the same list, but calls the passes' prepare hooks in place of their draw
 * functions.
 */
#include "platform/render/render_passes.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/render/drawable.h"
#include "platform/render/overlay.h"

namespace pm {

namespace {

// An inactive object hides its whole subtree, whereas a disabled component hides only itself.
// Parents come before their children, which the stable sort later relies on for ties.
void collect(const GameObject& o, std::vector<const Drawable*>& out) {
    if (!o.activeSelf()) return;
    for (auto& c : o.components())
        if (c->enabled())
            if (auto* d = dynamic_cast<const Drawable*>(c.get())) out.push_back(d);
    for (std::size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), out);
}

enum class Kind { Ui, Advertising };

struct Registered {
    int id;
    Kind kind;
    RenderPasses::Pass draw;
    RenderPasses::PreparePass prepare;
};

// A static inside the function is built on first use, so a pass may be registered even while other
// files' globals are being initialised.
std::vector<Registered>& passes() {
    static std::vector<Registered> all;
    return all;
}

// Ids start at 1 and are not handed out again after a removal, so an old id cannot remove a newer
// pass.
int add(Kind kind, RenderPasses::Pass draw, RenderPasses::PreparePass prepare) {
    static int next = 0;
    passes().push_back({++next, kind, std::move(draw), std::move(prepare)});
    return next;
}

void run(Kind kind, DrawContext& ctx) {
    // A pass may add or remove passes while it draws: walk a copy.
    auto snapshot = passes();
    // A pass removed during this loop still draws from the copy, and one added waits for the next
    // run. Calling an empty std::function would throw, hence the test.
    for (auto& p : snapshot)
        if (p.kind == kind && p.draw) p.draw(ctx);
}

}  // namespace

std::vector<const Drawable*> worldDrawOrder(const std::vector<GameObject*>& containers) {
    struct Keyed {
        int layer, order;
        const Drawable* d;
    };
    std::vector<const Drawable*> found;
    for (const GameObject* c : containers) collect(*c, found);
    std::vector<Keyed> keyed;
    keyed.reserve(found.size());
    for (const Drawable* d : found) keyed.push_back({d->sortingLayerIndex(), d->sortingOrder, d});
    // Stable: hierarchy order decides ties.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // The layer outranks the order: layer 1, order 5 draws before layer 2, order 0.
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    std::vector<const Drawable*> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(k.d);
    return out;
}

std::vector<const Drawable*> worldDrawOrder(SceneManager& scenes) {
    return worldDrawOrder(scenes.containers());
}

int RenderPasses::addUiPass(Pass draw, PreparePass prepare) {
    return add(Kind::Ui, std::move(draw), std::move(prepare));
}

int RenderPasses::addAdvertisingPass(Pass draw) {
    return add(Kind::Advertising, std::move(draw), {});
}

void RenderPasses::remove(int id) {
    // An unknown or already removed id leaves the list as it was.
    std::erase_if(passes(), [id](const Registered& p) { return p.id == id; });
}

void RenderPasses::drawWorld(DrawContext& ctx, SceneManager& scenes) {
    for (const Drawable* d : worldDrawOrder(scenes)) d->draw(ctx);
}

void RenderPasses::drawUi(DrawContext& ctx) {
    run(Kind::Ui, ctx);
}

void RenderPasses::drawAdvertising(DrawContext& ctx) {
    run(Kind::Advertising, ctx);
}

void RenderPasses::drawFrame(DrawContext& ctx, SceneManager& scenes) {
    drawWorld(ctx, scenes);
    drawUi(ctx);
    drawOverlayPass(ctx, scenes);
    drawAdvertising(ctx);
}

void RenderPasses::prepare(Scene& scene, DrawContext& ctx) {
    // Only this scene's tree is walked, not the keep-alive objects that a live frame also draws.
    for (const Drawable* d : worldDrawOrder({&scene.root()})) d->draw(ctx);
    auto snapshot = passes();
    for (auto& p : snapshot)
        if (p.prepare) p.prepare(scene, ctx);
}

}  // namespace pm
