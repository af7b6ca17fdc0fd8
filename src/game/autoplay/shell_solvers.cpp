#include "game/autoplay/shell_solvers.h"

#include "platform/core/game_object.h"
#include "shell/scene_table.h"
#include "stations/common/autoplay.h"

namespace pm {

namespace {

// Nothing to do but watch: the splash and the loading screen move on by themselves.
class WaitingSolver final : public StationSolver {
  public:
    void plan(Scene&, AutoplayActions& act) override { act.wait(0.5f); }
};

// A child with a grown-up: accept the privacy terms the first time, then press play.
class MainMenuSolver final : public StationSolver {
  public:
    void plan(Scene& scene, AutoplayActions& act) override {
        GameObject* terms = scene.find("Canvas/PrivacyTerms");
        GameObject* card = scene.find("Canvas/PrivacyCard");
        GameObject* play = scene.find("Canvas/PlayButton");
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
    int played_ = 0;
};

}  // namespace

void registerShellSolvers() {
    registerSolver(kSplashScene, [] { return std::make_unique<WaitingSolver>(); });
    registerSolver(kLoadingScene, [] { return std::make_unique<WaitingSolver>(); });
    registerSolver("1.MainScene", [] { return std::make_unique<MainMenuSolver>(); });
}

}  // namespace pm
