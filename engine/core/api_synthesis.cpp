// Interface calls that turn text into samples: into a buffer the interface
// allocates, into the caller's buffer, and through a stream object that makes
// them clause by clause as it is read.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/api_stream.h"
#include "core/handle.h"
#include "core/malloc_sink.h"
#include "tralmek.h"

namespace {

using tralmek::MallocSink;
using tralmek::SynthesisResult;
using tralmek::api::guarded;
using tralmek::api::set_last_error;

constexpr std::size_t kMaxCount = static_cast<std::size_t>(std::numeric_limits<int32_t>::max());

void write_format(const tralmek::AudioBuffer& audio, tralmek_audio_format* out) {
    if (!out) return;
    out->sample_rate = audio.sample_rate;
    out->bits_per_sample = audio.bits_per_sample;
    out->channels = audio.channels;
}

// Shared opening of the synthesis calls: handle, engine and text checks.
tralmek_status check_ready(tralmek_handle* h, const char* text) {
    if (!h->engine.is_initialized()) {
        set_last_error(h, "Engine not initialized");
        return TRALMEK_ERR_NOT_INITIALIZED;
    }
    if (!text) {
        set_last_error(h, "Text is NULL");
        return TRALMEK_ERR_INVALID_PARAM;
    }
    return TRALMEK_OK;
}

// A count returned as a signed 32-bit value must not look like a status, and
// its byte size must be representable.
bool count_fits(std::size_t count) {
    return count <= kMaxCount && count <= std::numeric_limits<std::size_t>::max() / 2;
}

// The status of a synthesis error. Audio past the engine's result limit (the
// "too large" of the count checks below) and a buffer that could not grow are
// out of memory.
int32_t status_of(const std::string& error) {
    if (error == tralmek::TTSEngine::kCancelled) return TRALMEK_ERR_CANCELLED;
    return error == tralmek::TTSEngine::kAudioTooLarge || error == tralmek::TTSEngine::kOutOfMemory
               ? TRALMEK_ERR_OUT_OF_MEMORY
               : TRALMEK_ERR_SYNTHESIS_FAILED;
}

// A failed result: its error becomes the last error.
int32_t failed(tralmek_handle* h, const SynthesisResult& result) {
    set_last_error(h, result.error);
    return status_of(result.error);
}

// Hands a synthesis result, whose samples are in `sink`, to the caller: the
// buffer (null for none) and the format.
int32_t hand_over(tralmek_handle* h, const SynthesisResult& result, MallocSink& sink,
                  int16_t** out_samples, tralmek_audio_format* out_format) {
    if (!result.success) return failed(h, result);
    if (sink.out_of_memory()) {
        set_last_error(h, tralmek::TTSEngine::kOutOfMemory);
        return TRALMEK_ERR_OUT_OF_MEMORY;
    }
    if (sink.size() == 0) {
        *out_samples = nullptr;
        tralmek_get_default_format(out_format);
        return 0;
    }
    if (!count_fits(sink.size())) {
        set_last_error(h, "Audio data too large");
        return TRALMEK_ERR_OUT_OF_MEMORY;
    }
    const auto count = static_cast<int32_t>(sink.size());
    *out_samples = sink.release();
    write_format(result.audio, out_format);
    return count;
}

// The same for a result that holds its samples.
int32_t hand_out(tralmek_handle* h, const SynthesisResult& result, int16_t** out_samples,
                 tralmek_audio_format* out_format) {
    MallocSink sink;
    if (result.success) {
        sink.expect(result.audio.samples.size());
        sink.append(result.audio.samples);
    }
    return hand_over(h, result, sink, out_samples, out_format);
}

}  // namespace

tralmek_stream* tralmek::api::stream_begin(tralmek_handle* handle, std::string text) {
    if (!handle || !handle->engine.is_initialized()) return nullptr;
    tralmek_stream* stream = nullptr;
    const tralmek_status status = guarded(handle, TRALMEK_ERR_SYNTHESIS_FAILED, [&]() -> tralmek_status {
        auto owned = std::make_unique<tralmek_stream>();
        owned->clauses = std::make_unique<tralmek::ClauseStream>(handle->engine, std::move(text));
        // The first clause now, so that a text that cannot be spoken fails
        // here and the first read has audio at once.
        tralmek::AudioBuffer first;
        if (owned->clauses->next(first)) {
            write_format(first, &owned->format);
            owned->total = first.samples.size();
            owned->samples = std::move(first.samples);
        } else if (owned->clauses->cancelled()) {
            set_last_error(handle, tralmek::TTSEngine::kCancelled);
            return TRALMEK_ERR_CANCELLED;
        } else if (owned->clauses->failed()) {
            set_last_error(handle, owned->clauses->error());
            return status_of(owned->clauses->error());
        } else {
            owned->clauses.reset();
        }
        if (owned->clauses)
            owned->clauses->report_failures(
                [handle](const std::string& error) { set_last_error(handle, error); });
        stream = owned.release();
        return TRALMEK_OK;
    });
    return status == TRALMEK_OK ? stream : nullptr;
}

