// Idle hints: after a few seconds without a touch, a hand shows the next gesture the child can make
// (tap, drag along the path, hold, turn around the wheel), read from the scene's solver, and repeats
// it gently until the child touches the screen. A short spoken line comes with it, and each station
// greets the child with its own line at the start. The menu has hints until the first play.
//
//     IdleHints::install(engine);   // once per engine: it watches the frame's input
//     addIdleHintPass();            // once per run: the hand joins the renderer's UI passes
//
// Nothing here takes the pointer: it only watches, and the hand catches no touch.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/autoplay/next_gesture.h"
#include "stations/common/hint_hand.h"

namespace pm {

class Engine;
class Scene;

class IdleHints {
  public:
    // Without a touch for this long, the hint shows.
    static constexpr double kIdleSeconds = 4;
    // The station's own line, this long after it opens (once its fade-in is under way).
    static constexpr double kStartLineSeconds = 0.8;

    static void install(Engine& engine);
    // The hints of the running engine, or null when none were installed.
    static IdleHints* current();

    ~IdleHints();

    // As before the run's first station: the menu has its hints again.
    void forgetPlays() { played_ = false; }

    // One frame (the installed hook calls it after input is read).
    void step(Engine& engine);

    // The gesture shown now, its path on the screen and the hand's pose.
    const std::optional<Gesture>& shown() const { return shown_; }
    std::optional<GesturePath> shownPath() const;
    std::optional<HandPose> pose() const;

    // The clips that speak: a station's start line, and each gesture's line.
    static std::string startLineClip(int sceneNumber);
    static std::string gestureLineClip(GestureKind kind);

  private:
    void enter(Engine& engine, const std::string& scene);
    void hide();
    void show(const Gesture& gesture, const GesturePath& path, double now);
    bool allowedHere() const;
    static void speak(const std::string& clip);

    std::string scene_;
    int sceneNumber_ = -1;  // in the scene table, or -1
    bool played_ = false;   // a station has been reached: the menu's hints are over
    double lastTouch_ = 0;
    double nextPeek_ = 0;
    std::optional<double> startLineAt_;
    std::optional<Gesture> shown_;
    std::vector<Vec2> shownAtPoints_;  // the path when it was shown, to notice it has moved on
    double shownAt_ = 0;
    double now_ = 0;
    float screenHeight_ = 0;
    bool spokenSinceTouch_ = false;
};

// Registers the hand as a UI pass of RenderPasses, above the canvases; returns the pass id.
int addIdleHintPass();

}  // namespace pm
