// The engine object's setters and getters for voice parameters and pauses.
#include <algorithm>

#include "core/tts_engine.h"
#include "core/tts_engine_impl.h"

namespace tralmek {

namespace {
// This only lowers: a value above PauseSettings::max_ms becomes max_ms, and anything else passes
// unchanged.
std::uint32_t clamp_pause(std::uint32_t ms) { return std::min(ms, PauseSettings::max_ms); }
}  // namespace

void TTSEngine::set_voice_params(const VoiceParams& params) {
    if (!claim()) return;
    impl_->params = params;
    // Validation runs before the values are handed on, so the emoji flag, the inflection pauses
    // and the synthesizer all see the corrected settings.
    impl_->params.validate();
    impl_->emoji_dictionary.set_enabled(impl_->params.emoji);
    impl_->inflection.set_pause_settings(impl_->params.pauses);
    if (impl_->synthesizer) impl_->synthesizer->set_voice_params(impl_->params);
}

VoiceParams TTSEngine::voice_params() const { return impl_ ? impl_->params : VoiceParams{}; }

void TTSEngine::set_pause_settings(const PauseSettings& pauses) {
    if (!claim()) return;
    impl_->params.pauses = pauses;
    // The pauses are clamped here before inflection copies them; the per-field setters below clamp
    // each one through clamp_pause instead.
    impl_->params.pauses.clamp();
    impl_->inflection.set_pause_settings(impl_->params.pauses);
}

PauseSettings TTSEngine::pause_settings() const {
    return impl_ ? impl_->params.pauses : PauseSettings{};
}

void TTSEngine::set_sentence_pause(std::uint32_t ms) {
    if (!claim()) return;
    impl_->params.pauses.sentence = clamp_pause(ms);
    impl_->inflection.set_pause_settings(impl_->params.pauses);
}

void TTSEngine::set_comma_pause(std::uint32_t ms) {
    if (!claim()) return;
    impl_->params.pauses.comma = clamp_pause(ms);
    impl_->inflection.set_pause_settings(impl_->params.pauses);
}

void TTSEngine::set_newline_pause(std::uint32_t ms) {
    if (!claim()) return;
    impl_->params.pauses.newline = clamp_pause(ms);
    impl_->inflection.set_pause_settings(impl_->params.pauses);
}

void TTSEngine::set_spelling_pause(std::uint32_t ms) {
    if (!claim()) return;
    // The spelling pause is not passed to inflection; synthesize_spelled reads it from params at
    // each call.
    impl_->params.pauses.spelling = clamp_pause(ms);
}

std::uint32_t TTSEngine::spelling_pause() const {
    return impl_ ? impl_->params.pauses.spelling : 200u;
}

void TTSEngine::set_number_mode(NumberMode mode) {
    if (claim()) impl_->params.number_mode = mode;
}

NumberMode TTSEngine::number_mode() const {
    return impl_ ? impl_->params.number_mode : NumberMode::Words;
}

void TTSEngine::set_spelling_mode(SpellingMode mode) {
    if (claim())
        impl_->params.spelling_mode =
            mode == SpellingMode::Sounds ? SpellingMode::Sounds : SpellingMode::Names;
}

SpellingMode TTSEngine::spelling_mode() const {
    return impl_ ? impl_->params.spelling_mode : SpellingMode::Sounds;
}

void TTSEngine::set_spelling_speed(std::int32_t speed) {
    // synthesize_spelled turns this into a gap factor of 1/2^((speed-100)/100) - 1: 0 at speed
    // 100, about 0.41 at 50, and 1 at 0, where each character is followed by silence as long as
    // itself plus the spelling pause.
    if (claim()) impl_->params.spelling_speed = std::clamp<std::int32_t>(speed, 0, 100);
}

std::int32_t TTSEngine::spelling_speed() const { return impl_ ? impl_->params.spelling_speed : 50; }

void TTSEngine::set_emoji_enabled(bool enabled) {
    if (!claim()) return;
    impl_->params.emoji = enabled;
    // This keeps params.emoji in step with the dictionary's enabled flag, as set_voice_params
    // does.
    impl_->emoji_dictionary.set_enabled(enabled);
}

bool TTSEngine::is_emoji_enabled() const { return impl_ && impl_->params.emoji; }

}  // namespace tralmek
