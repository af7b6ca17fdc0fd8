// For the automated player's trace: what the dolls of a scene wear, so that a whole run can show
// that the dresses and hairstyles picked at the dress-up are the ones packed and loaded.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pm {

class GameObject;

// The dress and hair each doll under `root` wears, in hierarchy order ("" for an empty slot).
std::vector<std::pair<std::string, std::string>> dollsShownUnder(GameObject& root);

// One autoplay trace line: {"shows": scene, "dolls": [[dress, hair], ...]}.
void traceDollsShown(const std::string& scene, const std::vector<std::pair<std::string, std::string>>& dolls);

}  // namespace pm
