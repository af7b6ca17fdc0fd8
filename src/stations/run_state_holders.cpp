#include "stations/run_state_holders.h"

#include "shell/run_state.h"
#include "stations/common/idle_hints.h"
#include "stations/plastic/game_manager.h"
#include "stations/plastic/mould_choice.h"
#include "stations/plastic/mould_filling_scene.h"
#include "stations/shipping/dress_up_scene.h"

namespace pm {

void registerRunStateHolders() {
    // The chosen mould and the strip's page.
    run_state::add("mould choice", [] { MouldChoice::reset(); });
    // A run's first visit of the filling station opens the valves first.
    run_state::add("valves opened", [] { MouldFillingScene::startValveOpening = true; });
    // The in-memory copy of the rating prompt's count (the stored one is progress too).
    run_state::add("rating prompt count", [] { GameManager::forgetForNewRun(); });
    // The batch's appearance record: packing and loading dress their dolls from it.
    run_state::add("looks picked", [] {
        DressUpScene::selectedDressNumbers = {};
        DressUpScene::selectedHairNumbers = {};
    });
    // The menu shows hints until the first station of the run.
    run_state::add("menu hints", [] {
        if (IdleHints* hints = IdleHints::current()) hints->forgetPlays();
    });
}

}  // namespace pm
