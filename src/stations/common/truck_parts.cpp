/*
 * Finds a truck's parts by name under its first child, afresh at each call; a null truck or a part
 * that isn't found gives null, so callers must test the result.
 */
#include "stations/common/truck_parts.h"

#include "platform/core/game_object.h"
#include "platform/render/particle_effect.h"

namespace pm {

namespace {
GameObject* bodyPart(GameObject* truck, const char* name) {
    GameObject* body = truck ? truck->child(0) : nullptr;
    return body ? body->findChild(name) : nullptr;
}
}  // namespace

GameObject* truckLoadingArea(GameObject* truck) {
    return bodyPart(truck, "FrontLayer");
}

ParticleEffect* truckSmoke(GameObject* truck) {
    GameObject* smoke = bodyPart(truck, "WhiteSmoke");
    return smoke ? smoke->getComponent<ParticleEffect>() : nullptr;
}

}  // namespace pm
