// The Main tab: a text box whose contents the application speaks, the line of
// the last error, and one button that speaks or stops. Until the user types,
// the box holds the greeting of the chosen language.
#pragma once

#include "accessibility.h"
#include "app_model.h"

#include <QPlainTextEdit>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QShortcut;
class QStackedLayout;

namespace tralmek::app {

// The text editor of the main view: Return inserts a line break here rather
// than pressing the Speak button.
class SpeechTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool event(QEvent* event) override;
};

class MainView : public QWidget {
    Q_OBJECT
public:
    explicit MainView(AppModel& model, QWidget* parent = nullptr);

    // The button's action: stop while playing, else speak the text as it is.
    void speakOrStop();
    // Puts the greeting of the language in the box unless the user has edited it.
    void updateSampleText(const std::string& languageCode);

    QString inputText() const { return inputText_; }
    bool inputTextEdited() const { return inputTextEdited_; }

    QWidget* loadingIndicator() const { return loadingPage_; }
    SpeechTextEdit* editor() const { return editor_; }
    MessageLabel* errorLabel() const { return errorLabel_; }
    QPushButton* speakButton() const { return button_; }

private:
    void refresh();

    AppModel& model_;
    QString inputText_;
    bool inputTextEdited_ = false;
    bool settingText_ = false;

    QStackedLayout* stack_;
    QWidget* loadingPage_;
    QWidget* contentPage_;
    SpeechTextEdit* editor_;
    MessageLabel* errorLabel_;
    QPushButton* button_;
    QShortcut* returnShortcut_;
    QShortcut* enterShortcut_;
    std::vector<platform::Subscription> subscriptions_;
};

}  // namespace tralmek::app
