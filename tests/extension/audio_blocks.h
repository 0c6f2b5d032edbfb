// The audio in a module's output, as a test reads it back: the 705 blocks
// decoded in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "extension/module/module_output.h"

namespace tralmek_test {

// Decodes the audio block that starts at `at`; the position just past it,
// or npos when it is cut short or malformed.
inline std::size_t decodeBlockAt(const std::string& out, std::size_t at, std::vector<std::int16_t>& samples,
                                 int& rate) {
    static const std::string kClose = "\n705 AUDIO\n";
    const std::size_t close = out.find(kClose, at);
    if (close == std::string::npos ||
        !tralmek::sd::decodeAudioBlock(std::string_view(out).substr(at, close + kClose.size() - at), samples, rate))
        return std::string::npos;
    return close + kClose.size();
}

// The samples of every block, joined; nothing when one is malformed.
inline std::vector<std::int16_t> audioOf(const std::string& out, int& rate) {
    std::vector<std::int16_t> all;
    for (std::size_t at = out.find("705-bits"); at != std::string::npos; at = out.find("705-bits", at + 1)) {
        std::vector<std::int16_t> samples;
        if (decodeBlockAt(out, at, samples, rate) == std::string::npos) return {};
        all.insert(all.end(), samples.begin(), samples.end());
    }
    return all;
}

inline std::vector<std::int16_t> audioOf(const std::string& out) {
    int rate = 0;
    return audioOf(out, rate);
}

}  // namespace tralmek_test
