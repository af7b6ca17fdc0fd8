#include "stations/common/idle_hints.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/app/engine.h"
#include "platform/app/trace.h"
#include "platform/audio/audio_clip.h"
#include "platform/autoplay/solver_registry.h"
#include "platform/core/asset_cache.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/render/render_passes.h"
#include "platform/ui/screen_point.h"
#include "shell/back_key_panels.h"
#include "shell/scene_table.h"
#include "shell/sound_manager.h"

namespace pm {

namespace {
constexpr double kPeekEvery = 0.25;  // while idle and nothing shows, the solver is asked this often
constexpr float kMovedPixels = 24;   // a path that moved this far is a new hint
constexpr int kMenuNumber = 0;
constexpr int kLastStation = 13;

IdleHints*& running() {
    static IdleHints* hints = nullptr;
    return hints;
}

int sceneNumberOf(const std::string& name) {
    for (int n = 0; n <= kLastStation; ++n)
        if (sceneNameForNumber(n) == name) return n;
    return -1;
}

std::optional<GesturePath> pathOf(const Gesture& g) {
    GesturePath path{g.kind, {}};
    if (g.onObject) {
        GameObject* o = g.object.get();
        auto at = o ? screenPointOf(*o) : std::nullopt;  // gone or hidden since the peek: no hint
        if (!at) return std::nullopt;
        path.points.push_back(*at);
        return path;
    }
    path.points.push_back(worldToScreenPoint(g.from));
    if (g.kind == GestureKind::Drag) path.points.push_back(worldToScreenPoint(g.to));
    if (g.kind == GestureKind::Turn) path.points.push_back(worldToScreenPoint(g.centre));
    return path;
}

bool samePath(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::hypot(a[i].x - b[i].x, a[i].y - b[i].y) > kMovedPixels) return false;
    return true;
}

nlohmann::json worldPoints(const GesturePath& path) {
    nlohmann::json out = nlohmann::json::array();
    for (Vec2 p : path.points) {
        Vec3 w = screenToWorldPoint(p);
        auto mm = [](float v) { return std::round(static_cast<double>(v) * 1000) / 1000; };
        out.push_back({mm(w.x), mm(w.y)});
    }
    return out;
}
}  // namespace

void IdleHints::install(Engine& engine) {
    auto hints = std::make_shared<IdleHints>();
    running() = hints.get();
    engine.inputPhase.push_back([hints, &engine] { hints->step(engine); });
}

IdleHints* IdleHints::current() {
    return running();
}

IdleHints::~IdleHints() {
    if (running() == this) running() = nullptr;
}

std::string IdleHints::startLineClip(int sceneNumber) {
    char name[32];
    std::snprintf(name, sizeof name, "hint_start_%02d", sceneNumber);
    return name;
}

std::string IdleHints::gestureLineClip(GestureKind kind) {
    return std::string("hint_") + gestureName(kind);
}

void IdleHints::speak(const std::string& clip) {
    std::string error;
    AudioClipRef line = AssetCache::get<AudioClip>(clip, error);
    if (!line) {
        static bool reported = false;
        if (!reported) logLine("idle hints: " + error);
        reported = true;
        return;
    }
    // Through the scene's sound manager, so whatever silences its sounds silences the lines too.
    sound::effect(line);
}

bool IdleHints::allowedHere() const {
    if (sceneNumber_ == kMenuNumber) return !played_;
    return sceneNumber_ > 0;
}

void IdleHints::enter(Engine& engine, const std::string& scene) {
    hide();
    scene_ = scene;
    sceneNumber_ = sceneNumberOf(scene);
    if (sceneNumber_ > 0) played_ = true;
    lastTouch_ = engine.time.time;
    nextPeek_ = 0;
    spokenSinceTouch_ = false;
    startLineAt_.reset();
    if (sceneNumber_ > 0) startLineAt_ = engine.time.time + kStartLineSeconds;
}

void IdleHints::hide() {
    shown_.reset();
    shownAtPoints_.clear();
}

void IdleHints::show(const Gesture& gesture, const GesturePath& path, double now) {
    bool moved = shown_.has_value();
    shown_ = gesture;
    shownAtPoints_ = path.points;
    shownAt_ = now;
    Trace::write("hint",
                 {{"scene", scene_}, {"gesture", gestureName(gesture.kind)}, {"points", worldPoints(path)}});
    if (!moved && !spokenSinceTouch_) {
        spokenSinceTouch_ = true;
        speak(gestureLineClip(gesture.kind));
    }
}

void IdleHints::step(Engine& engine) {
    now_ = engine.time.time;
    screenHeight_ = static_cast<float>(Screen::height());
    Scene* scene = engine.scenes.activeScene();
    if (!scene) return hide();
    if (scene->name() != scene_) enter(engine, scene->name());

    const Input& in = engine.input;
    if (in.rawPressed() || in.rawHeld() || in.rawReleased() || in.rawBackPressed() || in.captured()) {
        hide();
        lastTouch_ = now_;
        spokenSinceTouch_ = false;
    }
    if (startLineAt_ && now_ >= *startLineAt_) {
        startLineAt_.reset();
        speak(startLineClip(sceneNumber_));
    }
    // A panel over the scene is a grown-up's (the gate, the parents' corner, the privacy terms): a
    // hand over the gate would even show a child the way through.
    if (BackKeyPanels::anyOpen()) return hide();
    if (!allowedHere() || engine.scenes.loadPending() || now_ - lastTouch_ < kIdleSeconds) return;
    if (now_ < nextPeek_) return;
    // Between showings (or every so often while nothing shows), ask again: the scene moves on by
    // itself (a belt brings the next part), and the hint follows it.
    if (shown_ && now_ - shownAt_ < kHandCycleSeconds) return;
    nextPeek_ = now_ + kPeekEvery;
    std::optional<Gesture> next = peekNextGesture(*scene, SolverRegistry::instance());
    std::optional<GesturePath> path = next ? pathOf(*next) : std::nullopt;
    if (!path) return hide();
    if (shown_ && shown_->kind == next->kind && samePath(shownAtPoints_, path->points)) {
        // The same hint again: the next showing starts now, without a new trace line.
        shownAt_ = now_;
        return;
    }
    show(*next, *path, now_);
}

std::optional<GesturePath> IdleHints::shownPath() const {
    return shown_ ? pathOf(*shown_) : std::nullopt;
}

std::optional<HandPose> IdleHints::pose() const {
    auto path = shownPath();
    if (!path) return std::nullopt;
    return handPose(*path, static_cast<float>(now_ - shownAt_), screenHeight_);
}

int addIdleHintPass() {
    return RenderPasses::addUiPass([](DrawContext& ctx) {
        IdleHints* hints = IdleHints::current();
        if (auto pose = hints ? hints->pose() : std::nullopt) drawHand(ctx, *pose);
    });
}

}  // namespace pm
