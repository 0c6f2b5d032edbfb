// The object behind the opaque stream pointer: the whole audio of one text,
// read in pieces by the caller.
#pragma once

#include <cstdint>
#include <vector>

#include "tralmek.h"

struct tralmek_stream {
    std::vector<std::int16_t> samples;
    tralmek_audio_format format{22050, 16, 1};
    std::uint64_t position = 0;  // samples already read
    std::uint64_t total = 0;
    bool complete = false;
};
