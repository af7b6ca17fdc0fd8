// The run-wide game state that belongs to no scene. The rating prompt keeps its count here, so the
// count read at a station's start and the one written after each filling stay the same number.
#pragma once

namespace pm {

class GameManager {
  public:
    // The one object of the run, made on first use; it lives until the program ends.
    static GameManager& Instance();
    // Forgets it, as a new run would (tests run several runs in one process).
    static void forgetForNewRun();

    // The in-memory copy of the preference "rateUsCheck".
    int currentaddnumber = 0;
};

}  // namespace pm
