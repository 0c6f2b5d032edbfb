// The Settings tab offscreen: its sections, the pickers that ask the model
// and follow the store, the error line, the rows that follow the chosen
// voice, and a slider that writes the real shared suite where the speech
// service's next request reads it.
#include "settings_view.h"

#include "accessible_reading.h"
#include "model_harness.h"
#include "tralmek/shared/app_group.h"

#include <QAbstractItemView>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace tralmek::app {
namespace {

using test::accessible;
using test::accessibleText;

class SettingsViewTest : public testing::Test, protected test::ModelHarness {
protected:
    SettingsView& view() {
        if (!model) started();
        if (!view_) view_ = std::make_unique<SettingsView>(*model, [](const std::string&) { return 186.0f; });
        return *view_;
    }
    // A picker choice made the way a user makes it.
    void choose(QComboBox* picker, const QString& data) {
        const int index = picker->findData(data);
        ASSERT_GE(index, 0) << data.toStdString();
        picker->setCurrentIndex(index);
        emit picker->activated(index);
    }
    void TearDown() override { view_.reset(); }

    std::unique_ptr<SettingsView> view_;
};

TEST_F(SettingsViewTest, HasSixSectionsInOrder) {
    QStringList headers;
    for (auto* box : view().sections()) headers << box->title();
    EXPECT_EQ(headers, (QStringList{"Voice", "Speech", "Application Overrides", "Advanced", "Reading Pauses",
                                    "Dictionaries"}));
    EXPECT_EQ(view().speechRows().size(), 9u);
    EXPECT_EQ(view().speechRestoreButtons().size(), 9u);
    EXPECT_EQ(view().speechRestoreButtons()[0]->text(), QStringLiteral("Restore default speech rate"));
    EXPECT_EQ(view().overrideRows().size(), 4u);
    EXPECT_EQ(view().advancedRows().size(), 3u);
    EXPECT_EQ(view().pauseRows().size(), 3u);
    EXPECT_EQ(view().spellingSpeedRestoreButton()->text(), QStringLiteral("Restore default spelling speed"));
}

TEST_F(SettingsViewTest, EachVoiceIsReadAsOneElementOfNameAndSummary) {
    auto* picker = view().voicePicker();
    // Each picker is labelled by its own caption only, not by the section
    // "Voice" too; its value is its item as the list reads it.
    const struct {
        QComboBox* picker;
        QString caption;
        QString value;
    } pickers[] = {{picker, QStringLiteral("Voice"), QStringLiteral("Gorjan, Male, Adult, Formant voice")},
                   {view().languagePicker(), QStringLiteral("Language"), QStringLiteral("Croatian")}};
    for (const auto& p : pickers) {
        const auto labels = accessible(p.picker)->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1) << p.caption.toStdString();
        EXPECT_EQ(labels[0].first->text(QAccessible::Name), p.caption);
        EXPECT_EQ(accessibleText(p.picker, QAccessible::Name), p.caption);
        EXPECT_EQ(accessibleText(p.picker, QAccessible::Value), p.value);
    }
    EXPECT_EQ(accessibleText(picker, QAccessible::Description), QStringLiteral("Select voice for speech synthesis"));
    ASSERT_EQ(picker->count(), static_cast<int>(shared::Voice::all().size()));
    auto* list = accessible(picker->view());
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < picker->count(); ++i) {
        const auto& voice = shared::Voice::all()[static_cast<size_t>(i)];
        const QString expected =
            QString::fromStdString(voice.displayName) + QStringLiteral(", ") + QString::fromStdString(voice.summary());
        auto* cell = list->child(i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(QAccessible::Name), expected);
        EXPECT_EQ(cell->childCount(), 0);
    }
    EXPECT_EQ(picker->currentData().toString(), QStringLiteral("gorjan"));
    EXPECT_EQ(view().languagePicker()->currentText(), QStringLiteral("Croatian"));
}

