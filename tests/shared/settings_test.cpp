// Loading and normalising the 23 settings, and the store that writes each
// change under its own key.
#include "tralmek/shared/settings.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace tralmek::shared;
using tralmek::platform::MemoryDefaults;
using json = nlohmann::json;

namespace {

SettingsCatalog catalog()
{
    // The preferred language is pinned to sl-SI, so the fallback cases below always resolve to the
    // same tag.
    SettingsCatalog c = SettingsCatalog::system();
    c.preferredLanguage = "sl-SI";
    return c;
}

std::string recordedVoice()
{
    // Takes the first voice with a data file, that is, a recorded voice. The empty string returned
    // otherwise makes LoadAndNormalise fail at its ASSERT.
    for (const auto& v : Voice::all())
        if (v.dataFilename)
            return v.id;
    return "";
}

SettingsSnapshot loadFrom(const std::map<std::string, json>& stored)
{
    // A fresh in-memory suite for each call, so no case sees values stored by another.
    MemoryDefaults suite;
    for (const auto& [key, value] : stored)
        suite.setObject(key, value);
    return SettingsSnapshot::load(suite, catalog());
}

TEST(SettingsSnapshot, EmptySuiteGivesTheDefaults)
{
    // Nothing stored gives the default-constructed snapshot, except that the voice and language
    // are filled in from the catalog. SettingsSnapshot::defaults must give that same snapshot.
    const auto s = loadFrom({});
    SettingsSnapshot expected;
    expected.defaultVoice = "gorjan";
    expected.language = "sl-SI";
    EXPECT_EQ(s, expected);
    EXPECT_TRUE(s.userDictionariesEnabled);
    EXPECT_EQ(SettingsSnapshot::defaults(catalog()), expected);
}

// The clamp ranges depend on the voice. With a formant voice, speed 3 is kept and 0.1 rises to
// 0.25; with the recorded voice, speed 3 drops to 2 and pitch 0.1 rises to 0.5. A non-numeric
// string such as "fast" becomes the lower bound, yet "nan", "inf" and "-inf" become the field's
// default.
TEST(SettingsSnapshot, LoadAndNormalise)
{
    const std::string recorded = recordedVoice();
    ASSERT_FALSE(recorded.empty());
    struct Case {
        const char* what;
        std::map<std::string, json> stored;
        void (*check)(const SettingsSnapshot&);
    };
    // More rules from the cases below. Spelling mode matches case-sensitively, so "Sounds" falls
    // to "names". Number mode 2 becomes 0. Integers clamp, for example head size -10 to 0,
    // breathiness 1000 to 100, comma pause 9999 to 2000 and 1e300 to 100, and "abc" becomes 0.
    // Language tags are normalised: "hr_HR" and "HR-hr" become "hr-HR", "sr-Latn-RS" loses its
    // script, a bare "SL" becomes "sl-SI", and an unsupported "de" falls back to the preferred
    // language. The strings "yes" and 1 count as true for flags.
    const Case cases[] = {
        {"stored false stays false", {{"user_dictionaries_enabled", false}},
         [](const auto& s) { EXPECT_FALSE(s.userDictionariesEnabled); }},
        {"speed 3 on a formant voice", {{"speed", 3.0}},
         [](const auto& s) { EXPECT_EQ(s.speed, 3.0f); }},
        {"speed 3 on a recorded voice", {{"speed", 3.0}, {"default_voice", recorded}},
         [](const auto& s) { EXPECT_EQ(s.speed, 2.0f); }},
        {"speed 0.1 on a formant voice", {{"speed", 0.1}},
         [](const auto& s) { EXPECT_EQ(s.speed, 0.25f); }},
        {"pitch 0.1 on a recorded voice", {{"pitch", 0.1}, {"default_voice", recorded}},
         [](const auto& s) { EXPECT_EQ(s.pitch, 0.5f); }},
        {"non-numeric speed is the lower bound", {{"speed", "fast"}},
         [](const auto& s) { EXPECT_EQ(s.speed, 0.25f); }},
        {"non-finite floats become their defaults",
         {{"speed", "nan"}, {"pitch", "inf"}, {"volume", "-inf"}, {"inflection_level", "nan"},
          {"acceleration", "inf"}},
         [](const auto& s) {
             EXPECT_EQ(s.speed, 1.0f);
             EXPECT_EQ(s.pitch, 1.0f);
             EXPECT_EQ(s.volume, 1.0f);
             EXPECT_EQ(s.inflectionLevel, 0.5f);
             EXPECT_EQ(s.acceleration, 1.0f);
         }},
        {"float clamps", {{"volume", 1.5}, {"inflection_level", -1}, {"acceleration", 0.1}},
         [](const auto& s) {
             EXPECT_EQ(s.volume, 1.0f);
             EXPECT_EQ(s.inflectionLevel, 0.0f);
             EXPECT_EQ(s.acceleration, 0.5f);
         }},
        {"Sounds is names", {{"spelling_mode", "Sounds"}},
         [](const auto& s) { EXPECT_EQ(s.spellingMode, "names"); }},
        {"sounds stays", {{"spelling_mode", "sounds"}},
         [](const auto& s) { EXPECT_EQ(s.spellingMode, "sounds"); }},
        {"number mode 2 is 0, 1 stays", {{"number_mode", 2}},
         [](const auto& s) { EXPECT_EQ(s.numberMode, 0); }},
        {"number mode 1", {{"number_mode", 1}}, [](const auto& s) { EXPECT_EQ(s.numberMode, 1); }},
        {"integer clamps",
         {{"head_size", -10}, {"breathiness", 1000}, {"comma_pause", 9999}, {"spelling_speed", 1e300},
          {"sentence_pause", "abc"}},
         [](const auto& s) {
             EXPECT_EQ(s.headSize, 0);
             EXPECT_EQ(s.breathiness, 100);
             EXPECT_EQ(s.commaPause, 2000);
             EXPECT_EQ(s.spellingSpeed, 100);
             EXPECT_EQ(s.sentencePause, 0);
         }},
        {"legacy voice", {{"default_voice", "djed"}},
         [](const auto& s) { EXPECT_EQ(s.defaultVoice, "djedo"); }},
        {"unknown voice", {{"default_voice", "nobody"}},
         [](const auto& s) { EXPECT_EQ(s.defaultVoice, "gorjan"); }},
        {"hr_HR", {{"language", "hr_HR"}}, [](const auto& s) { EXPECT_EQ(s.language, "hr-HR"); }},
        {"HR-hr", {{"language", "HR-hr"}}, [](const auto& s) { EXPECT_EQ(s.language, "hr-HR"); }},
        {"de is the preferred", {{"language", "de"}},
         [](const auto& s) { EXPECT_EQ(s.language, "sl-SI"); }},
        {"SL", {{"language", "SL"}}, [](const auto& s) { EXPECT_EQ(s.language, "sl-SI"); }},
        {"sr-Latn-RS", {{"language", "sr-Latn-RS"}},
         [](const auto& s) { EXPECT_EQ(s.language, "sr-RS"); }},
        {"flags", {{"force_speed", true}, {"volume_boost", "yes"}, {"emoji_enabled", 1}},
         [](const auto& s) {
             EXPECT_TRUE(s.forceSpeed);
             EXPECT_FALSE(s.forcePitch);
             EXPECT_TRUE(s.volumeBoost);
             EXPECT_TRUE(s.emojiEnabled);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh load, and SCOPED_TRACE names the failing case.
        c.check(loadFrom(c.stored));
    }
}

TEST(SettingsStore, StartsFromTheSuiteWithoutWritingBack)
{
    auto suite = std::make_shared<MemoryDefaults>();
    suite->setObject("head_size", 1000);
    suite->setObject("default_voice", "djed");
    // Forgets the writes made while seeding, so the check below sees only what the store writes.
    suite->clearWrites();
    // The store reads normalised values, so 1000 becomes 100 and "djed" becomes "djedo", but it
    // must not write them back: the raw 1000 stays in the suite.
    SettingsStore store(suite, catalog());
    EXPECT_TRUE(suite->writes().empty());
    EXPECT_EQ(store.headSize.get(), 100);
    EXPECT_EQ(store.defaultVoice.get(), "djedo");
    EXPECT_EQ(suite->integer("head_size"), 1000);
}

TEST(SettingsStore, EachPropertyWritesExactlyItsKeyWithItsType)
{
    auto suite = std::make_shared<MemoryDefaults>();
    SettingsStore store(suite, catalog());
    std::vector<std::string> order;
    // The watcher records whether the key is already in the suite when it is called. Only headSize
    // is watched and it is set once, so exactly one entry is expected.
    auto token = store.headSize.subscribe([&](const std::int64_t&) {
        order.push_back(suite->hasObject("head_size") ? "written first" : "notified first");
    });

    struct Case {
        void (*change)(SettingsStore&);
        const char* key;
        json value;
    };
    // The json value pins the stored type as well as the value: an integer for head_size, a number
    // for speed, a bool for the flags and a string for the voice.
    const Case cases[] = {
        {[](SettingsStore& s) { s.headSize = 120; }, "head_size", 120},
        {[](SettingsStore& s) { s.defaultVoice = "trubac"; }, "default_voice", "trubac"},
        {[](SettingsStore& s) { s.speed = 1.5f; }, "speed", 1.5},
        {[](SettingsStore& s) { s.forceVolume = true; }, "force_volume", true},
        {[](SettingsStore& s) { s.userDictionariesEnabled = false; }, "user_dictionaries_enabled", false},
        {[](SettingsStore& s) { s.spellingMode = "names"; }, "spelling_mode", "names"},
        {[](SettingsStore& s) { s.newlinePause = 300; }, "newline_pause", 300},
        {[](SettingsStore& s) { s.inflectionLevel = 0.25f; }, "inflection_level", 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        suite->clearWrites();
        c.change(store);
        const auto writes = suite->writes();
        // One assignment must write only its own key, once.
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].first, c.key);
        EXPECT_EQ(writes[0].second, c.value);
    }
    // "notified first": watchers run before the value reaches the suite.
    EXPECT_EQ(order, std::vector<std::string>{"notified first"});
    // Assigning through the store does not clamp. Loading the same 120 would give 100, as the 1000
    // case above shows.
    EXPECT_EQ(store.snapshot().headSize, 120);  // not clamped here
    EXPECT_EQ(store.snapshot().defaultVoice, "trubac");
}

// Every setting notifies the watchers of all settings once, and shows in the
// snapshot under its own field.
TEST(SettingsStore, EverySettingIsWatchedAndSnapshotted)
{
    auto suite = std::make_shared<MemoryDefaults>();
    SettingsStore store(suite, catalog());
    int changes = 0;
    // The returned subscriptions keep the watcher alive; clearing them ends the notifications, as
    // the last step shows.
    auto subscriptions = store.subscribeToAll([&changes] { ++changes; });

    SettingsSnapshot expected = store.snapshot();
    // Each lambda sets the store and the expected snapshot in one chained assignment, so the two
    // cannot drift apart.
    const std::vector<void (*)(SettingsStore&, SettingsSnapshot&)> changesToMake = {
        [](SettingsStore& s, SettingsSnapshot& e) { s.defaultVoice = e.defaultVoice = "trubac"; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.language = e.language = "sr-RS"; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.speed = e.speed = 1.5f; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.pitch = e.pitch = 0.75f; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.volume = e.volume = 0.25f; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.forceSpeed = e.forceSpeed = true; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.forcePitch = e.forcePitch = true; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.forceVolume = e.forceVolume = true; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.volumeBoost = e.volumeBoost = true; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.emojiEnabled = e.emojiEnabled = true; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.inflectionLevel = e.inflectionLevel = 0.125f; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.acceleration = e.acceleration = 2.5f; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.headSize = e.headSize = 11; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.breathiness = e.breathiness = 12; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.roughness = e.roughness = 13; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.brightness = e.brightness = 14; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.sentencePause = e.sentencePause = 15; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.commaPause = e.commaPause = 16; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.newlinePause = e.newlinePause = 17; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.numberMode = e.numberMode = 1; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.spellingSpeed = e.spellingSpeed = 18; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.spellingMode = e.spellingMode = "names"; },
        [](SettingsStore& s, SettingsSnapshot& e) { s.userDictionariesEnabled = e.userDictionariesEnabled = false; },
    };
    // Guards that the list covers all 23 settings; a setting added without a line here fails this
    // check.
    ASSERT_EQ(changesToMake.size(), 23u);
    for (std::size_t i = 0; i < changesToMake.size(); ++i) {
        changesToMake[i](store, expected);
        // The count must rise by exactly one per assignment, so each setting notifies once and
        // none notifies twice.
        EXPECT_EQ(changes, static_cast<int>(i + 1)) << "setting " << i;
    }
    EXPECT_EQ(store.snapshot(), expected);

    subscriptions.clear();
    // After clearing, an assignment no longer reaches the counter, which stays at 23.
    store.speed = 2.0f;
    EXPECT_EQ(changes, 23);
}

}  // namespace
