#include "game/version.h"

namespace pm {
const char* gameTitle() { return "Playmill"; }
}  // namespace pm
