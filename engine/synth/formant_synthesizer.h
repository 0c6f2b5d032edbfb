// The formant back end: runs the front end on a clause, cuts it into groups and
// phrase pieces, builds Klatt frames for each, renders them and shapes the
// level into 16-bit samples. Singing voices keep a melody cursor that runs on
// from clause to clause.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/cancel_state.h"
#include "core/types.h"
#include "core/voice_params.h"
#include "frontend/frontend.h"
#include "frontend/utterance.h"
#include "synth/clause_groups.h"
#include "synth/formant_frames.h"
#include "synth/formant_voices.h"
#include "synth/klatt_synth.h"
#include "synth/songs.h"
#include "text/punctuation.h"

namespace tralmek::formant {

class UserLexicon;

class FormantSynthesizer {
public:
    explicit FormantSynthesizer(const FormantVoice& voice);
    ~FormantSynthesizer();
    FormantSynthesizer(const FormantSynthesizer&) = delete;
    FormantSynthesizer& operator=(const FormantSynthesizer&) = delete;

    // Rebuilds the front end for another language (nothing for the same one).
    void set_language(VoiceLanguage language);
    // The next sung syllable takes the first note of the melody.
    void rewind_song() { song_position = 0; }

    // The audio of one clause; pause0_ms and pause1_ms are the silences after
    // pieces that end at a break of kind 0 and 1.
    AudioBuffer synthesize_clause(const std::u32string& text, Punctuation punctuation,
                                  const VoiceParams& params, bool sentence_start,
                                  std::uint32_t pause0_ms, std::uint32_t pause1_ms);
    void append_group(const std::u32string& text, Punctuation punctuation,
                      const VoiceParams& params, AudioBuffer& out, bool sentence_start);
    // One front-end utterance: sung whole, or spoken piece by piece with the
    // piece pauses between them.
    void append_utterance(const Utterance& utterance, const VoiceParams& params, AudioBuffer& out);
    // Takes back the samples of a clause it made once they have been read:
    // the next clause is copied into that memory instead of fresh pages.
    void recycle(std::vector<std::int16_t>&& samples) noexcept;
    AudioBuffer synthesize_letter_sound(const std::u32string& letter, const VoiceParams& params);
    void render_utterance(const Utterance& utterance, const VoiceParams& params, AudioBuffer& out,
                          bool singing);

    static VoiceQuality make_voice_quality(const FormantVoice& voice, const VoiceParams& params);

    // Durations, segments and frames of one utterance. With a melody and song
    // position the utterance is sung from that position, which moves on.
    static std::vector<Frame> build_frames(const FormantVoice& voice, const VoiceParams& params,
                                           const Utterance& utterance, const SingingStyle* style,
                                           const std::vector<Note>* melody,
                                           std::uint64_t* song_position, float tempo, float rate);
    // The same into `frames`, with `work` for the grid's tracks.
    static void build_frames(const FormantVoice& voice, const VoiceParams& params,
                             const Utterance& utterance, const SingingStyle* style,
                             const std::vector<Note>* melody, std::uint64_t* song_position,
                             float tempo, float rate, FrameGridWork& work, std::vector<Frame>& frames);

    FormantVoice voice;
    Frontend frontend;
    std::shared_ptr<const UserLexicon> user_lexicon;
    KlattSynth synth;
    std::vector<Note> notes;  // the style's melody, empty for speaking voices
    std::uint64_t song_position = 0;
    std::uint32_t piece_pause_ms[2] = {50, 100};
    // The engine's cancel marks, checked before each group and phrase piece.
    const CancelState* cancel = nullptr;

private:
    std::vector<float> rendered_;  // float samples of the stretch being rendered, reused
    std::vector<float> leveled_;   // and of what the level stage passed on
    FrameGridWork grid_;           // the frame builder's tracks, reused
    std::vector<std::int16_t> spare_;  // a read clause's samples, for the next clause
    std::vector<Frame> frames_;    // frames of the piece being rendered, reused
    AudioBuffer clause_;           // the clause being gathered, reused
};

}  // namespace tralmek::formant
