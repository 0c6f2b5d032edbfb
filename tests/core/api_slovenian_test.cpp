// Slovenian through the engine interface: every voice of both back ends
// speaks a Slovenian clause, and a long text of program messages goes
// through without error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "api_fixture.h"
#include "tralmek.h"

namespace {

using tralmek_test::HandleGuard;

// samples holds what tralmek_synthesize returns, so it can be a negative status. In that case the
// loop in speak never runs and peak stays 0. rate is copied from the format that the call fills
// in.
struct Audio {
    std::int32_t samples = 0;
    std::uint32_t rate = 0;
    int peak = 0;
};

// The engine hands out a buffer, which is scanned for its largest absolute sample and then freed.
// Each sample is widened to int before std::abs, so -32768 gives 32768 and does not overflow.
Audio speak(tralmek_handle* h, const char* text) {
    int16_t* samples = nullptr;
    tralmek_audio_format f{};
    Audio a;
    a.samples = tralmek_synthesize(h, text, &samples, &f);
    a.rate = f.sample_rate;
    for (std::int32_t k = 0; k < a.samples; ++k)
        a.peak = std::max(a.peak, std::abs(static_cast<int>(samples[k])));
    tralmek_free_buffer(samples);
    return a;
}

// Each catalogue index is selected by id in its own fresh handle, then switched to Slovenian. A
// voice whose default language differs must still accept the "sl" override.
TEST(ApiSlovenian, EveryVoiceSpeaksSlovenian) {
    const std::uint32_t count = tralmek_get_voice_count();
    ASSERT_GT(count, 0u);
    for (std::uint32_t k = 0; k < count; ++k) {
        tralmek_voice_info info{};
        ASSERT_EQ(tralmek_get_voice_info(k, &info), TRALMEK_OK);
        HandleGuard g;
        ASSERT_EQ(tralmek_set_voice(g.h, info.id, TRALMEK_RESOURCES_DIR), TRALMEK_OK)
            << info.id << ": " << tralmek_get_error_message(g.h);
        ASSERT_EQ(tralmek_set_language(g.h, "sl"), TRALMEK_OK) << info.id;
        const Audio a = speak(g.h, "Dober dan, kako ste?");
        ASSERT_GT(a.rate, 0u) << info.id;
        // The audio must be longer than half a second, which at 22050 Hz means more than 11025
        // samples.
        EXPECT_GT(a.samples, static_cast<std::int32_t>(a.rate / 2)) << info.id;
        // A peak above 1000 out of 32767 tells audible speech apart from near silence.
        EXPECT_GT(a.peak, 1000) << info.id << " is silent";
    }
}

// Only the two voices named here are run on this text. The text mixes digits, units, a colon, a
// semicolon and a question and an exclamation mark in one call.
TEST(ApiSlovenian, LongTextOfProgramMessages) {
    const char* text =
        "Datoteke ni bilo mogoče odpreti, ker ne obstaja ali nimate dovoljenja za branje. "
        "Ali želite shraniti spremembe v dokumentu, preden ga zaprete? "
        "Povezava s strežnikom je bila prekinjena; poskusite znova čez nekaj minut. "
        "Namestitev je končana. Za uporabo novih nastavitev znova zaženite računalnik. "
        "Na disku ni dovolj prostora: sprostite vsaj 250 MB in poskusite znova. "
        "Geslo mora imeti najmanj osem znakov, vsaj eno veliko črko in eno številko! "
        "Prenos 45 datotek (skupaj 3,5 GB) bo trajal približno petinštirideset minut. "
        "Posodobitve so na voljo. Želite, da jih namestim zdaj ali pozneje? "
        "Napaka 404: strani ni mogoče najti. Pišite nam na podpora@primer.si.";
    for (const char* voice : {"gorjan", "rovek"}) {
        HandleGuard g;
        ASSERT_EQ(tralmek_set_voice(g.h, voice, TRALMEK_RESOURCES_DIR), TRALMEK_OK) << voice;
        ASSERT_EQ(tralmek_set_language(g.h, "sl"), TRALMEK_OK);
        const Audio a = speak(g.h, text);
        ASSERT_GT(a.rate, 0u) << voice;
        // The audio must be longer than 20 seconds, which at 22050 Hz means more than 441000
        // samples. The product is computed as uint32 before the cast to int32.
        EXPECT_GT(a.samples, static_cast<std::int32_t>(20 * a.rate)) << voice;
        EXPECT_GT(a.peak, 1000) << voice;
    }
}

}  // namespace
