#include "core/clause_stream.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/capital_phrase.h"
#include "core/tts_engine_impl.h"

namespace tralmek {

ClauseStream::ClauseStream(TTSEngine& engine, const std::string& text)
    : link_(std::make_shared<StreamLink>()) {
    // Like synthesis: a new text starts the melody again (and lets any
    // earlier stream of this engine finish).
    engine.begin_utterance();
    if (!engine.is_initialized()) throw std::runtime_error("Engine not initialized");
    if (text.empty()) return;
    if (std::string prefix, letter; parse_capital_phrase(text, prefix, letter)) {
        // A phrase and one letter: short, made at once.
        SynthesisResult capital = engine.synthesize_capital(prefix, letter);
        if (!capital.success) throw std::runtime_error(capital.error);
        made_ = capital.audio.samples.size();
        rest_ = std::move(capital.audio);
        rest_waiting_ = !rest_.samples.empty();
        return;
    }
    segments_ = engine.segment_text(engine.preprocess_text(text));
    for (const TextSegment& seg : segments_) chars_total_ += seg.text.size();
    link_->engine = engine.impl_.get();
    link_->stream = this;
    engine.impl_->reader = link_;
}

ClauseStream::~ClauseStream() {
    const std::lock_guard<std::mutex> lock(link_->mutex);
    link_->stream = nullptr;
    link_->engine = nullptr;
}

bool ClauseStream::make_clause(TTSEngine::Impl& engine, AudioBuffer& out) {
    while (index_ < segments_.size()) {
        const TextSegment& seg = segments_[index_++];
        chars_done_ += seg.text.size();
        AudioBuffer clause = engine.make_clause(seg, sentence_start_);
        if (clause.samples.empty()) continue;
        const std::size_t limit = engine.max_result_samples;
        if (made_ > limit || clause.samples.size() > limit - made_)
            throw std::length_error(TTSEngine::kAudioTooLarge);
        made_ += clause.samples.size();
        out = std::move(clause);
        return true;
    }
    return false;
}

void ClauseStream::end_with(const char* error) noexcept {
    failed_ = true;
    index_ = segments_.size();
    chars_done_ = chars_total_;
    try {
        error_ = error;
    } catch (...) {
        error_.clear();
    }
}

bool ClauseStream::next(AudioBuffer& out) {
    const std::lock_guard<std::mutex> lock(link_->mutex);
    if (TTSEngine::Impl* engine = link_->engine) {
        try {
            if (make_clause(*engine, out)) return true;
        } catch (const std::bad_alloc&) {
            end_with("Out of memory");
        } catch (const std::exception& e) {
            end_with(e.what());
        } catch (...) {
            end_with("Unknown error during synthesis");
        }
        // Done or failed: the engine is free again.
        link_->engine = nullptr;
        if (failed_) {
            if (report_) report_(error_);
            return false;
        }
    }
    if (rest_waiting_) {
        out = std::move(rest_);
        rest_ = AudioBuffer{};
        rest_waiting_ = false;
        return true;
    }
    return false;
}

void ClauseStream::make_rest(TTSEngine::Impl& engine) noexcept {
    try {
        for (AudioBuffer clause; make_clause(engine, clause);) {
            if (!rest_waiting_) {
                rest_ = std::move(clause);
                rest_waiting_ = true;
            } else {
                rest_.samples.insert(rest_.samples.end(), clause.samples.begin(),
                                     clause.samples.end());
            }
        }
    } catch (const std::exception& e) {
        // The engine is being put to other use (or destroyed): nobody can be
        // told, so the stream ends with the audio made before the failure.
        end_with(e.what());
    } catch (...) {
        end_with("Unknown error during synthesis");
    }
    chars_done_ = chars_total_;
}

void ClauseStream::report_failures(std::function<void(const std::string&)> report) {
    const std::lock_guard<std::mutex> lock(link_->mutex);
    report_ = std::move(report);
}

bool ClauseStream::failed() const {
    const std::lock_guard<std::mutex> lock(link_->mutex);
    return failed_;
}

std::string ClauseStream::error() const {
    const std::lock_guard<std::mutex> lock(link_->mutex);
    return error_;
}

double ClauseStream::fraction_done() const {
    const std::lock_guard<std::mutex> lock(link_->mutex);
    if (chars_total_ == 0) return 1.0;
    return static_cast<double>(chars_done_) / static_cast<double>(chars_total_);
}

}  // namespace tralmek
