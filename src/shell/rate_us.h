// The rating prompt's two buttons (the mould-filling station decides when the prompt shows).
#pragma once

#include "platform/core/behaviour.h"

namespace pm {

class RateUs final : public Cloneable<RateUs, Behaviour> {
  public:
    GameObject* rateUsBox = nullptr;
    GameObject* nextBtn = nullptr;

    void wire(Wiring& w) override;
    void BtnYes();
    void BtnNo();

  private:
    void agreeToRate();
    void releaseNextButton();
};

}  // namespace pm
