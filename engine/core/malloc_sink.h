// The sink of the interface's whole-text synthesis: samples gathered straight
// into a buffer of malloc's, the one handed to the caller, so that the audio
// of a whole text is not made in one buffer and copied to another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/tts_engine.h"

namespace tralmek {

class MallocSink final : public TTSEngine::AudioSink {
public:
    // realloc's signature; tests put one in that runs out.
    using Reallocate = void* (*)(void* block, std::size_t bytes);

    MallocSink();
    explicit MallocSink(Reallocate reallocate);
    MallocSink(const MallocSink&) = delete;
    MallocSink& operator=(const MallocSink&) = delete;
    ~MallocSink() override;

    // Reserves room as told; only a hint, so failing is no fault.
    void expect(std::size_t samples) override;
    // A buffer that cannot grow takes nothing more, and synthesis stops.
    bool append(const std::vector<std::int16_t>& samples) override;

    std::size_t size() const { return size_; }
    bool out_of_memory() const { return out_of_memory_; }

    // The buffer, fitted to the samples, for the caller to free; the sink is
    // empty afterwards.
    std::int16_t* release();

private:
    bool grow(std::size_t samples);

    Reallocate reallocate_;
    std::int16_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool out_of_memory_ = false;
};

}  // namespace tralmek
