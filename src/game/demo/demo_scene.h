// The showcase scene (--scene Demo): every kind of tween, every particle effect and the fade, kept
// going for as long as the scene is open, so the engine's moving parts can be looked at in one place.
// The scene file wires the objects it animates; anything left unwired is simply not shown.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"

namespace pm {

class Camera;
class Image;
class ParticleEffect;
class ScreenFader;
class SpriteRenderer;
class Text;

class DemoScene final : public Cloneable<DemoScene, Behaviour> {
  public:
    // One object per transform tween kind.
    GameObject* mover = nullptr;        // move, both axes
    GameObject* slider = nullptr;       // move along x only
    GameObject* jumper = nullptr;       // jump
    GameObject* turner = nullptr;       // rotate to an angle
    GameObject* spinner = nullptr;      // rotate by a full turn
    GameObject* puncher = nullptr;      // punch rotation
    GameObject* shaker = nullptr;       // shake rotation
    GameObject* grower = nullptr;       // scale
    GameObject* orbit = nullptr;        // turns so that its child's trail draws a ring
    std::vector<GameObject*> easeDots;  // linear, out-quad, out-back, out-elastic, top to bottom
    SpriteRenderer* tinted = nullptr;   // sprite colour
    Image* fillBar = nullptr;           // image fill
    Camera* camera = nullptr;           // orthographic size: a gentle zoom out and back
    Text* zoomLabel = nullptr;          // shows the camera's size as it changes
    Text* tapLabel = nullptr;           // counts the demo button's taps
    GameObject* tapTarget = nullptr;    // punched on each tap
    ScreenFader* fader = nullptr;
    Text* fadeLabel = nullptr;

    // One-shot effects, replayed on a timer; looping ones are started once.
    ParticleEffect* firework = nullptr;
    ParticleEffect* hit = nullptr;
    ParticleEffect* confetti = nullptr;
    std::vector<ParticleEffect*> loopingEffects;

    float fadeEvery = 6;  // seconds between two dips of the fade

    void start() override;
    void update() override;
    void wire(Wiring& w) override;

    // The demo button's click.
    void buttonTapped();

  private:
    void startTweens();
    Task replay(ParticleEffect* effect, double firstDelay, double every);
    Task fadeDips();

    int taps_ = 0;
};

}  // namespace pm
