// The sum the device plays, computed without a device: voices add at their volumes and clip at 16
// bits, end or loop, pause in place; a mono clip sounds as its stereo copy would; a streamed tune gives
// the samples a whole decode gives.
#include "platform/audio/voice_mixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/audio_test_support.h"
#include "platform/audio/vorbis_stream.h"

namespace pm {
namespace {

// A clip in the output's own (stereo) layout, or mono.
std::shared_ptr<const ClipPcm> samples(std::initializer_list<std::int16_t> values, int channels = 2) {
    return std::make_shared<ClipPcm>(ClipPcm{Pcm(values), channels});
}

// The stereo form SDL's converter made of a mono clip: each sample twice.
std::shared_ptr<const ClipPcm> duplicated(const ClipPcm& mono) {
    auto stereo = std::make_shared<ClipPcm>(ClipPcm{{}, 2});
    for (std::int16_t s : mono.samples) stereo->samples.insert(stereo->samples.end(), {s, s});
    return stereo;
}

Pcm mixed(VoiceMixer& m, int count) {
    Pcm out(static_cast<std::size_t>(count), 12345);  // whatever was there is overwritten
    m.mix(out.data(), count);
    return out;
}

TEST(VoiceMixer, VoicesAddAtTheirVolumesEndOrLoopAndPauseInPlace) {
    VoiceMixer m;
    EXPECT_EQ(mixed(m, 3), (Pcm{0, 0, 0}));  // nothing plays: silence
    m.play(0, samples({100, 200, 300}), false, 1);
    m.play(2, samples({10, 10}), true, 0.5f);
    EXPECT_TRUE(m.playing(0) && m.playing(2));
    EXPECT_FALSE(m.playing(1));
    EXPECT_EQ(mixed(m, 4), (Pcm{105, 205, 305, 5}));  // the once-through one ends inside the buffer
    EXPECT_FALSE(m.playing(0));
    EXPECT_TRUE(m.playing(2));  // the loop goes round
    m.setPaused(true);
    EXPECT_EQ(mixed(m, 2), (Pcm{0, 0}));
    m.setPaused(false);
    m.setVolume(2, 1);
    EXPECT_EQ(mixed(m, 2), (Pcm{10, 10}));
    m.halt(2);
    EXPECT_FALSE(m.playing(2));
    EXPECT_EQ(mixed(m, 2), (Pcm{0, 0}));

    // Loud voices together clip instead of wrapping round.
    m.play(0, samples({30000, -30000}), false, 1);
    m.play(1, samples({30000, -30000}), false, 1);
    EXPECT_EQ(mixed(m, 2), (Pcm{32767, -32768}));
    // A new play on a voice starts from the beginning and cuts what played there.
    m.play(0, samples({1, 2, 3}), false, 1);
    m.play(0, samples({7, 8}), false, 1);
    EXPECT_EQ(mixed(m, 3), (Pcm{7, 8, 0}));
    m.play(0, samples({}), true, 1);  // nothing to loop: not playing, and no endless loop
    EXPECT_FALSE(m.playing(0));
}

TEST(VoiceMixer, AMonoClipMixesAsItsStereoCopy) {
    struct Voice {
        Pcm mono;
        bool loop;
        float volume;
    };
    struct Case {
        const char* label;
        std::vector<Voice> voices;
        int buffers;   // of 6 samples (3 stereo frames), so clip ends fall inside buffers and across them
        Pcm expected;  // the first buffer, as a check the comparison sees real sound
    } cases[] = {
        {"once, ending inside a buffer", {{{100, -200}, false, 1}}, 2, {100, 100, -200, -200, 0, 0}},
        {"looping across the buffer end", {{{1, 2, 3, 4}, true, 1}}, 3, {1, 1, 2, 2, 3, 3}},
        {"a one-sample loop", {{{9}, true, 1}}, 2, {9, 9, 9, 9, 9, 9}},
        {"two voices summed and clipped",
         {{{30000, -30000, 5}, false, 1}, {{30000, -30000, 7, 1}, true, 1}},
         3,
         {32767, 32767, -32768, -32768, 12, 12}},
        {"at volume",
         {{{1000, -1000, 3}, true, 0.25f}, {{400}, false, 0.5f}},
         2,
         {450, 450, -250, -250, 0, 0}},
    };
    for (const Case& c : cases) {
        VoiceMixer mono, stereo;
        for (std::size_t i = 0; i < c.voices.size(); ++i) {
            const Voice& v = c.voices[i];
            auto clip = std::make_shared<const ClipPcm>(ClipPcm{v.mono, 1});
            mono.play(static_cast<int>(i), clip, v.loop, v.volume);
            stereo.play(static_cast<int>(i), duplicated(*clip), v.loop, v.volume);
        }
        for (int b = 0; b < c.buffers; ++b) {
            const Pcm got = mixed(mono, 6);
            EXPECT_EQ(got, mixed(stereo, 6)) << c.label << ", buffer " << b;
            if (b == 0) {
                EXPECT_EQ(got, c.expected) << c.label;
            }
            for (std::size_t i = 0; i < c.voices.size(); ++i)
                EXPECT_EQ(mono.playing(static_cast<int>(i)), stereo.playing(static_cast<int>(i)))
                    << c.label << ", buffer " << b << ", voice " << i;
        }
    }
    // Samples of neither one channel nor the output's are refused rather than misread.
    VoiceMixer m;
    m.play(0, samples({1, 2, 3, 4, 5, 6}, 3), false, 1);
    EXPECT_FALSE(m.playing(0));
    EXPECT_EQ(mixed(m, 6), (Pcm{0, 0, 0, 0, 0, 0}));
}

TEST(VoiceMixer, AStreamedTuneSoundsAsItsWholeDecodeAndLoops) {
    // long.ogg: 1.0 s of tone at 22050 Hz mono, converted to the device's CD stereo as it plays.
    const std::string path = testing::audioFixture("long");
    const PcmFormat cd{44100, AUDIO_S16SYS, 2};
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(decodeVorbisPcm(path, cd, bytes, error)) << error;
    Pcm whole(bytes.size() / 2);
    std::copy_n(reinterpret_cast<const std::int16_t*>(bytes.data()), whole.size(), whole.begin());

    VoiceMixer m;
    auto stream = VorbisStream::open(path, cd, error);
    ASSERT_TRUE(stream) << error;
    m.playStream(0, std::move(stream), true, 1);
    Pcm played;
    for (int i = 0; i < 100 && played.size() < whole.size() * 2 + 4096; ++i) {  // device-sized buffers
        Pcm buffer = mixed(m, 2048);
        played.insert(played.end(), buffer.begin(), buffer.end());
    }
    ASSERT_GE(played.size(), whole.size() * 2);
    EXPECT_TRUE(m.playing(0));
    // The first time through matches the whole decode (give or take the converter's last frames),
    // and the second starts over from the top.
    const std::size_t body = whole.size() - 1024;
    EXPECT_TRUE(std::equal(whole.begin(), whole.begin() + static_cast<long>(body), played.begin()));
    auto again = std::search(played.begin() + static_cast<long>(body), played.end(), whole.begin(),
                             whole.begin() + 2048);
    EXPECT_NE(again, played.end()) << "the loop does not start over";

    // Once through: it ends and says so.
    m.playStream(1, VorbisStream::open(path, cd, error), false, 1);
    m.halt(0);
    for (int i = 0; i < 100 && m.playing(1); ++i) mixed(m, 2048);
    EXPECT_FALSE(m.playing(1));

    EXPECT_FALSE(VorbisStream::open(testing::audioFixture("broken"), cd, error));
    EXPECT_NE(error.find("cannot stream"), std::string::npos) << error;
}

}  // namespace
}  // namespace pm
