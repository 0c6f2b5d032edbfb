#include "core/clause_stream.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/capital_phrase.h"
#include "core/tts_engine_impl.h"

namespace tralmek {

ClauseStream::ClauseStream(TTSEngine& engine, std::string text, std::size_t block_bytes)
    : link_(std::make_shared<StreamLink>()), block_bytes_(block_bytes) {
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
    text_ = std::move(text);
    link_->engine = engine.impl_.get();
    link_->stream = this;
    engine.impl_->reader = link_;
    // The stream is the engine's running synthesis until it is done or the
    // engine is put to other use, so a cancel between reads reaches it.
    cancel_ = engine.impl_->cancel;
    operation_ = cancel_->begin_detached();
}

ClauseStream::~ClauseStream() {
    const std::lock_guard<std::mutex> lock(link_->mutex);
    link_->stream = nullptr;
    link_->engine = nullptr;
    if (cancel_) cancel_->release(operation_);
}

namespace {

// The first block is short, so that the first clause comes at once.
constexpr std::size_t kFirstBlock = 512;
// Text on either side of a cut that must read the same cut or not; far more
// than any text stage looks around a word or a number.
constexpr std::size_t kWindow = 1024;
// Cuts tried for one block before the rest of the text is taken whole.
constexpr int kMaxTries = 32;

bool same_clauses(const std::vector<TextSegment>& a, const std::vector<TextSegment>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text || a[i].punctuation != b[i].punctuation) return false;
    return true;
}

// A cut may follow a line break, or a space after the end of a sentence.
bool may_cut_at(const std::string& text, std::size_t at) {
    if (at == 0 || at >= text.size()) return false;
    const char before = text[at - 1];
    if (before == '\n') return true;
    if (before != ' ' || at < 2) return false;
    const char end = text[at - 2];
    return end == '.' || end == '!' || end == '?';
}

std::size_t to_character_start(const std::string& text, std::size_t at) {
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0u) == 0x80u) ++at;
    return at;
}

}  // namespace

// A cut is clean when the text around it gives the same clauses prepared in
// one piece and in two.
bool ClauseStream::cuts_cleanly(TTSEngine::Impl& engine, std::size_t cut) const {
    const std::size_t lo = to_character_start(text_, cut > kWindow ? cut - kWindow : 0);
    const std::size_t hi = to_character_start(text_, std::min(text_.size(), cut + kWindow));
    const auto prepare = [&](std::size_t from, std::size_t to) {
        return engine.segment(engine.preprocess(text_.substr(from, to - from)));
    };
    std::vector<TextSegment> two = prepare(lo, cut);
    std::vector<TextSegment> right = prepare(cut, hi);
    two.insert(two.end(), std::make_move_iterator(right.begin()), std::make_move_iterator(right.end()));
    return same_clauses(prepare(lo, hi), two);
}

// The text is prepared (preprocessed and cut into clauses) a block at a
// time, cut where that changes nothing, so that neither a long text's
// preparation nor its clauses have to exist all at once.
void ClauseStream::prepare_block(TTSEngine::Impl& engine) {
    const std::size_t from = block_end_;
    std::size_t to = text_.size();
    int tries = 0;
    const std::size_t least = from == 0 ? std::min(kFirstBlock, block_bytes_) : block_bytes_;
    for (std::size_t at = from + least; at < text_.size(); ++at) {
        if (!may_cut_at(text_, at)) continue;
        if (cuts_cleanly(engine, at)) {
            to = at;
            break;
        }
        if (++tries == kMaxTries) break;
    }
    segments_ = engine.segment(engine.preprocess(text_.substr(from, to - from)));
    block_begin_ = from;
    block_end_ = to;
    index_ = 0;
    chars_done_ = 0;
    chars_total_ = 0;
    for (const TextSegment& seg : segments_) chars_total_ += seg.text.size();
}

