// The form rows: value texts, slider mappings, footnotes and what assistive
// technology reads of them.
#include "accessible_reading.h"
#include "form_rows.h"
#include "show_watcher.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace tralmek::app {
namespace {

using test::accessibleActions;
using test::accessibleText;
using test::hiddenFromAccessibility;

// Two decimals and a times sign: 1.25 gives "1.25×" and 1.0 gives "1.00×".
QString speedText(float v) { return QString::number(v, 'f', 2) + QStringLiteral("×"); }

// The row binds to `value`, over 0.5 to 2.0 in steps of 0.05. The restore callback counts its runs
// and puts `value` back to 1.0.
struct SliderFixture {
    float value = 1.0f;
    int restores = 0;
    std::unique_ptr<SliderRow> row;

    explicit SliderFixture(std::optional<QString> subtitle) {
        row = std::make_unique<SliderRow>(
            QStringLiteral("Speed"), Binding<float>{[this] { return value; }, [this](float v) { value = v; }},
            0.5f, 2.0f, 0.05f, speedText, subtitle, QStringLiteral("Restore default speed"), [this] {
                ++restores;
                value = 1.0f;
            });
    }
};

TEST(SliderRow, TheSliderCarriesTitleValueAndHintWhileTheTextsBesideItAreHidden) {
    const struct {
        std::optional<QString> subtitle;
        QString hint;
    } cases[] = {{QStringLiteral("How fast the voice speaks"), QStringLiteral("How fast the voice speaks")},
                 {std::nullopt, QString()}};
    // With a subtitle, the slider's description is that subtitle; without one it is empty and no
    // subtitle label exists.
    for (const auto& c : cases) {
        SliderFixture f(c.subtitle);
        f.value = 1.25f;
        // `value` is written past the binding, so refresh() has the row read it again before the
        // texts are checked.
        f.row->refresh();
        auto* slider = f.row->slider();
        EXPECT_EQ(accessibleText(slider, QAccessible::Name), QStringLiteral("Speed"));
        EXPECT_EQ(accessibleText(slider, QAccessible::Value), QStringLiteral("1.25×"));
        EXPECT_EQ(accessibleText(slider, QAccessible::Description), c.hint);
        EXPECT_EQ(f.row->valueLabel()->text(), QStringLiteral("1.25×"));
        EXPECT_TRUE(hiddenFromAccessibility(f.row->captionLabel()));
        EXPECT_TRUE(hiddenFromAccessibility(f.row->valueLabel()));
        EXPECT_EQ(f.row->subtitleLabel() != nullptr, c.subtitle.has_value());
        if (f.row->subtitleLabel()) {
            EXPECT_TRUE(hiddenFromAccessibility(f.row->subtitleLabel()));
        }
    }
}

TEST(SliderRow, MovingTheSliderWritesStepsOfTheRangeAndTheRestoreActionRunsOnce) {
    SliderFixture f(std::nullopt);
    auto* slider = f.row->slider();
    EXPECT_EQ(slider->minimum(), 0);
    // 30 positions, from (2.0 - 0.5) / 0.05.
    EXPECT_EQ(slider->maximum(), 30);
    EXPECT_EQ(slider->value(), 10);  // 1.0 in steps of 0.05 from 0.5
    // Position 30 is 0.5 + 30 × 0.05 = 2.0.
    slider->setValue(30);
    EXPECT_FLOAT_EQ(f.value, 2.0f);
    // One step down is position 29, which is 0.5 + 29 × 0.05 = 1.95.
    slider->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_FLOAT_EQ(f.value, 1.95f);
    EXPECT_EQ(f.restores, 0);

    const QStringList actions = accessibleActions(slider);
    EXPECT_EQ(actions.count(QStringLiteral("Restore default speed")), 1);
    // Run through the accessibility action interface, as assistive technology would. It must call
    // the restore callback exactly once, move the slider back to position 10 and redraw the value
    // text.
    test::accessible(slider)->actionInterface()->doAction(QStringLiteral("Restore default speed"));
    EXPECT_EQ(f.restores, 1);
    EXPECT_FLOAT_EQ(f.value, 1.0f);
    EXPECT_EQ(slider->value(), 10);
    EXPECT_EQ(f.row->valueLabel()->text(), QStringLiteral("1.00×"));
}

// What a bridge that carries only numbers (AT-SPI's Value) reads and writes:
// the numbers the value text shows, not slider positions.
std::vector<double> valueNumbers(QWidget* slider) {
    // Read in the order current, minimum, maximum, step, to match the `numbers` column below.
    auto* value = test::accessible(slider)->valueInterface();
    return {value->currentValue().toDouble(), value->minimumValue().toDouble(), value->maximumValue().toDouble(),
            value->minimumStepSize().toDouble()};
}

TEST(SliderRow, TheValueInterfaceSpeaksInTheUnitsOfTheValueTextAndWritesTheNearestStep) {
    const struct {
        float lower, upper, step, shownPerUnit, value;
        std::vector<double> numbers;
        double set;
        float stored;
    } cases[] = {
        {0.5f, 2.0f, 0.1f, 1.0f, 1.0f, {1.0, 0.5, 2.0, 0.1}, 1.23, 1.2f},
        {0.25f, 4.0f, 0.05f, 1.0f, 1.0f, {1.0, 0.25, 4.0, 0.05}, 3.99, 4.0f},
        {0.5f, 3.0f, 0.1f, 1.0f, 1.0f, {1.0, 0.5, 3.0, 0.1}, 9.0, 3.0f},
        // A fraction shown in percent reads in percent.
        {0.0f, 1.0f, 0.05f, 100.0f, 0.5f, {50.0, 0.0, 100.0, 5.0}, 42.0, 0.4f},
        {0.0f, 100.0f, 5.0f, 1.0f, 50.0f, {50.0, 0.0, 100.0, 5.0}, -7.0, 0.0f},
    };
    for (const auto& c : cases) {
        float value = c.value;
        SliderRow row(QStringLiteral("Row"), Binding<float>{[&] { return value; }, [&](float v) { value = v; }},
                      c.lower, c.upper, c.step, speedText, std::nullopt, QStringLiteral("Restore"), [] {});
        // Set before reading, so every number read and the number written are scaled by it.
        row.setShownPerUnit(c.shownPerUnit);
        const auto numbers = valueNumbers(row.slider());
        ASSERT_EQ(numbers.size(), c.numbers.size());
        for (size_t i = 0; i < numbers.size(); ++i) EXPECT_DOUBLE_EQ(numbers[i], c.numbers[i]) << c.upper << " #" << i;
        test::accessible(row.slider())->valueInterface()->setCurrentValue(c.set);
        EXPECT_NEAR(value, c.stored, 1e-6) << c.set;
        // The label keeps using speedText even in the percent case, so it only checks that it
        // follows the stored value.
        EXPECT_EQ(row.valueLabel()->text(), speedText(value));
    }
}

TEST(PauseSliderRow, TheValueInterfaceReadsMillisecondsAndWritesEvenOnTheStepItStandsOn) {
    int pause = 75;
    PauseSliderRow row(QStringLiteral("Comma pause"), QStringLiteral("Pause after a comma"),
                       Binding<int>{[&] { return pause; }, [&](int v) { pause = v; }});
    // The current value reads the stored 75 ms rather than a slider position, on a range of 0 to
    // 2000 ms in 50 ms steps.
    EXPECT_EQ(valueNumbers(row.slider()), (std::vector<double>{75.0, 0.0, 2000.0, 50.0}));
    auto* value = test::accessible(row.slider())->valueInterface();
    // 75 stands on the 100 step already; setting 100 still writes it.
    ASSERT_EQ(row.slider()->value(), 2);
    value->setCurrentValue(100.0);
    EXPECT_EQ(pause, 100);
    // 310 / 50 = 6.2, which rounds to position 6 and stores 300.
    value->setCurrentValue(310.0);
    EXPECT_EQ(pause, 300);
    EXPECT_EQ(valueNumbers(row.slider())[0], 300.0);
    // A value that is not a number leaves the stored pause as it was.
    value->setCurrentValue(QStringLiteral("not a number"));
    EXPECT_EQ(pause, 300);
}

TEST(PauseSliderRow, TheProxyRoundsToTheNearestMillisecondWithHalvesAwayFromZero) {
    const struct {
        double proxy;
        int stored;
    } cases[] = {{149.6, 150}, {125.5, 126}, {49.999, 50}, {0.0, 0}, {2000.0, 2000}, {-0.5, -1}, {124.4, 124}};
    for (const auto& c : cases) {
        EXPECT_EQ(PauseSliderRow::pauseFromProxy(c.proxy), c.stored) << c.proxy;
    }
    EXPECT_EQ(PauseSliderRow::proxyFromPause(300), 300.0);
}

TEST(PauseSliderRow, ShowsTheStoredValueUntilMovedAndOnlyYieldsMultiplesOf50) {
    int pause = 75;
    PauseSliderRow row(QStringLiteral("Comma pause"), QStringLiteral("Pause after a comma"),
                       Binding<int>{[&] { return pause; }, [&](int v) { pause = v; }});
    auto* slider = row.slider();
    // 75 is not a multiple of 50, yet it is shown as stored until the slider moves.
    EXPECT_EQ(row.valueLabel()->text(), QStringLiteral("75 ms"));
    EXPECT_EQ(accessibleText(slider, QAccessible::Value), QStringLiteral("75 ms"));
    EXPECT_EQ(accessibleText(slider, QAccessible::Name), QStringLiteral("Comma pause"));
    EXPECT_EQ(accessibleText(slider, QAccessible::Description), QStringLiteral("Pause after a comma"));
    EXPECT_EQ(pause, 75);

    // A position p stores p × 50 ms on 0 to 40 positions. So 3 gives 150, 41 is clamped to 2000
    // and -2 is clamped to 0.
    const int positions[] = {0, 3, 40, 41, -2};
    const int stored[] = {0, 150, 2000, 2000, 0};
    for (size_t i = 0; i < std::size(positions); ++i) {
        slider->setValue(positions[i]);
        EXPECT_EQ(pause, stored[i]) << positions[i];
        EXPECT_EQ(row.valueLabel()->text(), QString::number(stored[i]) + QStringLiteral(" ms"));
    }
    // No restore action besides the slider's own steps.
    EXPECT_EQ(accessibleActions(slider).size(), 2);
    EXPECT_TRUE(hiddenFromAccessibility(row.captionLabel()));
    EXPECT_TRUE(hiddenFromAccessibility(row.valueLabel()));
    EXPECT_TRUE(hiddenFromAccessibility(row.subtitleLabel()));
}

TEST(ToggleRow, TheSwitchIsLabelledByTheTitleAndHintedByTheHiddenSubtitle) {
    bool on = true;
    ToggleRow row(QStringLiteral("Emoji"), QStringLiteral("Read emoji aloud"),
                  Binding<bool>{[&] { return on; }, [&](bool v) { on = v; }});
    EXPECT_TRUE(row.toggle()->isChecked());
    EXPECT_EQ(row.toggle()->text(), QStringLiteral("Emoji"));
    EXPECT_EQ(accessibleText(row.toggle(), QAccessible::Name), QStringLiteral("Emoji"));
    EXPECT_EQ(accessibleText(row.toggle(), QAccessible::Description), QStringLiteral("Read emoji aloud"));
    EXPECT_EQ(row.subtitleLabel()->text(), QStringLiteral("Read emoji aloud"));
    EXPECT_TRUE(hiddenFromAccessibility(row.subtitleLabel()));
    // The click flips the switch, and the binding writes false into `on`.
    row.toggle()->click();
    EXPECT_FALSE(on);
}

// The footnote is announced as it appears, read in place under the field and,
// while it shows, is the field's description; without it the field keeps the description it had.
TEST(LabeledField, TheFootnoteSaysRequiredFirstThenTheNoteThenNothingAndDescribesTheField) {
    // Missing wins over the note; the note shows only when the field is not missing; with neither
    // there is no footnote.
    const struct {
        bool missing;
        std::optional<QString> note;
        std::optional<QString> footnote;
    } cases[] = {
        {true, QStringLiteral("Only letters"), QStringLiteral("This field is required")},
        {true, std::nullopt, QStringLiteral("This field is required")},
        {false, QStringLiteral("Only letters"), QStringLiteral("Only letters")},
        {false, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto* edit = new QLineEdit;
        edit->setAccessibleName(QStringLiteral("Word"));
        edit->setAccessibleDescription(QStringLiteral("A word"));
        LabeledField field(QStringLiteral("Word"), edit);
        // Shown first because isVisible() is false for any widget whose window is hidden, which
        // would make the footnote check meaningless.
        field.show();
        test::ShowWatcher watcher(&field);
        field.setNote(c.note);
        field.setMissing(c.missing);
        // Heard as it appears: the footnote it ends with is the last heard.
        const std::vector<QString> heard = watcher.announced();
        EXPECT_EQ(heard.empty() ? std::nullopt : std::optional<QString>(heard.back()), c.footnote);
        EXPECT_EQ(accessibleText(edit, QAccessible::Description), c.footnote.value_or(QStringLiteral("A word")));
        EXPECT_EQ(field.footnoteLabel()->isVisible(), c.footnote.has_value()) << c.missing;
        if (c.footnote) {
            EXPECT_EQ(field.footnoteLabel()->text(), *c.footnote);
        }
        const QColor caption = field.captionLabel()->palette().color(QPalette::WindowText);
        // The caption turns red-like (red above 150, green below 100) exactly when the field is
        // missing.
        EXPECT_EQ(caption.red() > 150 && caption.green() < 100, c.missing);
        EXPECT_TRUE(hiddenFromAccessibility(field.captionLabel()));
        if (c.footnote) {
            EXPECT_FALSE(hiddenFromAccessibility(field.footnoteLabel()));
            EXPECT_EQ(accessibleText(field.footnoteLabel(), QAccessible::Name), *c.footnote);
            EXPECT_EQ(test::accessible(field.footnoteLabel())->role(), QAccessible::StaticText);
        }
        EXPECT_EQ(accessibleText(edit, QAccessible::Name), QStringLiteral("Word"));
    }
}

TEST(LabeledField, TheFieldTakesBackItsOwnDescriptionWhenTheFootnoteGoes) {
    auto* edit = new QLineEdit;
    LabeledField field(QStringLiteral("Word"), edit);
    field.show();
    field.setMissing(true);
    EXPECT_EQ(accessibleText(edit, QAccessible::Description), QStringLiteral("This field is required"));
    field.setMissing(false);
    // The edit had no description of its own, so once the footnote goes its description is empty
    // again.
    EXPECT_EQ(accessibleText(edit, QAccessible::Description), QString());
    EXPECT_FALSE(field.footnoteLabel()->isVisible());
}

}  // namespace
}  // namespace tralmek::app
