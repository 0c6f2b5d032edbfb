/*
 * Parses and builds 16-bit PCM mono WAV images in little-endian byte order. read_wav_file sizes
 * the file first and wraps the stream in a ChunkReader that refuses any read or skip past its end,
 * then checks the RIFF/fmt header, the optional extensible sub-format and the sample rate before
 * scanning chunks for "data". encode_wav lays out a fixed 44-byte header followed by the samples,
 * and write_wav_file hands that image to write_image_file.
 */
#include "synth/wav_io.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace tralmek {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Little-endian: byte 0 is the low byte, so the bytes 34 12 give 0x1234.
std::uint16_t u16_at(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t u32_at(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

void put_tag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// A file read with its position tracked in 64 bits, so that chunk sizes can
// be checked against what the file holds before anything is allocated.
class ChunkReader {
public:
    explicit ChunkReader(std::ifstream& in, std::uint64_t size) : in_(in), size_(size) {}

    // Checking count against remaining() before the stream read means a size taken from the file
    // can never ask for more than is left; pos_ advances only on success.
    bool read(std::uint8_t* dst, std::uint64_t count) {
        if (count > remaining()) return false;
        in_.read(reinterpret_cast<char*>(dst), static_cast<std::streamsize>(count));
        if (!in_) return false;
        pos_ += count;
        return true;
    }

    // Skips count bytes; false when that passes the end of the file.
    bool skip(std::uint64_t count) {
        if (count > remaining()) return false;
        in_.seekg(static_cast<std::streamoff>(count), std::ios::cur);
        if (!in_) return false;
        pos_ += count;
        return true;
    }

    // Cannot wrap, as read and skip never move pos_ beyond size_.
    std::uint64_t remaining() const { return size_ - pos_; }

private:
    std::ifstream& in_;
    std::uint64_t size_;
    std::uint64_t pos_ = 0;
};

}  // namespace

std::uint32_t accepted_sample_rate(std::uint32_t stated) {
    if (stated == 0) return kDefaultSampleRate;
    if (stated < kMinSampleRate || stated > kMaxSampleRate) return 0;
    return stated;
}

WavStatus read_wav_file(const std::string& path, WavAudio& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return WavStatus::OpenFailed;
    std::ifstream in(path, std::ios::binary);
    if (!in) return WavStatus::OpenFailed;
    // The size found by seeking to the end is the bound every later chunk size is checked against.
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    in.seekg(0, std::ios::beg);
    if (end < 0 || !in) return WavStatus::OpenFailed;
    ChunkReader file(in, static_cast<std::uint64_t>(end));

    // 36 bytes cover the RIFF header, the WAVE tag, the fmt chunk header and its 16 required
    // bytes; bits per sample sit at offset 34.
    std::array<std::uint8_t, 36> head{};
    if (!file.read(head.data(), head.size())) return WavStatus::NotWave;
    if (std::memcmp(head.data(), "RIFF", 4) != 0 || std::memcmp(head.data() + 8, "WAVE", 4) != 0 ||
        std::memcmp(head.data() + 12, "fmt ", 4) != 0) {
        return WavStatus::NotWave;
    }
    const std::uint32_t fmt_size = u32_at(head.data() + 16);
    if (fmt_size < 16) return WavStatus::NotWave;
    const std::uint16_t format = u16_at(head.data() + 20);
    const std::uint16_t channels = u16_at(head.data() + 22);
    const std::uint32_t stated_rate = u32_at(head.data() + 24);
    const std::uint16_t bits = u16_at(head.data() + 34);

    // fmt_size is at least 16 here, so this cannot wrap; an extensible fmt chunk of 40 bytes
    // leaves 24.
    std::uint64_t fmt_left = fmt_size - 16u;
    bool pcm = format == kFormatPcm;
    // An extensible header too short for its extension keeps pcm false and is refused as
    // unsupported.
    if (format == kFormatExtensible && fmt_left >= 24) {
        // cbSize, valid bits, channel mask, then the sub-format GUID whose
        // first two bytes carry the plain format code.
        std::array<std::uint8_t, 24> ext{};
        if (!file.read(ext.data(), ext.size())) return WavStatus::NotWave;
        fmt_left -= ext.size();
        // Offset 8 skips cbSize (2), valid bits (2) and channel mask (4) to reach the GUID's first
        // two bytes.
        pcm = u16_at(ext.data() + 8) == kFormatPcm;
    }
    if (!pcm || channels != 1 || bits != 16) return WavStatus::UnsupportedFormat;
    const std::uint32_t rate = accepted_sample_rate(stated_rate);
    if (rate == 0) return WavStatus::BadSampleRate;
    // RIFF chunks are padded to an even size.
    if (!file.skip(fmt_left + (fmt_size & 1u))) return WavStatus::NoData;

    // Each pass consumes at least an 8-byte chunk header from a bounded file, so the scan ends
    // with data or NoData.
    for (;;) {
        std::array<std::uint8_t, 8> chunk{};
        if (!file.read(chunk.data(), chunk.size())) return WavStatus::NoData;
        const std::uint32_t size = u32_at(chunk.data() + 4);
        if (std::memcmp(chunk.data(), "data", 4) != 0) {
            // Widening to 64 bits first keeps size plus its pad byte from wrapping at 0xFFFFFFFF.
            if (!file.skip(static_cast<std::uint64_t>(size) + (size & 1u))) return WavStatus::NoData;
            continue;
        }
        // A chunk that claims more than the file holds is cut to what is there.
        const std::uint64_t bytes = std::min<std::uint64_t>(size, file.remaining());
        // Halving drops an odd trailing byte.
        std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes / 2));
        std::array<std::uint8_t, 8192> buf{};
        std::size_t done = 0;
        while (done < samples.size()) {
            const std::size_t n = std::min(samples.size() - done, buf.size() / 2);
            if (!file.read(buf.data(), 2 * n)) break;  // a failed read leaves zeros
            for (std::size_t i = 0; i < n; ++i) {
                // The unsigned value converts back to int16_t, so 0xFFFF becomes -1.
                samples[done + i] = static_cast<std::int16_t>(u16_at(buf.data() + 2 * i));
            }
            done += n;
        }
        out.samples = std::move(samples);
        out.sample_rate = rate;
        return WavStatus::Ok;
    }
}

std::vector<std::uint8_t> encode_wav(span<const std::int16_t> samples, std::uint32_t sample_rate) {
    // The RIFF sizes are 32-bit: a longer recording has no WAV form.
    if (samples.size() > (0xFFFFFFFFu - 36u) / 2u) return {};
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    // 44 bytes: the 8-byte RIFF header, the 4-byte WAVE tag, the 24-byte fmt chunk and the 8-byte
    // data header.
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    put_u32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, kFormatPcm);
    put_u16(out, 1);
    put_u32(out, sample_rate);
    // The byte rate is the rate times 2 bytes per frame, so 22050 Hz gives 44100; the block align
    // that follows is 2.
    put_u32(out, sample_rate * 2);
    put_u16(out, 2);
    put_u16(out, 16);
    put_tag(out, "data");
    put_u32(out, data_bytes);
    for (std::int16_t s : samples) put_u16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool write_image_file(const std::string& path, const std::vector<std::uint8_t>& image) {
    if (image.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    // Closing flushes, so a failure to write the buffered tail also shows in the final stream
    // state.
    out.close();
    return static_cast<bool>(out);
}

bool write_wav_file(const std::string& path, span<const std::int16_t> samples,
                    std::uint32_t sample_rate) {
    return write_image_file(path, encode_wav(samples, sample_rate));
}

}  // namespace tralmek
