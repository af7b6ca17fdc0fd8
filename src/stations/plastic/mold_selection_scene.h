// Station 3: the child pages through the moulds on a strip and taps the one to fill next. The camera
// zooms onto it, the screen fades and the mould filling station loads. Moulds filled on earlier
// visits are greyed out; once every mould has been filled the marks start over and the next button
// is shown instead.
//
// No pointer handling of its own: the arrows and the mould buttons call the public methods.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "stations/plastic/mould_choice.h"

namespace pm {

class Button;
class Camera;
class ParticleEffect;
class Transform;

// The chosen mould (selectedItemToFill), the strip's remembered page (lastPosition) and the marks'
// keys come from MouldChoice, which the filling station reads too.
class MoldSelectionScene final : public Cloneable<MoldSelectionScene, Behaviour>, public MouldChoice {
  public:
    Transform* mainContainTransform = nullptr;
    std::vector<Button*> arrayOfButtons;  // button i is mould i
    GameObject* nextButton = nullptr;
    ParticleEffect* hitPS = nullptr;
    Camera* myCamera = nullptr;
    // The arrows, so that each may pass itself to its method: rightArrow moves the strip right (it
    // is drawn on the left, bringing back what lies there), leftArrow moves it left.
    Button* rightArrow = nullptr;
    Button* leftArrow = nullptr;

    static constexpr float kLastPageX = -427;
    static constexpr float kPageStep = 430;
    static constexpr int kMouldFillingScene = 4;

    void start() override;
    void wire(Wiring& w) override;

    void MoveTheMainContianerRight(Button& x);
    void MoveTheMainContianerLeft(Button& x);
    void selectItemAt(int x);

  private:
    void page(Button& arrow, Button& opposite, float by);
    // Each arrow answers only where the strip can move its way: at an end it is greyed and silent.
    void greyArrowsAtTheEnds();
    // The page nearest the strip: where a choice made mid-slide is remembered.
    Vec3 nearestPage() const;
    Task NextScene();

    GameObject* strip_ = nullptr;  // the wired strip, whose transform is mainContainTransform
    // Set by the choice of a mould: the zoom and fade that follow take no more taps.
    bool chosen_ = false;
};

}  // namespace pm
