/*
 * Looks a layer name up by linear, case-sensitive search in one fixed list, so "Background" is 0,
 * "Effects" is 4, and reordering the list changes the indices handed out.
 */
#include "platform/render/sorting_layers.h"

namespace pm {

const std::vector<std::string>& SortingLayers::names() {
    static const std::vector<std::string> layers{"Background", "Default", "Character_Layer", "Foreground",
                                                 "Effects"};
    return layers;
}

std::optional<int> SortingLayers::index(std::string_view name) {
    if (name == "default") name = "Default";
    const auto& all = names();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace pm
