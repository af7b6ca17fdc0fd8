/*
 * Gathers one list of complaints about the sprite folder: first what the settings parser found,
 * then settings whose sprite does not exist, then the SVG files in name order. A file is loaded,
 * read again, checked as XML and drawn small, and it stops at the first step that fails, so it
 * adds at most one line of its own.
 */
#include "platform/assets/sprite_check.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

#include "platform/assets/asset_paths.h"
#include "platform/assets/json_source.h"
#include "platform/assets/regular_file.h"
#include "platform/assets/sprite.h"
#include "platform/assets/sprite_settings.h"
#include "platform/assets/svg_check.h"

namespace pm {

namespace {

// Small enough that every sprite of the game is drawn in a moment.
constexpr float kCheckPixels = 32;

std::vector<std::string> spriteNames() {
    std::vector<std::string> names;
    std::error_code ec;
    // With `ec`, a folder that cannot be opened gives an empty list instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(AssetPaths::root() + "/sprites", ec))
        if (e.path().extension() == ".svg") names.push_back(e.path().stem().string());
    // Directory order is unspecified; sorting keeps the report in the same order from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// Why SDL_image cannot draw it, or an empty string.
std::string drawProblem(const Sprite& sprite, const std::string& text) {
    // Brings the longer side to about 32 and keeps the proportions. A 6400 x 10 sprite gets k =
    // 0.005, so its height of 0.05 truncates to 0 and is raised to 1.
    const float k = kCheckPixels / std::max(sprite.widthPx, sprite.heightPx);
    const int w = std::max(1, static_cast<int>(sprite.widthPx * k));
    const int h = std::max(1, static_cast<int>(sprite.heightPx * k));
    // SDL reads straight from `text` without copying it, so `text` must outlive `rw`. The SVG
    // loader leaves the stream open, hence the close after it.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) return SDL_GetError();
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!surface) return IMG_GetError();
    SDL_FreeSurface(surface);
    return {};
}

}  // namespace

std::vector<std::string> checkSprites() {
    std::vector<std::string> problems = spriteSettings().problems;
    for (const auto& [name, setting] : spriteSettings().byName) {
        std::error_code ec;
        if (!std::filesystem::exists(AssetPaths::sprite(name), ec))
            problems.push_back(loader::displayPath(AssetPaths::root() + "/sprites/sprites.json") + ": " +
                               loader::pointerJoin("", name) + ": no sprite named '" + name + "' (" +
                               loader::displayPath(AssetPaths::sprite(name)) + ")");
    }
    for (const std::string& name : spriteNames()) {
        std::string error;
        std::shared_ptr<const Sprite> sprite = Sprite::load(name, error);
        if (!sprite) {
            problems.push_back(loader::withDisplayPaths(error));
            continue;
        }
        const std::string shown = loader::displayPath(sprite->path);
        // A Sprite does not keep the file's text, so it is read again for the two checks below.
        const RegularFile file = readRegularFile(sprite->path, Sprite::kMaxFileBytes);
        if (!file.ok()) {
            problems.push_back(shown + ": " + file.problem(Sprite::kMaxFileBytes));
            continue;
        }
        // Drawing is tried only on an undamaged file, because SDL_image can draw part of a broken
        // one and report success.
        if (SvgDamage damage = svgDamage(file.text))
            problems.push_back(shown + ": " + damage.text);
        else if (std::string why = drawProblem(*sprite, file.text); !why.empty())
            problems.push_back(shown + ": cannot be drawn (" + why + ")");
    }
    return problems;
}

}  // namespace pm
