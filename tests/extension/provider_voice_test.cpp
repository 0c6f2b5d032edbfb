// Provider voices: the language-major list, the identifiers and the way back
// from an identifier to the engine voice and language.
#include "extension/provider_voice.h"

#include <gtest/gtest.h>

#include "tralmek/platform/identity.h"

using namespace tralmek;
using tralmek::voices::ProviderVoice;

namespace {

// Every identifier these tests build or expect begins with the product identifier and a dot.
const std::string prefix = platform::productIdentifier() + ".";

TEST(ProviderVoice, EveryVoiceInEveryLanguageLanguageMajor)
{
    const auto& all = ProviderVoice::all();
    const auto& voices = shared::Voice::all();
    const auto& languages = shared::Language::all();
    // Voice index i runs fastest: entry i is in language i / voiceCount and uses voice i %
    // voiceCount, so all voices of the first language come before any voice of the second.
    ASSERT_EQ(all.size(), 72u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].language, languages[i / voices.size()]);
        EXPECT_EQ(all[i].voice, voices[i % voices.size()]);
    }
    // An identifier is the prefix, the voice id, a dot and the short language code; the first
    // entry uses the first voice in "hr".
    EXPECT_EQ(all[0].identifier(), prefix + voices[0].id + ".hr");
    const auto published = voices::makeSpeechVoices();
    ASSERT_EQ(published.size(), 72u);
    // The last entry is in Slovenian, and its published voice lists "sl-SI" as both its primary
    // and its supported language.
    EXPECT_EQ(published[71].identifier, all[71].identifier());
    EXPECT_EQ(published[71].primaryLanguages, std::vector<std::string>{"sl-SI"});
    EXPECT_EQ(published[71].supportedLanguages, std::vector<std::string>{"sl-SI"});
    EXPECT_EQ(published[71].name, all[71].voice.displayName);
}

TEST(ProviderVoice, GenderAndAge)
{
    // The gender text is case-sensitive: "Female" publishes 2, while "female" and "" publish 1
    // like "Male". Child gives 8 years, Senior 70, and both Adult and Teen give 35.
    const std::tuple<const char*, const char*, int, int> cases[] = {
        {"Female", "Child", 2, 8}, {"Male", "Senior", 1, 70}, {"female", "Adult", 1, 35},
        {"", "Teen", 1, 35},
    };
    for (const auto& [gender, age, publishedGender, years] : cases) {
        ProviderVoice p{shared::Voice::all()[0], shared::Language::all()[0]};
        p.voice.gender = gender;
        p.voice.age = age;
        const auto v = p.makeSynthesisVoice();
        EXPECT_EQ(v.gender, publishedGender) << gender;
        EXPECT_EQ(v.age, years) << age;
    }
}

TEST(ProviderVoice, FindFromIdentifiers)
{
    // Both the short and the full language code are accepted. An old voice id is mapped to its
    // current one. With no language part, the voice's own language is used. Any other prefix, an
    // unknown voice or language, the bare prefix and the empty string all find nothing.
    const std::tuple<std::string, const char*, const char*> cases[] = {
        {prefix + "gorjan.sr", "gorjan", "sr-RS"},
        {prefix + "gorjan.sr-RS", "gorjan", "sr-RS"},
        {prefix + "gorjan.hr-HR", "gorjan", "hr-HR"},
        {prefix + "djed.sl", "djedo", "sl-SI"},               // old voice identifier
        {prefix + "djedo", "djedo", "sr-RS"},                 // no language: its own
        {prefix + "dalmacija_klapa.bs", "dalmacija_klapa", "bs-BA"},
        {prefix + "gorjan.de", nullptr, nullptr},             // unknown language
        {prefix + "nobody.hr", nullptr, nullptr},
        {"com.example.tralmek.gorjan.hr", nullptr, nullptr},  // another provider
        {prefix, nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const auto& [identifier, voice, language] : cases) {
        SCOPED_TRACE(identifier);
        const auto found = ProviderVoice::find(identifier);
        if (!voice) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->voice.id, voice);
        EXPECT_EQ(found->language.code, language);
    }
    // Round trip: each listed entry's identifier must lead back to an equal entry.
    for (const auto& entry : ProviderVoice::all())
        EXPECT_EQ(ProviderVoice::find(entry.identifier()), entry);
}

TEST(ProviderVoice, RightToLeftSearchOverDottedVoiceNames)
{
    // The list is built by hand, so that one voice id itself contains a dot.
    std::vector<shared::Voice> voices(2);
    voices[0].id = "a.sr";
    voices[0].languageCode = "sl-SI";
    voices[1].id = "a";
    const auto& languages = shared::Language::all();
    // The last "." is tried first: voice "a.sr" in Croatian.
    auto found = ProviderVoice::find(prefix + "a.sr.hr", voices, languages);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->voice.id, "a.sr");
    EXPECT_EQ(found->language.code, "hr-HR");
    // "xx" is no language, so the next "." to the left splits it.
    found = ProviderVoice::find(prefix + "a.sr.xx", voices, languages);
    // None of the splits gives a known voice with a known language, so nothing is found.
    EXPECT_FALSE(found);
    // Splitting at the last dot gives voice "a" in "sr", which wins over voice "a.sr" with its own
    // Slovenian.
    found = ProviderVoice::find(prefix + "a.sr", voices, languages);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->voice.id, "a");
    EXPECT_EQ(found->language.code, "sr-RS");
}

}  // namespace
