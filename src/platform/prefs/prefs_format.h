// The format of prefs.json: one flat JSON object of ints. Reading stops at the first thing that does
// not belong in it (a nested value, a string, a fraction), so a damaged file costs no more than its
// first wrong byte.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pm {

using PrefValues = std::map<std::string, int, std::less<>>;

// Why `text` is not a preferences file ("not JSON", "not a JSON object", "\"Privacy\" is not an
// int"), or an empty string when it is one; then `out` holds its values (the last of a repeated key).
std::string parsePrefs(std::string_view text, PrefValues& out);

// The file's text for `values`, which parsePrefs reads back unchanged.
std::string formatPrefs(const PrefValues& values);

}  // namespace pm
