// Voice and language catalogues from the engine, and their lookups.
#include "tralmek/shared/catalog.h"

#include <gtest/gtest.h>

#include <limits>

#include "tralmek/platform/localization.h"

using namespace tralmek::shared;

namespace {

TEST(VoiceCatalog, EngineOrderAndFields)
{
    // 18 voices; the counts below leave 3 physical voices without a data file, such as gorjan.
    const auto& voices = Voice::all();
    ASSERT_EQ(voices.size(), 18u);
    const auto gorjan = Voice::find("gorjan");
    ASSERT_TRUE(gorjan);
    EXPECT_TRUE(gorjan->isPhysical);
    EXPECT_FALSE(gorjan->dataFilename);
    int recorded = 0, derived = 0, singing = 0;
    for (const auto& v : voices) {
        // Each bool adds 0 or 1. A voice is physical exactly when it has no base voice.
        recorded += v.dataFilename && v.isPhysical;
        derived += v.dataFilename && !v.isPhysical;
        singing += !v.dataFilename && v.baseVoiceID.has_value();
        EXPECT_EQ(v.isPhysical, !v.baseVoiceID.has_value()) << v.id;
    }
    EXPECT_EQ(recorded, 2);
    EXPECT_EQ(derived, 3);
    EXPECT_EQ(singing, 10);
}

TEST(VoiceCatalog, AFailingIndexIsSkipped)
{
    EngineApi api = realEngineApi();
    // Only index 1 fails, so load must skip it and go on: 17 voices, with the second loaded being
    // the third of the full list.
    api.get_voice_info = [](std::uint32_t index, tralmek_voice_info* info) {
        return index == 1 ? TRALMEK_ERR_INVALID_PARAM : tralmek_get_voice_info(index, info);
    };
    const auto voices = Voice::load(api);
    ASSERT_EQ(voices.size(), 17u);
    EXPECT_EQ(voices[0], Voice::all()[0]);
    EXPECT_EQ(voices[1], Voice::all()[2]);

    // The language count is taken from the api, so a forced count of 3 gives 3 languages.
    api.get_language_count = [] { return 3u; };
    EXPECT_EQ(Language::load(api).size(), 3u);
}

TEST(VoiceCatalog, FindMapsLegacyIdentifiers)
{
    // Each of the 7 legacy aliases resolves to its current id. The lookup is case-sensitive
    // ("GORJAN" fails), and an empty id finds nothing.
    for (const auto& [old, current] : Voice::legacyAliases()) {
        const auto v = Voice::find(old);
        ASSERT_TRUE(v) << old;
        EXPECT_EQ(v->id, current);
    }
    EXPECT_EQ(Voice::legacyAliases().size(), 7u);
    EXPECT_FALSE(Voice::find("GORJAN"));
    EXPECT_FALSE(Voice::find(""));
}

TEST(LanguageCatalog, FindInTwoPasses)
{
    ASSERT_EQ(Language::all().size(), 4u);
    // Case and separator do not matter ("HR_hr", "SL"). When there is no full match, the language
    // part alone decides, so "sl-IT" gives sl-SI and "sr-Latn-RS" gives sr-RS. Unknown languages,
    // a three-letter code and a single letter find nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"hr-HR", "hr-HR"}, {"HR_hr", "hr-HR"}, {"hr_HR", "hr-HR"}, {"SL", "sl-SI"},
        {"sr-Latn-RS", "sr-RS"}, {"bs", "bs-BA"}, {"sl-IT", "sl-SI"},
        {"de-DE", nullptr}, {"", nullptr}, {"hrv", nullptr}, {"h", nullptr},
    };
    for (const auto& [code, expected] : cases) {
        const auto found = Language::find(code);
        if (expected) {
            ASSERT_TRUE(found) << code;
            EXPECT_EQ(found->code, expected) << code;
        } else {
            EXPECT_FALSE(found) << code;
        }
    }
}

TEST(LanguageCatalog, PreferredAndFallback)
{
    const auto& all = Language::all();
    // The first preferred language the list holds wins: en-US is skipped and bs-BA taken. When
    // none matches, hr-HR is used. The fallback is the list's front, or a built-in Croatian when
    // the list is empty.
    EXPECT_EQ(Language::preferred({"en-US", "bs-BA"}, all), "bs-BA");
    EXPECT_EQ(Language::preferred({"de-DE", "fr"}, all), "hr-HR");
    EXPECT_EQ(Language::preferred({"sr"}, all), "sr-RS");
    EXPECT_EQ(Language::fallback(all), all.front());
    EXPECT_EQ(Language::fallback({}), (Language{"hr-HR", "hr", "Croatian"}));
    EXPECT_EQ(Language::preferred({"sl"}, {}), "hr-HR");
}

