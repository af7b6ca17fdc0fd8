#include "platform/audio/ogg_vorbis_info.h"

#include <array>
#include <cstring>

namespace pm {

namespace {

constexpr std::size_t kHeaderSize = 27;  // up to and including the segment count
constexpr std::size_t kMaxPage = kHeaderSize + 255 + 255 * 255;

std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint64_t le64(const std::uint8_t* p) {
    return std::uint64_t(le32(p)) | std::uint64_t(le32(p + 4)) << 32;
}

// Ogg's page checksum: CRC-32 with polynomial 0x04C11DB7, not reflected, zero start, computed with
// the checksum field itself set to zero.
std::uint32_t pageCrc(std::span<const std::uint8_t> page) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        std::uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

struct Page {
    std::size_t offset = 0, length = 0, bodyOffset = 0;
    std::uint8_t flags = 0;
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
};

// The page that starts at `at`, if its header and body fit in the file and its checksum holds.
bool pageAt(std::span<const std::uint8_t> bytes, std::size_t at, Page& out) {
    if (at + kHeaderSize > bytes.size()) return false;
    const std::uint8_t* p = bytes.data() + at;
    if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return false;
    std::size_t segments = p[26];
    if (at + kHeaderSize + segments > bytes.size()) return false;
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += p[kHeaderSize + i];
    std::size_t length = kHeaderSize + segments + body;
    if (at + length > bytes.size()) return false;
    if (pageCrc(bytes.subspan(at, length)) != le32(p + 22)) return false;
    out = {at, length, at + kHeaderSize + segments, p[5], le64(p + 6), le32(p + 14)};
    return true;
}

}  // namespace

bool OggVorbisInfo::read(std::span<const std::uint8_t> bytes, OggVorbisInfo& out, std::string& error) {
    Page first;
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) {
        error = "not an Ogg file";
        return false;
    }
    if (!pageAt(bytes, 0, first) || !(first.flags & 0x02)) {
        error = "damaged Ogg file (first page)";
        return false;
    }
    // The identification header: packet type 1, "vorbis", version, channels, rate.
    const std::uint8_t* id = bytes.data() + first.bodyOffset;
    if (first.length - (first.bodyOffset - first.offset) < 16 || id[0] != 1 ||
        std::memcmp(id + 1, "vorbis", 6) != 0) {
        error = "not Ogg Vorbis (no Vorbis identification header)";
        return false;
    }
    int channels = id[11];
    std::uint32_t rate = le32(id + 12);
    if (le32(id + 7) != 0 || channels == 0 || rate == 0 || rate > 384000) {
        error = "unsupported Vorbis stream";
        return false;
    }
    // The last page must end the file exactly, check out and close the stream; a file cut short
    // fails here even when its first pages are fine.
    Page last;
    bool found = false;
    std::size_t lowest = bytes.size() > kMaxPage ? bytes.size() - kMaxPage : 0;
    for (std::size_t at = bytes.size() >= kHeaderSize ? bytes.size() - kHeaderSize + 1 : 0; at-- > lowest;) {
        if (bytes[at] != 'O' || !pageAt(bytes, at, last)) continue;
        if (last.offset + last.length == bytes.size() && last.serial == first.serial) {
            found = true;
            break;
        }
    }
    if (!found || !(last.flags & 0x04)) {
        error = "damaged Ogg file (cut short: no end of stream)";
        return false;
    }
    out.sampleRate = static_cast<int>(rate);
    out.channels = channels;
    out.samples = last.granule == ~std::uint64_t{0} ? 0 : last.granule;
    return true;
}

}  // namespace pm
