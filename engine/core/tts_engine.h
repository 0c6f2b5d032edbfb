// The engine object: owns all engine state and runs the synthesis pipeline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/inflection_processor.h"
#include "core/types.h"
#include "core/voice_params.h"

namespace tralmek {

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

    // Pipeline.
    SynthesisResult synthesize(const std::string& text);
    std::string preprocess_text(const std::string& text);
    std::vector<TextSegment> segment_text(const std::string& text);
    AudioBuffer synthesize_segments(const std::vector<TextSegment>& segments);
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

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tralmek