extern "C" {

int32_t tralmek_synthesize(tralmek_handle* handle, const char* text, int16_t** out_samples,
                           tralmek_audio_format* out_format) {
    if (!handle) return TRALMEK_ERR_INVALID_HANDLE;
    if (const tralmek_status s = check_ready(handle, text); s != TRALMEK_OK) return s;
    if (!out_samples) {
        set_last_error(handle, "Output samples pointer is NULL");
        return TRALMEK_ERR_INVALID_PARAM;
    }
    return guarded(handle, TRALMEK_ERR_SYNTHESIS_FAILED, [&]() -> int32_t {
        MallocSink sink;
        const SynthesisResult result = handle->engine.synthesize(text, sink);
        return hand_over(handle, result, sink, out_samples, out_format);
    });
}

int32_t tralmek_synthesize_spelled_ex(tralmek_handle* handle, const char* text,
                                      int trailing_pause, uint32_t* last_pause_ms,
                                      int16_t** out_samples, tralmek_audio_format* out_format) {
    // Cleared before any check, so a caller never reads a stale pause.
    if (last_pause_ms) *last_pause_ms = 0;
    if (!handle) return TRALMEK_ERR_INVALID_HANDLE;
    if (const tralmek_status s = check_ready(handle, text); s != TRALMEK_OK) return s;
    if (!out_samples) {
        set_last_error(handle, "Output samples pointer is NULL");
        return TRALMEK_ERR_INVALID_PARAM;
    }
    return guarded(handle, TRALMEK_ERR_SYNTHESIS_FAILED, [&]() -> int32_t {
        return hand_out(handle,
                        handle->engine.synthesize_spelled(text, trailing_pause != 0, last_pause_ms),
                        out_samples, out_format);
    });
}

int32_t tralmek_synthesize_spelled(tralmek_handle* handle, const char* text,
                                   int16_t** out_samples, tralmek_audio_format* out_format) {
    return tralmek_synthesize_spelled_ex(handle, text, 1, nullptr, out_samples, out_format);
}

int32_t tralmek_synthesize_to_buffer(tralmek_handle* handle, const char* text, int16_t* buffer,
                                     size_t capacity, tralmek_audio_format* out_format) {
    if (!handle) return TRALMEK_ERR_INVALID_HANDLE;
    if (const tralmek_status s = check_ready(handle, text); s != TRALMEK_OK) return s;
    return guarded(handle, TRALMEK_ERR_SYNTHESIS_FAILED, [&]() -> int32_t {
        const SynthesisResult result = handle->engine.synthesize(text);
        if (!result.success) return failed(handle, result);
        const std::vector<std::int16_t>& samples = result.audio.samples;
        if (!count_fits(samples.size())) {
            set_last_error(handle, "Audio data too large");
            return TRALMEK_ERR_OUT_OF_MEMORY;
        }
        write_format(result.audio, out_format);
        // Too small a buffer gets nothing, so a caller can ask for the size
        // first and call again.
        if (buffer && !samples.empty() && capacity >= samples.size())
            std::memcpy(buffer, samples.data(), samples.size() * sizeof(std::int16_t));
        return static_cast<int32_t>(samples.size());
    });
}

tralmek_stream* tralmek_stream_begin(tralmek_handle* handle, const char* text) {
    if (!handle || !text) return nullptr;
    return tralmek::api::stream_begin(handle, text);
}

namespace {

// Makes audio until some is left to read or the text is done, keeping only
// the clause being read. A text that ends early keeps the status of why.
void make_more(tralmek_stream* stream) {
    while (stream->clauses && stream->position >= stream->total) {
        // The clause read to its end lends its memory to the next one.
        stream->clauses->recycle(std::move(stream->samples));
        stream->samples.clear();
        tralmek::AudioBuffer clause;
        if (!stream->clauses->next(clause)) {
            if (stream->clauses->cancelled())
                stream->end_status = TRALMEK_ERR_CANCELLED;
            else if (stream->clauses->failed())
                stream->end_status = status_of(stream->clauses->error());
            stream->clauses.reset();
            return;
        }
        stream->start = stream->total;
        stream->total += clause.samples.size();
        stream->samples = std::move(clause.samples);
    }
}

}  // namespace

int32_t tralmek_stream_read(tralmek_stream* stream, int16_t* buffer, size_t max_samples) {
    if (!stream || !buffer || max_samples == 0) return TRALMEK_ERR_INVALID_PARAM;
    if (stream->complete) return stream->end_status;
    // A cancelled stream ends where it is: what it made ahead is not read.
    if (stream->clauses && stream->clauses->cancelled()) {
        stream->clauses.reset();
        stream->samples = {};
        stream->total = stream->position;
        stream->complete = true;
        stream->end_status = TRALMEK_ERR_CANCELLED;
        return stream->end_status;
    }
    const std::uint64_t left = stream->total - std::min(stream->position, stream->total);
    // A read never returns more than a signed 32-bit count can say.
    const std::uint64_t n = std::min<std::uint64_t>({left, max_samples, kMaxCount});
    if (n == 0) {
        stream->complete = true;
        return stream->end_status;
    }
    std::memcpy(buffer, stream->samples.data() + (stream->position - stream->start),
                n * sizeof(std::int16_t));
    stream->position += n;
    // The next clause is made as soon as this one is read, so that the end of
    // the text is known as soon as the last sample is.
    try {
        make_more(stream);
    } catch (...) {
        // Out of memory: the stream ends here.
        stream->clauses.reset();
        stream->end_status = TRALMEK_ERR_OUT_OF_MEMORY;
    }
    if (stream->position >= stream->total) stream->complete = true;
    return static_cast<int32_t>(n);
}

float tralmek_stream_progress(const tralmek_stream* stream) {
    if (!stream || stream->total == 0) return 1.0f;
    const float read = static_cast<float>(stream->position) / static_cast<float>(stream->total);
    if (!stream->clauses) return read;
    // The whole length is not known yet: the share read of the audio made,
    // scaled by the share of the text made, and never going back.
    const float estimate = read * static_cast<float>(stream->clauses->fraction_done());
    stream->progress = std::max(stream->progress, std::min(estimate, 0.999f));
    return stream->progress;
}

int tralmek_stream_is_complete(const tralmek_stream* stream) {
    return !stream || stream->complete ? 1 : 0;
}

void tralmek_stream_destroy(tralmek_stream* stream) { delete stream; }

}  // extern "C"
