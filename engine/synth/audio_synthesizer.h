// The back end of the recorded voices: runs the front end on a clause, plans
// and renders each phrase piece from the analysed units, and finishes the
// audio with the output stage (brightness, de-esser or limiter, volume, soft
// clipping, 16-bit conversion).
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/cancel_state.h"
#include "core/types.h"
#include "core/voice_params.h"
#include "frontend/frontend.h"
#include "frontend/utterance.h"
#include "synth/unit_analysis.h"
#include "text/punctuation.h"

namespace tralmek {

class PhonemeData;

class AudioSynthesizer {
public:
    // Banks of this many recent warps are kept besides the current one, so
    // that moving a pitch or head-size slider back and forth does not
    // analyse the whole voice again at every step.
    static constexpr std::size_t kRecentBanks = 4;

    // The data is owned by the engine and must outlive the synthesizer. The
    // bank is built at once, at the warp of the given parameters, so that a
    // caller who has its parameters at hand does not build it twice.
    AudioSynthesizer(const PhonemeData& phoneme_data, VoiceLanguage language,
                     const VoiceParams& params = VoiceParams{});
    ~AudioSynthesizer();
    AudioSynthesizer(const AudioSynthesizer&) = delete;
    AudioSynthesizer& operator=(const AudioSynthesizer&) = delete;

    // Brings the unit bank up to the warp of the current head size and pitch.
    void ensure_bank();
    void set_language(VoiceLanguage language);
    void set_user_lexicon(std::shared_ptr<const formant::UserLexicon> lexicon);
    // Validates a copy of the parameters, then ensure_bank.
    void set_voice_params(const VoiceParams& params);
    static float formant_warp_for_pitch(float pitch);

    // One clause (UTF-32 text). break_pause_ms follows pieces cut at an
    // ordinary phrase break, comma_ms pieces cut at a number reader's break.
    AudioBuffer synthesize_clause(const std::u32string& text, Punctuation punctuation,
                                  bool sentence_start, bool spell_by_sounds,
                                  std::uint32_t break_pause_ms, std::uint32_t comma_ms);
    // One front-end utterance, cut at its phrase breaks; each piece that
    // sounds is appended to out, followed (unless it is the last) by
    // break_pause_ms or, after a number reader's break, comma_ms of silence.
    void append_utterance(const formant::Utterance& utterance, AudioBuffer& out,
                          std::uint32_t break_pause_ms, std::uint32_t comma_ms);
    // The sound of one spelled letter.
    AudioBuffer synthesize_letter_sound(const std::u32string& text);
    AudioBuffer generate_silence(std::uint32_t ms) const;

    const VoiceParams& voice_params() const { return params; }
    VoiceLanguage current_language() const { return language; }
    const concat::UnitBank& unit_bank() const { return bank; }
    float current_warp() const { return bank_warp; }
    float base_f0() const { return f0_base; }
    // How many times the units were analysed (a kept bank reused is not counted).
    std::uint64_t bank_builds() const { return builds_; }

    // The engine's cancel marks, checked before each group and phrase piece.
    const CancelState* cancel = nullptr;

private:
    AudioBuffer render_utterance(const formant::Utterance& utterance);

    struct KeptBank {
        float warp = 0.0f;
        concat::UnitBank bank;
    };

    const PhonemeData& phoneme_data;
    VoiceParams params;
    VoiceLanguage language;
    std::unique_ptr<formant::Frontend> frontend;
    std::shared_ptr<const formant::UserLexicon> user_lexicon;
    concat::UnitBank bank;
    float bank_warp = 0.0f;
    float f0_base = 0.0f;
    std::list<KeptBank> recent_;  // most recently used first
    // Work memory reused from piece to piece: the render's open window, the
    // held end of a piece, the level stages' output.
    std::vector<float> window_, signal_, de_essed_, leveled_;
    std::uint64_t builds_ = 0;
};

}  // namespace tralmek
