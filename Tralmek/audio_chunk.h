// One synthesis result as the engine bridge hands it on.
#pragma once

#include <cstdint>
#include <vector>

namespace tralmek::app {

struct AudioChunk {
    std::vector<int16_t> samples;
    double sampleRate = 22050;
    int channels = 1;
    double finalPause = 0;
};

}  // namespace tralmek::app
