// A valve wheel that the child turns by dragging around it: clockwise only, two full turns. The engine
// hands it the pointer through its circle collider, and only while the melting station has enabled
// that collider. Once fully turned it finishes the valve's work and removes itself, so the station
// reads its absence as "this valve is done".
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"

namespace pm {

class Camera;
class Image;

class RotationObject final : public Cloneable<RotationObject, Behaviour> {
  public:
    Image* barToFill = nullptr;
    AudioClipRef valveSound;
    GameObject* indicator = nullptr;  // the wheel's own spinning hint
    Camera* myCamera = nullptr;
    float baseAngle = 0;
    float previousAngle = 0;      // the last drag frame's target; kept from one hold to the next
    float angleTillRotation = 0;  // clockwise turning gathered so far, never less

    static constexpr float kTurnsDegrees = 720;
    // The first valve's object name: it opens the way to the temperature machine.
    static constexpr const char* kFirstValveName = "pipeWall (0)";

    void start() override;
    void onPointerDown(const PointerEvent& ev) override;
    void onPointerDrag(const PointerEvent& ev) override;
    void onPointerUp(const PointerEvent& ev) override;
    void wire(Wiring& w) override;

    // The wheel's own hint, shown and spinning clockwise: when the wheel is offered, and again when
    // it is let go before it is fully turned.
    void showHint();

  private:
    // The pointer's angle around the wheel on screen, in degrees (y up).
    float pointerAngle(const Camera& camera, Vec2 screen) const;
    void complete();
};

// The shortest signed turn from `from` to `to`, in (-180, 180] degrees.
float shortestTurn(float from, float to);

}  // namespace pm
