/*
 * Fills two registries at start-up: the component registry, which ties a name to each C++ type,
 * and the solver registry that AutoplayDriver asks on entering a scene. runSession calls it before
 * the content check and before any scene is loaded, since both come after registration.
 */
#include "game/component_types.h"

#include "game/demo/demo_scene.h"
#include "platform/assets/component_registry.h"
#include "platform/audio/register_audio.h"
#include "platform/autoplay/solver_registry.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/register_ui.h"
#include "shell/ads_calling_script.h"
#include "shell/autoplay/shell_solvers.h"
#include "shell/bg_sound_controller.h"
#include "shell/concent_and_policy.h"
#include "shell/exit_pop_up.h"
#include "shell/go_to_next_scene_script.h"
#include "shell/loading_scene.h"
#include "shell/main_scene.h"
#include "shell/parental_gate.h"
#include "shell/parents_corner.h"
#include "shell/mob_ads_network.h"
#include "shell/music_ducking.h"
#include "shell/rate_us.h"
#include "shell/scene_load_failed.h"
#include "shell/screen_fader.h"
#include "shell/sound_manager.h"
#include "shell/splash_script.h"
#include "stations/all_stations.h"

namespace pm {

// The platform's own components go in first, then the shell's, the stations' and the showcase's.
void registerAllComponents(ComponentRegistry& r) {
    registerPlatformComponents(r);
    registerRenderComponents(r);
    registerEffectComponents(r);
    registerUiComponents(r);
    registerAudioComponents(r);

    // The game shell.
    r.add<SplashScript>("SplashScript");
    // The string is a key of its own, separate from the C++ type beside it: renaming the class
    // does not rename it, and scene files that use the name depend on its spelling.
    r.add<BgSoundController>("BgSoundController");
    r.add<LoadingScene>("LoadingScene");
    r.add<GoToNextSceneScript>("GoToNextSceneScript");
    r.add<ScreenFader>("ScreenFader");
    r.add<SoundManager>("SoundManager");
    r.add<MainScene>("MainScene");
    r.add<ExitPopUp>("ExitPopUp");
    r.add<RateUs>("RateUs");
    r.add<MobAdsNetwork>("MobAdsNetwork");
    r.add<ConcentAndPolicy>("ConcentAndPolicy");
    r.add<AdsCallingScript>("AdsCallingScript");
    r.add<ParentalGate>("ParentalGate");
    r.add<ParentsCorner>("ParentsCorner");
    r.add<MusicDucking>("MusicDucking");
    r.add<SceneLoadFailed>("SceneLoadFailed");

    // Solvers are registered on every run, with or without --autoplay; they stay idle until a
    // driver asks for one.
    registerShellSolvers(SolverRegistry::instance());

    // The stations, each with the solver that plays it.
    registerStations(r, SolverRegistry::instance());

    // The engine showcase (--scene Demo).
    r.add<DemoScene>("DemoScene");
}

}  // namespace pm
