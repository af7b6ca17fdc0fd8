// The landings of dropped items that are still in the air. The draggable list empties at the last
// drop, while earlier items may still be flying: a station that celebrates "after the last landing"
// asks here, so that two items landing close together celebrate once.
#pragma once

namespace pm {

class Landings {
  public:
    void takeOff() { ++inFlight_; }
    // One landing is over. True when it was the last one in the air and nothing is left to deliver.
    bool land(bool nothingLeftToDeliver) {
        if (inFlight_ > 0) --inFlight_;
        return nothingLeftToDeliver && inFlight_ == 0;
    }

  private:
    int inFlight_ = 0;
};

}  // namespace pm
