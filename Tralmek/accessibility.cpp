// Our accessibility interfaces, registered as a Qt accessibility factory.
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace tralmek::app {

namespace {

class HiddenLabelAccessible : public QAccessibleWidget {
public:
    // The StaticText role with empty text of every kind, together with the state below, makes a
    // screen reader skip the label.
    explicit HiddenLabelAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        // The label is marked invisible and unfocusable even while it is on screen.
        s.focusable = false;
        return s;
    }
};

class AnnouncementAccessible : public QAccessibleWidget {
public:
    // The Notification role names each announcement with the fixed text it was made with; every
    // other text kind is empty.
    explicit AnnouncementAccessible(Announcement* w) : QAccessibleWidget(w, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<Announcement*>(widget())->text();
        return {};
    }
};

class RowSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit RowSliderAccessible(RowSlider* s) : QAccessibleWidget(s, QAccessible::Slider) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return slider()->valueText();
        return QAccessibleWidget::text(t);
    }
    // This same object also serves as the value interface, which is how Qt finds currentValue and
    // the other value members.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QStringList actionNames() const override {
        // Increase and decrease are always offered. The named action is appended only while its
        // name is non-empty.
        QStringList names = {increaseAction(), decreaseAction()};
        if (!slider()->namedActionName().isEmpty()) names << slider()->namedActionName();
        return names;
    }
    void doAction(const QString& name) override {
        if (name == increaseAction()) {
            // triggerAction moves by a single step within the slider's range, just as the keyboard
            // does.
            slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        } else if (name == decreaseAction()) {
            slider()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        } else if (!slider()->namedActionName().isEmpty() && name == slider()->namedActionName()) {
            slider()->runNamedAction();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // Values are given in shown units, not slider positions.
    QVariant currentValue() const override { return slider()->shownValue(); }
    void setCurrentValue(const QVariant& value) override {
        bool ok = false;
        const double v = value.toDouble(&ok);
        // Values that do not convert to a number are ignored.
        if (ok) slider()->setShownValue(v);
    }
    QVariant maximumValue() const override { return slider()->shownMaximum(); }
    QVariant minimumValue() const override { return slider()->shownMinimum(); }
    QVariant minimumStepSize() const override { return slider()->shownStep(); }

private:
    RowSlider* slider() const { return static_cast<RowSlider*>(widget()); }
};

// Matching is by exact class name, so subclasses of these widgets fall back to Qt's default
// interfaces.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String(HiddenLabel::staticMetaObject.className())) {
        return new HiddenLabelAccessible(static_cast<QWidget*>(object));
    }
    if (className == QLatin1String(Announcement::staticMetaObject.className())) {
        return new AnnouncementAccessible(static_cast<Announcement*>(object));
    }
    if (className == QLatin1String(RowSlider::staticMetaObject.className())) {
        return new RowSliderAccessible(static_cast<RowSlider*>(object));
    }
    return nullptr;
}

}  // namespace

void installAccessibleFactories() {
    // HiddenLabel, Announcer and RowSlider call this from their constructors, and call_once keeps
    // the install to once per process.
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(factory); });
}

HiddenLabel::HiddenLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    installAccessibleFactories();
}

Announcer::Announcer(QWidget* parent) : QObject(parent), parent_(parent) { installAccessibleFactories(); }

void Announcer::announce(const QString& text) {
    // When the parent is off screen, no Announcement is made at all.
    if (!parent_->isVisible()) return;
    // Long enough for a screen reader behind on a busy machine to read it.
    constexpr int kLingerMs = 10000;
    // The previous announcement is scheduled for deletion only when it is replaced, so each gets
    // at most one timer. The newest stays until the next call or until its parent goes. If it was
    // deleted earlier, the QPointer is null and nothing is scheduled.
    if (latest_) QTimer::singleShot(kLingerMs, latest_.data(), &QObject::deleteLater);
    auto* shown = new Announcement(text, parent_);
    latest_ = shown;
    // Shown, it is spoken; hidden again at once, nothing shows it again.
    shown->setVisible(true);
    shown->setVisible(false);
}

