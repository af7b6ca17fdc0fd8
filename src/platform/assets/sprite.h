// A sprite: an SVG file in assets/sprites/ with its size in scene units (100 SVG px = 1 unit unless
// assets/sprites/sprites.json says otherwise), a pivot (the centre unless it says otherwise), whether
// it is flat (one colour, so any raster of it will do) and how densely it is rasterised.
// Knowing the size needs no rasterising, so bounds and hit tests work without a display.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/math.h"

namespace pm {

struct Sprite {
    std::string name;
    std::string path;
    float widthPx = 0, heightPx = 0;  // the SVG's own size
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left
    bool flat = false;       // one colour edge to edge: rasterised at its own size, however large drawn
    // Raster pixels per screen pixel: below 1 for a backdrop, whose outlines lie behind everything the
    // child looks at (at 3/4 the softening does not show, and it takes 44% less memory).
    float density = 1;
    bool broken = false;  // a stand-in for a file that could not be read: it takes space, draws nothing

    Vec2 sizeUnits() const { return {widthPx / pixelsPerUnit, heightPx / pixelsPerUnit}; }

    // Reads the SVG's width and height (or viewBox); errors name the file. A file that is not a
    // well-formed SVG still loads (its size is known), and is reported once in the log.
    static std::shared_ptr<const Sprite> load(const std::string& name, std::string& error);
    // In play, for a sprite that failed to load: logs `error` once and stands in one unit square, so
    // the scene still loads and everything else in it works.
    static std::shared_ptr<const Sprite> standIn(const std::string& name, const std::string& error);

    // A sprite is a few kilobytes of drawing; anything far larger is not one of ours and would stall
    // the rasteriser.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace pm
