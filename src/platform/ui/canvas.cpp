/*
 * Works out how far the reference design is scaled for a screen, lets only world canvases into the
 * world draw pass, and wires the canvas settings. draw lays the tree out afresh on each call and
 * keeps nothing between calls. Mode names are matched without regard to case; an unknown one is
 * reported and the mode keeps its value.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/wiring.h"
#include "platform/ui/ui_layout.h"

namespace pm {

namespace {
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return s;
}
}  // namespace

float Canvas::scaleFor(Vec2 screen, ScaleMode mode, float match) {
    float sw = screen.x / kReferenceWidth, sh = screen.y / kReferenceHeight;
    // Written as !(x > 0) so that NaN is caught along with zero and negative sizes; the result 1
    // keeps layOut's division by the scale valid.
    if (!(sw > 0) || !(sh > 0)) return 1;
    if (mode == ScaleMode::Expand) return std::min(sw, sh);
    // A 3840×1080 screen has sw = 2 and sh = 1; at match 0.5 the exponent is 0.5·1 + 0.5·0, so the
    // scale is about 1.41, where Expand gives 1.
    float m = std::clamp(match, 0.0f, 1.0f);
    // Blended in log space, so that doubling either side counts the same.
    return std::exp2((1 - m) * std::log2(sw) + m * std::log2(sh));
}

float Canvas::scaleFor(Vec2 screen) const {
    return scaleFor(screen, scaleMode, match);
}

void Canvas::draw(DrawContext& ctx) const {
    if (renderMode != RenderMode::World) return;
    ui::draw(ui::layOut(*this, ctx.screenSize()), ctx);
}

bool Canvas::sortKey(SortKey& out) const {
    return renderMode == RenderMode::World && Drawable::sortKey(out);
}

void Canvas::wire(Wiring& w) {
    // Starts as the current mode's own name, so a value that w.text leaves alone maps back to the
    // same mode.
    std::string mode = renderMode == RenderMode::World ? "world" : "screen";
    w.text("renderMode", mode);
    std::string m = lower(mode);
    if (m == "screen" || m == "overlay" || m == "screenspaceoverlay" || m == "screenspacecamera")
        renderMode = RenderMode::Screen;
    else if (m == "world" || m == "worldspace")
        renderMode = RenderMode::World;
    else
        w.error("renderMode", "unknown render mode '" + mode + "' (screen or world)");

    std::string scale = scaleMode == ScaleMode::Match ? "match" : "expand";
    w.text("scaleMode", scale);
    if (lower(scale) == "expand")
        scaleMode = ScaleMode::Expand;
    else if (lower(scale) == "match")
        scaleMode = ScaleMode::Match;
    else
        w.error("scaleMode", "unknown scale mode '" + scale + "' (expand or match)");
    w.number("match", match);
    if (!(match >= 0 && match <= 1)) w.error("match", "must be within 0..1");
    wireSorting(w);
}

}  // namespace pm
