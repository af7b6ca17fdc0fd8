// The parts of a truck that both truck stations look up: its first child holds the loading area
// "FrontLayer" and the exhaust "WhiteSmoke".
#pragma once

namespace pm {

class GameObject;
class ParticleEffect;

GameObject* truckLoadingArea(GameObject* truck);
ParticleEffect* truckSmoke(GameObject* truck);

}  // namespace pm
