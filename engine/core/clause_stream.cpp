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
// Cuts of one kind tried for one block before the next kind is tried.
constexpr int kMaxTries = 32;
// Slovenian clauses take marks from the clauses after them, up to the next
// clause that is too long for one group of words. So a Slovenian clause is cut
// only where it has gone on, with nothing that may end a clause, for this many
// bytes: the text before the cut then shows that it is that long.
constexpr std::size_t kQuiet = 2 * kWindow;
// Characters at the start of a window that preparing it from there may have
// read differently (the rest of a number, a word cut in two).
constexpr std::size_t kMargin = 512;

bool same_clauses(const std::vector<TextSegment>& a, const std::vector<TextSegment>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text || a[i].punctuation != b[i].punctuation) return false;
    return true;
}

// A cut may follow a line break, or the end of a sentence before a space
// (the space begins the next clause, as it does in the whole text).
bool may_cut_at(const std::string& text, std::size_t at) {
    if (at == 0 || at >= text.size()) return false;
    const char before = text[at - 1];
    if (before == '\n') return true;
    return text[at] == ' ' && (before == '.' || before == '!' || before == '?');
}

// The byte before `at` may end a clause (or a sentence, or a line).
bool may_end_clause_before(const std::string& text, std::size_t at) {
    switch (text[at - 1]) {
        case ',': case '.': case ';': case ':': case '!': case '?':
        case '\n': case '\r': case '\v': case '\f':
            return true;
        default:
            // An ellipsis, U+2026.
            return at >= 3 && text.compare(at - 3, 3, "\xE2\x80\xA6") == 0;
    }
}

// Whether the clause the prepared window `left` ends in is, in the whole
// text, longer than one group of words: its part in the window already is,
// past what the window's own start may have changed.
bool is_over_long(const std::vector<TextSegment>& left, bool from_text_start) {
    const std::u32string& text = left.back().text;
    if (from_text_start) return formant::over_one_group(text);
    if (left.size() != 1 || text.size() <= kMargin) return false;
    return formant::over_one_group(std::u32string_view(text).substr(kMargin));
}

std::size_t to_character_start(const std::string& text, std::size_t at) {
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0u) == 0x80u) ++at;
    return at;
}

bool is_character_start(const std::string& text, std::size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0u) != 0x80u;
}

// Where a block ends, from `at` on and before `until`, when no cut there is
// clean: after a space with no clause end before it, so that the clause goes
// on in the next block and no pause or sentence end is made up (the words on
// either side are read apart); else after any space; else at a character.
std::size_t last_resort_cut(const std::string& text, std::size_t at, std::size_t until) {
    std::size_t after_space = until;
    for (std::size_t cut = at; cut < until; ++cut) {
        if (text[cut - 1] != ' ') continue;
        std::size_t word_end = cut - 1;
        while (word_end > 0 && text[word_end - 1] == ' ') --word_end;
        if (word_end > 0 && !may_end_clause_before(text, word_end)) return cut;
        after_space = std::min(after_space, cut);
    }
    return after_space < until ? after_space : to_character_start(text, at);
}

// The clauses of a text cut inside a clause: the clause the left part ends
// in (the text simply ends there) goes on, after `joint`, in the first clause
// of the right part.
void join_clauses(std::vector<TextSegment>& left, std::vector<TextSegment> right,
                  const std::u32string& joint) {
    auto from = right.begin();
    if (!left.empty() && left.back().punctuation == Punctuation::None && from != right.end()) {
        left.back().text += joint;
        left.back().text += from->text;
        left.back().punctuation = from->punctuation;
        ++from;
    }
    left.insert(left.end(), std::make_move_iterator(from), std::make_move_iterator(right.end()));
}

}  // namespace

// A cut is clean when the text around it gives the same clauses prepared in
// one piece and in two.
bool ClauseStream::cuts_cleanly(TTSEngine::Impl& engine, std::size_t cut) const {
    const std::size_t lo = to_character_start(text_, cut > kWindow ? cut - kWindow : 0);
    const std::size_t hi = to_character_start(text_, std::min(text_.size(), cut + kWindow));
    std::vector<TextSegment> two = prepare(engine, lo, cut);
    std::vector<TextSegment> right = prepare(engine, cut, hi);
    two.insert(two.end(), std::make_move_iterator(right.begin()), std::make_move_iterator(right.end()));
    return same_clauses(prepare(engine, lo, hi), two);
}

