// The size an SVG file declares on its root element: its width and height, or else its viewBox's.
// Read with a plain scanner over the opening <svg ...> tag, never a regular expression, and with a
// bound on how much of the file and of each value it looks at, so no file can make it recurse or stall.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pm {

struct SvgSize {
    float width = 0, height = 0;
};

// The opening tag must end within this many bytes of "<svg", and a size value within this many
// characters; a real sprite's are a few dozen.
inline constexpr std::size_t kMaxSvgTagBytes = 64 * 1024;
inline constexpr std::size_t kMaxSvgSizeValue = 256;
// The largest side a sprite may declare, in SVG px. The game's largest backdrop is 2400 px; a side of
// 100000 would ask the rasteriser and the renderer for gigabytes.
inline constexpr float kMaxSvgSide = 8192;

// Reads the size from the file's text. Returns an empty string, or what is wrong (without the file's
// name): "no <svg> element", "svg width: not a number", "svg size 100000 x 10 px: larger than ...".
std::string readSvgSize(std::string_view text, SvgSize& out);

}  // namespace pm
