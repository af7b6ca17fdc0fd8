// Whether an SVG file is one the renderer can be trusted with: well-formed XML (Debian's expat reads
// it) whose root element is <svg>. SDL_image's SVG reader draws what it can of anything, so a
// truncated file or garbage after the opening tag would otherwise show as half a picture, silently.
#pragma once

#include <string>
#include <string_view>

namespace pm {

struct SvgDamage {
    enum class Kind { None, Malformed, NotSvg };
    Kind kind = Kind::None;
    // What is wrong: "not well-formed XML (line 3, column 1: unclosed token)", "the root element is
    // <html>, not <svg>".
    std::string text;
    explicit operator bool() const { return kind != Kind::None; }
};

SvgDamage svgDamage(std::string_view text);

}  // namespace pm
