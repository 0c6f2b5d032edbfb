// The Main tab's widgets and their bindings to the model.
#include "main_view.h"

#include "blank_text.h"
#include "error_line.h"
#include "sample_texts.h"
#include "styles.h"
#include "tralmek/shared/catalog.h"
#include "ui_text.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace tralmek::app {

// Accepting a ShortcutOverride for an unmodified Return or Enter claims the key for the editor
// before the window's Return shortcuts can take it. The key then arrives as an ordinary press and
// inserts a line break. Modified keys pass through untouched.
bool SpeechTextEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier is masked out, so keypad Enter counts as unmodified.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

MainView::MainView(AppModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel(uiText("Tralmek TTS"), this);
    style::title(title);
    outer->addWidget(title);

    stack_ = new QStackedLayout;
    outer->addLayout(stack_, 1);

    loadingPage_ = new QWidget(this);
    auto* loading = new QVBoxLayout(loadingPage_);
    loading->addStretch(1);
    auto* spinner = new QProgressBar(loadingPage_);
    // A 0..0 range makes the bar an indeterminate busy indicator.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedWidth(240);
    spinner->setAccessibleName(uiText("Loading\u2026"));
    loading->addWidget(spinner, 0, Qt::AlignHCenter);
    auto* loadingLabel = new QLabel(uiText("Loading\u2026"), loadingPage_);
    loading->addWidget(loadingLabel, 0, Qt::AlignHCenter);
    loading->addStretch(1);
    stack_->addWidget(loadingPage_);

    contentPage_ = new QWidget(this);
    auto* column = new QVBoxLayout(contentPage_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    editor_ = new SpeechTextEdit(contentPage_);
    editor_->setPlaceholderText(uiText("Enter text you want to hear\u2026"));
    editor_->setAccessibleName(uiText("Text to speak"));
    editor_->setAccessibleDescription(uiText("Text input field for text that will be spoken"));
    // Tab moves the focus instead of inserting a tab character.
    editor_->setTabChangesFocus(true);
    editor_->setStyleSheet(QStringLiteral(
        "QPlainTextEdit { background: palette(base); border: 1px solid rgba(128, 128, 128, 90);"
        " border-radius: 10px; padding: 8px; }"));
    column->addWidget(editor_, 1);

    errorLabel_ = makeErrorLine(contentPage_);
    column->addWidget(errorLabel_);

    button_ = new QPushButton(contentPage_);
    QFont buttonFont = button_->font();
    buttonFont.setPointSizeF(buttonFont.pointSizeF() * 1.25);
    buttonFont.setWeight(QFont::DemiBold);
    button_->setFont(buttonFont);
    button_->setMinimumHeight(44);
    button_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(button_);
    stack_->addWidget(contentPage_);

    connect(button_, &QPushButton::clicked, this, [this] { speakOrStop(); });
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        // updateSampleText sets the greeting with settingText_ raised; without this guard the
        // greeting would count as a user edit and block later language changes.
        if (settingText_) return;
        inputText_ = editor_->toPlainText();
        inputTextEdited_ = true;
        refresh();
    });
    // Return anywhere in the window while this tab is shown (the tab bar
    // included) presses the button; the editor keeps it for line breaks. A
    // window shortcut of a hidden widget is not active, so other tabs keep
    // their own Return.
    const auto press = [this] {
        // The editor check matters if the override above does not apply; a disabled button never
        // fires.
        if (button_->isEnabled() && !editor_->hasFocus()) button_->click();
    };
    returnShortcut_ = new QShortcut(QKeySequence(Qt::Key_Return), this, press);
    returnShortcut_->setContext(Qt::WindowShortcut);
    enterShortcut_ = new QShortcut(QKeySequence(Qt::Key_Enter), this, press);
    enterShortcut_->setContext(Qt::WindowShortcut);

    // Every change to these model values re-runs the whole refresh.
    auto onChange = [this](const auto&) { refresh(); };
    subscriptions_.push_back(model_.isLoading.subscribe(onChange));
    subscriptions_.push_back(model_.isInitialized.subscribe(onChange));
    subscriptions_.push_back(model_.isPlaying.subscribe(onChange));
    subscriptions_.push_back(model_.errorMessage.subscribe(onChange));
    subscriptions_.push_back(
        model_.settings.language.subscribe([this](const std::string& code) { updateSampleText(code); }));
    // The greeting of the language current at construction; later changes come through the
    // subscription above.
    updateSampleText(model_.settings.language.get());
    refresh();
}

void MainView::updateSampleText(const std::string& languageCode) {
    // Once the user has typed, language changes leave the box alone.
    if (inputTextEdited_) return;
    // An unknown language code falls back to the default language's greeting.
    const auto language = shared::Language::find(languageCode).value_or(shared::Language::fallback());
    inputText_ = QString::fromStdString(sampleText(language.shortCode));
    settingText_ = true;
    editor_->setPlainText(inputText_);
    settingText_ = false;
    refresh();
}

void MainView::speakOrStop() {
    if (model_.isPlaying.get()) {
        model_.stop();
    } else {
        // inputText_ always matches the box, kept by textChanged and updateSampleText.
        model_.speak(inputText_.toStdString());
    }
}

void MainView::refresh() {
    const bool playing = model_.isPlaying.get();
    // While the model loads, only the loading page shows.
    stack_->setCurrentWidget(model_.isLoading.get() ? loadingPage_ : contentPage_);
    // The text cannot be edited while it plays.
    editor_->setEnabled(!playing);

    showError(errorLabel_, model_.errorMessage.get());

    button_->setText(playing ? uiText("Stop") : uiText("Speak"));
    button_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaStop : QStyle::SP_MediaPlay));
    button_->setAccessibleDescription(playing ? uiText("Stops current speech")
                                              : uiText("Speaks the entered text"));
    button_->setStyleSheet(playing
        ? QStringLiteral("QPushButton { background-color: #d7261e; color: white; border: none;"
                         " border-radius: 6px; padding: 6px; }")
        : QStringLiteral("QPushButton { background-color: palette(highlight);"
                         " color: palette(highlighted-text); border: none; border-radius: 6px; padding: 6px; }"
                         " QPushButton:disabled { background-color: palette(mid); color: palette(window); }"));
    // Always enabled while playing, so Stop stays reachable; otherwise the model must be
    // initialised and the text must not be blank.
    button_->setEnabled(playing ||
                        (model_.isInitialized.get() && !isBlank(inputText_.toStdString())));
}

}  // namespace tralmek::app
