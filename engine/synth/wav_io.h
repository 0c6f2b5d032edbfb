// Reading and writing the 16-bit PCM mono WAV files of a voice folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/types.h"

namespace tralmek {

enum class WavStatus {
    Ok,
    OpenFailed,         // the file cannot be opened or sized
    NotWave,            // no "RIFF"/"WAVE"/"fmt " header, or a fmt chunk under 16 bytes
    UnsupportedFormat,  // anything but 16-bit PCM mono
    BadSampleRate,      // a rate outside 8000 ... 48000 Hz (0 is taken as 22050)
    NoData,             // no "data" chunk
};

struct WavAudio {
    std::vector<std::int16_t> samples;
    std::uint32_t sample_rate = 22050;  // a stated rate of 0 reads as 22050
};

inline constexpr std::uint32_t kMinSampleRate = 8000;
inline constexpr std::uint32_t kMaxSampleRate = 48000;
inline constexpr std::uint32_t kDefaultSampleRate = 22050;

// Maps a stated rate to the one used: 0 means 22050; a rate outside
// 8000 ... 48000 Hz gives 0 (refused), as it would exhaust memory or make the
// analysis filters unstable.
std::uint32_t accepted_sample_rate(std::uint32_t stated);

// Reads one file. The sample array never grows beyond what the file holds,
// whatever the data chunk claims; odd-sized chunks are skipped with their pad
// byte. On failure out is left untouched.
WavStatus read_wav_file(const std::string& path, WavAudio& out);

// A complete 16-bit PCM mono WAV image (44-byte header); empty when the
// recording is too long for the 32-bit RIFF sizes.
std::vector<std::uint8_t> encode_wav(span<const std::int16_t> samples, std::uint32_t sample_rate);
// Writes a whole image to path, replacing the file; false when the image is
// empty or cannot be written completely.
bool write_image_file(const std::string& path, const std::vector<std::uint8_t>& image);
bool write_wav_file(const std::string& path, span<const std::int16_t> samples,
                    std::uint32_t sample_rate);

}  // namespace tralmek
