// The Settings tab's widgets over the settings form.
#include "settings_view.h"

#include "error_line.h"
#include "styles.h"
#include "ui_text.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QFormLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tralmek::app {

namespace {

// Inset of a voice item's two lines: one margin above and below, and two on each side. With 4, the
// text sits 8 px in from each side and 4 px from the top and bottom, which sizeHint matches.
constexpr int kItemMargin = 4;
// The fewest letters a picker shows of its item.
constexpr int kPickerLetters = 12;

// Takes the font by value and gives back a copy whose point size is multiplied by `factor`; the
// error line uses it at 0.95.
QFont scaled(QFont font, double factor) {
    font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

QString text(const std::string& s) { return QString::fromStdString(s); }

// Scrolling the page over a slider or picker scrolls the page: the wheel
// changes a control only once the user has focused it, so no setting (nor
// the voice) changes on the way down the form.
class WheelGuard : public QObject {
public:
    // The scroll area is not owned; the guard belongs to `parent`, the view, so it lives as long
    // as the controls it watches.
    WheelGuard(QScrollArea* scroll, QObject* parent) : QObject(parent), scroll_(scroll) {}

protected:
    // Non-wheel events, non-widgets and the focused control pass through untouched. An unfocused
    // control's wheel event is sent to the scroll area's viewport instead and reported handled, so
    // the control never sees it and its value stays put.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        auto* control = qobject_cast<QWidget*>(watched);
        if (!control || control->hasFocus()) return false;
        QCoreApplication::sendEvent(scroll_->viewport(), event);
        return true;
    }

private:
    QScrollArea* scroll_;
};

}  // namespace

// The base's drawItemWithoutText gives back the option whose rect, font and state the two lines
// use. The name takes one line at the item font's height; the summary fills the rest in the
// footnote font. save/restore return the painter's font and pen for the next item.
void VoiceItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const QString name = index.data(Qt::DisplayRole).toString();
    const QString summary = index.data(SummaryRole).toString();
    const QStyleOptionViewItem opt = drawItemWithoutText(painter, option, index);

    const QRect area = opt.rect.adjusted(kItemMargin * 2, kItemMargin, -kItemMargin * 2, -kItemMargin);
    const QFont small = style::footnoteFont(opt.font);
    const int nameHeight = QFontMetrics(opt.font).height();
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(textColor(opt));
    painter->drawText(QRect(area.left(), area.top(), area.width(), nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      name);
    painter->setFont(small);
    painter->setPen(detailColor(opt));
    painter->drawText(QRect(area.left(), area.top() + nameHeight, area.width(), area.height() - nameHeight),
                      Qt::AlignLeft | Qt::AlignTop, summary);
    painter->restore();
}

// Width is the wider of the two texts plus two margins per side, matching paint's inset. Height is
// both line heights plus a margin above and below. A 100 px name over a 140 px summary asks for
// 140 + 16 = 156 px.
QSize VoiceItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QFontMetrics big(option.font);
    const QFontMetrics small(style::footnoteFont(option.font));
    const int width = std::max(big.horizontalAdvance(index.data(Qt::DisplayRole).toString()),
                               small.horizontalAdvance(index.data(SummaryRole).toString()));
    return {width + kItemMargin * 4, big.height() + small.height() + kItemMargin * 2};
}

// Uses the engine's nominal words per minute as the source.
SettingsView::SettingsView(AppModel& model, QWidget* parent)
    : SettingsView(model, SettingsForm::engineWordsPerMinute(), parent) {}