Announcement::Announcement(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Zero size and mouse transparency keep the widget from covering anything.
    setGeometry(0, 0, 0, 0);
    setVisible(false);
}

void RowList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (hasFocus()) {
        // Only while the list has focus does the full QListWidget path run, so only then is the
        // change reported as a focus event.
        QListWidget::currentChanged(current, previous);
    } else {
        // What the list does besides the focus event.
        QAbstractItemView::currentChanged(current, previous);
    }
}

// The announcer belongs to this label, so announce speaks only while the label itself is visible
// on screen.
MessageLabel::MessageLabel(QWidget* parent) : QLabel(parent), announcer_(new Announcer(this)) {
    setVisible(false);
}

void MessageLabel::showMessage(const QString& message) {
    if (message.isEmpty()) {
        clear();
        setVisible(false);
        return;
    }
    // isHidden reflects only an explicit hide, so showing the page again with the same text speaks
    // nothing.
    if (message == text() && !isHidden()) return;
    setText(message);
    setVisible(true);
    // Announced after setVisible(true), because announce stays silent while the label is not
    // visible.
    announcer_->announce(message);
}

void MessageLabel::announceAgain() {
    if (!isHidden()) announcer_->announce(text());
}

RowSlider::RowSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    installAccessibleFactories();
}

namespace {

// Float settings carry binary noise (0.1f is 0.100000001..., 100 * 0.4f is
// 40.0000006); the value text shows a short decimal, so the numbers keep six
// significant digits, fewer than a float holds.
double decimal(double value) {
    // Zero and non-finite values are returned unchanged, since log10 of zero is undefined.
    if (value == 0 || !std::isfinite(value)) return value;
    // Scaling keeps six significant digits. For 40.0000006, log10 is about 1.6, ceil gives 2, and
    // the scale is 10^4. Rounding 400000.006 gives 400000, which divides back to 40.
    const double scale = std::pow(10.0, 6 - std::ceil(std::log10(std::fabs(value))));
    return std::round(value * scale) / scale;
}

}  // namespace

void RowSlider::setShownScale(double lower, double step, std::function<double()> current) {
    shownLower_ = lower;
    // A step of zero or less becomes 1, so setShownValue never divides by zero.
    shownStep_ = step > 0 ? step : 1;
    shownCurrent_ = std::move(current);
}

double RowSlider::positionShown(int position) const {
    if (!shownCurrent_) return position;
    // Unscaled sliders show raw positions. Scaled ones map position p to lower + p * step, then
    // round.
    return decimal(shownLower_ + position * shownStep_);
}

// The shown value comes from `current` and may lie between steps. Without a scale, it is the raw
// position.
double RowSlider::shownValue() const { return shownCurrent_ ? decimal(shownCurrent_()) : value(); }
double RowSlider::shownMinimum() const { return positionShown(minimum()); }
double RowSlider::shownMaximum() const { return positionShown(maximum()); }
double RowSlider::shownStep() const { return shownCurrent_ ? decimal(shownStep_) : singleStep(); }

void RowSlider::setShownValue(double shown) {
    if (!std::isfinite(shown)) return;
    // Example: lower 0.5, step 0.1, shown 1.23 gives 7.3 steps, which rounds to position 7 and is
    // then clamped to the slider's range.
    const double steps = shownCurrent_ ? (shown - shownLower_) / shownStep_ : shown;
    const int position = static_cast<int>(std::clamp<double>(std::round(steps), minimum(), maximum()));
    if (position == value()) {
        // setValue emits nothing when the position is unchanged, so valueChanged is emitted by
        // hand. Listeners then write the on-step value over a stored one that lay between steps.
        emit valueChanged(position);
    } else {
        setValue(position);
    }
}

void RowSlider::setNamedAction(const QString& name, std::function<void()> action) {
    // An empty name removes the action from actionNames, even if `action` is set.
    actionName_ = name;
    action_ = std::move(action);
}

}  // namespace tralmek::app
