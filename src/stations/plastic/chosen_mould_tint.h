// Tints its object's sprite in the colour of the mould the child chose at the mould strip, so the
// moulds that the cooling and taking-out stations carry are the ones filled a moment before. It
// only picks the colour when the scene starts: what the stations do is the same for every mould.
// A choice that names no mould keeps the colour the scene gives.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace pm {

class SpriteRenderer;

class ChosenMouldTint final : public Cloneable<ChosenMouldTint, Behaviour> {
  public:
    // The sprite to tint: "target" in the scene, else the one on this object.
    SpriteRenderer* target = nullptr;
    // One colour a mould, in mould order: "colours": ["#FF7AA2", "#6FB1FF", "#C99BFF", "#FFD45C"].
    std::vector<Color> colours;

    // The colour for the mould whose parts start at `firstPart` (the strip's choice), if any.
    std::optional<Color> colourFor(int firstPart) const;

    void awake() override;
    void wire(Wiring& w) override;
    void checkContent(ContentGaps& gaps) const override;
};

}  // namespace pm
