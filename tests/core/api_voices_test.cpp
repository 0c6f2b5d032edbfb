/*
 * Checks the static voice and language catalogues and the language tag parser through the C
 * interface. It also checks how a handle's language override and voice selection behave on success
 * and on failure. Each test creates its own handle with HandleGuard, so tests share only the fixed
 * catalogues. Tests that need a voice to actually load take it from TRALMEK_RESOURCES_DIR, and the
 * formant test skips itself when that back end cannot start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "api_fixture.h"
#include "core/language_tags.h"
#include "tralmek.h"

namespace {

using tralmek_test::HandleGuard;

// An entry that names a base voice also carries that base's data file and its own pitch factor. An
// entry like gorjan has null for both fields, so callers must check for null before using them.
TEST(ApiVoices, VoiceInfoByIndex) {
    EXPECT_EQ(tralmek_get_voice_count(), 18u);
    tralmek_voice_info info{};
    ASSERT_EQ(tralmek_get_voice_info(3, &info), TRALMEK_OK);
    EXPECT_STREQ(info.id, "baba");
    EXPECT_STREQ(info.name, "Baba");
    EXPECT_STREQ(info.gender, "Female");
    EXPECT_STREQ(info.age, "Senior");
    EXPECT_FLOAT_EQ(info.pitch_factor, 1.2f);
    EXPECT_STREQ(info.base_voice, "rovek");
    EXPECT_STREQ(info.data_file, "Rovek.bin");
    EXPECT_STREQ(info.language_tag, "hr-HR");
    EXPECT_EQ(info.lcid, 1050);

    ASSERT_EQ(tralmek_get_voice_info(2, &info), TRALMEK_OK);
    EXPECT_STREQ(info.id, "detence");
    EXPECT_STREQ(info.gender, "Male");
    EXPECT_STREQ(info.age, "Child");

    ASSERT_EQ(tralmek_get_voice_info(5, &info), TRALMEK_OK);
    EXPECT_STREQ(info.id, "gorjan");
    EXPECT_STREQ(info.age, "Adult");
    EXPECT_EQ(info.base_voice, nullptr);
    EXPECT_EQ(info.data_file, nullptr);

    // With 18 voices the valid indexes are 0 to 17, so 18 is the first one refused. 0xFFFFFFFF
    // checks that a huge index is refused as well.
    EXPECT_EQ(tralmek_get_voice_info(18, &info), TRALMEK_ERR_INVALID_PARAM);
    EXPECT_EQ(tralmek_get_voice_info(0xFFFFFFFFu, &info), TRALMEK_ERR_INVALID_PARAM);
    EXPECT_EQ(tralmek_get_voice_info(0, nullptr), TRALMEK_ERR_INVALID_PARAM);
}

// Lookup by id also accepts an alias and returns the entry under its canonical id. Here "solist"
// comes back as sarajevo_bembasa. The match is case-sensitive, so "Gorjan" is refused.
TEST(ApiVoices, VoiceInfoById) {
    tralmek_voice_info info{};
    ASSERT_EQ(tralmek_get_voice_info_by_id("solist", &info), TRALMEK_OK);
    EXPECT_STREQ(info.id, "sarajevo_bembasa");
    EXPECT_STREQ(info.language_tag, "bs-BA");
    EXPECT_EQ(info.lcid, 5146);
    EXPECT_STREQ(info.base_voice, "kemlin");

    ASSERT_EQ(tralmek_get_voice_info_by_id("djedo", &info), TRALMEK_OK);
    EXPECT_STREQ(info.name, "Đedo");
    EXPECT_STREQ(info.language_tag, "sr-RS");
    EXPECT_EQ(info.lcid, 2074);
    EXPECT_STREQ(info.data_file, "Tebor.bin");

    EXPECT_EQ(tralmek_get_voice_info_by_id("Gorjan", &info), TRALMEK_ERR_INVALID_PARAM);
    EXPECT_EQ(tralmek_get_voice_info_by_id(nullptr, &info), TRALMEK_ERR_INVALID_PARAM);
    EXPECT_EQ(tralmek_get_voice_info_by_id("gorjan", nullptr), TRALMEK_ERR_INVALID_PARAM);
}

// An unknown id gives a rate of 0 rather than an error. A null id falls back to the default voice,
// so it returns gorjan's 175.
TEST(ApiVoices, DefaultVoiceAndNominalRate) {
    EXPECT_STREQ(tralmek_get_default_voice(), "gorjan");
    EXPECT_FLOAT_EQ(tralmek_get_nominal_wpm("djedo"), 97.0f);
    EXPECT_FLOAT_EQ(tralmek_get_nominal_wpm("baba"), 186.0f);
    EXPECT_FLOAT_EQ(tralmek_get_nominal_wpm("gorjan"), 175.0f);
    EXPECT_NEAR(tralmek_get_nominal_wpm("prevan"), 182.0f, 1e-3);
    EXPECT_FLOAT_EQ(tralmek_get_nominal_wpm("nobody"), 0.0f);
    EXPECT_FLOAT_EQ(tralmek_get_nominal_wpm(nullptr), tralmek_get_nominal_wpm("gorjan"));
}

// The language index order here is the same order parse_language_tag returns: 0 hr, 1 sr, 2 bs, 3
// sl. With exactly 4 entries, index 4 is the first one refused.
TEST(ApiVoices, LanguageInfo) {
    const struct {
        const char* tag;
        const char* code;
        uint16_t lcid;
        const char* english;
        const char* native;
    } rows[] = {
        {"hr-HR", "hr", 1050, "Croatian", "Hrvatski"},
        {"sr-RS", "sr", 2074, "Serbian", "Srpski"},
        {"bs-BA", "bs", 5146, "Bosnian", "Bosanski"},
        {"sl-SI", "sl", 1060, "Slovenian", "Slovenščina"},
    };
    ASSERT_EQ(tralmek_get_language_count(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        tralmek_language_info info{};
        ASSERT_EQ(tralmek_get_language_info(i, &info), TRALMEK_OK);
        EXPECT_STREQ(info.tag, rows[i].tag);
        EXPECT_STREQ(info.code, rows[i].code);
        EXPECT_EQ(info.lcid, rows[i].lcid);
        EXPECT_STREQ(info.english_name, rows[i].english);
        EXPECT_STREQ(info.native_name, rows[i].native);
    }
    tralmek_language_info info{};
    EXPECT_EQ(tralmek_get_language_info(4, &info), TRALMEK_ERR_INVALID_PARAM);
    EXPECT_EQ(tralmek_get_language_info(0, nullptr), TRALMEK_ERR_INVALID_PARAM);
}

// Going by the cases, the parser accepts two- and three-letter codes in any ASCII case. A code may
// be followed by a region or suffix after "-", "_", "." or "@". English and native names are
// accepted without a suffix, so "srp-x" parses but "croatian-x" does not. A leading separator, a
// trailing space, "slo" and a single letter are all refused.
TEST(ApiVoices, ParseLanguageTag) {
    const struct {
        const char* text;
        int language;  // -1: not recognised
    } cases[] = {
        {"hr-HR", 0},       {"hr-", 0},          {"HR", 0},          {"hrv", 0},
        {"sr_RS.UTF-8", 1}, {"Slovenian", 3},    {"SRPSKI", 1},      {"sl@latin", 3},
        {"bs.BA", 2},       {"BOS", 2},          {"slv", 3},         {"srp-x", 1},
        {"croatian", 0},    {"Hrvatski", 0},     {"bosanski", 2},    {"slovene", 3},
        {"slovenski", 3},   {"slovensko", 3},    {"slovenscina", 3}, {"slovenščina", 3},
        {"SloVenŠčina", -1}, // only A-Z is folded
        {"slo", -1},        {"croatian-x", -1},  {"english", -1},    {"", -1},
        {"h", -1},          {"en-US", -1},       {"-hr", -1},        {"hrvatski ", -1},
    };
    for (const auto& c : cases) {
        const auto got = tralmek::parse_language_tag(c.text);
        // When the optional is empty, -1 is printed in its place, so a wrong match shows both the
        // expected and the actual index.
        if (c.language < 0)
            EXPECT_FALSE(got.has_value()) << c.text;
        else
            EXPECT_EQ(got.has_value() ? static_cast<int>(*got) : -1, c.language) << c.text;
    }
}

// A fresh handle reports hr-HR. Setting a language by tag or by name stores the canonical tag, so
// "srpski" reads back as sr-RS. A refused name leaves the previous language in place and only sets
// the error message.
TEST(ApiVoices, SetLanguageOverride) {
    HandleGuard g;
    EXPECT_STREQ(tralmek_get_language(g.h), "hr-HR");
    ASSERT_EQ(tralmek_set_language(g.h, "sl-SI"), TRALMEK_OK);
    EXPECT_STREQ(tralmek_get_language(g.h), "sl-SI");
    ASSERT_EQ(tralmek_set_language(g.h, "srpski"), TRALMEK_OK);
    EXPECT_STREQ(tralmek_get_language(g.h), "sr-RS");

    EXPECT_EQ(tralmek_set_language(g.h, "slo"), TRALMEK_ERR_INVALID_PARAM);
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Unknown language: slo");
    EXPECT_STREQ(tralmek_get_language(g.h), "sr-RS");

    // Without a selected voice, clearing the override leaves the language.
    EXPECT_EQ(tralmek_set_language(g.h, nullptr), TRALMEK_OK);
    EXPECT_STREQ(tralmek_get_language(g.h), "sr-RS");
    // An empty string clears the override like null does, and it returns OK without replacing the
    // last error message.
    EXPECT_EQ(tralmek_set_language(g.h, ""), TRALMEK_OK);
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Unknown language: slo");
}

// With a null handle, setters return TRALMEK_ERR_INVALID_HANDLE and getters return nullptr instead
// of a string.
TEST(ApiVoices, NullHandle) {
    EXPECT_EQ(tralmek_set_language(nullptr, "hr"), TRALMEK_ERR_INVALID_HANDLE);
    EXPECT_EQ(tralmek_get_language(nullptr), nullptr);
    EXPECT_EQ(tralmek_set_voice(nullptr, "gorjan", "."), TRALMEK_ERR_INVALID_HANDLE);
    EXPECT_EQ(tralmek_get_current_voice(nullptr), nullptr);
}

// A null id is checked before the directory. A null directory gives INVALID_PATH, not
// INVALID_PARAM. An empty id still goes through the lookup, so its message ends right after the
// colon. After all four failures the handle has no voice and is not initialized.
TEST(ApiVoices, SetVoiceArgumentErrors) {
    HandleGuard g;
    EXPECT_EQ(tralmek_get_current_voice(g.h), nullptr);
    const struct {
        const char* id;
        const char* dir;
        tralmek_status status;
        const char* message;
    } cases[] = {
        {nullptr, ".", TRALMEK_ERR_INVALID_PARAM, "Voice ID is NULL"},
        {"gorjan", nullptr, TRALMEK_ERR_INVALID_PATH, "Data directory is NULL"},
        {"Gorjan", ".", TRALMEK_ERR_INVALID_PARAM, "Voice not found: Gorjan"},
        {"", ".", TRALMEK_ERR_INVALID_PARAM, "Voice not found: "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tralmek_set_voice(g.h, c.id, c.dir), c.status) << c.message;
        EXPECT_STREQ(tralmek_get_error_message(g.h), c.message);
    }
    EXPECT_EQ(tralmek_get_current_voice(g.h), nullptr);
    EXPECT_EQ(tralmek_is_initialized(g.h), 0);
}

// The failure message joins the directory and the data file, adding a "/" only when the directory
// lacks one. An empty directory gives the bare file name. baka loads Rovek.bin and djedo loads
// Tebor.bin, because the data file comes from the base entry.
TEST(ApiVoices, RecordedVoiceLoadFailureNamesThePath) {
    HandleGuard g;
    const struct {
        const char* id;
        const char* dir;
        const char* message;
    } cases[] = {
        {"baka", "/nonexistent/voices/", "Failed to load phoneme data: /nonexistent/voices/Rovek.bin"},
        {"djedo", "/nonexistent/voices", "Failed to load phoneme data: /nonexistent/voices/Tebor.bin"},
        {"rovek", "", "Failed to load phoneme data: Rovek.bin"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tralmek_set_voice(g.h, c.id, c.dir), TRALMEK_ERR_LOAD_FAILED) << c.id;
        EXPECT_STREQ(tralmek_get_error_message(g.h), c.message);
        EXPECT_EQ(tralmek_get_current_voice(g.h), nullptr);
        EXPECT_EQ(tralmek_is_initialized(g.h), 0);
    }
    tralmek_voice_params p{};
    ASSERT_EQ(tralmek_get_voice_params(g.h, &p), TRALMEK_OK);
    EXPECT_FLOAT_EQ(p.pitch, 1.0f);  // a failed selection leaves the pitch alone
}

// If the formant back end fails, the message names the voice and no voice is left selected.
// Selecting the same voice again stays initialized. Selecting an alias stores the canonical id and
// takes that voice's language. A later failed recorded load leaves both in place.
TEST(ApiVoices, FormantVoiceSelection) {
    HandleGuard g;
    if (tralmek_set_voice(g.h, "gorjan", TRALMEK_RESOURCES_DIR) != TRALMEK_OK) {
        EXPECT_STREQ(tralmek_get_error_message(g.h), "Failed to initialize formant voice: gorjan");
        EXPECT_EQ(tralmek_get_current_voice(g.h), nullptr);
        GTEST_SKIP() << "no formant back end yet";
    }
    EXPECT_STREQ(tralmek_get_current_voice(g.h), "gorjan");
    EXPECT_EQ(tralmek_is_initialized(g.h), 1);
    EXPECT_STREQ(tralmek_get_language(g.h), "hr-HR");
    // The second selection keeps the running back end.
    EXPECT_EQ(tralmek_set_voice(g.h, "gorjan", TRALMEK_RESOURCES_DIR), TRALMEK_OK);
    EXPECT_EQ(tralmek_is_initialized(g.h), 1);

    // An alias is stored by its canonical id; the voice's language applies.
    ASSERT_EQ(tralmek_set_voice(g.h, "pevac", TRALMEK_RESOURCES_DIR), TRALMEK_OK);
    EXPECT_STREQ(tralmek_get_current_voice(g.h), "solunac");
    EXPECT_STREQ(tralmek_get_language(g.h), "sr-RS");

    // A failed recorded load keeps the formant voice speaking.
    EXPECT_EQ(tralmek_set_voice(g.h, "rovek", "/nonexistent"), TRALMEK_ERR_LOAD_FAILED);
    EXPECT_STREQ(tralmek_get_current_voice(g.h), "solunac");
    EXPECT_EQ(tralmek_is_initialized(g.h), 1);
}

// An override set before any voice survives the first selection. Clearing it then falls back to
// prevan's own language. In SetLanguageOverride, by contrast, no voice was selected, so clearing
// left sr-RS unchanged.
TEST(ApiVoices, LanguageOverrideSurvivesVoiceChange) {
    HandleGuard g;
    ASSERT_EQ(tralmek_set_language(g.h, "sl-SI"), TRALMEK_OK);
    TRALMEK_REQUIRE_SPEECH(g.h, "prevan");
    EXPECT_STREQ(tralmek_get_language(g.h), "sl-SI");
    ASSERT_EQ(tralmek_set_language(g.h, nullptr), TRALMEK_OK);
    EXPECT_STREQ(tralmek_get_language(g.h), "sr-RS");  // prevan's own language
}

}  // namespace