bool ClauseStream::make_clause(TTSEngine::Impl& engine, AudioBuffer& out) {
    for (;;) {
        while (!clause_.done() || index_ < segments_.size()) {
            if (clause_.done()) {
                engine.start_clause(clause_, segments_[index_++], sentence_start_);
                continue;
            }
            const formant::ClauseGroup& group = clause_.groups[clause_.next];
            chars_done_ += group.end - group.begin;
            AudioBuffer audio = engine.make_group(clause_, sentence_start_);
            if (audio.samples.empty()) continue;
            const std::size_t limit = engine.max_result_samples;
            if (made_ > limit || audio.samples.size() > limit - made_)
                throw std::length_error(TTSEngine::kAudioTooLarge);
            made_ += audio.samples.size();
            out = std::move(audio);
            return true;
        }
        if (block_end_ >= text_.size()) return false;
        prepare_block(engine);
    }
}

void ClauseStream::end_with(const char* error) noexcept {
    failed_ = true;
    index_ = segments_.size();
    clause_.groups.clear();
    chars_done_ = chars_total_;
    block_begin_ = block_end_ = text_.size();
    try {
        error_ = error;
    } catch (...) {
        error_.clear();
    }
}

void ClauseStream::end_cancelled() noexcept {
    cancelled_ = true;
    index_ = segments_.size();
    clause_.groups.clear();
    chars_done_ = chars_total_;
    block_begin_ = block_end_ = text_.size();
    rest_ = AudioBuffer{};
    rest_waiting_ = false;
}

bool ClauseStream::cancel_requested() const {
    return cancelled_ || (cancel_ && cancel_->cancelled(operation_));
}

void ClauseStream::recycle(std::vector<std::int16_t>&& samples) {
    const std::lock_guard<std::mutex> lock(link_->mutex);
    if (TTSEngine::Impl* engine = link_->engine) engine->recycle(std::move(samples));
}

bool ClauseStream::next(AudioBuffer& out) {
    const std::lock_guard<std::mutex> lock(link_->mutex);
    if (cancel_requested()) {
        end_cancelled();
        link_->engine = nullptr;
        if (cancel_) cancel_->release(operation_);
        return false;
    }
    if (TTSEngine::Impl* engine = link_->engine) {
        try {
            if (make_clause(*engine, out)) return true;
        } catch (const SynthesisCancelled&) {
            end_cancelled();
        } catch (const std::bad_alloc&) {
            end_with("Out of memory");
        } catch (const std::exception& e) {
            end_with(e.what());
        } catch (...) {
            end_with("Unknown error during synthesis");
        }
        // Done, failed or cancelled: the engine is free again.
        link_->engine = nullptr;
        if (cancel_) cancel_->release(operation_);
        if (cancelled_) return false;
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
    } catch (const SynthesisCancelled&) {
        // The operation that took the engine was cancelled: so is the stream.
        end_cancelled();
    } catch (const std::exception& e) {
        // The engine is being put to other use (or destroyed): nobody can be
        // told, so the stream ends with the audio made before the failure.
        end_with(e.what());
    } catch (...) {
        end_with("Unknown error during synthesis");
    }
}

void ClauseStream::report_failures(std::function<void(const std::string&)> report) {
    const std::lock_guard<std::mutex> lock(link_->mutex);
    report_ = std::move(report);
}

bool ClauseStream::cancelled() const {
    const std::lock_guard<std::mutex> lock(link_->mutex);
    return cancel_requested();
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
    if (text_.empty() ||
        (block_end_ >= text_.size() && index_ >= segments_.size() && clause_.done()))
        return 1.0;
    const double in_block = chars_total_ == 0 ? 1.0
                                              : static_cast<double>(chars_done_) /
                                                    static_cast<double>(chars_total_);
    const double done = static_cast<double>(block_begin_) +
                        static_cast<double>(block_end_ - block_begin_) * in_block;
    return done / static_cast<double>(text_.size());
}

}  // namespace tralmek
