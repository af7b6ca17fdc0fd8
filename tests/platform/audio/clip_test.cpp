// Loading clips: their length is known without a device, and bad files are refused by name, with or
// without a device open.
#include <gtest/gtest.h>

#include "platform/assets/asset_paths.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_test_support.h"
#include "platform/core/asset_cache.h"
#include "platform/core/log.h"
#include "support/log_capture.h"

namespace pm {
namespace {

using testing::AudioBackendKind;

class AudioClipLoad : public ::testing::TestWithParam<AudioBackendKind> {};

TEST_P(AudioClipLoad, KnowsItsLengthAndRefusesBadFilesByName) {
    testing::AudioRig rig(GetParam());
    ASSERT_TRUE(rig.opened());
    std::string previous = AssetPaths::root();
    AssetPaths::setRoot(std::string(PLAYMILL_TEST_DIR) + "/fixtures/audio");

    struct Good {
        const char* name;
        double seconds;
    } good[] = {{"beep", 0.3}, {"long", 1.0}};
    for (const Good& g : good) {
        std::string error;
        auto clip = AudioClip::load(g.name, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->name, g.name);
        EXPECT_NEAR(clip->duration, g.seconds, 1e-3) << g.name;
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_EQ(clip->channels, 1);
    }

    struct Bad {
        const char* name;
        const char* why;
    } bad[] = {
        {"not_there", "not found"},
        {"broken", "not an Ogg file"},      // text with the wrong name
        {"truncated", "damaged Ogg file"},  // the first 3000 bytes of long.ogg
    };
    for (const Bad& b : bad) {
        std::string error;
        EXPECT_EQ(AudioClip::load(b.name, error), nullptr) << b.name;
        EXPECT_NE(error.find(AssetPaths::sound(b.name)), std::string::npos) << error;
        EXPECT_NE(error.find(b.why), std::string::npos) << error;
    }
    AssetPaths::setRoot(previous);
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioClipLoad,
                         ::testing::Values(AudioBackendKind::Simulated, AudioBackendKind::SdlDummy),
                         [](const auto& p) { return testing::backendLabel(p.param); });

TEST(Mixer, SourcesCarryOnAcrossABackendChange) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine engine;
    ASSERT_TRUE(Mixer::openDevice());
    std::string error;
    auto clip = AudioClip::loadFile("long", testing::audioFixture("long"), error);
    ASSERT_TRUE(clip) << error;
    GameObject o("Loop");
    auto& source = o.addComponent<AudioSource>();
    source.setClip(clip);
    source.play();
    EXPECT_TRUE(source.isPlaying());

    // Opening the device again (or closing it) ends what played; the source plays again on request.
    ASSERT_TRUE(Mixer::openDevice());
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_STREQ(Mixer::backendName(), "sdl_audio");
    Mixer::close();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_STREQ(Mixer::backendName(), "simulated");
    source.play();
    EXPECT_TRUE(source.isPlaying());
    Mixer::close();
}

// A short clip on its own source, for the dummy sound device.
class MixerDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::string error;
        auto clip = AudioClip::loadFile("beep", testing::audioFixture("beep"), error);
        ASSERT_TRUE(clip) << error;
        source.setClip(clip);
    }
    Engine engine;
    GameObject object{"Effect"};
    AudioSource& source = object.addComponent<AudioSource>();
};

TEST_F(MixerDevice, ReopeningRightAfterACloseFindsTheDeviceFree) {
    // The device closes on a thread of its own; an open straight after must wait for it, not fail.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(Mixer::openDevice()) << "attempt " << i;
        source.play();
        EXPECT_TRUE(source.isPlaying()) << "attempt " << i;
        Mixer::close();
    }
}

TEST_F(MixerDevice, AnOpeningBesideOtherWorkIsTakenByWhoeverNeedsItFirst) {
    // The first play waits for the opening and plays on the device.
    Mixer::startOpeningDevice();
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_STREQ(Mixer::backendName(), "sdl_audio");
    EXPECT_TRUE(Mixer::finishOpeningDevice());  // already taken: it says what there is

    // Closing, or choosing the silent mixer, while it opens leaves no device behind; a start while one
    // is opening does not open a second.
    for (bool close : {true, false}) {
        Mixer::startOpeningDevice();
        Mixer::startOpeningDevice();
        if (close)
            Mixer::close();
        else
            Mixer::openSimulated();
        EXPECT_FALSE(Mixer::deviceOpen()) << close;
        EXPECT_STREQ(Mixer::backendName(), "simulated");
    }
    ASSERT_TRUE(Mixer::openDevice());  // and the device is free again
    Mixer::close();
}

TEST(Mixer, NoDeviceMeansSilentPlayWithOneLogLine) {
    // An audio driver that does not exist stands for a machine without a sound device.
    std::string saved = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    setLogToStderr(false);
    bool first = Mixer::openDevice();
    bool second = Mixer::openDevice();
    setLogToStderr(true);
    setLogSink(previous);
    if (saved.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);

    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("silent"), std::string::npos) << lines[0];
    EXPECT_STREQ(Mixer::backendName(), "simulated");

    // The game goes on: sources play (in the simulation) as if the device were there.
    Engine engine;
    std::string error;
    auto clip = AudioClip::loadFile("beep", testing::audioFixture("beep"), error);
    ASSERT_TRUE(clip) << error;
    GameObject o("Music");
    auto& source = o.addComponent<AudioSource>();
    source.setClip(clip);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    Mixer::close();
}

TEST_F(MixerDevice, PlaysWhileTheDeviceOpensGoToItAndAFailedOpenGoesSilent) {
    // The game does not wait for the opening: what plays meanwhile is the device's.
    Mixer::startOpeningDevice();
    EXPECT_STREQ(Mixer::backendName(), "sdl_audio");
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(Mixer::finishOpeningDevice());
    EXPECT_TRUE(source.isPlaying());
    Mixer::close();

    // Without a device the opening fails off to the side: one log line, then the silent mixer, where
    // the same source plays on.
    std::string saved = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    testing::LogCapture log;
    Mixer::startOpeningDevice();
    source.play();
    EXPECT_FALSE(Mixer::finishOpeningDevice());
    if (saved.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    EXPECT_EQ(log.count("the game plays silent"), 1);
    EXPECT_STREQ(Mixer::backendName(), "simulated");
    source.play();
    EXPECT_TRUE(source.isPlaying());
    Mixer::close();
}

}  // namespace
}  // namespace pm
