#include "wav_writer.h"

#include <cstring>
#include <limits>
#include <vector>

namespace tralmek_say {

namespace {

void put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void put_tag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool write_wav(std::FILE* out, const std::int16_t* samples, std::size_t count,
               std::uint32_t sample_rate) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBits = 16;
    constexpr std::size_t kHeaderRest = 36;  // RIFF size counts from "WAVE"
    if (count > (std::numeric_limits<std::uint32_t>::max() - kHeaderRest) / 2) return false;
    const auto data_bytes = static_cast<std::uint32_t>(count * 2);

    std::vector<unsigned char> bytes;
    bytes.reserve(44 + data_bytes);
    put_tag(bytes, "RIFF");
    put32(bytes, static_cast<std::uint32_t>(kHeaderRest) + data_bytes);
    put_tag(bytes, "WAVE");
    put_tag(bytes, "fmt ");
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, kChannels);
    put32(bytes, sample_rate);
    put32(bytes, sample_rate * kChannels * (kBits / 8));
    put16(bytes, kChannels * (kBits / 8));
    put16(bytes, kBits);
    put_tag(bytes, "data");
    put32(bytes, data_bytes);
    for (std::size_t i = 0; i < count; ++i) put16(bytes, static_cast<std::uint16_t>(samples[i]));

    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
}

bool write_wav_file(const std::string& path, const std::int16_t* samples, std::size_t count,
                    std::uint32_t sample_rate) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = write_wav(f, samples, count, sample_rate);
    const bool closed = std::fclose(f) == 0;
    return written && closed;
}

}  // namespace tralmek_say