TEST_F(SettingsViewTest, PickersShowTheChoiceAskTheModelAndGoBackWhenItFails) {
    auto& v = view();
    auto* picker = v.voicePicker();
    const auto calls = engine->calls().size();
    choose(picker, QStringLiteral("gorjan"));
    main->drain();
    EXPECT_EQ(engine->calls().size(), calls);

    engine->unloadableVoices = {"rovek"};
    defaults->clearWrites();
    choose(picker, QStringLiteral("rovek"));
    // Shown at once, as any picker does; the store waits for the model.
    EXPECT_EQ(picker->currentData().toString(), QStringLiteral("rovek"));
    EXPECT_EQ(model->settings.defaultVoice.get(), "gorjan");
    ASSERT_TRUE(main->runUntil([&] { return model->errorMessage.get().has_value(); }));
    // The model failed: back to the stored voice.
    EXPECT_EQ(picker->currentData().toString(), QStringLiteral("gorjan"));
    EXPECT_TRUE(defaults->writes().empty());
    EXPECT_FALSE(v.errorLabel()->isHidden());
    EXPECT_EQ(v.errorLabel()->text(), QStringLiteral("Error: Error selecting voice"));

    engine->unloadableVoices.clear();
    choose(picker, QStringLiteral("rovek"));
    ASSERT_TRUE(main->runUntil([&] { return model->settings.defaultVoice.get() == "rovek"; }));
    EXPECT_EQ(picker->currentData().toString(), QStringLiteral("rovek"));

    choose(v.languagePicker(), QStringLiteral("sr-RS"));
    ASSERT_TRUE(main->runUntil([&] { return model->settings.language.get() == "sr-RS"; }));
    EXPECT_EQ(v.languagePicker()->currentText(), QStringLiteral("Serbian"));
}

// Keys faster than the model takes a voice (a held key, keys sent 12 ms
// apart): each moves the picker one step from where it stands, the model
// takes the choices one at a time and ends with the last one, and the picker
// never jumps back to a voice passed over.
TEST_F(SettingsViewTest, QuickKeysMoveThePickerEveryStepAndTheLastChoiceIsStored) {
    auto& v = view();
    for (auto [picker, steps] : {std::pair<Picker*, int>{v.voicePicker(), 4}, {v.languagePicker(), 3}}) {
        const int from = picker->currentIndex();
        for (int step = 0; step < steps; ++step) QTest::keyClick(picker, Qt::Key_Down);
        const QString last = picker->itemData(from + steps).toString();
        EXPECT_EQ(picker->currentIndex(), from + steps);
        const auto stored = [&] {
            return QString::fromStdString(picker == v.voicePicker() ? model->settings.defaultVoice.get()
                                                                    : model->settings.language.get());
        };
        QString shown;
        ASSERT_TRUE(main->runUntil([&] {
            // Every step of the way the picker shows the last choice.
            if (picker->currentData().toString() != last) shown = picker->currentData().toString();
            return stored() == last;
        })) << last.toStdString();
        EXPECT_EQ(shown, QString()) << "the picker went back to " << shown.toStdString();
        main->drain();
        EXPECT_EQ(picker->currentIndex(), from + steps);
        EXPECT_EQ(stored(), last);
    }
    // One choice at a time: the voice passed over while the first was taken
    // was never asked for.
    const auto calls = engine->calls();
    const auto loads = std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("load ", 0) == 0; });
    EXPECT_EQ(loads, 3) << "start-up, the first step and the last";
}

TEST_F(SettingsViewTest, TheErrorLineShowsOnlyWhileTheModelHasAnError) {
    auto& v = view();
    EXPECT_TRUE(v.errorLabel()->isHidden());
    model->errorMessage = std::string("Error during speech synthesis");
    EXPECT_FALSE(v.errorLabel()->isHidden());
    EXPECT_EQ(v.errorLabel()->text(), QStringLiteral("Error: Error during speech synthesis"));
    model->errorMessage = std::nullopt;
    EXPECT_TRUE(v.errorLabel()->isHidden());
}

