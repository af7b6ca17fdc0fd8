// The automated player (--autoplay): plays the game through the pointer and the back key, as a child
// would, scene by scene, with each scene's solver saying what to do. It stops at the end panel of the
// last station (success), where a scene cannot be loaded (a failure, unless it is a station still being
// made), or when a scene takes far too long (a stuck station), and says which. Asked for several plays,
// it goes round again from the end panel, by its retry and home buttons in turn, and traces the
// process's memory at each end.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/autoplay/autoplay_actions.h"

namespace pm {

class Engine;
class Scene;

class AutoplayDriver final : public AutoplayActions {
  public:
    explicit AutoplayDriver(long plays = 1);
    ~AutoplayDriver() override;

    // Feeds this frame's pointer and back key into engine.input (before the frame runs).
    void beforeStep(Engine& engine, long frame);
    bool finished() const { return finished_; }
    bool succeeded() const { return finished_ && ok_; }
    const std::string& outcome() const { return outcome_; }
    void report() const;

    // AutoplayActions.
    void tapWorld(Vec3 world) override;
    void tap(GameObject& object) override;
    void dragWorld(Vec3 from, Vec3 to, float seconds) override;
    void hold(GameObject& object, std::function<bool()> until, float maxSeconds) override;
    void wait(float seconds) override;
    void waitUntil(std::function<bool()> condition, float maxSeconds) override;
    void pressBack() override;
    void solved() override;
    void finishGame() override;

    // A scene may take this long before the driver calls it stuck.
    static constexpr double kSceneBudgetSeconds = 180;

  private:
    // One thing to do over some frames; returns true when done.
    using Step = std::function<bool(Engine&)>;
    void finish(bool ok, std::string why);
    void enterScene(Engine& engine, Scene& scene);
    bool closeAdvertisement(Engine& engine);
    void releasePointer(Engine& engine);

    std::deque<Step> steps_;
    std::string scene_;
    std::unique_ptr<SceneSolver> solver_;
    double sceneStart_ = 0;
    bool pointerDown_ = false;
    Vec2 pointerAt_{};
    bool finished_ = false;
    bool ok_ = false;
    std::string outcome_;
    int solvedStations_ = 0;
    long plays_ = 1;
    long played_ = 0;
};

}  // namespace pm
