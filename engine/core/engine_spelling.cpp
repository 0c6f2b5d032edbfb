// Spelled synthesis: each character said on its own (its sound, its name, a
// user's word for it), with the spelling pause and a speed-dependent gap after
// it; and capital-letter phrases, said as the phrase and the spelled letter.
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/tts_engine.h"
#include "core/tts_engine_impl.h"
#include "frontend/letters.h"
#include "frontend/slovenian/names.h"
#include "text/phoneme_mapper.h"

namespace tralmek {

namespace {

// Length of the UTF-8 character that starts with `lead`; a stray byte counts
// as one.
std::size_t character_length(unsigned char lead) {
    if ((lead & 0xE0u) == 0xC0u) return 2;
    if ((lead & 0xF0u) == 0xE0u) return 3;
    if ((lead & 0xF8u) == 0xF0u) return 4;
    return 1;
}

// The whole pipeline without the capital-letter phrase test: what spelling
// says for a character must never be taken for a phrase that spells it again
// (a user entry "Veliko slovo A" for the key A would recurse without end).
SynthesisResult synthesize_without_phrase_test(TTSEngine& engine, const std::string& text) {
    engine.begin_utterance();
    SynthesisResult result;
    if (!engine.is_initialized()) {
        result.error = "Engine not initialized";
        return result;
    }
    if (text.empty()) {
        result.success = true;
        return result;
    }
    try {
        result.audio = engine.synthesize_segments(engine.segment_text(engine.preprocess_text(text)));
        result.success = true;
    } catch (const std::exception& e) {
        result = SynthesisResult{};
        result.error = e.what();
    }
    return result;
}

}  // namespace

SynthesisResult TTSEngine::synthesize_spelled(const std::string& text, bool trailing_pause,
                                              std::uint32_t* last_pause_ms) {
    const CancelScope operation(impl_ ? impl_->cancel.get() : nullptr);
    SynthesisResult result;
    if (last_pause_ms != nullptr) *last_pause_ms = 0;
    begin_utterance();
    if (!impl_ || !impl_->initialized) {
        result.error = "Engine not initialized";
        return result;
    }
    if (text.empty()) {
        result.success = true;
        return result;
    }
    const std::uint32_t pause_ms = impl_->params.pauses.spelling;
    const std::int32_t speed = std::clamp<std::int32_t>(impl_->params.spelling_speed, 0, 100);
    const double gap_factor =
        1.0 / static_cast<double>(std::exp2f(static_cast<float>(speed - 100) / 100.0f)) - 1.0;
    // The pauses are counted in samples of the audio being produced, so a
    // recorded voice at another rate gets the same pause in milliseconds.
    std::uint32_t rate = sample_rate();
    bool rate_known = false;
    // A character said as nothing (a space without a spelling entry) is not a
    // failure: like a silent text it gives no samples. Only a text whose
    // characters all failed fails, with the first one's error.
    bool any_said = false;
    std::optional<std::string> first_error;
    // Each character is a piece of its own: a cancel ends the text before
    // the next one, or while one said through the pipeline is being made.
    const auto cancelled = [&] {
        SynthesisResult stopped;
        stopped.error = kCancelled;
        if (last_pause_ms != nullptr) *last_pause_ms = 0;
        return stopped;
    };

    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = character_length(static_cast<unsigned char>(text[pos]));
        if (pos + length > text.size()) break;
        const bool last = pos + length == text.size();
        if (impl_->cancel->checkpoint()) return cancelled();
        SynthesisResult spelled = spell_character(text.substr(pos, length));
        if (operation.cancelled()) return cancelled();
        pos += length;
        if (!spelled.success) {
            if (!first_error) first_error = std::move(spelled.error);
            continue;
        }
        any_said = true;
        std::vector<std::int16_t>& samples = spelled.audio.samples;
        if (!samples.empty() && !rate_known) {
            rate = spelled.audio.sample_rate;
            result.audio.sample_rate = rate;
            result.audio.bits_per_sample = spelled.audio.bits_per_sample;
            result.audio.channels = spelled.audio.channels;
            rate_known = true;
        }
        if (rate == 0) rate = 22050;
        const std::uint64_t gap_samples = std::uint64_t{pause_ms} * rate / 1000u;
        const auto extra = static_cast<std::uint64_t>(
                               std::llround(static_cast<double>(samples.size()) * gap_factor)) +
                           gap_samples;
        const std::uint64_t appended = samples.size() + (trailing_pause || !last ? extra : 0);
        if (appended > impl_->max_result_samples - result.audio.samples.size()) {
            SynthesisResult too_large;
            too_large.error = kAudioTooLarge;
            if (last_pause_ms != nullptr) *last_pause_ms = 0;
            return too_large;
        }
        result.audio.samples.insert(result.audio.samples.end(), samples.begin(), samples.end());
        if (trailing_pause || !last) result.audio.samples.insert(result.audio.samples.end(), extra, 0);
        if (last && last_pause_ms != nullptr)
            *last_pause_ms = static_cast<std::uint32_t>((extra * 1000u + rate / 2u) / rate);
    }
    result.success = any_said || !first_error;
    if (!result.success) result.error = first_error->empty() ? "Spelling failed" : *first_error;
    return result;
}

