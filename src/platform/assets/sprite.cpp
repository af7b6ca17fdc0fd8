/*
 * Turns a sprite name into a Sprite in three steps: read the file under a size limit, take the
 * size from its svg tag, then lay the per-sprite settings over the defaults. No picture is drawn
 * here. A failure fills `error` and gives null, and standIn() makes a placeholder that takes up
 * space in the scene instead.
 */
#include "platform/assets/sprite.h"

#include <filesystem>

#include "platform/assets/asset_paths.h"
#include "platform/assets/json_source.h"
#include "platform/assets/regular_file.h"
#include "platform/assets/sprite_settings.h"
#include "platform/assets/svg_check.h"
#include "platform/assets/svg_size.h"
#include "platform/core/log.h"

namespace pm {

std::shared_ptr<const Sprite> Sprite::load(const std::string& name, std::string& error) {
    std::string path = AssetPaths::sprite(name);
    const RegularFile file = readRegularFile(path, kMaxFileBytes);
    if (file.status == RegularFile::Status::Missing) {
        error = path + ": sprite file not found";
        return nullptr;
    }
    if (!file.ok()) {
        error = path + ": sprite file " + file.problem(kMaxFileBytes);
        return nullptr;
    }
    SvgSize size;
    // The size is settled before the Sprite is made, so load() returns no Sprite with a side of
    // zero or less. The division in drawProblem() relies on that.
    if (std::string problem = readSvgSize(file.text, size); !problem.empty()) {
        error = path + ": " + problem;
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->path = path;
    s->widthPx = size.width;
    s->heightPx = size.height;
    // SDL_image draws what it can of broken XML (half a button) without a word: say so here. What it
    // cannot draw at all, the renderer reports when it tries.
    if (SvgDamage damage = svgDamage(file.text); damage.kind == SvgDamage::Kind::Malformed)
        logLine(loader::displayPath(path) + ": " + damage.text + "; it may draw wrongly");
    // A setting that is absent or was refused leaves the Sprite's own default. With pixelsPerUnit
    // 50, an SVG 200 px wide is 4 units wide instead of 2.
    if (auto it = spriteSettings().byName.find(name); it != spriteSettings().byName.end()) {
        const SpriteSetting& set = it->second;
        if (set.pixelsPerUnit) s->pixelsPerUnit = *set.pixelsPerUnit;
        if (set.pivot) s->pivot = *set.pivot;
        if (set.flat) s->flat = *set.flat;
        if (set.density) s->density = *set.density;
    }
    return s;
}

std::shared_ptr<const Sprite> Sprite::standIn(const std::string& name, const std::string& error) {
    logLine(loader::withDisplayPaths(error) + "; drawing nothing in its place");
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->path = AssetPaths::sprite(name);
    // Equal to pixelsPerUnit on both sides, so sizeUnits() gives 100 / 100 = 1 each way.
    s->widthPx = s->heightPx = s->pixelsPerUnit;
    s->broken = true;
    return s;
}

}  // namespace pm