// Sections are built in display order, and the voice section comes first so its pickers exist
// before anything refreshes. After the build, every slider and picker gets StrongFocus and the
// wheel guard; the store subscriptions come last, then one refresh shows the current values.
SettingsView::SettingsView(AppModel& model, SettingsForm::NominalWordsPerMinute wpm, QWidget* parent)
    : QWidget(parent), form_(model, std::move(wpm)) {
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel(uiText("Settings"), this);
    style::title(title);
    outer->addWidget(title);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page itself is no Tab stop: Tab goes to its controls and scrolls
    // them into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    // The rows fit any width the window can take, so nothing scrolls sideways.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Must exist before any addSection call, which appends to this widget's layout.
    content_ = new QWidget(scroll);
    auto* column = new QVBoxLayout(content_);
    column->setSpacing(12);
    scroll->setWidget(content_);
    outer->addWidget(scroll, 1);

    buildVoiceSection();

    auto* speech = addSection("Speech");
    // Made in the order they are drawn, which is the order Tab visits them:
    // the nine rows, then the nine restore buttons.
    auto speechSetups = form_.speechRows();
    // speechScales_[i] stays paired with speechRows_[i]; rescale relies on that index match.
    for (const auto& setup : speechSetups) {
        speechScales_.push_back(setup.scale);
        speechRows_.push_back(makeSliderRow(setup, speech));
        speech->layout()->addWidget(speechRows_.back());
    }
    for (const auto& setup : speechSetups) {
        speechRestores_.push_back(makeRestoreButton(setup, speech));
        speech->layout()->addWidget(speechRestores_.back());
    }

    auto* overrides = addSection("Application Overrides");
    for (auto& setup : form_.overrideRows()) {
        overrideRows_.push_back(makeToggleRow(std::move(setup), overrides));
        overrides->layout()->addWidget(overrideRows_.back());
    }

    auto* advanced = addSection("Advanced");
    for (auto& setup : form_.advancedRows()) {
        advancedRows_.push_back(makeToggleRow(std::move(setup), advanced));
        advanced->layout()->addWidget(advancedRows_.back());
    }

    auto* pauses = addSection("Reading Pauses");
    for (auto& setup : form_.pauseRows()) {
        pauseRows_.push_back(
            new PauseSliderRow(uiText(setup.title), uiText(setup.subtitle), std::move(setup.value), pauses));
        pauses->layout()->addWidget(pauseRows_.back());
    }
    // Its scale is read once here and kept nowhere else, so a voice change leaves this slider's
    // range as it was.
    const auto spelling = form_.spellingSpeedRow();
    spellingSpeedRow_ = makeSliderRow(spelling, pauses);
    spellingSpeedRestore_ = makeRestoreButton(spelling, pauses);
    pauses->layout()->addWidget(spellingSpeedRow_);
    pauses->layout()->addWidget(spellingSpeedRestore_);

    auto* dictionaries = addSection("Dictionaries");
    dictionaryRow_ = makeToggleRow(form_.dictionaryRow(), dictionaries);
    dictionaries->layout()->addWidget(dictionaryRow_);
    // Keeps the sections at the top when the page is taller than they are.
    column->addStretch(1);

    auto* guard = new WheelGuard(scroll, this);
    // findChildren sees only widgets built so far, so this must follow every section. StrongFocus
    // lets a click or Tab focus the control, after which the guard lets its wheel events through.
    for (auto* control : content_->findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractSlider*>(control) && !qobject_cast<QComboBox*>(control)) continue;
        control->setFocusPolicy(Qt::StrongFocus);
        control->installEventFilter(guard);
    }

    // Every row follows the store, whoever writes it: a slider, a restore,
    // or the model after a voice change. Only the voice changes the scales.
    subscriptions_.push_back(form_.settings().defaultVoice.subscribe([this](const auto&) { rescale(); }));
    // Each subscription is kept in subscriptions_ for the view's lifetime; a change to any setting
    // rereads every row.
    for (auto& each : form_.settings().subscribeToAll([this] { refresh(); })) subscriptions_.push_back(std::move(each));
    subscriptions_.push_back(form_.model().errorMessage.subscribe([this](const auto&) { refreshError(); }));
    refresh();
}

// Calls each stored scale function again, so the rate and pitch sliders take the range for the
// voice now stored.
void SettingsView::rescale() {
    for (size_t i = 0; i < speechRows_.size(); ++i) {
        const SliderScale scale = speechScales_[i]();
        speechRows_[i]->setScale(scale.lower, scale.upper, scale.step);
    }
}

// Each section is a group box with its own vertical layout, spacing 10, appended both to the page
// column and to sections_. sections() therefore lists them in display order.
QGroupBox* SettingsView::addSection(const char* header) {
    auto* box = new QGroupBox(uiText(header), content_);
    auto* rows = new QVBoxLayout(box);
    rows->setSpacing(10);
    content_->layout()->addWidget(box);
    sections_ << box;
    return box;
}

