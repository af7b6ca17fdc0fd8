// Reading a sprite's own SVG for where things are painted in it, so layout tests can check the art
// the child must see (a shop window, a sign) and the painted street furniture (lamps) against what
// moves in front of it.
#pragma once

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/asset_paths.h"
#include "platform/render/sprite_renderer.h"

namespace pm::testing {

inline std::string spriteSvg(const SpriteRenderer& r) {
    std::ifstream file(AssetPaths::sprite(r.sprite->name));
    std::stringstream svg;
    svg << file.rdbuf();
    return svg.str();
}

// A box drawn in a sprite's SVG (its own user units, as in the file), in the world where the sprite
// stands now.
inline Bounds artBox(const SpriteRenderer& r, Vec2 from, Vec2 to) {
    const std::string svg = spriteSvg(r);
    std::smatch m;
    float vx = 0, vy = 0;
    if (std::regex_search(svg, m, std::regex(R"re(viewBox="\s*(-?[\d.]+)\s+(-?[\d.]+))re")))
        vx = std::stof(m[1]), vy = std::stof(m[2]);
    const Bounds b = r.bounds();
    const float kx = b.size().x / r.sprite->widthPx, ky = b.size().y / r.sprite->heightPx;
    // SVG rows run downwards from the canvas top.
    return {{b.min.x + (from.x - vx) * kx, b.max.y - (to.y - vy) * ky, 0},
            {b.min.x + (to.x - vx) * kx, b.max.y - (from.y - vy) * ky, 0}};
}

// The street lamps painted into a street backdrop: world x of each lamp's post. A lamp is drawn with
// its glow, a faint circle of lamp light, at the head of its post.
inline std::vector<float> lampsIn(const SpriteRenderer& segment) {
    const std::string text = spriteSvg(segment);
    static const std::regex kGlow(
        R"re(<circle cx="([\d.]+)" cy="[\d.]+" r="30" fill="#FFF3B0" fill-opacity="0.25")re");
    const Bounds b = segment.bounds();
    const float unitsPerPx = b.size().x / static_cast<float>(segment.sprite->widthPx);
    std::vector<float> xs;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), kGlow); m != std::sregex_iterator(); ++m)
        xs.push_back(b.min.x + std::stof((*m)[1]) * unitsPerPx);
    return xs;
}

// A painted lamp, its glow about the head, stands clear of a box in the world.
inline constexpr float kLampHalfWidth = 0.3f;
inline bool lampClearOf(float lampX, const Bounds& b) {
    return lampX + kLampHalfWidth < b.min.x || lampX - kLampHalfWidth > b.max.x;
}

}  // namespace pm::testing
