// The module's standard output: replies, events and audio blocks, each
// written whole under one lock so that no event falls inside a reply.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tralmek::sd {

class ModuleOutput {
public:
    // `sink` writes bytes; it is only ever called with the lock held.
    explicit ModuleOutput(std::function<void(std::string_view)> sink) : sink_(std::move(sink)) {}

    void send(std::string_view text) {
        std::lock_guard guard(mutex_);
        sink_(text);
    }

    // For a check and a write that must not be separated.
    std::unique_lock<std::mutex> hold() { return std::unique_lock(mutex_); }
    void sendHeld(std::string_view text) { sink_(text); }

private:
    std::mutex mutex_;
    std::function<void(std::string_view)> sink_;
};

// "705-bits=16" ... "705 AUDIO": 16-bit little-endian mono samples, the
// bytes "\n" and 0x7D escaped as 0x7D followed by the byte with bit 5 flipped.
std::string audioBlock(const std::vector<std::int16_t>& samples, int sampleRate);

// The samples of an audio block, or nothing when it is malformed.
bool decodeAudioBlock(std::string_view block, std::vector<std::int16_t>& samples, int& sampleRate);

// Float samples in -1...1 back to 16 bits (x × 32767, rounded, clamped).
std::int16_t toInt16(float x);

}  // namespace tralmek::sd
