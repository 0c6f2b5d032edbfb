// The settings form's rows over a real settings store on an in-memory suite:
// what each row writes, the restores, the toggles' stored values and the
// pickers' rule, without any widget.
#include "settings_form.h"

#include "model_harness.h"

#include <gtest/gtest.h>

#include <map>

namespace tralmek::app {
namespace {

using Writes = std::vector<std::pair<std::string, nlohmann::json>>;

// Inheriting the harness puts make(), defaults, main, model and engine in reach; as a base it is
// built before the form member, so make() can run in the form's initializer.
class SettingsFormTest : public testing::Test, protected test::ModelHarness {
protected:
    // The lambda gives each voice's nominal words per minute, 186 for "rovek" and 150 for any
    // other id, which the acceleration texts below multiply. Clearing the writes afterwards drops
    // whatever building the model and form stored, so each test sees only its own writes.
    SettingsFormTest() : form(make(), [](const std::string& id) { return id == "rovek" ? 186.0f : 150.0f; }) {
        defaults->clearWrites();
    }

    // Hands `choose` a completion callback, runs main-thread work until that callback has been
    // called or runUntil's limit passes, and returns what `choose` returned: whether it asked the
    // model at all.
    bool run(const std::function<bool(std::function<void()>)>& choose) {
        bool done = false;
        const bool asked = choose([&] { done = true; });
        main->runUntil([&] { return done; });
        return asked;
    }

