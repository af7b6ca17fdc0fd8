// The main loop: makes the window (or the headless surface), then runs frames until the game quits or
// the frame limit is reached. Each frame: SDL events → the game's per-frame hook → Engine::step →
// draw → screenshot if one is due → present.
//
//     FrontEndOptions o;
//     o.headless = true;
//     o.screenshots = {{"out/menu.png", 120}};
//     GameHooks h;
//     h.onStart = [](GameContext& g) { g.engine.scenes.loadScene(0); };
//     return runGame(o, h);
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pm {

class Engine;
class FrontEnd;
class RenderTarget;
class SdlRenderer;

struct ScreenshotAt {
    std::string file;
    long frame = 1;  // frames count from 1, the first one drawn
};

struct FrontEndOptions {
    bool headless = false;  // no window: the software renderer draws on a surface
    int width = 1280, height = 720;
    double fixedStep = 0;  // seconds per frame; 0: real time windowed, 1/60 headless
    long maxFrames = 0;    // 0: no limit (a headless run also stops after its last screenshot)
    std::vector<ScreenshotAt> screenshots;
    bool vsync = true;
    bool fullscreen = false;
    std::uint64_t seed = 1;  // for the engine runGame makes when none exists
    // Headless only: frames that no screenshot keeps run every drawing callback (the fader's overlay
    // included, so game state moves exactly as when drawn) into a context that draws nothing. Long
    // autoplay runs go many times faster; screenshot frames are drawn in full.
    bool skipUnseenFrames = false;
    // The process ends soon after the run: the window, its renderer and SDL's video are left for the
    // process's end to take down (the system closes them with the process), instead of spending
    // milliseconds taking apart a GL context nobody will draw with again.
    bool leaveWindowToProcessEnd = false;
};

struct GameContext {
    Engine& engine;
    SdlRenderer& renderer;
    RenderTarget& target;
    FrontEnd& frontEnd;
};

struct RunStats {
    long frames = 0;
    double firstFrameMs = 0;    // from runGame's start to the first presented frame
    double longestFrameMs = 0;  // the slowest frame after the first
    long longestFrame = 0;
    int screenshots = 0;  // written
};

struct GameHooks {
    // SDL's video and events are up and every hint is set; the window is about to be made. Work that
    // may run beside the window's making starts here (the sound device opens on its own thread).
    std::function<void()> beforeWindow;
    // The window and renderer exist; register components, set the scene loader, load the first scene.
    std::function<void(GameContext&)> onStart;
    // Every frame before the step (the autoplay driver feeds the pointer here).
    std::function<void(GameContext&, long frame)> beforeStep;
    // Every frame after it was drawn and presented.
    std::function<void(GameContext&, long frame)> afterFrame;
    // The game went to the background (true) or came back (false).
    std::function<void(bool paused)> onPause;
    // Extra reason to stop, besides Application::quitRequested() and the window closing.
    std::function<bool()> shouldQuit;
    std::function<void(const RunStats&)> onExit;
};

// Uses the current Engine, or makes one for the run. Returns 0, or 1 when the window, the renderer
// or a screenshot could not be made.
int runGame(const FrontEndOptions& options, const GameHooks& hooks);

}  // namespace pm
