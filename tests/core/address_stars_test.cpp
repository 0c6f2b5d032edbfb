// A dotted address with star parts (192.168.*.*) read like a full address,
// group by group, its stars read by the base dictionary, in all four
// languages and both Serbian scripts; dotted thousands and full addresses
// keep their readings.
#include <gtest/gtest.h>

#include <string>

#include "core/tts_engine.h"

namespace tralmek {
namespace {

#define DOT "\xE2\x80\xA4"  // the dot between the groups of an address

TEST(AddressStars, ReadGroupByGroup) {
    const struct {
        VoiceLanguage language;
        const char* text;
        const char* expected;
    } cases[] = {
        {VoiceLanguage::Serbian, "Адреса 192.168.*.*",
         "Adresa sto devedeset dva" DOT "sto šezdeset osam " DOT "zvezdica" DOT "zvezdica"},
        {VoiceLanguage::Croatian, "Adresa 192.168.*.*",
         "Adresa sto devedeset dva" DOT "sto šezdeset osam " DOT "zvjezdica" DOT "zvjezdica"},
        {VoiceLanguage::Bosnian, "Adresa 10.0.0.*",
         "Adresa deset" DOT "nula" DOT "nula " DOT "zvjezdica"},
        {VoiceLanguage::Slovenian, "Naslov 192.168.*.*",
         "Naslov sto dvaindevetdeset" DOT "sto oseminšestdeset " DOT "zvezdica" DOT "zvezdica"},
        // Unchanged rows.
        {VoiceLanguage::Croatian, "Adresa 192.168.1.1",
         "Adresa sto devedeset dva" DOT "sto šezdeset osam" DOT "jedan" DOT "jedan"},
        {VoiceLanguage::Croatian, "2.500 kuna", "dvije tisuće petsto kuna"},
        {VoiceLanguage::Slovenian, "1.000.000 ljudi", "milijon ljudi"},
        {VoiceLanguage::Slovenian, "Naslov 192.168.1.1",
         "Naslov sto dvaindevetdeset" DOT "sto oseminšestdeset" DOT "ena" DOT "ena"},
        {VoiceLanguage::Croatian, "Sarajevo i NATO", "Sarajevo i NATO"},
    };
    for (const auto& c : cases) {
        TTSEngine engine;
        ASSERT_TRUE(engine.load_dictionary(std::string(TRALMEK_RESOURCES_DIR) + "/internal.json"));
        engine.set_language(c.language);
        EXPECT_EQ(engine.preprocess_text(c.text), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace tralmek