// An item's id goes in as its user data, which askModel reads through currentData and
// refreshPickers finds through findData. The summary goes under SummaryRole for the delegate.
void SettingsView::buildVoiceSection() {
    auto* box = addSection("Voice");
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    voicePicker_ = new Picker(box);
    voicePicker_->setAccessibleName(uiText("Voice"));
    voicePicker_->setAccessibleDescription(uiText("Select voice for speech synthesis"));
    voicePicker_->setItemDelegate(new VoiceItemDelegate(voicePicker_));
    for (const auto& item : form_.voiceItems()) {
        // The count before adding is the index the new item will take.
        const int row = voicePicker_->count();
        voicePicker_->addItem(text(item.name), text(item.id));
        voicePicker_->setItemData(row, text(item.summary), VoiceItemDelegate::SummaryRole);
        // Read as one element: name and summary.
        voicePicker_->setItemData(row, uiFormat("%@, %@", {text(item.name), text(item.summary)}),
                                  Qt::AccessibleTextRole);
    }
    form->addRow(uiText("Voice"), voicePicker_);

    languagePicker_ = new Picker(box);
    languagePicker_->setAccessibleName(uiText("Language"));
    languagePicker_->setAccessibleDescription(uiText("Select the language spoken by every voice"));
    for (const auto& item : form_.languageItems()) languagePicker_->addItem(text(item.name), text(item.code));
    // A narrow window shortens the pickers rather than the form growing past it.
    for (QComboBox* picker : {voicePicker_, languagePicker_}) {
        picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        picker->setMinimumContentsLength(kPickerLetters);
    }
    form->addRow(uiText("Language"), languagePicker_);
    // Safe to cast because addSection gave every box a QVBoxLayout.
    static_cast<QVBoxLayout*>(box->layout())->addLayout(form);

    errorLabel_ = makeErrorLine(box);
    errorLabel_->setFont(scaled(errorLabel_->font(), 0.95));
    box->layout()->addWidget(errorLabel_);

    // Binds each picker to the form method that asks the model and to the store value it mirrors;
    // askModel and refreshPickers work only through these.
    voiceChoice_ = {voicePicker_, &SettingsForm::chooseVoice, &form_.settings().defaultVoice};
    languageChoice_ = {languagePicker_, &SettingsForm::chooseLanguage, &form_.settings().language};
    // A choice shows at once, as in any picker, so that the next key steps on
    // from it; the model takes the choices one at a time.
    connect(voicePicker_, &QComboBox::activated, this, [this] { askModel(voiceChoice_); });
    connect(languagePicker_, &QComboBox::activated, this, [this] { askModel(languageChoice_); });
}

// underWay is set before the request because the completion may run at once and clear it. The
// completion checks the QPointer first, since `choosing` is a member of the view. If the picker
// now shows a different item that the store also lacks, that item is asked for next. Example: the
// user picks A, then B while A is pending. B's activation returns early; when A completes, the
// picker shows B, which is neither A nor the stored A, so B is asked for.
void SettingsView::askModel(Choosing& choosing) {
    if (choosing.underWay) return;
    const QString chosen = choosing.picker->currentData().toString();
    choosing.underWay = true;
    (form_.*choosing.ask)(chosen.toStdString(), [view = QPointer<SettingsView>(this), &choosing, chosen] {
        if (!view) return;
        choosing.underWay = false;
        const QString now = choosing.picker->currentData().toString();
        if (now != chosen && now.toStdString() != choosing.stored->get()) {
            view->askModel(choosing);
        } else {
            // The choice taken, or after a failure the item stored before it.
            view->refreshPickers();
        }
    });
}

// Reads the scale once for the initial range; the formatter is wrapped to give a QString. A null
// subtitle becomes no subtitle at all.
SliderRow* SettingsView::makeSliderRow(SliderRowSetup setup, QWidget* parent) {
    const SliderScale scale = setup.scale();
    auto format = [f = std::move(setup.format)](float v) { return text(f(v)); };
    auto* row = new SliderRow(uiText(setup.title), std::move(setup.value), scale.lower, scale.upper, scale.step,
                              std::move(format),
                              setup.subtitle ? std::optional<QString>(uiText(setup.subtitle)) : std::nullopt,
                              uiText(setup.restoreLabel), std::move(setup.restore), parent);
    row->setShownPerUnit(setup.shownPerUnit);
    return row;
}

// The lambda holds its own copy of the restore function, so the button keeps working after `setup`
// is gone.
QPushButton* SettingsView::makeRestoreButton(const SliderRowSetup& setup, QWidget* parent) {
    auto* button = new QPushButton(uiText(setup.restoreLabel), parent);
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(button, &QPushButton::clicked, this, [restore = setup.restore] { restore(); });
    return button;
}

ToggleRow* SettingsView::makeToggleRow(ToggleRowSetup setup, QWidget* parent) {
    return new ToggleRow(uiText(setup.title), uiText(setup.subtitle), std::move(setup.isOn), parent);
}

// Rereads the pickers, the error line and every row from the store; it also runs on each
// subscribed store change.
void SettingsView::refresh() {
    refreshPickers();
    refreshError();
    for (auto* row : speechRows_) row->refresh();
    for (auto* row : overrideRows_) row->refresh();
    for (auto* row : advancedRows_) row->refresh();
    for (auto* row : pauseRows_) row->refresh();
    spellingSpeedRow_->refresh();
    dictionaryRow_->refresh();
}

// findData gives -1 when the stored id has no item, and setCurrentIndex(-1) leaves the picker with
// no current item.
void SettingsView::refreshPickers() {
    // Setting the item chooses nothing (only a user's choice is `activated`).
    // A picker whose choice the model has yet to take keeps it.
    for (const Choosing* choosing : {&voiceChoice_, &languageChoice_}) {
        if (choosing->underWay) continue;
        choosing->picker->setCurrentIndex(choosing->picker->findData(text(choosing->stored->get())));
    }
}

// Shows the model's current error message on the label.
void SettingsView::refreshError() { showError(errorLabel_, form_.model().errorMessage.get()); }

}  // namespace tralmek::app
