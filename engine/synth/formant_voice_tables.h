// Voice data of the formant back end: the speaking voices, the singing
// styles and which speaking voice each singing voice is built on. The values
// are this project's own voice design.
#pragma once

#include <iterator>

#include "synth/formant_voices.h"
#include "synth/song_tables.h"

namespace tralmek::formant::voice_tables {

using song_tables::kSongs;

// The speaking voices, searched first by find_formant_voice and copied as the base of every
// singing voice. Fields follow FormantVoice's declaration order, as designated initializers
// require, and a field left out takes its default. Style stays null, which marks a speaking voice.
// f0 is the speaking pitch in Hz, so prevan at 98 Hz is the lowest and kemlin at 124 Hz the
// highest. Each id must differ from every other id in both tables, since the lookup returns the
// first match; a singing voice named like a speaking one would never be found.
inline constexpr FormantVoice kSpeakingVoices[] = {
    {.id = "gorjan", .language = VoiceLanguage::Croatian, .f0 = 112.0f, .formant_scale = 1.0f,
     .open_quotient = 0.6f, .tilt_db = 0.0f, .breath = 0.02f, .intonation_range = 1.0f, .rate = 1.0f,
     .accent_length = 1.1f, .glottal_noise = 0.9f, .postalveolar_noise = 1.03f, .palatal_noise = 0.97f,
     .affricate_noise = 0.93f, .style = nullptr},
    {.id = "prevan", .language = VoiceLanguage::Serbian, .f0 = 98.0f, .formant_scale = 0.965f,
     .open_quotient = 0.56f, .tilt_db = 1.5f, .breath = 0.015f, .intonation_range = 0.95f, .rate = 1.04f,
     .accent_length = 1.2f, .glottal_noise = 0.9f, .postalveolar_noise = 0.94f, .palatal_noise = 1.0f,
     .affricate_noise = 1.0f, .style = nullptr},
    {.id = "kemlin", .language = VoiceLanguage::Bosnian, .f0 = 124.0f, .formant_scale = 1.02f,
     .open_quotient = 0.64f, .tilt_db = 0.5f, .breath = 0.03f, .intonation_range = 1.15f, .rate = 0.96f,
     .accent_length = 1.3f, .glottal_noise = 1.2f, .postalveolar_noise = 0.96f, .palatal_noise = 1.0f,
     .affricate_noise = 1.0f, .style = nullptr},
};

// One style per singing voice, in the order of kSingingVoices.
inline constexpr SingingStyle kStyles[] = {
    // orguljas: organ-like additive source, an octave down.
    {.song = &kSongs[0], .source = 1, .detune_level = 0.0f, .detune_cents = 8.0f, .sub_level = 0.5f,
     .reverb_mix = 0.35f, .radiation = 0.15f, .open_quotient = 0.6f, .attack_ms = 25.0f, .release_ms = 30.0f,
     .glide_ms = 8.0f, .transpose = -12.0f, .gain = 0.55f},
    // dalmacija_klapa: a close-harmony group of voices.
    {.song = &kSongs[0], .source = 0, .detune_level = 0.7f, .detune_cents = 10.0f, .sub_level = 0.6f,
     .reverb_mix = 0.2f, .radiation = 0.6f, .breath = 0.03f, .flutter = 0.3f, .jitter = 0.004f,
     .shimmer = 0.03f, .open_quotient = 0.62f, .tilt_db = 1.0f, .vibrato_hz = 5.5f, .vibrato_cents = 30.0f,
     .vibrato_onset_ms = 350.0f, .attack_ms = 60.0f, .release_ms = 80.0f, .glide_ms = 40.0f,
     .transpose = -12.0f, .gain = 0.55f},
    // trubac: driven brass.
    {.song = &kSongs[1], .source = 3, .detune_level = 0.3f, .detune_cents = 6.0f, .reverb_mix = 0.1f,
     .radiation = 0.5f, .flutter = 0.1f, .jitter = 0.001f, .shimmer = 0.01f, .open_quotient = 0.6f,
     .vibrato_hz = 6.0f, .vibrato_cents = 25.0f, .vibrato_onset_ms = 400.0f, .attack_ms = 45.0f,
     .release_ms = 40.0f, .glide_ms = 25.0f, .transpose = -5.0f, .gain = 0.6f},
    // harmonikas: two reeds beating against each other.
    {.song = &kSongs[1], .source = 4, .detune_level = 0.9f, .detune_cents = 14.0f, .reverb_mix = 0.05f,
     .radiation = 0.3f, .open_quotient = 0.6f, .attack_ms = 15.0f, .release_ms = 25.0f, .glide_ms = 6.0f,
     .transpose = -7.0f, .gain = 0.7f},
    // sevdalija: a sung voice with a singer's formant.
    {.song = &kSongs[2], .source = 0, .detune_level = 0.0f, .detune_cents = 8.0f, .reverb_mix = 0.15f,
     .radiation = 0.72f, .breath = 0.04f, .flutter = 0.2f, .jitter = 0.004f, .shimmer = 0.03f,
     .open_quotient = 0.66f, .tilt_db = 1.5f, .vibrato_hz = 5.5f, .vibrato_cents = 60.0f,
     .vibrato_onset_ms = 350.0f, .attack_ms = 50.0f, .release_ms = 90.0f, .glide_ms = 90.0f,
     .transpose = -12.0f, .gain = 0.8f, .singer_formant_hz = 3100.0f, .singer_formant_bw = 160.0f},
    // sazlija: plucked strings.
    {.song = &kSongs[2], .source = 2, .detune_level = 0.5f, .detune_cents = 5.0f, .sub_level = 0.3f,
     .reverb_mix = 0.1f, .radiation = 0.4f, .open_quotient = 0.6f, .attack_ms = 3.0f, .release_ms = 20.0f,
     .pluck_decay_ms = 350.0f, .pluck_period_beats = 0.5f, .glide_ms = 5.0f, .transpose = -5.0f,
     .gain = 1.1f},
    // lika_velebit, solunac, sarajevo_bembasa: the speaking voice itself sings.
    {.song = &kSongs[0], .source = 0, .detune_cents = 8.0f, .radiation = 0.72f, .flutter = 0.2f,
     .jitter = 0.004f, .shimmer = 0.03f, .vibrato_hz = 5.5f, .vibrato_cents = 40.0f, .vibrato_onset_ms = 300.0f,
     .attack_ms = 40.0f, .release_ms = 60.0f, .glide_ms = 60.0f, .gain = 0.9f, .voice_register = 1},
    {.song = &kSongs[1], .source = 0, .detune_cents = 8.0f, .radiation = 0.72f, .flutter = 0.2f,
     .jitter = 0.004f, .shimmer = 0.03f, .vibrato_hz = 5.5f, .vibrato_cents = 40.0f, .vibrato_onset_ms = 300.0f,
     .attack_ms = 40.0f, .release_ms = 60.0f, .glide_ms = 60.0f, .gain = 0.9f, .voice_register = 1},
    {.song = &kSongs[2], .source = 0, .detune_cents = 8.0f, .radiation = 0.72f, .flutter = 0.2f,
     .jitter = 0.004f, .shimmer = 0.03f, .vibrato_hz = 5.5f, .vibrato_cents = 40.0f, .vibrato_onset_ms = 300.0f,
     .attack_ms = 40.0f, .release_ms = 60.0f, .glide_ms = 60.0f, .gain = 0.9f, .voice_register = 1},
    // becarac
    {.song = &kSongs[3], .source = 0, .detune_cents = 8.0f, .radiation = 0.72f, .flutter = 0.2f,
     .jitter = 0.004f, .shimmer = 0.03f, .vibrato_hz = 6.0f, .vibrato_cents = 20.0f, .vibrato_onset_ms = 250.0f,
     .attack_ms = 30.0f, .release_ms = 40.0f, .glide_ms = 30.0f, .gain = 0.95f, .voice_register = 1},
};

// A singing voice's name and the id of the speaking voice whose fields it copies.
// build_singing_voices matches base against the speaking ids with strcmp. When no speaking voice
// has that id, it falls back to the first one, gorjan.
struct SingingVoiceRow {
    const char* id;
    const char* base;  // identifier of the speaking voice it is built on
};

// Row i goes with kStyles[i], and the pairing is by position only. Moving a row here without
// moving its style gives a voice the wrong style, and neither the names nor the static_assert
// below catch it. Styles with voice_register 0 put their open_quotient, tilt_db and breath over
// the base voice's, and a field they leave out counts as 0. So orguljas on gorjan ends up with
// open quotient 0.6, tilt 0 dB and breath 0 instead of 0.02. The last four styles set
// voice_register 1 and keep their base's values, such as kemlin's open quotient 0.64 for
// sarajevo_bembasa.
inline constexpr SingingVoiceRow kSingingVoices[] = {
    {"orguljas", "gorjan"},     {"dalmacija_klapa", "gorjan"}, {"trubac", "prevan"},
    {"harmonikas", "prevan"},   {"sevdalija", "kemlin"},       {"sazlija", "kemlin"},
    {"lika_velebit", "gorjan"}, {"solunac", "prevan"},         {"sarajevo_bembasa", "kemlin"},
    {"becarac", "gorjan"},
};

// Checks only that the two tables have equal lengths, ten rows each. That is what lets
// build_singing_voices index kStyles with the row number of kSingingVoices without running past
// its end.
static_assert(std::size(kStyles) == std::size(kSingingVoices), "one style per singing voice");

}  // namespace tralmek::formant::voice_tables
