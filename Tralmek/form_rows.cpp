// The form rows: layouts, slider mappings and accessibility.
#include "form_rows.h"

#include "settings_values.h"
#include "slider_row_geometry.h"
#include "styles.h"
#include "ui_text.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace tralmek::app {

namespace {

// The same constant SliderRowGeometry names, so the captions made here for picker rows and
// labelled fields are exactly as wide as a slider row's caption.
constexpr int kCaptionWidth = SliderRowGeometry::kCaptionWidth;
// Enough to drag and to see where the value stands.
constexpr int kSliderMinimumWidth = 120;

// With `hidden`, a HiddenLabel keeps the caption away from assistive technology. The fixed width
// plus top alignment keeps a wrapped, multi-line caption at the top of its row.
QLabel* makeCaption(const QString& text, bool hidden, QWidget* parent) {
    QLabel* label = hidden ? new HiddenLabel(text, parent) : new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFixedWidth(kCaptionWidth);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

SliderRowLayout::SliderRowLayout(const QString& title, QWidget* slider,
                                 const std::optional<QString>& subtitle, QWidget* parent)
    : QWidget(parent), control_(slider) {
    caption_ = new HiddenLabel(title, this);
    caption_->setWordWrap(true);
    caption_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    slider->setParent(this);
    slider->setMinimumWidth(kSliderMinimumWidth);
    value_ = new HiddenLabel(QString(), this);
    style::secondary(value_);
    // Until a value text arrives, the label is as wide as "0000 ms" in its own font, so the value
    // columns of all rows start equal.
    value_->setMinimumWidth(value_->fontMetrics().horizontalAdvance(QStringLiteral("0000 ms")));
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (subtitle) {
        subtitle_ = new HiddenLabel(*subtitle, this);
        subtitle_->setWordWrap(true);
        style::footnote(subtitle_);
        style::secondary(subtitle_);
    }
    // The geometry object gets the row and its parts (the subtitle null when there is none) and
    // places them; no layout is set on the row here.
    new SliderRowGeometry(this, caption_, slider, value_, subtitle_);
}

void SliderRowLayout::setValueText(const QString& text) {
    value_->setText(text);
    // Never narrower than its text: rows line up at the common width, and a
    // longer text ("1.0x (up to 372 WPM)") widens its own label rather than
    // losing its end.
    const int common = value_->fontMetrics().horizontalAdvance(QStringLiteral("0000 ms"));
    value_->setMinimumWidth(std::max(common, value_->sizeHint().width()));
}

SliderRow::SliderRow(const QString& title, Binding<float> value, float lower, float upper,
                     float step, std::function<QString(float)> format,
                     const std::optional<QString>& subtitle, const QString& restoreLabel,
                     std::function<void()> restore, QWidget* parent)
    : SliderRowLayout(title, new RowSlider, subtitle, parent),
      slider_(static_cast<RowSlider*>(control())),
      value_(std::move(value)),
      format_(std::move(format)) {
    // format_ is already set by the initialiser list, which the refresh inside setScale needs; the
    // valueChanged connection does not exist yet, so nothing is written to the binding here.
    setScale(lower, upper, step);
    // One key press or page step moves exactly one step of the setting.
    slider_->setSingleStep(1);
    slider_->setPageStep(1);
    slider_->setAccessibleName(title);
    slider_->setAccessibleDescription(subtitle.value_or(QString()));
    slider_->setValueText([this] { return format_(value_.get()); });
    // The restore callback changes the storage behind the binding, so refresh reads it back into
    // the slider and the value text.
    slider_->setNamedAction(restoreLabel, [this, restore = std::move(restore)] {
        restore();
        refresh();
    });
    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        value_.set(lower_ + static_cast<float>(position) * step_);
        // The text is formatted from the binding's value as read back, not from the computed
        // number.
        setValueText(format_(value_.get()));
    });
    refresh();
}

void SliderRow::setScale(float lower, float upper, float step) {
    lower_ = lower;
    // A zero or negative step falls back to 1, so the divisions here and in refresh never use zero
    // or a negative step.
    step_ = step > 0 ? step : 1.0f;
    {
        // setRange can move the current position and emit valueChanged, which would write a
        // clamped value into the binding; blocked, only the user's moves reach the storage.
        const QSignalBlocker quiet(slider_);
        // The number of whole steps, rounded: (2.0 − 0.5) / 0.1 gives 15. An upper bound below the
        // lower one gives a range of just 0.
        slider_->setRange(0, std::max(0, static_cast<int>(std::lround((upper - lower) / step_))));
    }
    updateShownScale();
    refresh();
}

void SliderRow::setShownPerUnit(float factor) {
    shownPerUnit_ = factor;
    updateShownScale();
}

void SliderRow::updateShownScale() {
    const double k = shownPerUnit_;
    // The bounds, step and current value are scaled into the value text's units. With a factor of
    // 100, lower 0.5 and step 0.05, the slider reports 50, steps of 5, and 75 for a value of 0.75.
    slider_->setShownScale(k * lower_, k * step_, [this, k] { return k * static_cast<double>(value_.get()); });
}