// A cut inside a clause is clean when the clause it cuts reads the same in
// one piece and in two joined as they are or with a space between (words
// made of digits or emoji, with no space in the text, are apart once read).
bool ClauseStream::cuts_clause_cleanly(TTSEngine::Impl& engine, std::size_t cut,
                                       std::u32string& joint) const {
    // A Slovenian clause must also be seen to be longer than one group.
    const bool marked = engine.effective_language() == VoiceLanguage::Slovenian;
    const std::size_t reach = marked ? kQuiet : kWindow;
    const std::size_t lo = to_character_start(text_, cut > reach ? cut - reach : 0);
    const std::size_t hi = to_character_start(text_, std::min(text_.size(), cut + kWindow));
    const std::vector<TextSegment> left = prepare(engine, lo, cut);
    if (left.empty() || left.back().punctuation != Punctuation::None) return false;
    if (marked && !is_over_long(left, lo == 0)) return false;
    const std::vector<TextSegment> right = prepare(engine, cut, hi);
    const std::vector<TextSegment> one = prepare(engine, lo, hi);
    for (const char32_t* candidate : {U"", U" "}) {
        std::vector<TextSegment> two = left;
        join_clauses(two, right, candidate);
        if (same_clauses(one, two)) {
            joint = candidate;
            return true;
        }
    }
    return false;
}

std::vector<TextSegment> ClauseStream::prepare(TTSEngine::Impl& engine, std::size_t from,
                                               std::size_t to) const {
    return engine.segment(engine.preprocess(text_.substr(from, to - from)));
}

// Where the block from `from` ends: after the end of a sentence or a line
// break where that changes nothing; else inside its clause where that changes
// nothing, with the joint that clause takes there in `joint` (text with no end
// of a sentence for long, or whose sentence ends all read otherwise once cut,
// as "sad. ovo" inside one sentence does); else at the end of the text when it
// is near; else, as a last resort that keeps every block near a block's
// length, where the in-clause cuts were looked for. Whether the cut is inside
// a clause goes to `in_clause`.
std::size_t ClauseStream::block_end(TTSEngine::Impl& engine, std::size_t from, bool& in_clause,
                                    std::u32string& joint) const {
    in_clause = false;
    const std::size_t least = from == 0 ? std::min(kFirstBlock, block_bytes_) : block_bytes_;
    const bool marked = engine.effective_language() == VoiceLanguage::Slovenian;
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
    int tries = 0;
    std::size_t at = from + least;
    for (; at < text_.size() && at <= last_look; ++at) {
        if (may_end_clause_before(text_, at)) quiet_from = at;
        if (at >= clause_cut_from && (!marked || at - quiet_from >= kQuiet)) break;
        if (!may_cut_at(text_, at)) continue;
        if (cuts_cleanly(engine, at)) return at;
        if (++tries == kMaxTries) break;
    }
    if (at >= text_.size()) return text_.size();
    // Inside the clause: after a space first, else between any characters.
    const std::size_t first_cut = marked ? at : from + least;
    const std::size_t until = std::min(text_.size(), first_cut + kWindow);
    for (const bool after_space : {true, false}) {
        tries = 0;
        for (std::size_t cut = first_cut; cut < until; ++cut) {
            if (!is_character_start(text_, cut)) continue;
            if (after_space && text_[cut - 1] != ' ') continue;
            if (cuts_clause_cleanly(engine, cut, joint)) {
                in_clause = true;
                return cut;
            }
            if (++tries == kMaxTries) break;
        }
    }
    // The text ends within the stretch searched: the block takes it all.
    if (until >= text_.size()) return text_.size();
    // Nothing here cuts cleanly. The clause the block ends in, if it has not
    // ended there, goes on in the next block after a space.
    in_clause = true;
    joint = U" ";
    return last_resort_cut(text_, first_cut, until);
}

// The text is prepared (preprocessed and cut into clauses) a block at a
// time, cut where that changes nothing, so that neither a long text's
// preparation nor its clauses have to exist all at once. A block that ends
// inside a clause keeps back the clause's last group, which may go on in the
// next block; its earlier groups are made now.
void ClauseStream::prepare_block(TTSEngine::Impl& engine) {
    const std::size_t from = block_end_;
    bool in_clause = false;
    std::u32string joint;
    const std::size_t to = block_end(engine, from, in_clause, joint);
    segments_ = engine.segment(engine.preprocess(text_.substr(from, to - from)));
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
    // A last-resort cut may follow the end of a clause: then nothing goes on.
    if (in_clause && !segments_.empty() && segments_.back().punctuation == Punctuation::None) {
        TextSegment& open = segments_.back();
        const std::vector<formant::ClauseGroup> groups = formant::cut_clause_groups(open.text);
        const std::size_t keep = groups.empty() ? 0 : groups.back().begin;
        carry_ = open.text.substr(keep) + joint;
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
