/*
 * Wires a text's scene settings, checking the font size and turning the alignment word into its
 * enum value.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cctype>

#include "platform/core/wiring.h"

namespace pm {

void Text::wire(Wiring& w) {
    w.text("text", text);
    w.number("fontSize", fontSize);
    // The negated test also catches NaN; the value is reported but not changed here.
    if (!(fontSize > 0)) w.error("fontSize", "must be positive");
    w.color("color", color);
    // Starts as the current alignment's own word, so a value that w.text leaves alone maps back to
    // it.
    std::string a = align == TextAlign::Left ? "left" : align == TextAlign::Right ? "right" : "center";
    w.text("align", a);
    std::transform(a.begin(), a.end(), a.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (a == "left")
        align = TextAlign::Left;
    else if (a == "right")
        align = TextAlign::Right;
    else if (a == "center" || a == "centre")
        align = TextAlign::Center;
    else
        w.error("align", "unknown alignment '" + a + "' (left, center or right)");
    w.flag("raycastTarget", raycastTarget);
}

}  // namespace pm
