// The sum the audio device plays: numbered voices, each a clip's decoded samples (or a stream that
// decodes as it plays, for long tunes) at a volume, looping or once. mix() runs on SDL's audio
// thread; everything else on the game's, under the voices' own lock, which mix() holds only while it
// adds one buffer. Samples are 16-bit at the device's rate; the output is interleaved in the device's
// channels, and a mono clip is kept mono and spread to every channel as it is added (half the memory
// of a stereo copy, and the same sound: SDL's own conversion duplicates the sample too).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace pm {

using Pcm = std::vector<std::int16_t>;

// A clip's decoded samples: interleaved, `channels` of them to a frame (1, or the output's count).
struct ClipPcm {
    Pcm samples;
    int channels = 1;

    std::size_t bytes() const { return samples.size() * sizeof(std::int16_t); }
};

// Samples made as they are played (a long tune read from its file a little at a time).
class PcmStream {
  public:
    virtual ~PcmStream() = default;
    // Fills up to `count` samples; fewer only at the end (after which a looping stream starts over).
    virtual int read(std::int16_t* out, int count) = 0;
    virtual bool rewind() = 0;
};

class VoiceMixer {
  public:
    explicit VoiceMixer(int outputChannels = 2) : outputChannels_(outputChannels) {}
    void ensureVoices(int count);
    int voiceCount() const;
    // Starts on `voice` from the beginning, cutting what played there. While paused, nothing sounds
    // and every voice keeps its place.
    // A clip of neither one channel nor the output's count is not played.
    void play(int voice, std::shared_ptr<const ClipPcm> clip, bool loop, float volume);
    void playStream(int voice, std::unique_ptr<PcmStream> stream, bool loop, float volume);
    void halt(int voice);
    bool playing(int voice) const;
    void setVolume(int voice, float volume);
    void setPaused(bool paused);  // every voice

    // Writes `count` interleaved samples (whole frames): the sum of every voice, clipped to 16 bits.
    void mix(std::int16_t* out, int count);

  private:
    struct Voice {
        std::shared_ptr<const ClipPcm> clip;  // kept until the game thread replaces it: never freed in mix()
        std::unique_ptr<PcmStream> stream;
        std::size_t at = 0;  // the next sample of the clip
        bool active = false, loop = false;
        float volume = 1;
    };
    void add(Voice& v, std::int32_t* sum, int count);
    // Adds up to `count` output samples of a decoded clip from where it is; returns how many.
    int addClip(Voice& v, std::int32_t* sum, int count, std::int32_t gain) const;
    // Replaces what `voice` plays; what it held is freed by the caller, outside the lock.
    void replace(int voice, Voice next, Voice& old, std::vector<std::unique_ptr<PcmStream>>& ended);

    const int outputChannels_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<std::int32_t> sum_;
    std::vector<std::int16_t> streamed_;
    std::vector<std::unique_ptr<PcmStream>> ended_;  // streams finished in mix(), closed on the game thread
    bool paused_ = false;
};

}  // namespace pm
