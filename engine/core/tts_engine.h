// The engine object: owns all engine state and runs the synthesis pipeline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/cancel_state.h"
#include "core/inflection_processor.h"
#include "core/types.h"
#include "core/voice_params.h"

namespace tralmek {

namespace formant {
class UserLexicon;
}
class ClauseStream;

using StreamCallback = std::function<void(const AudioBuffer&)>;

class TTSEngine {
public:
    TTSEngine();
    ~TTSEngine();
    TTSEngine(TTSEngine&&) noexcept;
    TTSEngine& operator=(TTSEngine&&) noexcept;
    TTSEngine(const TTSEngine&) = delete;
    TTSEngine& operator=(const TTSEngine&) = delete;

    // Voice loading.
    bool initialize(const std::string& path, span<const std::uint8_t> key = {});
    // As initialize, for a voice that is to speak `language` with `params`:
    // its front end and units are made for them at once rather than again
    // when they are set, and on success they are set as set_language and
    // set_voice_params set them.
    bool initialize(const std::string& path, VoiceLanguage language, const VoiceParams& params);
    bool initialize_from_memory(const std::uint8_t* data, std::size_t size,
                                span<const std::uint8_t> key = {});
    bool initialize_formant(const char* voice_id);

    static std::uint32_t number_dialect(VoiceLanguage lang);
    void set_language(VoiceLanguage lang);
    VoiceLanguage current_language() const;
    bool is_initialized() const;
    bool is_formant() const;
    void begin_utterance();
    std::uint32_t sample_rate() const;
    std::size_t memory_usage() const;
    static const char* version() { return "2.0.0"; }

    // Most samples one synthesis returns: the interface counts them in 32
    // bits. Audio that would be longer fails with kAudioTooLarge as soon as it
    // passes the limit, rather than after all of it (gigabytes) was made; the
    // streaming call hands its audio on and has no limit.
    static constexpr std::size_t kMaxResultSamples = 0x7FFFFFFF;
    static constexpr const char* kAudioTooLarge = "Audio data too large";
    // What synthesis into a sink fails with when the sink takes no more.
    static constexpr const char* kOutOfMemory = "Out of memory";
    // What a cancelled synthesis fails with.
    static constexpr const char* kCancelled = SynthesisCancelled::kMessage;
    // A lower limit, so that tests can reach it.
    void set_result_sample_limit(std::size_t samples);

    // Where whole-text synthesis puts its samples, one clause after another.
    class AudioSink {
    public:
        virtual ~AudioSink() = default;
        // About how many samples are to come, told before the first; a hint.
        virtual void expect(std::size_t samples) = 0;
        // False when the sink cannot take these samples (its buffer cannot
        // grow): synthesis stops there and fails with kOutOfMemory.
        virtual bool append(const std::vector<std::int16_t>& samples) = 0;
    };

    // Pipeline.
    SynthesisResult synthesize(const std::string& text);
    // As synthesize, with the samples handed to `sink` rather than kept in
    // the result, whose audio tells only the format.
    SynthesisResult synthesize(const std::string& text, AudioSink& sink);
    std::string preprocess_text(const std::string& text);
    std::vector<TextSegment> segment_text(const std::string& text);
    AudioBuffer synthesize_segments(const std::vector<TextSegment>& segments);
    // As above, with the samples handed to `sink` (unless a stream callback
    // takes them); the buffer returned tells only the format.
    AudioBuffer synthesize_segments(const std::vector<TextSegment>& segments, AudioSink& sink);
    SynthesisResult synthesize_streaming(const std::string& text, StreamCallback callback,
                                         std::uint32_t chunk_ms);

    // Parameters.
    void set_voice_params(const VoiceParams& params);
    VoiceParams voice_params() const;
    void set_pause_settings(const PauseSettings& pauses);
    PauseSettings pause_settings() const;
    void set_sentence_pause(std::uint32_t ms);
    void set_comma_pause(std::uint32_t ms);
    void set_newline_pause(std::uint32_t ms);
    void set_spelling_pause(std::uint32_t ms);
    std::uint32_t spelling_pause() const;
    void set_number_mode(NumberMode mode);
    NumberMode number_mode() const;
    void set_spelling_mode(SpellingMode mode);
    SpellingMode spelling_mode() const;
    void set_spelling_speed(std::int32_t speed);
    std::int32_t spelling_speed() const;
    void set_emoji_enabled(bool enabled);
    bool is_emoji_enabled() const;

    // Dictionaries. Base dictionaries are loaded first (each base load also
    // empties the matching user dictionary), then the user's are appended.
    bool load_dictionary(const std::string& path);
    bool load_dictionary_from_memory(const char* data, std::size_t length);
    bool append_dictionary(const std::string& path);
    void add_pronunciation(const std::string& grapheme, const std::string& phoneme,
                           bool case_sensitive, bool whole_word);
    void clear_dictionary();
    bool load_spelling_dictionary(const std::string& path);
    bool load_spelling_dictionary_from_memory(const char* data, std::size_t length);
    bool append_spelling_dictionary(const std::string& path);
    void add_spelling_entry(const std::string& character, const std::string& pronunciation);
    void clear_spelling_dictionary();
    // Also loads the "_sl" sibling file as the Slovenian emoji dictionary.
    bool load_emoji_dictionary(const std::string& path);
    bool load_emoji_dictionary_from_memory(const char* data, std::size_t length);
    bool load_language_emoji_dictionary(VoiceLanguage lang, const std::string& path);
    bool load_language_emoji_dictionary_from_memory(VoiceLanguage lang, const char* data,
                                                    std::size_t length);
    bool append_emoji_dictionary(const std::string& path);
    void add_emoji_entry(const std::string& emoji, const std::string& text);
    void clear_emoji_dictionary();

    // The user accent lexicon, shared read-only with both back ends. The report
    // tells what the last load stored and rejected.
    bool load_accent_lexicon(const std::string& path);
    bool load_accent_lexicon_from_memory(const char* data, std::size_t length);
    void clear_accent_lexicon();
    std::string accent_lexicon_report() const;
    // The active user accent lexicon (null when none), for tools that run a
    // front end of their own.
    std::shared_ptr<const formant::UserLexicon> user_lexicon() const;

    // Spelling: each character said on its own, followed by the spelling pause
    // and a gap that grows as the spelling speed drops. `last_pause_ms`
    // receives the pause after the last character, appended or not.
    SynthesisResult synthesize_spelled(const std::string& text, bool trailing_pause = true,
                                       std::uint32_t* last_pause_ms = nullptr);
    SynthesisResult spell_character(const std::string& character);
    // A capital-letter phrase: the prefix spoken, then the letter spelled.
    SynthesisResult synthesize_capital(const std::string& prefix, const std::string& letter);

    // Safe from any thread at any time: the synthesis running on this
    // engine, if any, stops at its next clause, phrase piece or spelled
    // character and fails with kCancelled.
    void cancel();
    // For tests: the engine's cancel marks, where a test sets its
    // checkpoint observer.
    std::shared_ptr<CancelState> cancel_state() const;

    struct Impl;

private:
    friend class ClauseStream;
    // The state, for any call that uses or changes it: a clause stream still
    // reading from this engine first makes the rest of its audio and lets
    // go. Null without state.
    Impl* claim();

    std::unique_ptr<Impl> impl_;
};

}  // namespace tralmek
