/*
 * Finds an SVG's size in pixels from the text of its opening svg tag, with no XML parser and no
 * drawing. readSvgSize() locates the tag, scanAttributes() picks three attributes out of it as
 * views into the text, and the number helpers turn those into floats. An empty string means
 * success; any other is the reason for failure, and the size is then left at its default.
 */
#include "platform/assets/svg_size.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/core/float_chars.h"

namespace pm {

namespace {

// The four characters that XML counts as white space. std::isspace would take others too and
// depends on the locale.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view skipSpace(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    return s.substr(i);
}

// The number at the start of `s` (after blanks); what follows it is left in `s`.
std::optional<float> leadingNumber(std::string_view& s) {
    s = skipSpace(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);  // from_chars takes no plus sign
    float value = 0;
    const auto [end, ec] = floatFromChars(s.data(), s.data() + s.size(), value);
    // The finite check is there because from_chars can read "inf" and "nan" as numbers, and
    // neither can be a size.
    if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    // "120px" gives 120 and leaves "px". viewBoxSize() relies on this to go on from where the last
    // number ended.
    s.remove_prefix(static_cast<std::size_t>(end - s.data()));
    return value;
}

// A length such as "120" or "120px"; a unit after the number is not looked at, as before.
std::optional<float> length(std::string_view value) {
    return leadingNumber(value);
}

// "min-x min-y width height", separated by blanks and/or commas.
bool viewBoxSize(std::string_view value, SvgSize& out) {
    float v[4];
    for (int i = 0; i < 4; ++i) {
        // At most one comma is dropped between two numbers, and leadingNumber() skips the blanks
        // after it. "0 0 120,80" gives 120 by 80, while "0,,120,80" fails at its second comma.
        if (i > 0) {
            value = skipSpace(value);
            if (!value.empty() && value.front() == ',') value.remove_prefix(1);
        }
        const auto n = leadingNumber(value);
        if (!n) return false;
        v[i] = *n;
    }
    // The first two numbers must be readable but do not affect the size.
    out.width = v[2];
    out.height = v[3];
    return true;
}

// The opening tag of the root element: from "<svg" followed by a blank, '/' or '>'.
std::size_t svgTagStart(std::string_view text) {
    for (std::size_t at = text.find("<svg"); at != std::string_view::npos; at = text.find("<svg", at + 1)) {
        const std::size_t next = at + 4;
        // The character after the name is checked so that a longer name, such as "svgfoo", does
        // not match. A "<svg" that ends the text does not match either.
        if (next < text.size() && (isSpace(text[next]) || text[next] == '>' || text[next] == '/')) return at;
    }
    return std::string_view::npos;
}

// Views into the caller's text, so they must not outlive it.
struct SizeAttributes {
    std::optional<std::string_view> width, height, viewBox;
};

// Walks the attributes of the tag that `tag` starts inside (just past "<svg"). Quoted values may hold
// '>' without ending the tag.
std::string scanAttributes(std::string_view tag, SizeAttributes& found) {
    std::size_t i = 0;
    // readSvgSize() cuts the tag at kMaxSvgTagBytes, so running out at that length means the limit
    // was reached, and running out sooner means the file ended. The message spells the limit out,
    // so the two must change together.
    auto unfinished = [&] {
        return tag.size() >= kMaxSvgTagBytes ? std::string("the <svg> tag is longer than 64 KB")
                                             : std::string("the <svg> tag does not end");
    };
    while (true) {
        while (i < tag.size() && isSpace(tag[i])) ++i;
        if (i >= tag.size()) return unfinished();
        if (tag[i] == '>') return {};
        if (tag[i] == '/') {
            ++i;
            continue;
        }
        const std::size_t nameStart = i;
        while (i < tag.size() && !isSpace(tag[i]) && tag[i] != '=' && tag[i] != '>' && tag[i] != '/') ++i;
        const std::string_view name = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && isSpace(tag[i])) ++i;
        if (i >= tag.size()) return unfinished();
        if (tag[i] != '=') continue;  // an attribute without a value
        ++i;
        while (i < tag.size() && isSpace(tag[i])) ++i;
        if (i >= tag.size()) return unfinished();
        std::string_view value;
        if (tag[i] == '"' || tag[i] == '\'') {
            const char quote = tag[i++];
            // Only the quote that opened the value closes it, so the other kind may appear inside.
            const std::size_t close = tag.find(quote, i);
            if (close == std::string_view::npos) return unfinished();
            value = tag.substr(i, close - i);
            i = close + 1;
        } else {
            const std::size_t valueStart = i;
            while (i < tag.size() && !isSpace(tag[i]) && tag[i] != '>') ++i;
            value = tag.substr(valueStart, i - valueStart);
        }
        std::optional<std::string_view>* slot = name == "width"     ? &found.width
                                                : name == "height"  ? &found.height
                                                : name == "viewBox" ? &found.viewBox
                                                                    : nullptr;
        // Tested after the value has been stepped over, so the text of an unknown attribute is not
        // taken for further names.
        if (!slot) continue;
        // Checked before the value is stored, so the number helpers get short text only. If an
        // attribute is repeated, the last one counts.
        if (value.size() > kMaxSvgSizeValue)
            return "svg " + std::string(name) + ": longer than " + std::to_string(kMaxSvgSizeValue) +
                   " characters";
        *slot = value;
    }
}

}  // namespace

std::string readSvgSize(std::string_view text, SvgSize& out) {
    // Reset first and filled only at the end, so a failed call does not leave an earlier size or
    // half of a new one in `out`.
    out = {};
    const std::size_t start = svgTagStart(text);
    if (start == std::string_view::npos) return "not an SVG file (no <svg> element)";
    SizeAttributes found;
    const std::string_view tag = text.substr(start + 4, kMaxSvgTagBytes);
    if (std::string problem = scanAttributes(tag, found); !problem.empty()) return problem;

    SvgSize size;
    // The viewBox is consulted only when width or height is absent. If both are written but one is
    // not a number, such as "auto", the viewBox does not step in and the size is refused below.
    if (found.width && found.height) {
        const auto w = length(*found.width), h = length(*found.height);
        if (w && h) size = {*w, *h};
    } else if (found.viewBox && !viewBoxSize(*found.viewBox, size)) {
        return "svg viewBox: expected four numbers";
    }
    if (!(size.width > 0 && size.height > 0)) return "svg width/height: missing or not positive";
    if (size.width > kMaxSvgSide || size.height > kMaxSvgSide) {
        char why[96];
        std::snprintf(why, sizeof why, "svg size %g x %g px: larger than %g px a side", size.width,
                      size.height, kMaxSvgSide);
        return why;
    }
    out = size;
    return {};
}

}  // namespace pm
