// Decoding clips for the device: many at once on worker threads (every one must come out playable),
// to whatever format the device has, and failures named.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/ogg_vorbis_info.h"
#include "platform/audio/sdl_device_audio.h"
#include "platform/audio/vorbis_pcm.h"
#include "support/log_capture.h"

namespace pm {
namespace {

std::uint64_t headerSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    OggVorbisInfo info;
    std::string error;
    EXPECT_TRUE(OggVorbisInfo::read(bytes, info, error)) << path << ": " << error;
    return info.samples;
}

// Every clip the game ships and the test tones: short effects, voices and the long menu tune.
std::vector<std::string> everyClipPath() {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(std::string(PLAYMILL_ASSET_DIR) + "/sounds"))
        if (e.path().extension() == ".ogg") out.push_back(e.path().string());
    for (const char* name : {"beep", "boop", "long"}) out.push_back(testing::audioFixture(name));
    std::sort(out.begin(), out.end());
    return out;
}

TEST(AudioDecode, ParallelLoadsOnAFreshDeviceAllPlay) {
    testing::LogCapture log;
    std::vector<std::string> paths = everyClipPath();
    ASSERT_GT(paths.size(), 10u);
    for (int round = 0; round < 12; ++round) {
        testing::AudioRig rig(testing::AudioBackendKind::SdlDummy);
        ASSERT_TRUE(rig.opened());
        // Each load starts its decode at once, so they all run side by side.
        std::vector<AudioClipRef> clips;
        for (auto& p : paths) {
            std::string error;
            clips.push_back(AudioClip::loadFile(
                std::filesystem::path(p).stem().string() + "#" + std::to_string(clips.size()), p, error));
            ASSERT_TRUE(clips.back()) << error;
        }
        // Looping, so a short click is still sounding when the long tune's decode lets it start.
        std::vector<Mixer::Channel> channels(clips.size());
        for (std::size_t i = 0; i < clips.size(); ++i) Mixer::play(channels[i], *clips[i], true, 0, "Test");
        std::set<std::string> heard;
        for (auto& v : Mixer::voices()) heard.insert(v.clip);
        std::vector<std::string> missing;
        for (auto& c : clips)
            if (!heard.count(c->name)) missing.push_back(c->name);
        for (auto& ch : channels) Mixer::release(ch);
        ASSERT_EQ(missing, std::vector<std::string>{}) << "round " << round;
    }
    EXPECT_EQ(log.lines, std::vector<std::string>{});
}

TEST(AudioDecode, TheMenuTuneStreamsInsteadOfBeingDecodedWhole) {
    // A minute of tune is 9 MiB of samples: it is read from its file as it plays, at once, and a stop
    // silences it.
    const std::string tune = std::string(PLAYMILL_ASSET_DIR) + "/sounds/music_menu.ogg";
    testing::AudioRig rig(testing::AudioBackendKind::SdlDummy);
    ASSERT_TRUE(rig.opened());
    auto* device = dynamic_cast<SdlDeviceAudio*>(&Mixer::backend());
    ASSERT_NE(device, nullptr);
    std::string error;
    auto clip = AudioClip::loadFile("music_menu", tune, error);
    ASSERT_TRUE(clip) << error;
    ASSERT_GT(clip->duration, SdlDeviceAudio::kStreamSeconds);
    ASSERT_TRUE(Mixer::prepare(*clip, error)) << error;
    Mixer::Channel channel;
    Mixer::play(channel, *clip, true, 1, "Music");
    EXPECT_TRUE(Mixer::isPlaying(channel));
    EXPECT_EQ(device->decodedBytes(), 0u);
    Mixer::stop(channel);
    EXPECT_FALSE(Mixer::isPlaying(channel));
    Mixer::release(channel);
}

