// UI and audio components as scene files write them: every setting read by its name, button calls
// bound to a controller, and bad settings reported with where they are.
#include <gtest/gtest.h>

#include "platform/app/trace.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/register_audio.h"
#include "platform/core/asset_cache.h"
#include "platform/core/behaviour.h"
#include "platform/core/wiring.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_test_support.h"

namespace pm {
namespace {

// Loads scene files from a fixture folder and checks the components they build, the calls their
// buttons make and the errors they cause. MenuProbe offers its counters under the names a scene
// file can bind to, so a tap on a loaded button leaves a number to check. The fixture's SetUp must
// come before loading, because it sets the asset root and registers the component types, MenuProbe
// among them. Root, caches, mixer and trace are shared by the whole process, so TearDown puts them
// back for the next test.
struct MenuProbe : Cloneable<MenuProbe, Behaviour> {
    int played = 0, held = 0, letGo = 0;
    std::vector<int> selected;
    void wire(Wiring& w) override {
        w.method("play", [this] { ++played; });
        w.method("hold", [this] { ++held; });
        w.method("letGo", [this] { ++letGo; });
        // This one takes an argument, so a button bound to it also has to pass an index; the
        // vector would show which one arrived.
        w.method("selectItemAt", [this](int i) { selected.push_back(i); });
    }
};

class UiSceneFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Kept so that TearDown can restore it; the root is global and other tests in the same
        // process rely on theirs.
        previousRoot_ = AssetPaths::root();
        AssetPaths::setRoot(std::string(PLAYMILL_TEST_DIR) + "/fixtures/ui");
        // Both caches outlive a test, so anything read under the earlier root has to go before the
        // fixtures are loaded.
        AssetCache::clear();
        clearSceneLoaderCache();
        auto& r = ComponentRegistry::instance();
        registerPlatformComponents(r);
        registerRenderComponents(r);
        registerUiComponents(r);
        registerAudioComponents(r);
        r.add<MenuProbe>("MenuProbe");
        Mixer::openSimulated();
    }
    void TearDown() override {
        // The test gives Trace the address of a local vector that is gone by now, so the pointer
        // is dropped before the mixer closes.
        Trace::capture(nullptr);
        Mixer::close();
        AssetPaths::setRoot(previousRoot_);
        AssetCache::clear();
        clearSceneLoaderCache();
    }
    std::string previousRoot_;
};

TEST_F(UiSceneFileTest, SettingsAndButtonCallsComeFromTheFile) {
    // At this size the canvas scale is 1 whatever the match value, so the tap points below can be
    // worked out in plain reference pixels.
    testing::ScreenSize size(1920, 1080);
    // Declared before the engine: locals are destroyed in reverse, so the vector is still there
    // for lines traced while the engine goes down.
    std::vector<nlohmann::json> trace;
    Trace::capture(&trace);
    Engine engine;
    UiPointer::install(engine);
    engine.scenes.setLoader(loadSceneFile);
    engine.scenes.loadScene("Menu");
    engine.step(1.0f / 60);
    Scene* scene = engine.scenes.activeScene();
    ASSERT_TRUE(scene && scene->name() == "Menu");

    GameObject& play = *scene->find("Canvas/Play");
    EXPECT_EQ(testing::part<UiRect>(play).offset(), (Vec2{0, -100}));  // the object's position
    const Image& playImage = testing::part<Image>(play);
    ASSERT_TRUE(playImage.sprite);
    EXPECT_EQ(playImage.sprite->name, "button");
    EXPECT_TRUE(playImage.preserveAspect);
    const Button& playButton = testing::part<Button>(play);
    ASSERT_TRUE(playButton.clickSound);
    EXPECT_EQ(playButton.clickSound->name, "click");
    EXPECT_EQ(playButton.disabledColor, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    const Text& label = testing::part<Text>(*scene->find("Canvas/Play/Label"));
    EXPECT_EQ(label.text, "Play");
    EXPECT_EQ(label.fontSize, 64);
    EXPECT_EQ(label.color, Color::white());
    EXPECT_EQ(testing::part<Image>(*scene->find("Canvas/LoadingBar")).fillAmount(), 1);  // 1.7 kept within 1
    const Canvas& hud = testing::part<Canvas>(*scene->find("Canvas"));
    EXPECT_EQ(hud.scaleMode, Canvas::ScaleMode::Match);
    EXPECT_EQ(hud.sortingOrder, 2);
    const Canvas& strip = testing::part<Canvas>(*scene->find("Strip"));
    EXPECT_EQ(strip.renderMode, Canvas::RenderMode::World);
    EXPECT_EQ(strip.sortingLayer, "default");
    const AudioSource& music = testing::part<AudioSource>(*scene->find("BgSound"));
    EXPECT_TRUE(music.isPlaying());  // playOnAwake
    EXPECT_FLOAT_EQ(music.volume(), 0.5f);

    // Play sits 100 px below the centre; Locked 400 px right of it.
    auto tap = [&](Vec2 at) {
        // Press and release get a frame each, so the UI sees the button held before it is let go.
        engine.input.pointerDown(at.x, at.y);
        engine.step(1.0f / 60);
        engine.input.pointerUp(at.x, at.y);
        engine.step(1.0f / 60);
    };
    // Screen y grows upwards: 1080 / 2 - 100 = 440, and x is 1920 / 2 = 960; the second tap adds
    // 400 to x.
    tap({960, 440});
    tap({1360, 440});
    const MenuProbe& probe = testing::part<MenuProbe>(*scene->find("Controller"));
    // Two taps were made but each count is one, so the tap on Locked reached none of these methods
    // either.
    EXPECT_EQ(probe.played, 1);
    EXPECT_EQ(probe.held, 1);
    EXPECT_EQ(probe.letGo, 1);
    EXPECT_TRUE(probe.selected.empty());  // Locked is not interactable

    std::vector<std::string> sounds;
    // The kind is tested first because other lines need not have these keys, and
    // get<std::string>() throws on a missing value.
    for (auto& line : trace)
        if (line["kind"] == "sound")
            sounds.push_back(line["clip"].get<std::string>() + "/" + line["source"].get<std::string>() + "/" +
                             line["mode"].get<std::string>());
    // The music starts with the scene, hence its place before the click; Locked adds no click of
    // its own.
    EXPECT_EQ(sounds, (std::vector<std::string>{"click/BgSound/loop", "click/Play/oneshot"}));
}

TEST_F(UiSceneFileTest, BadSettingsAreReportedWithTheirPlace) {
    std::string errors;
    // The loader is called directly, without an engine, to get at the error text. One call has to
    // report all the bad settings, so it cannot stop at the first.
    auto scene = loadSceneFile("Broken", errors);
    EXPECT_EQ(scene, nullptr);
    for (const char* expected :
         {"Broken.json", "/objects/0/components/0/renderMode", "sideways",
          "/objects/0/children/0/components/0/align", "middle", "/objects/0/children/0/components/0/fontSize",
          "missing_sprite", "/fill", "missing_sound"})
        EXPECT_NE(errors.find(expected), std::string::npos) << "no mention of " << expected << " in:\n"
                                                            << errors;
}

}  // namespace
}  // namespace pm
