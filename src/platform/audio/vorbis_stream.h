// A long clip (the menu's tune) decoded as it plays instead of all at once: a whole tune as samples
// is megabytes held for as long as the device is open. Reads the file with libvorbisfile and
// converts to the device's format with SDL's converter, a buffer at a time, on the audio thread.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/voice_mixer.h"
#include "platform/audio/vorbis_pcm.h"

namespace pm {

class VorbisStream final : public PcmStream {
  public:
    // Null (with a reason) when the file cannot be opened or converted to `format` (16-bit samples).
    static std::unique_ptr<VorbisStream> open(const std::string& path, const PcmFormat& format,
                                              std::string& error);
    ~VorbisStream() override;
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int read(std::int16_t* out, int count) override;
    bool rewind() override;

  private:
    VorbisStream() = default;
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pm
