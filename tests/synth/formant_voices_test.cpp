/*
 * Checks the voice table that find_formant_voice searches by id. Speaking voices come back with
 * exactly their table values and no style. Singing voices come back with a style that names a
 * song, and they take most of their fields from a speaking base voice. The test also checks that
 * lookup matches ids exactly and that null gives null. Pointer arithmetic between results shows
 * that all voices sit in one contiguous array in a fixed order.
 */
#include <gtest/gtest.h>

#include <string>

#include "synth/formant_voices.h"

namespace {

using tralmek::VoiceLanguage;
using tralmek::formant::find_formant_voice;
using tralmek::formant::FormantVoice;

// Floats are compared with EXPECT_EQ, so each table value must equal its literal here bit for bit,
// not just be close to it.
TEST(FormantVoices, SpeakingVoicesResolveWithTheirValues) {
    struct Case {
        const char* id;
        VoiceLanguage language;
        float f0, scale, oq, tilt, breath, intonation, rate, accent, glottal, postalveolar, palatal, affricate;
    };
    const Case cases[] = {
        {"gorjan", VoiceLanguage::Croatian, 112, 1.0f, 0.6f, 0.0f, 0.02f, 1.0f, 1.0f, 1.1f, 0.9f, 1.03f, 0.97f, 0.93f},
        {"prevan", VoiceLanguage::Serbian, 98, 0.965f, 0.56f, 1.5f, 0.015f, 0.95f, 1.04f, 1.2f, 0.9f, 0.94f, 1.0f, 1.0f},
        {"kemlin", VoiceLanguage::Bosnian, 124, 1.02f, 0.64f, 0.5f, 0.03f, 1.15f, 0.96f, 1.3f, 1.2f, 0.96f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const FormantVoice* v = find_formant_voice(c.id);
        // ASSERT_NE ends this test on a null result, so the dereferences below never run on null;
        // streaming c.id names the voice that failed.
        ASSERT_NE(v, nullptr) << c.id;
        EXPECT_STREQ(v->id, c.id);
        EXPECT_EQ(v->language, c.language);
        EXPECT_EQ(v->f0, c.f0);
        EXPECT_EQ(v->formant_scale, c.scale);
        EXPECT_EQ(v->open_quotient, c.oq);
        EXPECT_EQ(v->tilt_db, c.tilt);
        EXPECT_EQ(v->breath, c.breath);
        EXPECT_EQ(v->intonation_range, c.intonation);
        EXPECT_EQ(v->rate, c.rate);
        EXPECT_EQ(v->accent_length, c.accent);
        EXPECT_EQ(v->glottal_noise, c.glottal);
        EXPECT_EQ(v->postalveolar_noise, c.postalveolar);
        EXPECT_EQ(v->palatal_noise, c.palatal);
        EXPECT_EQ(v->affricate_noise, c.affricate);
        // A null style is what marks a speaking voice; every singing voice in the next test has a
        // non-null one.
        EXPECT_EQ(v->style, nullptr);
    }
    // Table order: gorjan first, then prevan and kemlin right after it.
    EXPECT_EQ(find_formant_voice("prevan"), find_formant_voice("gorjan") + 1);
    EXPECT_EQ(find_formant_voice("kemlin"), find_formant_voice("gorjan") + 2);
}

// Each singing voice is found together with its base voice, and the fields that are not overridden
// must match the base exactly.
TEST(FormantVoices, SingingVoicesAreSpeakingVoicesWithAStyle) {
    struct Case {
        const char* id;
        const char* base;
        const char* song;
        int source;
        // The voices with voice_register 1 repeat their base's values; for example, solunac's
        // 0.56, 1.5 and 0.015 are prevan's. The others set their own; for example, trubac has
        // breath 0 where prevan has 0.015.
        float oq, tilt, breath;  // what the voice ends up with
        float transpose, gain;
        int voice_register;
    };
    const Case cases[] = {
        {"orguljas", "gorjan", "Vila Velebita", 1, 0.6f, 0.0f, 0.0f, -12, 0.55f, 0},
        {"dalmacija_klapa", "gorjan", "Vila Velebita", 0, 0.62f, 1.0f, 0.03f, -12, 0.55f, 0},
        {"trubac", "prevan", "Kreće se lađa francuska", 3, 0.6f, 0.0f, 0.0f, -5, 0.6f, 0},
        {"harmonikas", "prevan", "Kreće se lađa francuska", 4, 0.6f, 0.0f, 0.0f, -7, 0.7f, 0},
        {"sevdalija", "kemlin", "Kad ja pođoh na Bembašu", 0, 0.66f, 1.5f, 0.04f, -12, 0.8f, 0},
        {"sazlija", "kemlin", "Kad ja pođoh na Bembašu", 2, 0.6f, 0.0f, 0.0f, -5, 1.1f, 0},
        // Register voices keep the speaking voice's own colour.
        {"lika_velebit", "gorjan", "Vila Velebita", 0, 0.6f, 0.0f, 0.02f, 0, 0.9f, 1},
        {"solunac", "prevan", "Kreće se lađa francuska", 0, 0.56f, 1.5f, 0.015f, 0, 0.9f, 1},
        {"sarajevo_bembasa", "kemlin", "Kad ja pođoh na Bembašu", 0, 0.64f, 0.5f, 0.03f, 0, 0.9f, 1},
        {"becarac", "gorjan", "Bećarac", 0, 0.6f, 0.0f, 0.02f, 0, 0.95f, 1},
    };
    for (const Case& c : cases) {
        const FormantVoice* v = find_formant_voice(c.id);
        const FormantVoice* base = find_formant_voice(c.base);
        ASSERT_NE(v, nullptr) << c.id;
        // The style is dereferenced in all the checks below, so a null style has to stop the test
        // here.
        ASSERT_NE(v->style, nullptr) << c.id;
        EXPECT_STREQ(v->id, c.id);
        EXPECT_STREQ(v->style->song->title, c.song) << c.id;
        EXPECT_EQ(v->style->source, c.source) << c.id;
        EXPECT_EQ(v->open_quotient, c.oq) << c.id;
        EXPECT_EQ(v->tilt_db, c.tilt) << c.id;
        EXPECT_EQ(v->breath, c.breath) << c.id;
        EXPECT_EQ(v->style->transpose, c.transpose) << c.id;
        EXPECT_EQ(v->style->gain, c.gain) << c.id;
        EXPECT_EQ(v->style->voice_register, c.voice_register) << c.id;
        // Everything else comes from the base voice.
        EXPECT_EQ(v->language, base->language) << c.id;
        EXPECT_EQ(v->f0, base->f0) << c.id;
        EXPECT_EQ(v->formant_scale, base->formant_scale) << c.id;
        EXPECT_EQ(v->rate, base->rate) << c.id;
        EXPECT_EQ(v->affricate_noise, base->affricate_noise) << c.id;
        // The same pointer on every lookup.
        EXPECT_EQ(find_formant_voice(c.id), v);
    }
    // becarac is the last singing voice.
    EXPECT_EQ(find_formant_voice("becarac"), find_formant_voice("orguljas") + 9);
}

// Spot checks of style fields that only some voices use, each read through a lookup that the
// previous test has already shown to be non-null.
TEST(FormantVoices, StyleDetailsOfTheInstruments) {
    const auto* sevdalija = find_formant_voice("sevdalija")->style;
    EXPECT_EQ(sevdalija->singer_formant_hz, 3100.0f);
    EXPECT_EQ(sevdalija->singer_formant_bw, 160.0f);
    EXPECT_EQ(sevdalija->vibrato_cents, 60.0f);
    const auto* sazlija = find_formant_voice("sazlija")->style;
    EXPECT_EQ(sazlija->pluck_decay_ms, 350.0f);
    EXPECT_EQ(sazlija->pluck_period_beats, 0.5f);
    EXPECT_EQ(sazlija->sub_level, 0.3f);
    const auto* klapa = find_formant_voice("dalmacija_klapa")->style;
    EXPECT_EQ(klapa->detune_level, 0.7f);
    EXPECT_EQ(klapa->detune_cents, 10.0f);
    EXPECT_EQ(klapa->vibrato_onset_ms, 350.0f);
    const auto* orgulje = find_formant_voice("orguljas")->style;
    EXPECT_EQ(orgulje->reverb_mix, 0.35f);
    EXPECT_EQ(orgulje->radiation, 0.15f);
    EXPECT_EQ(orgulje->flutter, 0.0f);
    const auto* becarac = find_formant_voice("becarac")->style;
    EXPECT_EQ(becarac->vibrato_hz, 6.0f);
    EXPECT_EQ(becarac->release_ms, 40.0f);
    EXPECT_EQ(becarac->glide_ms, 30.0f);
}

// Matching is exact. A different case, a trailing space, a partial id or an added suffix all fail,
// and so does the empty string.
TEST(FormantVoices, UnknownOrNullIdentifierGivesNull) {
    for (const char* id : {"", "Gorjan", "gorjan ", "klapa", "rovek", "becarac2"})
        EXPECT_EQ(find_formant_voice(id), nullptr) << id;
    // A null id must give null rather than be dereferenced.
    EXPECT_EQ(find_formant_voice(nullptr), nullptr);
}

}  // namespace
