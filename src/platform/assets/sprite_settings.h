// assets/sprites/sprites.json: per-sprite settings, {"hand": {"pivot": [0.5, 1], "pixelsPerUnit": 50},
// "white": {"flat": true}, "menu_bg": {"density": 0.75}}. Every damage is a problem line naming the file and
// the entry; a setting that is wrong keeps its default, and the entry's other settings still count.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace pm {

struct SpriteSetting {
    std::optional<float> pixelsPerUnit;  // 1 to 10000
    std::optional<Vec2> pivot;           // each from 0 to 1
    std::optional<bool> flat;
    std::optional<float> density;  // from 0.5 to 1
};

struct SpriteSettings {
    std::map<std::string, SpriteSetting, std::less<>> byName;
    std::vector<std::string> problems;  // "assets/sprites/sprites.json: /hand/pivot: ..."
};

// Reads the file's text, reported under `display`.
SpriteSettings parseSpriteSettings(std::string_view text, const std::string& display);

// sprites.json of the current asset root, read once per root. A missing file is no problem: it is
// optional. In play its problems are logged once, as it is first read.
const SpriteSettings& spriteSettings();

}  // namespace pm
