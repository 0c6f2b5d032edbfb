// 16-bit mono PCM WAV files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tralmek_say {

// Writes a complete WAV file (header and samples, little-endian) to an open
// stream; false when the data is too large for a WAV file or a write fails.
bool write_wav(std::FILE* out, const std::int16_t* samples, std::size_t count,
               std::uint32_t sample_rate);

// The same into a named file, created or replaced.
bool write_wav_file(const std::string& path, const std::int16_t* samples, std::size_t count,
                    std::uint32_t sample_rate);

}  // namespace tralmek_say
