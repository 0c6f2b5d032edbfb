// The module's standard output: replies, events and audio blocks, each
// written whole under one lock so that no event falls inside a reply.
#pragma once

#include <atomic>
#include <condition_variable>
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
        auto guard = hold();
        sink_(text);
    }

    // For a check and a write that must not be separated.
    std::unique_lock<std::mutex> hold();
    // The same for a thread that takes the lock again at once, block after
    // block: it lets every thread already waiting for the lock go first.
    // std::mutex is not fair, so otherwise a STOP could wait behind all of a
    // long text's audio when the reader takes it as fast as it comes.
    std::unique_lock<std::mutex> holdAfterOthers();
    void sendHeld(std::string_view text) { sink_(text); }

private:
    std::mutex mutex_;
    std::function<void(std::string_view)> sink_;
    std::atomic<int> waiting_{0};  // threads in hold() that have not got the lock yet
    std::mutex turnMutex_;
    std::condition_variable turn_;
};

// "705-bits=16" ... "705 AUDIO": 16-bit little-endian mono samples, the
// bytes "\n" and 0x7D escaped as 0x7D followed by the byte with bit 5 flipped.
std::string audioBlock(const std::vector<std::int16_t>& samples, int sampleRate);

// The samples of an audio block, or nothing when it is malformed.
bool decodeAudioBlock(std::string_view block, std::vector<std::int16_t>& samples, int& sampleRate);

// Float samples in -1...1 back to 16 bits (x × 32767, rounded, clamped).
std::int16_t toInt16(float x);

}  // namespace tralmek::sd
