// The content check's look at every sprite file: its size can be read, it is a well-formed SVG, and
// SDL_image draws it at a small size, as the renderer will at full size. Also sprites.json: every
// setting readable and in range, every entry naming a sprite that exists.
#pragma once

#include <string>
#include <vector>

namespace pm {

// One line per sprite under the asset root's sprites/ that fails, naming the file.
std::vector<std::string> checkSprites();

}  // namespace pm
