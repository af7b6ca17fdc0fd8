#include "shell/splash_script.h"

#include "platform/app/engine.h"
#include "platform/core/wiring.h"
#include "platform/render/animator.h"
#include "shell/scene_table.h"

namespace pm {

namespace {
Weak<GameObject>& keptMusic() {
    static Weak<GameObject> handle;
    return handle;
}

GameObject* findIn(GameObject& o, std::string_view name) {
    if (!o.activeSelf()) return nullptr;
    if (!o.isContainer() && o.name == name) return &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (GameObject* hit = findIn(*o.child(i), name)) return hit;
    return nullptr;
}
}  // namespace

GameObject* findObjectNamed(std::string_view name) {
    auto containers = engine().scenes.containers();
    // The scene first, then what is kept alive.
    for (auto it = containers.rbegin(); it != containers.rend(); ++it)
        if (GameObject* hit = findIn(**it, name)) return hit;
    return nullptr;
}

GameObject* SplashScript::bgMusic() {
    return keptMusic().get();
}

void SplashScript::wire(Wiring& w) {
    w.object("companyLogo", companyLogo);
}

void SplashScript::start() {
    if (companyLogo)
        if (auto* animator = companyLogo->getComponent<Animator>()) animator->setEnabled(true);
    // Only one music object may ever exist: a stale one from an earlier splash goes first.
    if (GameObject* stale = keptMusic().get()) {
        keptMusic().reset();
        destroyImmediate(stale);
    }
    // Its keeper may already have put it in the keep-alive set; keeping it again changes nothing.
    if (GameObject* music = findObjectNamed("BgMusic")) {
        keptMusic() = music;
        keepAlive(music);
    }
    startSequence(openMainMenu());
}

Task SplashScript::openMainMenu() {
    // The menu's art is read during the splash, once the splash itself is on screen, as the loading
    // screen reads each station's: the menu's first frame then never waits for it.
    co_await wait(kWarmMenuAfter);
    if (auto menu = sceneNameForNumber(0)) prewarmScene(*menu);
    co_await wait(2.5 - kWarmMenuAfter);
    engine().scenes.loadScene(1);
}

}  // namespace pm
