// The Settings tab: the form of six sections ("Voice", "Speech",
// "Application Overrides", "Advanced", "Reading Pauses", "Dictionaries")
// over the model's settings store. Sliders and toggles write the store at
// once; the voice and language pickers show the chosen item at once and ask
// the model to switch, one choice at a time, so the last one chosen is the
// one stored; a picker goes back to the stored item when the model fails.
// Every row follows the store, whoever changed it.
#pragma once

#include "app_model.h"
#include "form_rows.h"
#include "picker.h"
#include "settings_form.h"
#include "two_line_delegate.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <vector>

namespace tralmek::app {

// Draws a voice as its name over its summary.
class VoiceItemDelegate : public TwoLineItemDelegate {
    Q_OBJECT
public:
    static constexpr int SummaryRole = Qt::UserRole + 1;
    using TwoLineItemDelegate::TwoLineItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class SettingsView : public QWidget {
    Q_OBJECT
public:
    explicit SettingsView(AppModel& model, QWidget* parent = nullptr);
    // With another source of the voices' nominal words per minute (tests).
    SettingsView(AppModel& model, SettingsForm::NominalWordsPerMinute wpm, QWidget* parent = nullptr);

    // Reads every row and picker again from the store and the model.
    void refresh();

    QList<QGroupBox*> sections() const { return sections_; }
    Picker* voicePicker() const { return voicePicker_; }
    Picker* languagePicker() const { return languagePicker_; }
    MessageLabel* errorLabel() const { return errorLabel_; }
    // Rate, acceleration, pitch, inflection, volume, head size, breathiness,
    // roughness, brightness; and their restore buttons in the same order.
    const std::vector<SliderRow*>& speechRows() const { return speechRows_; }
    const std::vector<QPushButton*>& speechRestoreButtons() const { return speechRestores_; }
    const std::vector<ToggleRow*>& overrideRows() const { return overrideRows_; }
    const std::vector<ToggleRow*>& advancedRows() const { return advancedRows_; }
    const std::vector<PauseSliderRow*>& pauseRows() const { return pauseRows_; }
    SliderRow* spellingSpeedRow() const { return spellingSpeedRow_; }
    QPushButton* spellingSpeedRestoreButton() const { return spellingSpeedRestore_; }
    ToggleRow* dictionaryRow() const { return dictionaryRow_; }

private:
    QGroupBox* addSection(const char* header);
    void buildVoiceSection();
    SliderRow* makeSliderRow(SliderRowSetup setup, QWidget* parent);
    QPushButton* makeRestoreButton(const SliderRowSetup& setup, QWidget* parent);
    ToggleRow* makeToggleRow(ToggleRowSetup setup, QWidget* parent);
    // The picker's item stands for a choice the model has yet to take.
    struct Choosing {
        Picker* picker = nullptr;
        bool (SettingsForm::*ask)(const std::string&, std::function<void()>) = nullptr;
        const platform::Observable<std::string>* stored = nullptr;
        bool underWay = false;
    };
    // Asks the model for the picker's item, unless a choice is under way:
    // once that one is done, the item chosen since is asked for.
    void askModel(Choosing& choosing);
    void refreshPickers();
    void refreshError();
    // The rate and pitch sliders take the chosen voice's range.
    void rescale();

    SettingsForm form_;
    QWidget* content_;
    QList<QGroupBox*> sections_;
    Picker* voicePicker_ = nullptr;
    Picker* languagePicker_ = nullptr;
    Choosing voiceChoice_;
    Choosing languageChoice_;
    MessageLabel* errorLabel_ = nullptr;
    std::vector<SliderRow*> speechRows_;
    std::vector<std::function<SliderScale()>> speechScales_;
    std::vector<QPushButton*> speechRestores_;
    std::vector<ToggleRow*> overrideRows_;
    std::vector<ToggleRow*> advancedRows_;
    std::vector<PauseSliderRow*> pauseRows_;
    SliderRow* spellingSpeedRow_ = nullptr;
    QPushButton* spellingSpeedRestore_ = nullptr;
    ToggleRow* dictionaryRow_ = nullptr;
    std::vector<platform::Subscription> subscriptions_;
};

}  // namespace tralmek::app
