#include "platform/assets/sprite.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "platform/assets/asset_paths.h"

namespace pm {

namespace {

// Per-sprite overrides: {"hand": {"pivot": [0.5, 1], "pixelsPerUnit": 100}}. Read once per asset root
// (tests switch roots).
const nlohmann::json& spriteSettings() {
    static std::map<std::string, nlohmann::json> byRoot;
    auto [it, fresh] = byRoot.try_emplace(AssetPaths::root());
    if (fresh) {
        std::ifstream in(AssetPaths::root() + "/sprites/sprites.json");
        auto j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::object();
        it->second = j.is_object() ? std::move(j) : nlohmann::json::object();
    }
    return it->second;
}

bool attribute(const std::string& tag, const char* name, std::string& out) {
    std::regex re(std::string("\\s") + name + "\\s*=\\s*[\"']([^\"']*)[\"']");
    std::smatch m;
    if (!std::regex_search(tag, m, re)) return false;
    out = m[1];
    return true;
}

}  // namespace

std::shared_ptr<const Sprite> Sprite::load(const std::string& name, std::string& error) {
    std::string path = AssetPaths::sprite(name);
    std::ifstream in(path);
    if (!in) {
        error = path + ": sprite file not found";
        return nullptr;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    std::string text = buf.str();
    auto open = text.find("<svg");
    auto close = open == std::string::npos ? std::string::npos : text.find('>', open);
    if (close == std::string::npos) {
        error = path + ": not an SVG file (no <svg> element)";
        return nullptr;
    }
    std::string tag = text.substr(open, close - open);
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->path = path;
    std::string w, h, box;
    if (attribute(tag, "width", w) && attribute(tag, "height", h)) {
        s->widthPx = std::strtof(w.c_str(), nullptr);
        s->heightPx = std::strtof(h.c_str(), nullptr);
    } else if (attribute(tag, "viewBox", box)) {
        std::istringstream vb(box);
        float x, y;
        vb >> x >> y >> s->widthPx >> s->heightPx;
    }
    if (!(s->widthPx > 0 && s->heightPx > 0)) {
        error = path + ": svg width/height: missing or not positive";
        return nullptr;
    }
    if (auto it = spriteSettings().find(name); it != spriteSettings().end() && it->is_object()) {
        if (auto ppu = it->find("pixelsPerUnit");
            ppu != it->end() && ppu->is_number() && ppu->get<float>() > 0)
            s->pixelsPerUnit = ppu->get<float>();
        if (auto p = it->find("pivot");
            p != it->end() && p->is_array() && p->size() == 2 && (*p)[0].is_number() && (*p)[1].is_number())
            s->pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
    }
    return s;
}

}  // namespace pm
