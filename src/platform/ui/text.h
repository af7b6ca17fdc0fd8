// A line of text in a UI rect, in the game's font (Comfortaa; the renderer resolves it). fontSize is
// the line height in reference pixels, scaled with the canvas. The renderer centres the line
// vertically in the rect; alignment places it horizontally.
//
// Scene settings: "text", "fontSize", "color", "align" ("left", "center", "right"), "raycastTarget"
// (off by default: labels do not catch taps, the button under them does).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/draw_context.h"

namespace pm {

class Text final : public Cloneable<Text> {
  public:
    std::string text;
    float fontSize = 48;
    Color color{0.18f, 0.2f, 0.25f, 1};  // the art's outline colour reads well on light panels
    TextAlign align = TextAlign::Center;
    bool raycastTarget = false;

    void setText(std::string value) { text = std::move(value); }

    void wire(Wiring& w) override;
};

}  // namespace pm
