/*
 * Turns sprites.json into a table of optional settings by sprite name and a list of problem lines,
 * and keeps the result per asset root. spriteSettings() reads the file and hands its text to
 * parseSpriteSettings(), which passes each top-level entry to readEntry(). Bad content does not
 * stop the caller: it becomes a line in the result, and the setting stays unset.
 */
#include "platform/assets/sprite_settings.h"

#include <cmath>

#include "platform/assets/asset_paths.h"
#include "platform/assets/json_error.h"
#include "platform/assets/json_source.h"
#include "platform/assets/regular_file.h"
#include "platform/core/asset_cache.h"
#include "platform/core/log.h"

namespace pm {

namespace {

using loader::json;

constexpr std::size_t kMaxBytes = 1u << 20;
// The message in readEntry() spells this limit out as 10000, so the two must change together.
constexpr float kMaxPixelsPerUnit = 10000;

// `at` names the file and the entry, as in "assets/sprites/sprites.json: /hand". A bad pivot adds
// "/pivot" and the reason to it.
void readEntry(const std::string& name, const json& entry, const std::string& at, SpriteSettings& out) {
    auto problem = [&](const std::string& where, const std::string& what) {
        out.problems.push_back(oneLine(at + where + ": " + what));  // keys may hold control bytes
    };
    if (!entry.is_object())
        return problem("", "must be an object of settings, got " + loader::describe(entry));
    // Created once the entry is known to be an object, before its settings are read. An entry
    // whose settings are all refused is still listed, so checkSprites() still looks for its
    // sprite.
    SpriteSetting& s = out.byName[name];
    for (const auto& [key, value] : entry.items()) {
        const std::string where = loader::pointerJoin("", key);
        float f = 0;
        if (key == "pixelsPerUnit") {
            if (loader::toFloat(value, f) && f >= 1 && f <= kMaxPixelsPerUnit)
                s.pixelsPerUnit = f;
            else
                problem(where, "must be a number from 1 to 10000, got " +
                                   value.dump(-1, ' ', true, json::error_handler_t::replace));
        } else if (key == "pivot") {
            // The size test comes first, so xy[0] and xy[1] are read only when both exist. [0.5,
            // 1] passes; [0.5, 1.2] is refused whole and the pivot stays unset.
            const auto& xy = loader::elements(value);
            float x = 0, y = 0;
            if (xy.size() == 2 && loader::toFloat(xy[0], x) && loader::toFloat(xy[1], y) && x >= 0 &&
                x <= 1 && y >= 0 && y <= 1)
                s.pivot = Vec2{x, y};
            else
                problem(where, "must be [x, y], each from 0 to 1, got " +
                                   value.dump(-1, ' ', true, json::error_handler_t::replace));
        } else if (key == "flat") {
            if (value.is_boolean())
                s.flat = value.get<bool>();
            else
                problem(where, "must be true or false, got " + loader::describe(value));
        } else if (key == "density") {
            // Out of range is refused, not clamped: 0.4 leaves the density unset, so the Sprite
            // keeps its 1.
            if (loader::toFloat(value, f) && f >= 0.5f && f <= 1)
                s.density = f;
            else
                problem(where, "must be a number from 0.5 to 1, got " +
                                   value.dump(-1, ' ', true, json::error_handler_t::replace));
        } else {
            problem(where, "unknown setting (known: pivot, pixelsPerUnit, flat, density)");
        }
    }
}

}  // namespace

SpriteSettings parseSpriteSettings(std::string_view text, const std::string& display) {
    SpriteSettings out;
    loader::SourceFile file;
    file.display = display;
    std::string problem;
    // Text that does not parse, or whose top level is not an object, gives one problem and an
    // empty byName, so every sprite keeps its defaults.
    if (!loader::parseJsonText(text, file, problem)) {
        out.problems.push_back(problem);
        return out;
    }
    if (!file.doc.is_object()) {
        out.problems.push_back(display + ": must be an object of sprite names, got " +
                               loader::describe(file.doc));
        return out;
    }
    for (const auto& [name, entry] : file.doc.items())
        readEntry(name, entry, display + ": " + loader::pointerJoin("", name), out);
    return out;
}

const SpriteSettings& spriteSettings() {
    // Adding to a std::map leaves references to its other values valid, so a result handed out
    // earlier survives a change of root.
    static std::map<std::string, SpriteSettings> byRoot;
    // The slot is made before the file is read, so a missing or bad file is remembered too: it is
    // not read again for this root, and its problems are not logged again.
    auto [it, fresh] = byRoot.try_emplace(AssetPaths::root());
    if (!fresh) return it->second;
    const std::string path = AssetPaths::root() + "/sprites/sprites.json";
    const RegularFile in = readRegularFile(path, kMaxBytes);
    if (in.ok())
        it->second = parseSpriteSettings(in.text, loader::displayPath(path));
    else if (in.status != RegularFile::Status::Missing)
        it->second.problems.push_back(loader::displayPath(path) + ": " + in.problem(kMaxBytes));
    // The content check lists them itself; in play they are said once.
    if (AssetCache::standIns())
        for (const std::string& line : it->second.problems) logLine(line + "; the sprite keeps its defaults");
    return it->second;
}

}  // namespace pm
