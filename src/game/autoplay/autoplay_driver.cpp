/*
 * Plays the game from a queue of steps, run front first before each frame. beforeStep notices a
 * change of scene, fetches a solver for it and asks that solver for a plan whenever the queue is
 * empty. The plan calls back the action methods, which do not act at once but push closures on the
 * queue. A step that returns false stays in front and is called again next frame; one that returns
 * true makes way for the next within the same frame. finish records the verdict, and from then on
 * beforeStep does nothing.
 */
#include "game/autoplay/autoplay_driver.h"

#include <algorithm>
#include <cstdio>

#include "platform/ads/simulated_ads.h"
#include "platform/app/engine.h"
#include "platform/app/process_memory.h"
#include "platform/app/trace.h"
#include "platform/autoplay/solver_registry.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/screen_point.h"
#include "shell/loading_scene.h"
#include "shell/scene_load_failed.h"
#include "shell/scene_table.h"
#include "shell/scenes_in_progress.h"

namespace pm {

namespace {
// Searches depth first and gives the first match, or null. The root's own name is not compared,
// and nothing here asks whether the match is active or visible; tap finds that out later.
GameObject* findNamed(GameObject& root, std::string_view name) {
    for (const auto& child : root.children()) {
        if (child->name == name) return child.get();
        if (GameObject* found = findNamed(*child, name)) return found;
    }
    return nullptr;
}

Vec2 toScreen(Vec3 world) {
    return worldToScreenPoint(world);
}
}  // namespace

// Zero or a negative number becomes one, so finishGame has a last play to reach.
AutoplayDriver::AutoplayDriver(long plays) : plays_(plays < 1 ? 1 : plays) {}
AutoplayDriver::~AutoplayDriver() = default;

void AutoplayDriver::finish(bool ok, std::string why) {
    // The first verdict stands; later calls change neither the outcome nor the trace.
    if (finished_) return;
    finished_ = true;
    ok_ = ok;
    outcome_ = std::move(why);
    Trace::write("autoplay", {{"finished", ok}, {"outcome", outcome_}, {"stations", solvedStations_}});
}

void AutoplayDriver::report() const {
    if (!finished_)
        std::fprintf(stderr, "autoplay: still playing in %s when the run ended\n", scene_.c_str());
    else
        std::fprintf(stderr, "autoplay: %s\n", outcome_.c_str());
}

void AutoplayDriver::releasePointer(Engine& engine) {
    // Drags and holds set this flag because they last over several frames. Taps press and let go
    // within one step and leave it alone.
    if (!pointerDown_) return;
    engine.input.pointerUp(pointerAt_.x, pointerAt_.y);
    pointerDown_ = false;
}

void AutoplayDriver::enterScene(Engine& engine, Scene& scene) {
    const std::string& name = scene.name();
    // Must come before the queue is cleared: a drag or hold cut short loses the step that would
    // let go, and its press would carry over into the new scene.
    releasePointer(engine);
    steps_.clear();
    scene_ = name;
    sceneStart_ = engine.time.realtime;
    // Made afresh at each entry, so whatever a solver counts (the main menu's one press of play)
    // starts again from zero.
    solver_ = SolverRegistry::instance().make(scene);
    Trace::write("autoplay", {{"scene", name}});
    if (name == kLoadingScene) return;  // where the game goes on: nothing to play
    if (name == kSceneLoadFailed) {
        // Only a station still being made may be missing; any other scene that does not load is a fault.
        const std::vector<std::string>& making = scenesNotBuiltYet();
        const std::string& failed = SceneLoadFailed::failedScene;
        if (std::find(making.begin(), making.end(), failed) != making.end())
            finish(true, "played to " + failed + " (scene number " +
                             std::to_string(LoadingScene::SceneNumber) +
                             "), which is not built yet; stopping there");
        else
            finish(false, "cannot play on: " + failed + " did not load (" + SceneLoadFailed::reason + ")");
        return;
    }
    // The loading and failure screens have returned above, so this asks a solver only of scenes
    // that are to be played.
    if (!solver_) finish(false, "no solver for scene " + name);
}

bool AutoplayDriver::closeAdvertisement(Engine& engine) {
    auto* ads = dynamic_cast<SimulatedAds*>(&AdsSdk::current());
    if (!ads || ads->showing().empty()) return false;
    releasePointer(engine);
    Rect close =
        ads->closeButton({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    // Presses the middle of the button: x 100 and width 40 give 120. A width of zero means there
    // is nothing to press yet.
    if (close.w > 0) {
        Vec2 c{close.x + close.w / 2, close.y + close.h / 2};
        engine.input.pointerDown(c.x, c.y);
        engine.input.pointerUp(c.x, c.y);
    }
    // True even when no button was pressed: beforeStep then leaves the queue alone until the
    // advertisement has gone.
    return true;
}

void AutoplayDriver::beforeStep(Engine& engine, long) {
    if (finished_) return;
    Scene* scene = engine.scenes.activeScene();
    // A load may still be under way, so a missing scene is a failure only once frameCount has
    // passed 5 and no load is pending.
    if (!scene) {
        // The first scene failed to load (its problems are in the log): nothing can be played.
        if (engine.time.frameCount > 5 && !engine.scenes.loadPending())
            finish(false, "no scene could be loaded");
        return;
    }
    if (scene->name() != scene_) enterScene(engine, *scene);
    if (finished_) return;
    // What the player sees is drawn by the main camera, so it must be on stage: a scene kept aside
    // (a window's loading screen made ahead) once took it, and every later station drew zoomed.
    if (const Camera* cam = Camera::main()) {
        const GameObject* home = cam->gameObject().container();
        if (home != &scene->root() && home != &engine.scenes.keepAliveRoot()) {
            finish(false, "in " + scene_ + " the main camera (" + cam->gameObject().name +
                              ") belongs to no scene on stage");
            return;
        }
    }
    // Comes before the advertisement's early return, so time spent behind an advertisement counts
    // towards the budget too.
    if (engine.time.realtime - sceneStart_ > kSceneBudgetSeconds) {
        releasePointer(engine);
        finish(false,
               "stuck in " + scene_ + " for " + std::to_string(static_cast<int>(kSceneBudgetSeconds)) + " s");
        return;
    }
    if (closeAdvertisement(engine)) return;
    // A solver that queues nothing is simply asked again next frame.
    if (steps_.empty() && solver_) solver_->plan(*scene, *this);
    while (!steps_.empty()) {
        // Runs a copy, made anew each frame. A step that must remember something between frames
        // therefore keeps it behind a shared_ptr, which all copies share; a plain captured value
        // would start over each time.
        Step step = steps_.front();
        if (!step(engine)) return;
        steps_.pop_front();
        if (finished_) return;
    }
}

void AutoplayDriver::tapWorld(Vec3 world) {
    // The screen position is worked out when the step runs, not when it is queued, so a camera
    // that has moved meanwhile is allowed for.
    steps_.push_back([world](Engine& e) {
        Vec2 p = toScreen(world);
        e.input.pointerDown(p.x, p.y);
        e.input.pointerUp(p.x, p.y);  // lands on the next frame
        return true;
    });
    wait(0.1f);
}

void AutoplayDriver::tap(GameObject& object) {
    // Held weakly, since earlier steps may take long enough for the object to be destroyed before
    // its turn comes.
    Weak<GameObject> target(&object);
    steps_.push_back([target](Engine& e) {
        GameObject* o = target.get();
        auto p = o ? screenPointOf(*o) : std::nullopt;
        if (!p) return true;  // gone or hidden: nothing to tap
        e.input.pointerDown(p->x, p->y);
        e.input.pointerUp(p->x, p->y);
        return true;
    });
    wait(0.1f);
}

void AutoplayDriver::dragWorld(Vec3 from, Vec3 to, float seconds) {
    // -1 marks a step that has not begun; its clock starts on its first run, however long it
    // waited in the queue.
    auto started = std::make_shared<double>(-1);
    steps_.push_back([this, from, to, seconds, started](Engine& e) {
        if (*started < 0) {
            *started = e.time.realtime;
            pointerAt_ = toScreen(from);
            e.input.pointerDown(pointerAt_.x, pointerAt_.y);
            pointerDown_ = true;
            return false;
        }
        // The share of the drag done so far: 0.5 s into a 2 s drag gives 0.25, a quarter of the
        // way. With no duration the press still gets its own frame, and the next one jumps to the
        // end and lets go.
        float t = seconds <= 0 ? 1.0f : static_cast<float>((e.time.realtime - *started) / seconds);
        pointerAt_ = toScreen(Vec3::lerp(from, to, std::min(t, 1.0f)));
        e.input.pointerMove(pointerAt_.x, pointerAt_.y);
        if (t < 1) return false;
        releasePointer(e);
        return true;
    });
    wait(0.1f);
}

void AutoplayDriver::hold(GameObject& object, std::function<bool()> until, float maxSeconds) {
    Weak<GameObject> target(&object);
    auto started = std::make_shared<double>(-1);
    steps_.push_back([this, target, until, maxSeconds, started](Engine& e) {
        GameObject* o = target.get();
        if (*started < 0) {
            auto p = o ? screenPointOf(*o) : std::nullopt;
            if (!p) return true;
            *started = e.time.realtime;
            pointerAt_ = *p;
            e.input.pointerDown(p->x, p->y);
            pointerDown_ = true;
            return false;
        }
        // until is first asked the frame after the press. The hold also ends when the object is
        // gone or inactive or the time is up, so a condition that never comes true cannot keep the
        // pointer down.
        bool over = until() || !o || !o->activeInHierarchy() || e.time.realtime - *started > maxSeconds;
        if (!over) return false;
        releasePointer(e);
        return true;
    });
    wait(0.1f);
}

void AutoplayDriver::wait(float seconds) {
    auto until = std::make_shared<double>(-1);
    steps_.push_back([seconds, until](Engine& e) {
        // The deadline is set when the step is reached, so waits queued one after another add up.
        if (*until < 0) *until = e.time.realtime + seconds;
        return e.time.realtime >= *until;
    });
}

void AutoplayDriver::waitUntil(std::function<bool()> condition, float maxSeconds) {
    auto until = std::make_shared<double>(-1);
    steps_.push_back([condition, maxSeconds, until](Engine& e) {
        if (*until < 0) *until = e.time.realtime + maxSeconds;
        // Running out of time counts as done just like the condition, and the queue goes on either
        // way.
        return condition() || e.time.realtime >= *until;
    });
}

void AutoplayDriver::pressBack() {
    steps_.push_back([](Engine& e) {
        e.input.backDown();
        e.input.backUp();
        return true;
    });
    wait(0.1f);
}

void AutoplayDriver::solved() {
    // Queued like any other action, so the station is counted after the steps planned before it
    // are done.
    steps_.push_back([this](Engine&) {
        ++solvedStations_;
        Trace::write("autoplay", {{"solved", scene_}});
        return true;
    });
}

}  // namespace pm

namespace pm {
void AutoplayDriver::finishGame() {
    steps_.push_back([this](Engine& e) {
        ++played_;
        Trace::write("autoplay", {{"play", played_}, {"residentKiB", residentKiB()}});
        // With three plays: after the first (odd) retry, after the second (even) home, and the
        // third goes on to the success below.
        if (played_ < plays_) {
            // Round again, as a child would: retry after an odd play, home after an even one.
            const char* button = played_ % 2 ? "RetryButton" : "HomeButton";
            if (GameObject* b =
                    e.scenes.activeScene() ? findNamed(e.scenes.activeScene()->root(), button) : nullptr) {
                // Called from inside a running step: the tap and its wait join the back of the
                // queue, so the front that beforeStep pops next is still this step.
                tap(*b);
                return true;
            }
            finish(false, std::string("no ") + button + " on the end panel to play again");
            return true;
        }
        // Appended piece by piece: GCC 12's -Wrestrict misreads a literal prepended to a temporary.
        std::string outcome = "played to the end of the game";
        if (plays_ > 1) outcome.append(" ").append(std::to_string(plays_)).append(" times");
        outcome.append(" (").append(std::to_string(solvedStations_)).append(" stations solved)");
        finish(true, outcome);
        return true;
    });
}
}  // namespace pm
