#include "platform/assets/sprite.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/assets/asset_paths.h"
#include "platform/assets/json_source.h"
#include "platform/assets/regular_file.h"
#include "platform/assets/svg_check.h"
#include "platform/assets/svg_size.h"
#include "platform/core/log.h"

namespace pm {

namespace {

// Per-sprite overrides: {"hand": {"pivot": [0.5, 1], "pixelsPerUnit": 100}, "white": {"flat": true}}.
// Read once per asset root (tests switch roots).
const nlohmann::json& spriteSettings() {
    static std::map<std::string, nlohmann::json> byRoot;
    auto [it, fresh] = byRoot.try_emplace(AssetPaths::root());
    if (fresh) {
        const RegularFile in =
            readRegularFile(AssetPaths::root() + "/sprites/sprites.json", Sprite::kMaxFileBytes);
        auto j = in.ok() ? nlohmann::json::parse(in.text, nullptr, false) : nlohmann::json::object();
        it->second = j.is_object() ? std::move(j) : nlohmann::json::object();
    }
    return it->second;
}

}  // namespace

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
    if (auto it = spriteSettings().find(name); it != spriteSettings().end() && it->is_object()) {
        if (auto ppu = it->find("pixelsPerUnit");
            ppu != it->end() && ppu->is_number() && ppu->get<float>() > 0)
            s->pixelsPerUnit = ppu->get<float>();
        if (auto p = it->find("pivot");
            p != it->end() && p->is_array() && p->size() == 2 && (*p)[0].is_number() && (*p)[1].is_number())
            s->pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
        if (auto f = it->find("flat"); f != it->end() && f->is_boolean()) s->flat = f->get<bool>();
    }
    return s;
}

std::shared_ptr<const Sprite> Sprite::standIn(const std::string& name, const std::string& error) {
    logLine(loader::withDisplayPaths(error) + "; drawing nothing in its place");
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->path = AssetPaths::sprite(name);
    s->widthPx = s->heightPx = s->pixelsPerUnit;
    s->broken = true;
    return s;
}

}  // namespace pm
