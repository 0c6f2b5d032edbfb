/*
 * Checks how the speech server's parameters pick a provider voice and shape a request:
 * VoiceSettings gathers parameters through apply, chooseVoice reads them with the voice list and a
 * default voice name and language, and requestSSML wraps a message by its kind. The
 * level-to-factor mappings are checked on their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "extension/module/voice_choice.h"
#include "module_fakes.h"

namespace {

using namespace tralmek;
using tralmek_test::providerVoice;

// prevan and mila exist in both languages, so a language change can keep them, while rovek and
// dijete exist only in hr.
const std::vector<platform::SpeechSynthesisProviderVoice> kVoices = {
    providerVoice("prevan", "hr-HR", 1), providerVoice("rovek", "hr-HR", 1),
    providerVoice("mila", "hr-HR", 2),   providerVoice("dijete", "hr-HR", 2, 8),
    providerVoice("prevan", "sl-SI", 1), providerVoice("mila", "sl-SI", 2),
};

struct ChoiceCase {
    std::vector<std::pair<std::string, std::string>> set;
    std::string defaultVoice;
    std::string chosen;
};

TEST(VoiceChoice, FromTheServersParameters) {
    // The default is kept when its language has it, else the first voice listed there (unknown
    // gives prevan.hr); a language with no voices falls back to the default's, and a synthesis
    // voice outranks the language. With rovek as default the hr males go rovek, prevan, so male3
    // wraps round to rovek.
    const ChoiceCase cases[] = {
        {{}, "rovek", "rovek.hr"},
        {{}, "unknown", "prevan.hr"},
        {{{"language", "sl"}}, "mila", "mila.sl"},
        {{{"language", "sl-SI"}}, "rovek", "prevan.sl"},
        {{{"language", "en"}}, "mila", "mila.hr"},
        {{{"synthesis_voice", "org.tralmek.tralmek.mila.sl"}, {"language", "hr"}}, "prevan", "mila.sl"},
        {{{"synthesis_voice", "MILA NAME"}, {"language", "sl"}}, "prevan", "mila.sl"},
        {{{"synthesis_voice", "bleaaaarg"}, {"language", "sl"}}, "prevan", "prevan.sl"},
        {{{"synthesis_voice", "NULL"}}, "mila", "mila.hr"},
        // Voice types: the user's voice first when it has that gender.
        {{{"voice", "male1"}}, "rovek", "rovek.hr"},
        {{{"voice", "male2"}}, "rovek", "prevan.hr"},
        {{{"voice", "male3"}}, "rovek", "rovek.hr"},
        {{{"voice", "female1"}}, "rovek", "mila.hr"},
        {{{"voice", "FEMALE2"}}, "rovek", "dijete.hr"},
        {{{"voice", "child_female"}}, "prevan", "dijete.hr"},
        {{{"voice", "child_male"}}, "prevan", "prevan.hr"},
        {{{"voice", "female1"}, {"language", "sl"}}, "prevan", "mila.sl"},
        {{{"voice", "robot"}}, "mila", "mila.hr"},
    };
    for (const ChoiceCase& c : cases) {
        sd::VoiceSettings settings;
        for (const auto& [k, v] : c.set) settings.apply(k, v);
        auto voice = sd::chooseVoice(settings, kVoices, {c.defaultVoice, "hr-HR"});
        ASSERT_TRUE(voice);
        EXPECT_EQ(voice->identifier, "org.tralmek.tralmek." + c.chosen)
            << (c.set.empty() ? "" : c.set[0].first + "=" + c.set[0].second) << " default " << c.defaultVoice;
    }
    // No voices means no choice, whatever the default.
    EXPECT_FALSE(sd::chooseVoice({}, {}, {"prevan", "hr-HR"}));
}

TEST(VoiceChoice, ProsodyFactors) {
    struct Row {
        int level;
        float rate, pitch, volume;
    };
    // The rows fit rate 4^(level/100) and pitch 2^(level/100), 50 giving 2 and about 1.41421, and
    // volume (level + 100) / 200, 50 giving 0.75; 500 gives the same as 100.
    const Row rows[] = {
        {0, 1.0f, 1.0f, 0.5f},     {100, 4.0f, 2.0f, 1.0f},   {-100, 0.25f, 0.5f, 0.0f},
        {50, 2.0f, 1.41421f, 0.75f}, {500, 4.0f, 2.0f, 1.0f},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(sd::rateFactor(r.level), r.rate, 1e-4) << r.level;
        EXPECT_NEAR(sd::pitchFactor(r.level), r.pitch, 1e-4) << r.level;
        EXPECT_NEAR(sd::volumeFactor(r.level), r.volume, 1e-4) << r.level;
    }
}

TEST(VoiceChoice, SettingsKeepTheirLastGoodValue) {
    sd::VoiceSettings s;
    s.apply("rate", "20");
    // fast is no level, so 20 stays; the -300 below is clamped to -100.
    s.apply("rate", "fast");
    s.apply("pitch", "-300");
    s.apply("punctuation_mode", "all");
    EXPECT_EQ(s.rate, 20);
    EXPECT_EQ(s.pitch, -100);
    // NULL empties the setting rather than storing a level.
    s.apply("rate", "NULL");
    EXPECT_FALSE(s.rate);
    EXPECT_EQ(sd::requestSSML(sd::MessageKind::text, "<speak>a &amp; b</speak>", {}),
              "<speak>a &amp; b</speak>");
    // A character message is escaped, while text already in SSML passes unchanged.
    EXPECT_EQ(sd::requestSSML(sd::MessageKind::character, "&", {}), "&amp;");
}

TEST(VoiceChoice, SpellingModeSpellsTextOnly) {
    sd::VoiceSettings s;
    // The parameters the engine has no setting for change no request.
    for (const char* name : {"cap_let_recogn", "punctuation_mode", "punctuation_some", "punctuation_most",
                             "pitch_range"})
        s.apply(name, "some");
    EXPECT_EQ(sd::requestSSML(sd::MessageKind::text, "<speak>abc</speak>", s), "<speak>abc</speak>");
    s.apply("spelling_mode", "on");
    s.apply("rate", "100");
    // Rate 100 gives factor 4, and the whole text, speak element included, goes into a characters
    // say-as inside the prosody.
    EXPECT_EQ(sd::requestSSML(sd::MessageKind::text, "<speak>abc</speak>", s),
              "<prosody rate=\"4\"><say-as interpret-as=\"characters\"><speak>abc</speak></say-as></prosody>");
    // This key is not spelled: its underscore becomes a space and only the rate is kept.
    EXPECT_EQ(sd::requestSSML(sd::MessageKind::key, "shift_a", s), "<prosody rate=\"4\">shift a</prosody>");
    s.apply("spelling_mode", "off");
    EXPECT_EQ(sd::requestSSML(sd::MessageKind::text, "abc", s), "<prosody rate=\"4\">abc</prosody>");
}

}  // namespace
