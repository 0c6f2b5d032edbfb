// Private state of the engine object, shared by the engine's own source files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/clause_cursor.h"
#include "core/clause_stream.h"
#include "core/inflection_processor.h"
#include "core/tts_engine.h"
#include "core/types.h"
#include "core/voice_params.h"
#include "synth/audio_synthesizer.h"
#include "synth/formant_synthesizer.h"
#include "synth/phoneme_data.h"
#include "text/croatian_numbers.h"
#include "text/emoji_dictionary.h"
#include "text/pronunciation_dictionary.h"
#include "text/spelling_dictionary.h"

namespace tralmek {

struct TTSEngine::Impl {
    PhonemeData phoneme_data;  // units of the loaded recorded voice
    // The recorded back end; it reads phoneme_data, so it is declared after it
    // and destroyed first.
    std::unique_ptr<AudioSynthesizer> synthesizer;
    VoiceLanguage language = VoiceLanguage::Croatian;
    CroatianNumbers numbers;
    InflectionProcessor inflection;
    PronunciationDictionary dictionary;
    SpellingDictionary spelling_dictionary;       // base, from the bundle
    SpellingDictionary user_spelling_dictionary;  // looked up first
    EmojiDictionary emoji_dictionary;             // base, from the bundle
    std::map<VoiceLanguage, EmojiDictionary> language_emoji_dictionaries;
    EmojiDictionary user_emoji_dictionary;
    VoiceParams params;
    bool initialized = false;
    std::unique_ptr<formant::FormantSynthesizer> formant_synthesizer;
    StreamCallback stream_callback;
    std::uint32_t stream_chunk_samples = 0;
    std::shared_ptr<const formant::UserLexicon> user_lexicon;
    std::string lexicon_report;
    std::size_t max_result_samples = TTSEngine::kMaxResultSamples;
    // The clause stream reading from this engine, if any: before the engine
    // does anything else the stream makes the rest of its audio and lets go.
    std::shared_ptr<StreamLink> reader;
    // Shared with the back ends (which check it between phrase pieces) and
    // with streams, which may outlive the engine.
    std::shared_ptr<CancelState> cancel = std::make_shared<CancelState>();

    // The dictionary is applied to transliterated text.
    Impl() { dictionary.set_latin_script(true); }
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void release_reader() noexcept;
    // The text stages of synthesis (the engine's preprocess_text and
    // segment_text without letting a stream reader go first).
    std::string preprocess(const std::string& text);
    std::vector<TextSegment> segment(const std::string& text) const;
    VoiceLanguage effective_language() const;
    // Synthesises one clause with the active back end; empty without one.
    AudioBuffer synthesize_clause(const TextSegment& segment, bool sentence_start,
                                  std::uint32_t break_pause_ms, std::uint32_t comma_ms);
    // Starts the clause of one segment of a text (a cancel checkpoint), or a
    // part of it: one that goes on with the clause's earlier part (`continued`,
    // whose groups were made last) or that the clause goes on past (`continues`).
    void start_clause(ClauseCursor& clause, const TextSegment& segment, bool sentence_start,
                      bool continued = false, bool continues = false);
    // The next group of the clause at the current rate, the last one with the
    // pause of the clause's punctuation after it (empty for a group that gave
    // nothing); after the last, `sentence_start` says whether the next clause
    // starts a sentence. The groups' audio, one after the other, is the
    // clause's audio as one back-end call would make it.
    AudioBuffer make_group(ClauseCursor& clause, bool& sentence_start);
    // Memory of a clause already read, for the back end to make the next one in.
    void recycle(std::vector<std::int16_t>&& samples) noexcept;
    bool rate_limit_is_formant() const;
    // Loads recorded data with `load` and, on success, makes the recorded
    // back end the active one, its front end made for `lang` and its units
    // for `voice`.
    bool load_recorded(const std::function<bool(PhonemeData&)>& load, VoiceLanguage lang,
                       const VoiceParams& voice);
};

}  // namespace tralmek
