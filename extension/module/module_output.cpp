// The module's output lock and the audio blocks of the module protocol.
#include "extension/module/module_output.h"

#include <algorithm>
#include <cmath>
#include <charconv>

namespace tralmek::sd {

namespace {

// Escapes a newline or the escape byte itself as kEscape followed by the byte with bit 5 flipped,
// so no raw '\n' appears in the sample data and decodeAudioBlock can end the data at the first
// newline; for example '\n' (0x0A) becomes 0x7D 0x2A.
constexpr char kEscape = 0x7D;

void appendByte(std::string& out, char b) {
    if (b == '\n' || b == kEscape) {
        out += kEscape;
        out += static_cast<char>(b ^ 0x20);
    } else {
        out += b;
    }
}

// Takes one "705-name=value\n" line off the front of block, but only if the name matches and the
// whole value parses as a decimal number, so the fields must come in the order the caller asks for
// them.
bool readField(std::string_view& block, std::string_view name, long& value) {
    std::string prefix = "705-" + std::string(name) + "=";
    if (block.substr(0, prefix.size()) != prefix) return false;
    block.remove_prefix(prefix.size());
    auto end = block.find('\n');
    if (end == std::string_view::npos) return false;
    auto [p, ec] = std::from_chars(block.data(), block.data() + end, value);
    if (ec != std::errc() || p != block.data() + end) return false;
    block.remove_prefix(end + 1);
    return true;
}

}  // namespace

std::unique_lock<std::mutex> ModuleOutput::hold() {
    // Counting itself as waiting before it locks lets holdAfterOthers see this thread and step
    // aside. The last waiter to get the lock, when the count drops from 1 to 0, wakes the threads
    // waiting for their turn.
    waiting_.fetch_add(1);
    std::unique_lock lock(mutex_);
    if (waiting_.fetch_sub(1) == 1) {
        // Under the turn mutex, so a thread about to wait for its turn
        // cannot miss this.
        std::lock_guard turn(turnMutex_);
        turn_.notify_all();
    }
    return lock;
}

std::unique_lock<std::mutex> ModuleOutput::holdAfterOthers() {
    {
        std::unique_lock turn(turnMutex_);
        // Waits until no thread in hold() is still waiting for the lock, then takes the lock
        // itself.
        turn_.wait(turn, [&] { return waiting_.load() == 0; });
    }
    return std::unique_lock(mutex_);
}

std::int16_t toInt16(float x) {
    // The test is true for NaN as well as for x at or below -1, so NaN becomes 0 and too low a
    // value becomes -1 (-32767). For example, 0.5 gives lround(16383.5) = 16384.
    if (!(x > -1.0f)) x = std::isnan(x) ? 0.0f : -1.0f;
    if (x > 1.0f) x = 1.0f;
    return static_cast<std::int16_t>(std::lround(x * 32767.0f));
}

std::string audioBlock(const std::vector<std::int16_t>& samples, int sampleRate) {
    std::string out = "705-bits=16\n705-num_channels=1\n705-sample_rate=" + std::to_string(sampleRate) +
                      "\n705-num_samples=" + std::to_string(samples.size()) + "\n705-AUDIO";
    // The NUL after "705-AUDIO" belongs to the header; decodeAudioBlock expects it as part of
    // kData.
    out += '\0';
    out.reserve(out.size() + samples.size() * 2 + 16);
    for (std::int16_t s : samples) {
        // The low byte is written first (little-endian): -2 is 0xFFFE, which is written as 0xFE
        // and then 0xFF.
        auto u = static_cast<std::uint16_t>(s);
        appendByte(out, static_cast<char>(u & 0xFF));
        appendByte(out, static_cast<char>(u >> 8));
    }
    out += "\n705 AUDIO\n";
    return out;
}

bool decodeAudioBlock(std::string_view block, std::vector<std::int16_t>& samples, int& sampleRate) {
    long bits = 0, channels = 0, rate = 0, count = 0;
    if (!readField(block, "bits", bits) || !readField(block, "num_channels", channels) ||
        !readField(block, "sample_rate", rate) || !readField(block, "num_samples", count))
        return false;
    constexpr std::string_view kData("705-AUDIO\0", 10);
    if (bits != 16 || channels != 1 || count < 0 || block.substr(0, kData.size()) != kData) return false;
    block.remove_prefix(kData.size());
    std::string bytes;
    std::size_t i = 0;
    // The data runs to the first unescaped newline; an escape byte at the very end is malformed.
    for (; i < block.size() && block[i] != '\n'; ++i) {
        char b = block[i];
        if (b == kEscape) {
            if (++i >= block.size()) return false;
            b = static_cast<char>(block[i] ^ 0x20);
        }
        bytes += b;
    }
    // The byte count must match the header exactly: num_samples=3 needs 6 decoded bytes.
    if (block.substr(i) != "\n705 AUDIO\n" || bytes.size() != static_cast<std::size_t>(count) * 2)
        return false;
    samples.clear();
    for (std::size_t k = 0; k + 1 < bytes.size(); k += 2)
        samples.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[k]) |
                                                    (static_cast<std::uint8_t>(bytes[k + 1]) << 8)));
    sampleRate = static_cast<int>(rate);
    return true;
}

}  // namespace tralmek::sd
