// The project's sorting layers, back to front. An unknown name is a load-time error, except that the
// lowercase "default" the game uses means "Default".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

struct SortingLayers {
    static const std::vector<std::string>& names();
    // The draw index of a layer name, or nothing for an unknown name.
    static std::optional<int> index(std::string_view name);
};

}  // namespace pm
