/*
 * Walks the objects under a root depth first, takes each one that has a DressPlace as a doll, and
 * turns the mesh names in its two slots into pairs that go out as a single trace record.
 */
#include "stations/shipping/dolls_shown.h"

#include <nlohmann/json.hpp>

#include "platform/app/trace.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_mesh_instance.h"

namespace pm {

namespace {
std::string meshOf(GameObject* slot) {
    auto* mesh = slot ? slot->getComponent<SpriteMeshInstance>() : nullptr;
    return mesh && mesh->spriteMesh ? mesh->spriteMesh->name : std::string();
}

void collect(GameObject& o, std::vector<std::pair<std::string, std::string>>& out) {
    // A doll ends the descent, so nothing nested inside it is listed; a missing HairPlace gives an
    // empty second name.
    if (GameObject* dress = o.findChild("DressPlace")) {
        out.emplace_back(meshOf(dress), meshOf(o.findChild("HairPlace")));
        return;
    }
    for (const auto& c : o.children()) collect(*c, out);
}
}  // namespace

std::vector<std::pair<std::string, std::string>> dollsShownUnder(GameObject& root) {
    std::vector<std::pair<std::string, std::string>> out;
    collect(root, out);
    return out;
}

void traceDollsShown(const std::string& scene,
                     const std::vector<std::pair<std::string, std::string>>& dolls) {
    // Starting from array() keeps an empty list as [] in the trace instead of null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [dress, hair] : dolls) list.push_back({dress, hair});
    Trace::write("autoplay", {{"shows", scene}, {"dolls", list}});
}

}  // namespace pm