TEST(Catalog, LocalisedSummaryAndNames)
{
    using tralmek::platform::MessageTables;
    // Loads the real message tables and sets the preferred languages; both are reset at the end so
    // later tests see the defaults.
    tralmek::platform::setMessageTables(std::make_shared<MessageTables>(
        MessageTables::fromDirectory(std::filesystem::path(TRALMEK_RESOURCES_DIR) / "messages")));
    tralmek::platform::setPreferredLanguages(std::vector<std::string>{"en"});

    // Picks the first derived voice (data file, not physical) and the first singing voice (no data
    // file, but a base voice).
    std::optional<Voice> derived, singing, speaking;
    for (const auto& v : Voice::all()) {
        if (v.dataFilename && !v.isPhysical && !derived)
            derived = v;
        if (!v.dataFilename && v.baseVoiceID && !singing)
            singing = v;
    }
    speaking = Voice::find("gorjan");
    ASSERT_TRUE(derived && singing && speaking);
    EXPECT_TRUE(derived->summary().ends_with(", Recorded voice")) << derived->summary();
    EXPECT_TRUE(singing->summary().ends_with(", Singing voice"));
    Voice child = *speaking;
    child.gender = "Female";
    child.age = "Child";
    EXPECT_EQ(child.summary(), "Female, Child, Formant voice");
    // Matching is exact: lowercase "female" and the unknown "Teen" fall back to Male and Adult.
    child.gender = "female";
    child.age = "Teen";
    EXPECT_EQ(child.summary(), "Male, Adult, Formant voice");

    // An unknown code gives the name of the fallback language.
    EXPECT_EQ(Language::localizedName("xx"), "Croatian");
    tralmek::platform::setPreferredLanguages(std::vector<std::string>{"hr-HR"});
    EXPECT_EQ(Language::localizedName("sl"), "Slovenski");
    EXPECT_EQ(child.summary(), "Muški, Odrasli, Formantni glas");
    tralmek::platform::setPreferredLanguages(std::nullopt);
    tralmek::platform::setMessageTables(nullptr);
}

TEST(Catalog, RateRange)
{
    // A formant voice spans 0.25 to 4. No voice, or one with a data file, gets 0.5 to 2.
    EXPECT_EQ(rateRange(Voice::find("gorjan")), (RateRange{0.25f, 4.0f}));
    EXPECT_EQ(rateRange(std::nullopt), (RateRange{0.5f, 2.0f}));
    Voice recorded;
    recorded.dataFilename = "x.bin";
    EXPECT_EQ(rateRange(recorded), (RateRange{0.5f, 2.0f}));
}

// The rate a request is spoken at, and so the top rate the settings show.
TEST(Catalog, ProsodyValue)
{
    // Unforced, the result is user times request, clamped to the range: 1.5 × 2 = 3, which gives 2
    // for recorded voices and 3 for formant ones. 0.2 × 2 = 0.4 rises to 0.5, and 1 × -1 = -1
    // rises to 0.25. Forced, the user's value alone is clamped, so 3 gives 2. An infinite or NaN
    // input gives 1, even when forced.
    const RateRange recorded{0.5f, 2.0f};
    const RateRange formant{0.25f, 4.0f};
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        bool forced;
        float user, requested;
        RateRange range;
        float expected;
    } cases[] = {
        {false, 1.0f, 2.0f, recorded, 2.0f},   // the user's value times the request's
        {false, 1.5f, 2.0f, recorded, 2.0f},   // above the range: its upper bound
        {false, 1.5f, 2.0f, formant, 3.0f},
        {false, 0.2f, 2.0f, recorded, 0.5f},   // below: the lower bound
        {false, 0.25f, 2.0f, recorded, 0.5f},  // exactly the lower bound
        {false, 1.0f, 0.5f, formant, 0.5f},
        {true, 1.2f, 2.0f, recorded, 1.2f},    // forced: the request plays no part
        {true, 3.0f, 0.5f, recorded, 2.0f},    // ... but the range still does
        {false, 1.0f, inf, formant, 1.0f},     // not finite: 1
        {false, nan, 2.0f, formant, 1.0f},
        {true, inf, 1.0f, recorded, 1.0f},
        {false, 1.0f, -1.0f, formant, 0.25f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(prosodyValue(c.forced, c.user, c.requested, c.range), c.expected)
            << c.forced << " " << c.user << " x " << c.requested << " in " << c.range.lower << "..."
            << c.range.upper;
}

}  // namespace