SynthesisResult TTSEngine::spell_character(const std::string& character) {
    const CancelScope operation(impl_ ? impl_->cancel.get() : nullptr);
    SynthesisResult result;
    if (!impl_) {
        result.error = "Engine not initialized";
        return result;
    }
    Impl& st = *impl_;
    const std::u32string code_points = PhonemeMapper::utf8_to_utf32(character);
    const std::u32string letter =
        code_points.size() == 1 ? formant::spelling_letter(code_points[0]) : std::u32string();
    const std::string* user_entry = st.user_spelling_dictionary.find(character);
    const bool sounds = st.params.spelling_mode == SpellingMode::Sounds;
    const bool sound_ok = sounds && !formant::is_foreign_letter(letter);
    auto names_letter = [&](const std::string* entry) {
        return entry != nullptr &&
               formant::is_letter_name(letter, PhonemeMapper::utf8_to_utf32(*entry));
    };

    std::string say;
    if (!letter.empty() && sound_ok) {
        if (user_entry != nullptr && !names_letter(user_entry))
            return synthesize_without_phrase_test(*this, *user_entry);
        begin_utterance();
        if (st.formant_synthesizer)
            result.audio = st.formant_synthesizer->synthesize_letter_sound(letter, st.params);
        else if (st.synthesizer)
            result.audio = st.synthesizer->synthesize_letter_sound(letter);
        result.success = true;
        return result;
    }
    if (!letter.empty()) {
        if (letter == U"w")
            say = sounds && names_letter(user_entry) ? "w"
                  : user_entry != nullptr           ? *user_entry
                                                    : "w";
        else
            say = user_entry != nullptr
                      ? *user_entry
                      : PhonemeMapper::utf32_to_utf8(
                            formant::letter_name(letter, st.effective_language()));
    } else if (user_entry != nullptr) {
        say = *user_entry;
    } else if (const char* name = st.effective_language() == VoiceLanguage::Slovenian
                                      ? formant::slovenian::spelled_name(character)
                                      : nullptr) {
        say = name;
    } else if (const std::string* base = st.spelling_dictionary.find(character)) {
        say = *base;
    } else {
        say = character;
    }
    return synthesize_without_phrase_test(*this, say);
}

SynthesisResult TTSEngine::synthesize_capital(const std::string& prefix, const std::string& letter) {
    SynthesisResult first = synthesize(prefix);
    if (!first.success) return first;
    SynthesisResult second = synthesize_spelled(letter, true, nullptr);
    if (!second.success) return second;
    if (impl_ &&
        second.audio.samples.size() > impl_->max_result_samples - first.audio.samples.size()) {
        SynthesisResult too_large;
        too_large.error = kAudioTooLarge;
        return too_large;
    }
    if (first.audio.samples.empty()) {
        first.audio = std::move(second.audio);  // the letter's format then
    } else {
        first.audio.samples.insert(first.audio.samples.end(), second.audio.samples.begin(),
                                   second.audio.samples.end());
    }
    return first;
}

}  // namespace tralmek
