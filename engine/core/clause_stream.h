// The audio of one text made a clause at a time, as its reader asks for it, so
// that memory holds one clause rather than the whole text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/clause_cursor.h"
#include "core/tts_engine.h"
#include "core/types.h"

namespace tralmek {

class ClauseStream;

// What ties a stream to the engine it reads from. The engine drops the tie
// (after the stream has made the rest of its audio) before it does anything
// else; the lock lets the stream be read on another thread than the engine's.
struct StreamLink {
    std::mutex mutex;
    TTSEngine::Impl* engine = nullptr;  // null once the stream no longer needs it
    ClauseStream* stream = nullptr;     // null once the stream is gone
};

class ClauseStream {
public:
    // Takes the text the way synthesis does (a capital-letter phrase is made at
    // once) and borrows the engine for the clauses. Throws the failure of a
    // capital-letter phrase, or "Engine not initialized".
    // The text is prepared in blocks of about `block_bytes`.
    static constexpr std::size_t kBlockBytes = 8192;
    ClauseStream(TTSEngine& engine, std::string text, std::size_t block_bytes = kBlockBytes);
    ~ClauseStream();
    ClauseStream(const ClauseStream&) = delete;
    ClauseStream& operator=(const ClauseStream&) = delete;

    // Moves the next audio into `out`, one group of a clause's words (the
    // last with the clause's pause), all in the format synthesis gives; false when the text is done. A clause that fails
    // ends the stream: next returns false, failed() and error() say why, and
    // the failure is reported once. Audio past the engine's result limit fails
    // like whole-text synthesis.
    bool next(AudioBuffer& out);
    // Hands back the samples of audio from next() once they have been read,
    // so that later clauses can be made in that memory; dropped when the
    // engine is no longer read.
    void recycle(std::vector<std::int16_t>&& samples);

    // Share of the text's clauses already made, by their length; 1 when done.
    double fraction_done() const;

    // Whether a clause failed, and its error. A failure met while the engine
    // could still be asked (not while it was being put to other use) is also
    // handed to `report`, on the reading thread, with the engine still alive.
    bool failed() const;
    std::string error() const;
    // The engine's cancel reached the stream: it made nothing more, and what
    // it had made ahead is dropped.
    bool cancelled() const;
    void report_failures(std::function<void(const std::string&)> report);

private:
    friend struct TTSEngine::Impl;
    // Called by the engine, with the link locked, before it is used for
    // anything else: the rest of the audio is made now and kept here.
    void make_rest(TTSEngine::Impl& engine) noexcept;
    // Makes the next group that has audio into `out`; false when none is
    // left. Throws the clause's failure, or "too large" past the result limit.
    bool make_clause(TTSEngine::Impl& engine, AudioBuffer& out);
    // Where a block of the text ends. At a clean cut the block is prepared on
    // to `reach`, and the clauses of the text from its end there, `after`,
    // are taken off it again, so that the text before the end reads as it
    // does with what follows in view. Else the block is prepared to its end
    // alone. Its last clause goes on in the next block when `goes_on`.
    struct BlockCut {
        std::size_t at = 0;
        std::size_t reach = 0;
        std::vector<TextSegment> after;
        bool goes_on = false;
    };
    void prepare_block(TTSEngine::Impl& engine);
    BlockCut block_end(TTSEngine::Impl& engine, std::size_t from);
    bool try_cut(TTSEngine::Impl& engine, std::size_t at, BlockCut& cut) const;
    bool reads_on(TTSEngine::Impl& engine, std::size_t at, BlockCut& cut, std::size_t& lo,
                  std::vector<TextSegment>& one, std::size_t& in) const;
    BlockCut last_resort_cut(TTSEngine::Impl& engine, std::size_t first, std::size_t until) const;
    std::vector<TextSegment> prepare(TTSEngine::Impl& engine, std::size_t from, std::size_t to) const;
    void stop_making() noexcept;
    void end_with(const char* error) noexcept;
    void end_cancelled() noexcept;
    bool cancel_requested() const;

    std::shared_ptr<StreamLink> link_;
    std::size_t block_bytes_;
    std::string text_;
    std::size_t block_begin_ = 0;  // the part of the text whose clauses are in segments_
    std::size_t block_end_ = 0;
    std::vector<TextSegment> segments_;
    std::size_t index_ = 0;  // next segment to make
    ClauseCursor clause_;    // the segment being made, a group at a time
    // A block cut inside a clause: its first segment goes on with a clause
    // begun in the block before, its last goes on in the next block.
    bool first_continued_ = false;
    bool last_continues_ = false;
    std::u32string carry_;  // the text kept back for the next block
    bool carried_ = false;  // it goes on with a clause whose groups were made
    bool sentence_start_ = true;
    bool failing_ = false;  // the block before found no clean cut
    std::size_t chars_total_ = 0;  // of the block's clauses
    std::size_t chars_done_ = 0;
    std::uint64_t made_ = 0;  // samples handed out or kept so far
    AudioBuffer rest_;        // audio made ahead of the reader
    bool rest_waiting_ = false;
    bool failed_ = false;
    bool cancelled_ = false;
    std::shared_ptr<CancelState> cancel_;
    std::uint64_t operation_ = 0;  // the stream's operation for the engine's cancel
    std::string error_;
    std::function<void(const std::string&)> report_;
};

}  // namespace tralmek
