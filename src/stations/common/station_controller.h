// What every station controller shares: the common drag state under its usual names, the per-frame
// pointer dispatch, the hint indicator, the landing jump, the firework and the next button. A station
// states its own values (its rules, lists, places and timings) and where it departs.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "stations/common/item_bounds.h"

namespace pm {

class Camera;
class ParticleEffect;
class Tween;

enum class BannerAtStart { Hide, Show, Leave };

class StationController : public Behaviour {
  public:
    // Wired by the scene where the station uses them.
    GameObject* indicator = nullptr;
    ParticleEffect* hitPS = nullptr;
    ParticleEffect* fireworkPS = nullptr;
    GameObject* nextButton = nullptr;

    // The common state.
    Camera* myCamera = nullptr;
    Vec3 location{};
    GameObject* selectedItem = nullptr;
    bool stop = false;
    Vec3 previousPosition{};
    Vec3 offset{};
    Vec3 curScreenPoint{};
    Vec3 curPosition{};

    void start() override;
    void update() override;

    // The items a child may reach for (a touch on one that is not ready yet is answered "not yet").
    virtual std::vector<GameObject*> touchControls() { return {}; }

  protected:
    explicit StationController(BannerAtStart banner) : banner_(banner) {}
    StationController(const StationController& o);

    // The station's own start, after the camera is taken and the banner is handled.
    virtual void onStationStart() {}
    // The station's own per-frame work, after the pointer dispatch.
    virtual void perFrame() {}
    // False for stations that have no pointer handling of their own (they work through buttons).
    virtual bool dispatchesPointer() const { return true; }

    virtual void OnTouchBegin() {}
    virtual void OnTouchMoved() {}
    virtual void OnTouchEnded() {}

    // The pointer in screen pixels, and in world units through myCamera (z is the camera's: a depth
    // in front of it).
    Vec2 pointerScreen() const;
    Vec3 pointerWorld() const;
    Vec3 screenToWorld(Vec3 screen) const;
    // location = the pointer in world units with z forced to 0.
    void storeLocation();
    // The tap test of the tap stations: `location` lies in the object's box of that kind, grown to a
    // button's finger size where the art is smaller (pick_reach.h). False for a missing object or
    // one without such a box. A station testing neighbours in turn tests the first one's reach first.
    bool pressedOn(const GameObject* object, BoundsOf bounds) const;

    // The hint indicator: shown at `at` turned `angle` degrees, moving towards `towards` every 0.5 s.
    void showIndicator(Vec3 at, float angle, Vec3 towards);
    void hideIndicator();

    // hitPS to the item, played, with the hit sound.
    void landingBurst(GameObject& item);
    // The firework at `where`, with the hit sound or a cheer-up.
    enum class FireworkSound { Hit, CheerUp };
    void firework(Vec3 where, FireworkSound sound);
    void showNextButton();

    // Wires the common fields under their usual names.
    void wireCommon(Wiring& w);

  private:
    BannerAtStart banner_;
};

}  // namespace pm
