#include "core/clause_stream.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/capital_phrase.h"
#include "core/stream_cuts.h"
#include "core/tts_engine_impl.h"
#include "text/utf8.h"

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
// Cuts tried for one block. Each prepares the text around the cut twice, so
// a block whose cuts all fail costs not much more than one that cuts at its
// first try; after such a block the text likely goes on alike, and the next
// tries fewer. Of them, at most half look for a sentence end, and at most
// `kTriesOfAPlace` try one kind of place inside a clause.
constexpr int kMaxTries = 8;
constexpr int kTriesWhenFailing = 2;
constexpr int kTriesOfAPlace = 2;
// Slovenian clauses take marks from the clauses after them, up to the next
// clause that is too long for one group of words. So a Slovenian clause is cut
// only where it has gone on, with nothing that may end a clause, for this many
// bytes: the text before the cut then shows that it is that long.
constexpr std::size_t kQuiet = 2 * kWindow;
// Characters at the start of a window that preparing it from there may have
// read differently (the rest of a number, a word cut in two).
constexpr std::size_t kMargin = 512;

bool same_clause(const TextSegment& a, const TextSegment& b) {
    return a.text == b.text && a.punctuation == b.punctuation;
}

// Whether a clause whose part in a prepared window is `part`, after `before`
// other clauses there, is in the whole text longer than one group of words:
// that part already is, past what the window's own start may have changed.
bool is_over_long(std::u32string_view part, std::size_t before, bool from_text_start) {
    if (from_text_start) return formant::over_one_group(part);
    if (before != 0 || part.size() <= kMargin) return false;
    return formant::over_one_group(part.substr(kMargin));
}

