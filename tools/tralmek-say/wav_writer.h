// 16-bit mono PCM WAV written as the audio arrives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace tralmek_say {

// The header goes out first with the sizes of an endless stream (all bits
// set, what players expect from a pipe), the samples follow as they come,
// and finish() puts the real sizes in when the output is a file it can seek
// back in. The stream stays open; its owner closes it.
class WavWriter {
public:
    WavWriter(std::FILE* out, std::uint32_t sample_rate);

    // False when a write fails or the audio grows past what a WAV file can
    // hold; the writer then takes no more.
    bool write(const std::int16_t* samples, std::size_t count);
    // Flushes, then fixes the sizes where possible.
    bool finish();

    bool too_long() const { return too_long_; }

private:
    std::FILE* out_;
    bool ok_;
    bool too_long_ = false;
    long header_at_ = -1;  // where the header starts, when the sizes can be fixed
    std::uint64_t data_bytes_ = 0;
};

}  // namespace tralmek_say