TEST_F(SettingsViewTest, TheRateRowsFollowTheVoiceAndRestoreEitherWay) {
    auto& v = view();
    auto* rate = v.speechRows()[0];
    // gorjan is a formant voice: 0.25 to 4.0 in steps of 0.05.
    EXPECT_EQ(rate->slider()->maximum(), 75);
    rate->slider()->setValue(2);
    EXPECT_FLOAT_EQ(model->settings.speed.get(), 0.35f);
    EXPECT_EQ(rate->valueLabel()->text(), QStringLiteral("0.35x"));
    EXPECT_EQ(accessibleText(rate->slider(), QAccessible::Value), QStringLiteral("0.35x"));

    model->settings.speed = 1.0f;
    model->settings.defaultVoice = std::string("nobody");
    EXPECT_EQ(rate->slider()->maximum(), 15);
    EXPECT_EQ(v.speechRows()[1]->valueLabel()->text(), QStringLiteral("1.0x (up to 0 WPM)"));
    model->settings.defaultVoice = std::string("rovek");
    EXPECT_EQ(v.speechRows()[2]->slider()->maximum(), 15);
    EXPECT_EQ(v.speechRows()[1]->valueLabel()->text(), QStringLiteral("1.0x (up to 372 WPM)"));

    // The button and the slider's named action restore the same default.
    for (int way = 0; way < 2; ++way) {
        auto* head = v.speechRows()[5];
        head->slider()->setValue(7);
        EXPECT_EQ(model->settings.headSize.get(), 35);
        EXPECT_EQ(head->valueLabel()->text(), QStringLiteral("35%"));
        defaults->clearWrites();
        if (way == 0) {
            v.speechRestoreButtons()[5]->click();
        } else {
            accessible(head->slider())->actionInterface()->doAction(QStringLiteral("Restore default head size"));
        }
        EXPECT_EQ(defaults->writes(), (std::vector<std::pair<std::string, nlohmann::json>>{{"head_size", 50}}));
        EXPECT_EQ(head->slider()->value(), 10);
        EXPECT_EQ(head->valueLabel()->text(), QStringLiteral("50%"));
    }
}

TEST_F(SettingsViewTest, TogglesAndPausesFollowTheStore) {
    auto& v = view();
    model->settings.commaPause = std::int64_t{75};
    EXPECT_EQ(v.pauseRows()[1]->valueLabel()->text(), QStringLiteral("75 ms"));
    defaults->clearWrites();
    v.advancedRows()[1]->toggle()->click();
    v.advancedRows()[2]->toggle()->click();
    EXPECT_EQ(defaults->writes(),
              (std::vector<std::pair<std::string, nlohmann::json>>{{"number_mode", 1}, {"spelling_mode", "names"}}));
    model->settings.numberMode = std::int64_t{0};
    EXPECT_FALSE(v.advancedRows()[1]->toggle()->isChecked());
}

TEST_F(SettingsViewTest, TheWheelScrollsThePageOverControlsWithoutFocus) {
    auto& v = view();
    v.resize(640, 400);
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    // The window's first control takes the focus when the window becomes
    // active, whenever that happens; it must have happened and be undone.
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    auto* bar = v.findChild<QScrollArea*>()->verticalScrollBar();
    const auto wheel = [](QWidget* target) {
        const QPointF at(5, 5);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    };
    auto* slider = v.speechRows()[5]->slider();
    const auto calls = engine->calls().size();
    wheel(slider);
    wheel(v.voicePicker());
    main->drain();
    EXPECT_EQ(model->settings.headSize.get(), 50);
    EXPECT_EQ(engine->calls().size(), calls);
    EXPECT_EQ(v.voicePicker()->currentData().toString(), QStringLiteral("gorjan"));
    EXPECT_GT(bar->value(), 0);

    // A focused slider takes the wheel itself.
    v.activateWindow();
    slider->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slider->hasFocus(); }));
    wheel(slider);
    EXPECT_NE(model->settings.headSize.get(), 50);
}

// The real suite in a private XDG home, read back through the speech
// service's own loader.
class SharedSuiteTest : public SettingsViewTest {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/tralmek-settings-home-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        home() = made;
        setenv("HOME", made, 1);
        setenv("XDG_CONFIG_HOME", (home() + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home() + "/data").c_str(), 1);
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        std::filesystem::remove_all(home(), ignored);
    }
    static std::string& home() {
        static std::string path;
        return path;
    }
};

TEST_F(SharedSuiteTest, AMovedSliderReachesTheSpeechServicesNextSnapshot) {
    suite = shared::sharedDefaults();
    ASSERT_NE(dynamic_cast<platform::JsonFileDefaults*>(suite.get()), nullptr);
    const auto file = static_cast<platform::JsonFileDefaults*>(suite.get())->file();
    ASSERT_EQ(file.string().rfind(home(), 0), 0u) << file;
    suite->setString("default_voice", "gorjan");
    auto& v = view();

    EXPECT_EQ(shared::SettingsSnapshot::loadShared().breathiness, 50);
    v.speechRows()[6]->slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(model->settings.breathiness.get(), 55);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(shared::SettingsSnapshot::loadShared().breathiness, 55);

    v.pauseRows()[0]->slider()->setValue(6);
    v.overrideRows()[0]->toggle()->click();
    const auto snapshot = shared::SettingsSnapshot::loadShared();
    EXPECT_EQ(snapshot.sentencePause, 300);
    EXPECT_TRUE(snapshot.forceSpeed);
}

}  // namespace
}  // namespace tralmek::app
