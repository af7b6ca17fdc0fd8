#include "shell/autoplay/shell_solvers.h"

#include "platform/core/game_object.h"
#include "shell/loading_scene.h"
#include "shell/main_scene.h"
#include "shell/parental_gate.h"
#include "shell/splash_script.h"

namespace pm {

namespace {

// The grown-up at the child's side reads the numbers the gate shows and taps them in order.
bool passGate(Scene& scene, AutoplayActions& act) {
    ParentalGate* gate = findInScene<ParentalGate>(scene);
    if (!gate || !gate->isOpen()) return false;
    if (gate->numbers().empty()) {
        act.waitUntil([gate] { return !gate->isOpen() || !gate->numbers().empty(); }, 5);
        return true;
    }
    act.wait(0.4f);
    for (int n : gate->numbers())
        if (GameObject* key = gate->keyFor(n)) act.tap(*key);
    act.wait(0.3f);
    return true;
}

// Nothing to do but watch: the splash and the loading screen move on by themselves.
class WaitingSolver final : public SceneSolver {
  public:
    void plan(Scene&, AutoplayActions& act) override { act.wait(0.5f); }
};

// A child with a grown-up: the grown-up accepts the privacy terms the first time (through the gate),
// then the child presses play.
class MainMenuSolver final : public SceneSolver {
  public:
    void plan(Scene& scene, AutoplayActions& act) override {
        GameObject* terms = scene.find("Canvas/PrivacyTerms");
        GameObject* card = scene.find("Canvas/PrivacyCard");
        GameObject* play = scene.find("Canvas/PlayButton");
        if (act.peeking()) return showTheChild(scene, terms, play, act);
        if (passGate(scene, act)) return;
        if (terms && terms->activeInHierarchy()) {
            if (GameObject* accept = terms->findPath("Sheet/AcceptButton")) act.tap(*accept);
            act.wait(0.5f);
        } else if (card && card->activeInHierarchy()) {
            if (GameObject* read = card->findChild("ReadButton")) act.tap(*read);
            act.wait(0.8f);  // a grown-up reads the terms
        } else if (play && played_ == 0) {
            ++played_;
            act.wait(0.6f);  // the welcome, and the menu's fade-in
            act.tap(*play);
            act.wait(2.0f);
        } else {
            act.wait(0.5f);
        }
    }

  private:
    // A hint is for the child: the terms and the gate are the grown-up's, so the hand shows only
    // play, and nothing while either is open.
    static void showTheChild(Scene& scene, GameObject* terms, GameObject* play, AutoplayActions& act) {
        ParentalGate* gate = findInScene<ParentalGate>(scene);
        if ((gate && gate->isOpen()) || (terms && terms->activeInHierarchy()) || !play)
            return act.waitUntil([] { return false; }, 1);
        act.tap(*play);
    }

    int played_ = 0;
};

}  // namespace

void registerShellSolvers(SolverRegistry& solvers) {
    solvers.add<SplashScript, WaitingSolver>();
    solvers.add<LoadingScene, WaitingSolver>();
    solvers.add<MainScene, MainMenuSolver>();
}

}  // namespace pm
