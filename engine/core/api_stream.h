// The object behind the opaque stream pointer: the audio of one text, made a
// clause at a time as the caller reads it in pieces.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/clause_stream.h"
#include "tralmek.h"

struct tralmek_stream {
    std::vector<std::int16_t> samples;  // audio made and not yet all read
    tralmek_audio_format format{22050, 16, 1};
    std::uint64_t position = 0;  // samples already read
    std::uint64_t total = 0;     // samples made so far; all of them once `clauses` is gone
    bool complete = false;
    // How the stream ended once complete: 0 at the end of its text, else the
    // status of the failure or cancel that ended it; every later read gives it.
    int32_t end_status = 0;
    std::uint64_t start = 0;  // where `samples` begins in the whole audio
    std::unique_ptr<tralmek::ClauseStream> clauses;  // the clauses not made yet
    mutable float progress = 0.0f;  // highest estimate given while clauses are left
};

namespace tralmek::api {

// tralmek_stream_begin for a caller that hands its text over rather than
// lending it, so that a long text is not copied on the way in.
tralmek_stream* stream_begin(tralmek_handle* handle, std::string text);

}  // namespace tralmek::api