// Whether the clauses `one` end in the clauses `after`, the first of them
// perhaps the end of a longer clause; its index in `one` goes to `at`.
bool ends_in(const std::vector<TextSegment>& one, const std::vector<TextSegment>& after,
             std::size_t& at) {
    if (after.empty() || one.size() < after.size()) return false;
    at = one.size() - after.size();
    if (!std::equal(after.begin() + 1, after.end(), one.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                    same_clause))
        return false;
    const std::u32string& whole = one[at].text;
    const std::u32string& tail = after.front().text;
    return one[at].punctuation == after.front().punctuation && whole.size() >= tail.size() &&
           whole.compare(whole.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// A cut is clean when the text from it reads as it does in the text around
// it (the text before it is then read from that, with what follows it in
// view): the cut falls between two clauses, or inside one that goes on in the
// next block. A Slovenian clause takes marks from the clauses after it unless
// it ends a sentence or is too long for one group of words: so it is only
// cut inside, or after its end, when it is that long.
bool ClauseStream::try_cut(TTSEngine::Impl& engine, std::size_t at, BlockCut& cut) const {
    std::size_t lo = 0;
    std::size_t in = 0;
    std::vector<TextSegment> one;
    if (!reads_on(engine, at, cut, lo, one, in)) return false;
    if (engine.effective_language() != VoiceLanguage::Slovenian) return true;
    const std::size_t part = one[in].text.size() - cut.after.front().text.size();
    if (part > 0)
        return is_over_long(std::u32string_view(one[in].text).substr(0, part), in, lo == 0);
    if (in == 0) return true;
    const TextSegment& last = one[in - 1];
    return (last.punctuation != Punctuation::Comma && last.punctuation != Punctuation::Semicolon) ||
           is_over_long(last.text, in - 1, lo == 0);
}

// Whether the text from `at` reads as it does in the text around it, `one`
// prepared from `lo`, where it begins in clause `in`; the cut it would make
// goes to `cut`. Each call is a checkpoint for the engine's cancel.
bool ClauseStream::reads_on(TTSEngine::Impl& engine, std::size_t at, BlockCut& cut,
                            std::size_t& lo, std::vector<TextSegment>& one, std::size_t& in) const {
    if (cancel_requested()) throw SynthesisCancelled();
    const std::size_t reach =
        engine.effective_language() == VoiceLanguage::Slovenian ? kQuiet : kWindow;
    lo = utf8_character_start(text_, at > reach ? at - reach : 0);
    const std::size_t hi = utf8_character_start(text_, std::min(text_.size(), at + kWindow));
    cut = BlockCut{at, hi, prepare(engine, at, hi), false};
    one = prepare(engine, lo, hi);
    return ends_in(one, cut.after, in);
}

std::vector<TextSegment> ClauseStream::prepare(TTSEngine::Impl& engine, std::size_t from,
                                               std::size_t to) const {
    return engine.segment(engine.preprocess(text_.substr(from, to - from)));
}

// Where the block from `from` ends: after the end of a sentence or a line
// break, or else inside its clause, where that changes nothing (text with no
// end of a sentence for long, or whose sentence ends read otherwise once cut,
// as "itd. itd." inside one sentence does); else at the end of the text when
// it is near; else, as a last resort that keeps every block near a block's
// length, where the in-clause cuts were looked for.
ClauseStream::BlockCut ClauseStream::block_end(TTSEngine::Impl& engine, std::size_t from) {
    const std::size_t least = from == 0 ? std::min(kFirstBlock, block_bytes_) : block_bytes_;
    const bool marked = engine.effective_language() == VoiceLanguage::Slovenian;
    int tries = failing_ ? kTriesWhenFailing : kMaxTries;
    int sentence_tries = tries / 2;
    failing_ = false;
    // Text with no end of a sentence or line break for half a block more is
    // cut inside its clause, so that a clause of any length is prepared a
    // block at a time; Slovenian text once nothing has ended a clause there
    // for long enough, as a clause begun by `clause_cut_from` has by
    // `last_look`. Text whose clauses keep ending past that, or whose
    // sentence ends keep reading otherwise when cut, is cut inside its
    // clause from there.
    const std::size_t clause_cut_from = from + least + least / 2;
    const std::size_t last_look = clause_cut_from + kQuiet;
    std::size_t quiet_from = from;  // just after the last byte that may end a clause
    for (std::size_t at = from + 1; at < std::min(from + least, text_.size()); ++at)
        if (may_end_clause_before(text_, at)) quiet_from = at;
    BlockCut cut;
    std::size_t at = from + least;
    for (; at < text_.size() && at <= last_look; ++at) {
        if (may_end_clause_before(text_, at)) quiet_from = at;
        if (at >= clause_cut_from && (!marked || at - quiet_from >= kQuiet)) break;
        if (!may_cut_at(text_, at)) continue;
        --tries;
        if (try_cut(engine, at, cut)) return cut;
        if (--sentence_tries == 0) break;
    }
    if (at >= text_.size()) return BlockCut{text_.size(), 0, {}, false};
    // Inside the clause, the better kinds of place first; inside a run of
    // letters or digits only when it fills the whole stretch.
    const std::size_t first = marked ? at : from + least;
    const std::size_t until = std::min(text_.size(), first + kWindow);
    bool only_runs = true;
    for (int place = 0; place < kCutPlaces && tries > 0; ++place) {
        if (place == static_cast<int>(CutPlace::InsideRun) && !only_runs) break;
        int of_place = 0;
        for (std::size_t c = first; c < until && of_place < kTriesOfAPlace && tries > 0; ++c) {
            if (utf8_character_start(text_, c) != c) continue;
            const auto here = static_cast<int>(cut_place(text_, c));
            only_runs = only_runs && here == static_cast<int>(CutPlace::InsideRun);
            if (here != place) continue;
            ++of_place;
            --tries;
            if (try_cut(engine, c, cut)) return cut;
        }
    }
    // The text ends within the stretch searched: the block takes it all.
    if (until >= text_.size()) return BlockCut{text_.size(), 0, {}, false};
    failing_ = true;
    return last_resort_cut(engine, first, until);
}

// Where a block ends when no cut near its end is clean: at the best kind of
// place in the stretch searched. The clause it ends in goes on in the next
// block where the text around the cut says it goes on there, so that no pause
// or sentence end is made up.
ClauseStream::BlockCut ClauseStream::last_resort_cut(TTSEngine::Impl& engine, std::size_t first,
                                                     std::size_t until) const {
    std::size_t at = until;
    auto best = CutPlace::InsideRun;
    for (std::size_t c = first; c < until && best != CutPlace::AfterSpaceInClause; ++c) {
        if (utf8_character_start(text_, c) != c) continue;
        const CutPlace here = cut_place(text_, c);
        if (at == until || here < best) {
            at = c;
            best = here;
        }
    }
    BlockCut cut;
    std::size_t lo = 0;
    std::size_t in = 0;
    std::vector<TextSegment> one;
    // Else the text from the cut reads otherwise once cut: the block ends
    // there as it reads alone.
    if (!reads_on(engine, at, cut, lo, one, in)) cut = BlockCut{at, 0, {}, false};
    return cut;
}

// The text is prepared (preprocessed and cut into clauses) a block at a
// time, cut where that changes nothing, so that neither a long text's
// preparation nor its clauses have to exist all at once. A block that ends
// inside a clause keeps back the clause's last group, which may go on in the
// next block; its earlier groups are made now.
void ClauseStream::prepare_block(TTSEngine::Impl& engine) {
    const std::size_t from = block_end_;
    BlockCut cut = block_end(engine, from);
    const std::size_t to = cut.at;
    std::size_t in = 0;
    if (!cut.after.empty()) segments_ = prepare(engine, from, cut.reach);
    if (!cut.after.empty() && ends_in(segments_, cut.after, in)) {
        // The clause the text after the block begins in, if it began before,
        // goes on in the next block from where that text begins.
        const std::size_t part = segments_[in].text.size() - cut.after.front().text.size();
        segments_.resize(part > 0 ? in + 1 : in);
        if (part > 0) segments_.back().text.resize(part);
        cut.goes_on = part > 0;
    } else {
        segments_ = prepare(engine, from, to);
        // A block cut where the text reads otherwise once cut: a clause it
        // leaves open goes on.
        cut.goes_on = to < text_.size() && !segments_.empty() &&
                      segments_.back().punctuation == Punctuation::None;
    }
    first_continued_ = false;
    last_continues_ = false;
    if (!carry_.empty() || carried_) {
        // The clause kept back from the block before goes on here.
        if (segments_.empty()) segments_.emplace_back();
        segments_.front().text.insert(0, carry_);
        first_continued_ = carried_;
        carry_.clear();
        carried_ = false;
    }
    if (cut.goes_on && !segments_.empty()) {
        // Whatever ended the clause here was the block's end, not the text's.
        TextSegment& open = segments_.back();
        open.punctuation = Punctuation::None;
        const std::vector<formant::ClauseGroup> groups = formant::cut_clause_groups(open.text);
        const std::size_t keep = groups.empty() ? 0 : groups.back().begin;
        carry_ = open.text.substr(keep);
        if (keep == 0) {
            carried_ = segments_.size() == 1 && first_continued_;
            segments_.pop_back();
            if (segments_.empty()) first_continued_ = false;
        } else {
            open.text.resize(keep);
            carried_ = true;
            last_continues_ = true;
        }
    }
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
                const std::size_t at = index_++;
                engine.start_clause(clause_, segments_[at], sentence_start_,
                                    at == 0 && first_continued_,
                                    at + 1 == segments_.size() && last_continues_);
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
        if (block_end_ >= text_.size() && carry_.empty()) return false;
        prepare_block(engine);
    }
}

// Nothing more is made: every clause counts as done.
void ClauseStream::stop_making() noexcept {
    index_ = segments_.size();
    clause_.groups.clear();
    chars_done_ = chars_total_;
    block_begin_ = block_end_ = text_.size();
}

void ClauseStream::end_with(const char* error) noexcept {
    failed_ = true;
    stop_making();
    try {
        error_ = error;
    } catch (...) {
        error_.clear();
    }
}

void ClauseStream::end_cancelled() noexcept {
    cancelled_ = true;
    stop_making();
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