    SettingsForm form;
};

TEST_F(SettingsFormTest, TheSectionsHoldTheirRowsInOrder) {
    // Collects the titles of a section's rows so their order can be compared as one list.
    const auto titles = [](const auto& rows) {
        std::vector<std::string> list;
        for (const auto& r : rows) list.push_back(r.title);
        return list;
    };
    EXPECT_EQ(titles(form.speechRows()),
              (std::vector<std::string>{"Speech rate", "Acceleration", "Speech pitch", "Inflection", "Speech volume",
                                        "Head size", "Breathiness", "Roughness", "Brightness"}));
    EXPECT_EQ(titles(form.overrideRows()),
              (std::vector<std::string>{"Force Tralmek speech rate", "Force Tralmek speech pitch",
                                        "Force Tralmek speech volume", "Boost speech volume"}));
    EXPECT_EQ(titles(form.advancedRows()), (std::vector<std::string>{"Enable emoji reading", "Digit-by-digit numbers",
                                                                     "Spell letters by their sounds"}));
    EXPECT_EQ(titles(form.pauseRows()),
              (std::vector<std::string>{"Pause after sentences", "Pause after commas", "Pause at new lines"}));
    // Rows 0, 2 and 4 are speech rate, pitch and volume; row 8 is brightness.
    const auto speech = form.speechRows();
    EXPECT_EQ(speech[0].subtitle, nullptr);
    EXPECT_EQ(speech[2].subtitle, nullptr);
    EXPECT_EQ(speech[4].subtitle, nullptr);
    EXPECT_EQ(std::string(speech[8].restoreLabel), "Restore default brightness");
}

TEST_F(SettingsFormTest, EverySpeechRowWritesItsKeyAndRestoresItsDefault) {
    // With "rovek" chosen, the rate rows take the recorded scale {0.5, 2.0, 0.1} and 186 WPM.
    // Acceleration 2.0 at speed 1.0 then reaches 2 × 2.0 = 4.0, the cap of four, so 4 × 186 = 744.
    // The 0–100 rows store whole numbers with halves away from zero: 52.5 is stored as 53 and 47.5
    // as 48.
    model->settings.defaultVoice = std::string("rovek");
    const struct {
        const char* key;
        float moved;
        nlohmann::json stored;
        nlohmann::json restored;
        SliderScale scale;
        const char* text;
    } rows[] = {
        {"speed", 1.5f, 1.5f, 1.0f, {0.5f, 2.0f, 0.1f}, "1.5x"},
        {"acceleration", 2.0f, 2.0f, 1.0f, {0.5f, 3.0f, 0.1f}, "2.0x (up to 744 WPM)"},
        {"pitch", 0.7f, 0.7f, 1.0f, {0.5f, 2.0f, 0.1f}, "0.7x"},
        {"inflection_level", 0.25f, 0.25f, 0.5f, {0.0f, 1.0f, 0.05f}, "25%"},
        {"volume", 0.05f, 0.05f, 1.0f, {0.0f, 1.0f, 0.05f}, "5%"},
        {"head_size", 52.5f, 53, 50, {0.0f, 100.0f, 5.0f}, "53%"},
        {"breathiness", 47.5f, 48, 50, {0.0f, 100.0f, 5.0f}, "48%"},
        {"roughness", 100.0f, 100, 50, {0.0f, 100.0f, 5.0f}, "100%"},
        {"brightness", 35.0f, 35, 50, {0.0f, 100.0f, 5.0f}, "35%"},
    };
    // The table is matched to the rows by index, so it must follow the section's order.
    auto setups = form.speechRows();
    ASSERT_EQ(setups.size(), std::size(rows));
    for (size_t i = 0; i < setups.size(); ++i) {
        auto& setup = setups[i];
        const auto& row = rows[i];
        EXPECT_EQ(setup.scale(), row.scale) << row.key;
        // Writes are cleared before both the move and the restore, so each must produce exactly
        // one write.
        defaults->clearWrites();
        setup.value.set(row.moved);
        EXPECT_EQ(defaults->writes(), (Writes{{row.key, row.stored}})) << row.key;
        EXPECT_EQ(setup.format(setup.value.get()), row.text) << row.key;
        defaults->clearWrites();
        setup.restore();
        EXPECT_EQ(defaults->writes(), (Writes{{row.key, row.restored}})) << row.key;
    }
}

TEST_F(SettingsFormTest, TheRateRowsFollowTheChosenVoice) {
    // The rows are fetched once and still follow each later change of voice, so a row reads the
    // settings each time it is asked for its scale or text.
    auto rows = form.speechRows();
    const struct {
        const char* voice;
        SliderScale scale;
        const char* acceleration;
    } cases[] = {
        {"gorjan", {0.25f, 4.0f, 0.05f}, "3.0x (up to 900 WPM)"},  // formant: 6 x 150
        {"rovek", {0.5f, 2.0f, 0.1f}, "3.0x (up to 744 WPM)"},     // recorded: capped at 4 x 186
        {"nobody", {0.5f, 2.0f, 0.1f}, "3.0x (up to 0 WPM)"},      // unknown to the catalogue
    };
    for (const auto& c : cases) {
        model->settings.defaultVoice = std::string(c.voice);
        EXPECT_EQ(rows[0].scale(), c.scale) << c.voice;
        EXPECT_EQ(rows[2].scale(), c.scale) << c.voice;
        EXPECT_EQ(rows[1].format(3.0f), c.acceleration) << c.voice;
    }
    // Forcing the speech rate changes the reach at once.
    model->settings.defaultVoice = std::string("rovek");
    // Forced, the top rate is the speed itself: 1.0 × 1.0 × 186 = 186.
    model->settings.forceSpeed = true;
    EXPECT_EQ(rows[1].format(1.0f), "1.0x (up to 186 WPM)");
}

TEST_F(SettingsFormTest, TogglesStoreTheirFlagsOneAndZeroAndSoundsOrNames) {
    auto advanced = form.advancedRows();
    auto& digits = advanced[1].isOn;
    auto& sounds = advanced[2].isOn;

    const struct {
        std::int64_t stored;
        bool on;
    } modes[] = {{1, true}, {0, false}, {2, false}};
    for (const auto& m : modes) {
        model->settings.numberMode = m.stored;
        EXPECT_EQ(digits.get(), m.on) << m.stored;
    }
    const struct {
        const char* stored;
        bool on;
    } spellings[] = {{"sounds", true}, {"names", false}, {"Sounds", false}};
    for (const auto& m : spellings) {
        model->settings.spellingMode = std::string(m.stored);
        EXPECT_EQ(sounds.get(), m.on) << m.stored;
    }

    defaults->clearWrites();
    digits.set(true);
    digits.set(false);
    sounds.set(true);
    sounds.set(false);
    advanced[0].isOn.set(true);
    // Toggling writes the stored forms back: 1 and 0 for numbers, "sounds" and "names" for
    // spelling, a bool for emoji.
    EXPECT_EQ(defaults->writes(), (Writes{{"number_mode", 1},
                                          {"number_mode", 0},
                                          {"spelling_mode", "sounds"},
                                          {"spelling_mode", "names"},
                                          {"emoji_enabled", true}}));

    // Keys in the order the override rows stand.
    const char* keys[] = {"force_speed", "force_pitch", "force_volume", "volume_boost"};
    auto overrides = form.overrideRows();
    for (size_t i = 0; i < overrides.size(); ++i) {
        defaults->clearWrites();
        overrides[i].isOn.set(true);
        EXPECT_TRUE(overrides[i].isOn.get());
        EXPECT_EQ(defaults->writes(), (Writes{{keys[i], true}}));
    }
    defaults->clearWrites();
    auto dictionaries = form.dictionaryRow();
    // The dictionary row reads as on before anything is written.
    EXPECT_TRUE(dictionaries.isOn.get());
    dictionaries.isOn.set(false);
    EXPECT_EQ(defaults->writes(), (Writes{{"user_dictionaries_enabled", false}}));
}

TEST_F(SettingsFormTest, PauseRowsAndTheSpellingSpeedWriteWholeNumbers) {
    auto pauses = form.pauseRows();
    const char* keys[] = {"sentence_pause", "comma_pause", "newline_pause"};
    for (size_t i = 0; i < pauses.size(); ++i) {
        defaults->clearWrites();
        pauses[i].value.set(150);
        EXPECT_EQ(pauses[i].value.get(), 150);
        EXPECT_EQ(defaults->writes(), (Writes{{keys[i], 150}}));
    }
    // Writing the setting directly shows the pause row reads the store back rather than keeping
    // its own copy.
    model->settings.commaPause = std::int64_t{75};
    EXPECT_EQ(pauses[1].value.get(), 75);

    auto spelling = form.spellingSpeedRow();
    EXPECT_EQ(std::string(spelling.title), "Spelling speed");
    EXPECT_EQ(spelling.scale(), (SliderScale{0.0f, 100.0f, 5.0f}));
    defaults->clearWrites();
    spelling.value.set(35.0f);
    EXPECT_EQ(spelling.format(spelling.value.get()), "35%");
    // Moving to 35 then restoring writes 35 and then the default 50.
    spelling.restore();
    EXPECT_EQ(defaults->writes(), (Writes{{"spelling_speed", 35}, {"spelling_speed", 50}}));
}

TEST_F(SettingsFormTest, PickersAskTheModelOnlyForANewChoiceAndNeverWriteTheStore) {
    bool done = false;
    // Start must have finished so the engine's call count is a settled baseline.
    model->start([&] { done = true; });
    ASSERT_TRUE(main->runUntil([&] { return done; }));
    const auto calls = engine->calls().size();
    defaults->clearWrites();

    // The stored voice and language again: nothing happens.
    EXPECT_FALSE(run([&](auto d) { return form.chooseVoice("gorjan", d); }));
    EXPECT_FALSE(run([&](auto d) { return form.chooseLanguage("hr-HR", d); }));
    EXPECT_EQ(engine->calls().size(), calls);
    EXPECT_TRUE(defaults->writes().empty());

    // A failing choice leaves the store as it was and shows the model's error.
    engine->unloadableVoices = {"rovek"};
    EXPECT_TRUE(run([&](auto d) { return form.chooseVoice("rovek", d); }));
    EXPECT_EQ(model->settings.defaultVoice.get(), "gorjan");
    EXPECT_EQ(model->errorMessage.get(), std::optional<std::string>("Error selecting voice"));
    EXPECT_TRUE(defaults->writes().empty());

    engine->unloadableVoices.clear();
    EXPECT_TRUE(run([&](auto d) { return form.chooseVoice("rovek", d); }));
    EXPECT_TRUE(run([&](auto d) { return form.chooseLanguage("sl-SI", d); }));
    EXPECT_EQ(model->settings.defaultVoice.get(), "rovek");
    EXPECT_EQ(model->settings.language.get(), "sl-SI");
    // The stored voice comes from the model's own store write after a choice that succeeded.
    EXPECT_EQ(defaults->string("default_voice"), std::optional<std::string>("rovek"));
}

TEST_F(SettingsFormTest, PickerItemsComeFromTheCatalogues) {
    const auto voices = form.voiceItems();
    // Voice items follow the catalogue's order, one for one, with its ids and summaries.
    ASSERT_EQ(voices.size(), shared::Voice::all().size());
    for (size_t i = 0; i < voices.size(); ++i) {
        EXPECT_EQ(voices[i].id, shared::Voice::all()[i].id);
        EXPECT_EQ(voices[i].summary, shared::Voice::all()[i].summary());
    }
    std::map<std::string, std::string> names;
    for (const auto& item : form.languageItems()) names[item.code] = item.name;
    EXPECT_EQ(names["hr-HR"], "Croatian");
    EXPECT_EQ(names["sl-SI"], "Slovenian");
    // A map as large as the catalogue means every language code appears once.
    EXPECT_EQ(names.size(), shared::Language::all().size());
}

}  // namespace
}  // namespace tralmek::app
