/*
 * Tests the fixed voice catalogue through VoiceRegistry's static methods: the order and form of
 * its 18 ids, lookup by exact id or alias, the default voice, and how a derived voice resolves to
 * the physical voice and data file it uses. Nominal words per minute are checked by id, by alias
 * and for formant voices, with 0 for any name that matches no voice.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "core/voice_registry.h"

namespace tralmek {
namespace {

// Gives "(none)" for a null voice so that messages and EXPECT_STREQ never receive a null pointer.
const char* id_of(const VoiceDefinition* v) { return v ? v->id : "(none)"; }

TEST(VoiceRegistry, CatalogueOrderAndShape) {
    const char* const expected[] = {
        "rovek",   "tebor",      "detence",         "baba",         "djedo",   "gorjan",
        "prevan",  "kemlin",     "orguljas",        "dalmacija_klapa", "trubac", "harmonikas",
        "sevdalija", "sazlija",  "lika_velebit",    "solunac",      "sarajevo_bembasa", "becarac",
    };
    // Ids must be unique and lowercase; a derived voice must name a catalogue voice with the same
    // formant flag that is not itself derived, so there is one level of derivation.
    ASSERT_EQ(VoiceRegistry::voice_count(), 18u);
    const auto all = VoiceRegistry::all_voices();
    ASSERT_EQ(all.count, 18u);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < 18; ++i) {
        const VoiceDefinition* v = VoiceRegistry::get_by_index(i);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v, &all.first[i]);
        EXPECT_STREQ(v->id, expected[i]);
        EXPECT_TRUE(seen.insert(v->id).second) << v->id;
        for (const char* c = v->id; *c; ++c)
            EXPECT_FALSE(std::isupper(static_cast<unsigned char>(*c))) << v->id;
        // Every derived voice names a voice of the catalogue of the same kind.
        if (v->base_voice) {
            const VoiceDefinition* base = VoiceRegistry::find_by_id(v->base_voice);
            ASSERT_NE(base, nullptr) << v->id;
            EXPECT_EQ(base->formant, v->formant) << v->id;
            EXPECT_EQ(base->base_voice, nullptr) << v->id;
        }
        // Only the first five voices are not formant voices.
        EXPECT_EQ(VoiceRegistry::is_formant_voice(v), i >= 5) << v->id;
    }
    // An index one past the end gives null.
    EXPECT_EQ(VoiceRegistry::get_by_index(18), nullptr);
}

TEST(VoiceRegistry, Rows) {
    const VoiceDefinition* baba = VoiceRegistry::find_by_id("baba");
    ASSERT_NE(baba, nullptr);
    EXPECT_STREQ(baba->name, "Baba");
    EXPECT_EQ(baba->language, VoiceLanguage::Croatian);
    EXPECT_EQ(baba->gender, 1);
    EXPECT_EQ(baba->age, 2);
    EXPECT_FLOAT_EQ(baba->pitch_factor, 1.2f);

    const VoiceDefinition* djedo = VoiceRegistry::find_by_id("djedo");
    ASSERT_NE(djedo, nullptr);
    // The display name may hold non-ASCII letters while the id stays plain ASCII.
    EXPECT_STREQ(djedo->name, "Đedo");
    EXPECT_EQ(djedo->language, VoiceLanguage::Serbian);
    EXPECT_FLOAT_EQ(djedo->pitch_factor, 0.75f);

    const VoiceDefinition* sevdalija = VoiceRegistry::find_by_id("sevdalija");
    ASSERT_NE(sevdalija, nullptr);
    EXPECT_STREQ(sevdalija->name, "Sevdalija - Kad ja pođoh na Bembašu");
    EXPECT_EQ(sevdalija->language, VoiceLanguage::Bosnian);
    EXPECT_STREQ(sevdalija->base_voice, "kemlin");
}

// Lookup is exact and case-sensitive, with no trimming; aliases such as "klapa" and "pevac" lead
// to full ids, and empty or null queries find nothing.
TEST(VoiceRegistry, FindByIdAndAliases) {
    const struct {
        const char* query;
        const char* found;  // nullptr: none
    } cases[] = {
        {"gorjan", "gorjan"},
        {"Gorjan", nullptr},
        {"klapa", "dalmacija_klapa"},
        {"djed", "djedo"},
        {"dijete", "detence"},
        {"baka", "baba"},
        {"pjevac", "lika_velebit"},
        {"pevac", "solunac"},
        {"solist", "sarajevo_bembasa"},
        {"", nullptr},
        {"gorjan ", nullptr},
        {"Klapa", nullptr},
    };
    for (const auto& c : cases) {
        const VoiceDefinition* v = VoiceRegistry::find_by_id(c.query);
        if (c.found == nullptr)
            EXPECT_EQ(v, nullptr) << c.query << " gave " << id_of(v);
        else
            EXPECT_STREQ(id_of(v), c.found) << c.query;
    }
    EXPECT_EQ(VoiceRegistry::find_by_id(nullptr), nullptr);
}

TEST(VoiceRegistry, DefaultVoice) {
    EXPECT_STREQ(VoiceRegistry::default_voice_id(), "gorjan");
    EXPECT_STREQ(id_of(VoiceRegistry::default_voice()), "gorjan");
}

// Derived voices resolve to the voice they are built on, e.g. baba to rovek and sazlija to kemlin;
// only rovek and tebor have .bin files, and formant voices have none.
TEST(VoiceRegistry, PhysicalVoiceAndDataFile) {
    const struct {
        const char* id;
        const char* physical;
        const char* data_file;  // nullptr: none
    } cases[] = {
        {"rovek", "rovek", "Rovek.bin"},     {"tebor", "tebor", "Tebor.bin"},
        {"detence", "rovek", "Rovek.bin"},   {"baba", "rovek", "Rovek.bin"},
        {"djedo", "tebor", "Tebor.bin"},     {"gorjan", "gorjan", nullptr},
        {"orguljas", "gorjan", nullptr},     {"sazlija", "kemlin", nullptr},
    };
    for (const auto& c : cases) {
        const VoiceDefinition* v = VoiceRegistry::find_by_id(c.id);
        ASSERT_NE(v, nullptr) << c.id;
        EXPECT_STREQ(id_of(VoiceRegistry::get_physical_voice(v)), c.physical) << c.id;
        const char* file = VoiceRegistry::get_data_filename(v);
        if (c.data_file == nullptr)
            EXPECT_EQ(file, nullptr) << c.id;
        else
            EXPECT_STREQ(file, c.data_file) << c.id;
    }
    EXPECT_EQ(VoiceRegistry::get_physical_voice(nullptr), nullptr);
    EXPECT_EQ(VoiceRegistry::get_data_filename(nullptr), nullptr);
    EXPECT_FALSE(VoiceRegistry::is_formant_voice(nullptr));
}

// The rate follows the physical voice, so djedo gets tebor's 97; the alias "djed" works too, and
// an unknown or empty name gives 0.
TEST(VoiceRegistry, NominalWordsPerMinute) {
    const struct {
        const char* id;
        float wpm;
    } cases[] = {
        {"djedo", 97.0f},  {"tebor", 97.0f},  {"djed", 97.0f},    {"baba", 186.0f},
        {"rovek", 186.0f}, {"detence", 186.0f}, {"gorjan", 175.0f}, {"nobody", 0.0f},
        {"", 0.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(VoiceRegistry::nominal_wpm(c.id), c.wpm) << c.id;
    EXPECT_FLOAT_EQ(VoiceRegistry::nominal_wpm(nullptr), 0.0f);
}

TEST(VoiceRegistry, FormantVoicesScaleByTheirRate) {
    // Singing voices keep the rate of the speaking voice they sing with.
    const struct {
        const char* id;
        float wpm;
    } cases[] = {
        {"gorjan", 175.0f},   {"prevan", 182.0f},       {"kemlin", 168.0f},
        {"orguljas", 175.0f}, {"klapa", 175.0f},        {"trubac", 182.0f},
        {"harmonikas", 182.0f}, {"pevac", 182.0f},      {"sevdalija", 168.0f},
        {"sazlija", 168.0f},  {"sarajevo_bembasa", 168.0f}, {"lika_velebit", 175.0f},
        {"becarac", 175.0f},
    };
    // The tolerance allows results that are computed and so may not be exact floats.
    for (const auto& c : cases) EXPECT_NEAR(VoiceRegistry::nominal_wpm(c.id), c.wpm, 1e-3) << c.id;
}

}  // namespace
}  // namespace tralmek
