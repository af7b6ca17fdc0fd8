// What every station case of the station benchmark runs on, as a headless run has it: the components
// registered, scratch preferences, a 1080p software target, the engine with the game's scene loader
// and the session's render passes; and the pointer aimed at world points.
#pragma once

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "game/autoplay/autoplay_driver.h"
#include "game/component_types.h"
#include "platform/ads/ads_sdk.h"
#include "platform/app/engine.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/collider.h"
#include "platform/core/screen.h"
#include "platform/prefs/prefs.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_passes.h"
#include "platform/render/sdl_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "stations/doll/face_fitting_scene.h"
#include "stations/doll/robot_assembling_scene.h"
#include "stations/doll/screw_fitting_scene.h"
#include "stations/plastic/mold_selection_scene.h"
#include "stations/plastic/mould_cooling_scene.h"
#include "stations/plastic/mould_filling_scene.h"
#include "stations/plastic/mould_pouring_out_scene.h"
#include "stations/plastic/plastic_melting_scene.h"
#include "stations/plastic/waste_plastic_collection_scene.h"
#include "stations/shipping/doll_packing_scene.h"
#include "stations/shipping/dress_up_scene.h"
#include "stations/shipping/load_to_truck_scene.h"

namespace pm::bench {

namespace fs = std::filesystem;

inline constexpr int kWidth = 1920, kHeight = 1080;
inline constexpr float kStep = 1.0f / 60;

// A 1080p software target, as headless runs draw on.
struct Headless {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Headless() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// A preference folder of its own, so the benchmark never touches the player's.
struct ScratchPrefs {
    fs::path folder = fs::temp_directory_path() / ("playmill-bench-" + std::to_string(::getpid()));
    Prefs prefs{folder.string()};
    ScratchPrefs() { Prefs::setCurrent(&prefs); }
    ~ScratchPrefs() {
        Prefs::setCurrent(nullptr);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

// The render passes a game session adds over the world: the UI and the advertising.
struct SessionPasses {
    int ui = addUiRenderPass();
    int ads = RenderPasses::addAdvertisingPass([](DrawContext& ctx) { AdsSdk::current().draw(ctx); });
    ~SessionPasses() {
        RenderPasses::remove(ads);
        RenderPasses::remove(ui);
    }
};

inline Vec2 onScreen(Vec3 world) {
    Camera* cam = Camera::main();
    Vec3 s = cam ? cam->worldToScreen(world, kWidth, kHeight) : world;
    return {s.x, s.y};
}

// A tap through the pointer: down in one frame, up in the next.
inline void tapWorld(Engine& engine, Vec3 world) {
    Vec2 p = onScreen(world);
    engine.input.pointerDown(p.x, p.y);
    engine.step(kStep);
    engine.input.pointerUp(p.x, p.y);
    engine.step(kStep);
}

// Everything a station case runs on, as a headless run has it: components registered, scratch
// preferences, the 1080p software target, the engine and the session's render passes.
struct HeadlessGame {
    ScratchPrefs prefs;
    Headless target;
    SdlRenderer renderer{target.renderer, synchronousRasters()};
    Engine engine;
    SessionPasses passes;

    HeadlessGame() {
        static const bool registered = [] {
            registerAllComponents(ComponentRegistry::instance());
            return true;
        }();
        (void)registered;
        Screen::setSize(kWidth, kHeight);
        engine.scenes.setLoader(loadSceneFile);
        engine.scenes.onSceneLoaded = [this](Scene& s) { renderer.prepare(s); };
        UiPointer::install(engine);
    }
    // Loads a scene, runs its first frame and finds its controller (null when either fails).
    template <class Controller>
    Controller* open(const char* sceneName) {
        engine.scenes.loadScene(sceneName);
        engine.step(kStep);
        Scene* scene = engine.scenes.activeScene();
        return scene ? scene->root().getComponentInChildren<Controller>(true) : nullptr;
    }
    // One frame of the game, drawn and presented when `draw` is set.
    void frame(bool draw) {
        engine.step(kStep);
        if (!draw) return;
        renderer.drawFrame(engine.scenes);
        SDL_RenderPresent(target.renderer);
    }
    // As headless runs: every raster made on the spot.
    static SdlRenderer::Options synchronousRasters() {
        SdlRenderer::Options options;
        options.raster.synchronous = true;
        return options;
    }
};

}  // namespace pm::bench