TEST(AudioDecode, AMonoClipIsHeldMonoAtTheLoudnessOfItsStereoForm) {
    // beep.ogg: 22050 Hz mono, so the rate is still converted to the device's.
    const std::string path = testing::audioFixture("beep");
    std::vector<std::uint8_t> mono, stereo;
    std::string error;
    ASSERT_TRUE(decodeVorbisPcm(path, {44100, AUDIO_S16SYS, 1}, mono, error)) << error;
    ASSERT_TRUE(decodeVorbisPcm(path, {44100, AUDIO_S16SYS, 2}, stereo, error)) << error;
    ASSERT_EQ(stereo.size(), mono.size() * 2);
    // Both channels of the stereo form carry the mono sample: duplicating it as the voice mixer does
    // sounds the same (exactly, with the SDL we build on; another one's float round trip may move the
    // last bit).
    const auto* m = reinterpret_cast<const std::int16_t*>(mono.data());
    const auto* s = reinterpret_cast<const std::int16_t*>(stereo.data());
    int worst = 0;
    bool sound = false;
    for (std::size_t i = 0; i < mono.size() / 2; ++i) {
        worst = std::max({worst, std::abs(s[2 * i] - m[i]), std::abs(s[2 * i + 1] - m[i])});
        sound = sound || m[i] != 0;
    }
    EXPECT_LE(worst, 1);
    EXPECT_TRUE(sound);

    // The device holds it at that size: half its stereo form.
    testing::AudioRig rig(testing::AudioBackendKind::SdlDummy);
    ASSERT_TRUE(rig.opened());
    auto* device = dynamic_cast<SdlDeviceAudio*>(&Mixer::backend());
    ASSERT_NE(device, nullptr);
    auto clip = rig.clip("beep");
    ASSERT_TRUE(clip);
    ASSERT_TRUE(testing::waitFor([&] { return device->decodedBytes() > 0; })) << "the decode never finished";
    EXPECT_EQ(device->decodedBytes(), mono.size());
}

struct FormatCase {
    const char* label;
    PcmFormat format;
};

TEST(AudioDecode, ConvertsToTheDeviceFormat) {
    // long.ogg: 1.0 s of tone, 22050 Hz mono.
    const std::string path = testing::audioFixture("long");
    const double frames = static_cast<double>(headerSamples(path));
    const FormatCase cases[] = {
        {"as stored", {22050, AUDIO_S16SYS, 1}},
        {"CD stereo", {44100, AUDIO_S16SYS, 2}},
        {"48 kHz float stereo", {48000, AUDIO_F32SYS, 2}},
        {"8-bit mono, lower rate", {11025, AUDIO_U8, 1}},
    };
    for (const FormatCase& c : cases) {
        std::vector<std::uint8_t> pcm;
        std::string error;
        ASSERT_TRUE(decodeVorbisPcm(path, c.format, pcm, error)) << c.label << ": " << error;
        const int frame = c.format.frameBytes();
        EXPECT_EQ(pcm.size() % static_cast<std::size_t>(frame), 0u) << c.label;
        const double expected = frames * c.format.rate / 22050.0;
        const double got = static_cast<double>(pcm.size()) / frame;
        if (c.format.rate == 22050)
            EXPECT_EQ(got, expected) << c.label;  // nothing resampled: every stored sample
        else
            EXPECT_NEAR(got, expected, expected * 0.01) << c.label;
        // The tone is there (not silence): some byte differs from the format's silence.
        const std::uint8_t silence = c.format.format == AUDIO_U8 ? 0x80 : 0;
        EXPECT_TRUE(std::any_of(pcm.begin(), pcm.end(), [&](std::uint8_t b) { return b != silence; }))
            << c.label;
    }
}

TEST(AudioDecode, RefusesWhatItCannotDecode) {
    const PcmFormat cd{44100, AUDIO_S16SYS, 2};
    struct Case {
        const char* label;
        std::string path;
        PcmFormat format;
        bool cancelled;
        const char* why;
    } cases[] = {
        {"missing file", testing::audioFixture("not_there"), cd, false, "cannot decode"},
        {"not Ogg", testing::audioFixture("broken"), cd, false, "cannot decode"},
        {"no device format", testing::audioFixture("beep"), PcmFormat{44100, 0, 2}, false,
         "no device format"},
        {"cancelled (closing)", testing::audioFixture("long"), cd, true, "cancelled"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> pcm{1, 2, 3};
        std::string error;
        std::atomic<bool> cancel{c.cancelled};
        EXPECT_FALSE(decodeVorbisPcm(c.path, c.format, pcm, error, &cancel)) << c.label;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.label << ": " << error;
        EXPECT_TRUE(pcm.empty()) << c.label;
    }
}

}  // namespace
}  // namespace pm
