/*
 * Looks up a colour by the mould choice kept in MouldChoice and paints one sprite with it. The
 * list that wire fills from the scene must be in place before awake runs, since awake reads it
 * once and nothing repaints later.
 */
#include "stations/plastic/chosen_mould_tint.h"

#include <string>

#include "platform/core/content_gaps.h"
#include "platform/core/game_object.h"
#include "platform/core/wiring.h"
#include "platform/render/sprite_renderer.h"
#include "stations/plastic/mould_choice.h"

namespace pm {

// A choice of 6 is mould 2 and gives colours[2]; a choice of 4 starts no mould and gives nothing.
// The size check also covers a list that wire left empty after an error.
std::optional<Color> ChosenMouldTint::colourFor(int firstPart) const {
    const std::optional<int> mould = MouldChoice::mouldNumber(firstPart);
    if (!mould || static_cast<std::size_t>(*mould) >= colours.size()) return std::nullopt;
    return colours[static_cast<std::size_t>(*mould)];
}

void ChosenMouldTint::awake() {
    // Before the first frame is drawn, so the scene's own colour never flashes up.
    SpriteRenderer* sprite = target ? target : gameObject().getComponent<SpriteRenderer>();
    const std::optional<Color> colour = colourFor(MouldChoice::selectedItemToFill);
    if (sprite && colour) sprite->color = *colour;
}

void ChosenMouldTint::wire(Wiring& w) {
    w.component("target", target);
    std::vector<std::string> names;
    w.texts("colours", names);
    w.require({"colours"});
    if (!w.has("colours")) return;
    if (names.size() != static_cast<std::size_t>(MouldChoice::kMoulds)) {
        w.error("colours", "needs one colour for each of the " + std::to_string(MouldChoice::kMoulds) +
                               " moulds, not " + std::to_string(names.size()));
        return;
    }
    // The slots must exist before parsing, which writes straight into them. A bad entry doesn't
    // end the loop, so one run reports them all.
    colours.assign(names.size(), Color::white());
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!parseHexColor(names[i], colours[i]))
            w.error("colours",
                    "entry " + std::to_string(i) + " '" + names[i] + "' is not #RRGGBB or #RRGGBBAA");
}

void ChosenMouldTint::checkContent(ContentGaps& gaps) const {
    if (!target && !gameObject().getComponent<SpriteRenderer>())
        gaps.problem("target", "'" + gameObject().name + "' has no sprite to tint, and no target names one");
}

}  // namespace pm
