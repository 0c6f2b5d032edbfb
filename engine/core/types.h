// Shared value types of the engine: languages, audio blocks, synthesis results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tralmek {

enum class VoiceLanguage : std::uint8_t {
    Croatian = 0,
    Serbian = 1,
    Bosnian = 2,
    Slovenian = 3,
};

struct AudioBuffer {
    std::vector<std::int16_t> samples;
    std::uint32_t sample_rate = 22050;
    std::uint16_t bits_per_sample = 16;
    std::uint16_t channels = 1;
};

struct SynthesisResult {
    AudioBuffer audio;
    bool success = false;
    std::string error;
};

// Non-owning view of a pointer and an element count.
template <typename T>
struct span {
    T* ptr = nullptr;
    std::size_t count = 0;

    span() = default;
    span(T* p, std::size_t n) : ptr(p), count(n) {}

    T* data() const { return ptr; }
    std::size_t size() const { return count; }
    bool empty() const { return ptr == nullptr || count == 0; }
    T* begin() const { return ptr; }
    T* end() const { return ptr + count; }
    T& operator[](std::size_t i) const { return ptr[i]; }
};

}  // namespace tralmek
