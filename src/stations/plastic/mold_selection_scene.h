// Station 3: the child pages through the moulds on a strip and taps the one to fill next. The camera
// zooms onto it, the screen fades and the mould filling station loads. Moulds filled on earlier
// visits are greyed out; once every mould has been filled the marks start over and the next button
// is shown instead.
//
// No pointer handling of its own: the arrows and the mould buttons call the public methods.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace pm {

class Button;
class Camera;
class ParticleEffect;
class Transform;

class MoldSelectionScene final : public Cloneable<MoldSelectionScene, Behaviour> {
  public:
    Transform* mainContainTransform = nullptr;
    std::vector<Button*> arrayOfButtons;  // button i is mould i
    // The first of the three container entries of the chosen mould (0, 3, 6 or 9), for the filling
    // station; kept for the whole run.
    static int selectedItemToFill;
    // The strip's local position to come back to on the next visit.
    static Vec3 lastPosition;
    GameObject* nextButton = nullptr;
    ParticleEffect* hitPS = nullptr;
    Camera* myCamera = nullptr;
    // The arrows, so that each may pass itself to its method.
    Button* rightArrow = nullptr;
    Button* leftArrow = nullptr;

    static constexpr Vec3 kFirstPage{433, -99, 0};
    static constexpr float kLastPageX = -427;
    static constexpr float kPageStep = 430;
    static constexpr int kMouldFillingScene = 4;

    // The preference key of mould i's mark.
    static std::string filledKey(int mould) { return "MouldFilled" + std::to_string(mould); }

    void start() override;
    void wire(Wiring& w) override;

    void MoveTheMainContianerRight(Button& x);
    void MoveTheMainContianerLeft(Button& x);
    void selectItemAt(int x);

  private:
    void page(Button& arrow, float by);
    Task NextScene();

    GameObject* strip_ = nullptr;  // the wired strip, whose transform is mainContainTransform
};

}  // namespace pm