void SliderRow::refresh() {
    const float v = value_.get();
    // A NaN or infinite value sits at position 0. Otherwise the nearest step is taken: 1.04 with
    // lower 0.5 and step 0.1 gives 5.4, so position 5. The text still shows the unsnapped value.
    const int position = std::isfinite(v) ? static_cast<int>(std::lround((v - lower_) / step_)) : 0;
    // Blocked, so setting the snapped position does not write it back into the binding.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(std::clamp(position, slider_->minimum(), slider_->maximum()));
    setValueText(format_(v));
}

double PauseSliderRow::proxyFromPause(int milliseconds) { return static_cast<double>(milliseconds); }

int PauseSliderRow::pauseFromProxy(double proxy) {
    // Clamped to int's range before narrowing, so a proxy far out of range gives INT_MIN or
    // INT_MAX instead of an overflowing cast.
    return static_cast<int>(std::clamp<std::int64_t>(roundedWhole(proxy), INT_MIN, INT_MAX));
}

QString PauseSliderRow::valueText(int milliseconds) {
    // The translated format keeps a "%lld" placeholder, which is replaced textually with the
    // number.
    return uiText("%lld ms").replace(QLatin1String("%lld"), QString::number(milliseconds));
}

PauseSliderRow::PauseSliderRow(const QString& title, const QString& subtitle, Binding<int> value,
                               QWidget* parent)
    : SliderRowLayout(title, new RowSlider, subtitle, parent),
      slider_(static_cast<RowSlider*>(control())),
      value_(std::move(value)) {
    // Positions are steps of 50 ms from 0 to 2000.
    slider_->setRange(0, 40);
    slider_->setSingleStep(1);
    slider_->setPageStep(1);
    slider_->setAccessibleName(title);
    slider_->setAccessibleDescription(subtitle);
    slider_->setValueText([this] { return valueText(value_.get()); });
    // The reported scale is in milliseconds: position 0 is 0 ms and each step is 50 ms.
    slider_->setShownScale(0, 50, [this] { return static_cast<double>(value_.get()); });
    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        // Position 6 becomes proxy 300.0, so 300 ms is written.
        value_.set(pauseFromProxy(position * 50.0));
        setValueText(valueText(value_.get()));
    });
    refresh();
}

void PauseSliderRow::refresh() {
    const int v = value_.get();
    const QSignalBlocker quiet(slider_);
    // The reverse mapping: 320 ms gives 6.4, so position 6. A pause over 2000 ms rests at position
    // 40, while the text still shows its real value.
    slider_->setValue(std::clamp(static_cast<int>(std::lround(proxyFromPause(v) / 50.0)), 0, 40));
    setValueText(valueText(v));
}

ToggleRow::ToggleRow(const QString& title, const QString& subtitle, Binding<bool> isOn,
                     QWidget* parent)
    : QWidget(parent), isOn_(std::move(isOn)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    toggle_ = new QCheckBox(title, this);
    toggle_->setAccessibleName(title);
    toggle_->setAccessibleDescription(subtitle);
    column->addWidget(toggle_);
    subtitle_ = new HiddenLabel(subtitle, this);
    subtitle_->setWordWrap(true);
    style::footnote(subtitle_);
    style::secondary(subtitle_);
    // Under the title, not under the box.
    const int indent = toggle_->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                       toggle_->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    // The indicator's width plus the label spacing lines the subtitle up with the title text.
    subtitle_->setIndent(indent);
    column->addWidget(subtitle_);
    // Only the user's toggles reach the binding; refresh blocks the signal while it sets the box.
    connect(toggle_, &QCheckBox::toggled, this, [this](bool on) { isOn_.set(on); });
    refresh();
}

void ToggleRow::refresh() {
    const QSignalBlocker quiet(toggle_);
    toggle_->setChecked(isOn_.get());
}

PickerRow::PickerRow(const QString& label, QWidget* picker, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    caption_ = makeCaption(label, false, this);
    // The buddy link lets assistive technology use the visible caption as the picker's label.
    caption_->setBuddy(picker);
    row->addWidget(caption_, 0, Qt::AlignVCenter);
    picker->setParent(this);
    row->addWidget(picker, 1);
}

LabeledField::LabeledField(const QString& label, QWidget* content, QWidget* parent)
    : QWidget(parent), content_(content), contentDescription_(content->accessibleDescription()) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    caption_ = makeCaption(label, true, this);
    row->addWidget(caption_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    content->setParent(this);
    column->addWidget(content);
    footnote_ = new MessageLabel(this);
    footnote_->setWordWrap(true);
    style::footnote(footnote_);
    style::textColor(footnote_, style::red());
    column->addWidget(footnote_);
    row->addLayout(column, 1);
    // Applies the initial state: the caption in the normal text colour and an empty footnote.
    update();
}

void LabeledField::setMissing(bool missing) {
    missing_ = missing;
    update();
}

void LabeledField::setNote(const std::optional<QString>& note) {
    note_ = note;
    update();
}

void LabeledField::update() {
    // A missing value wins over a note: the caption turns red and the footnote shows the
    // required-field text instead of the note.
    style::textColor(caption_, missing_ ? style::red() : palette().color(QPalette::WindowText));
    const QString footnote = missing_ ? uiText("This field is required") : note_.value_or(QString());
    footnote_->showMessage(footnote);
    // While a footnote shows it replaces the saved description, so a screen reader hears it with
    // the field.
    content_->setAccessibleDescription(footnote.isEmpty() ? contentDescription_ : footnote);
}

}  // namespace tralmek::app
