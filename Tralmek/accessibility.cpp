// Our accessibility interfaces, registered as a Qt accessibility factory.
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <mutex>

namespace tralmek::app {

namespace {

class HiddenLabelAccessible : public QAccessibleWidget {
public:
    explicit HiddenLabelAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.focusable = false;
        return s;
    }
};

class RowSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit RowSliderAccessible(RowSlider* s) : QAccessibleWidget(s, QAccessible::Slider) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return slider()->valueText();
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QStringList actionNames() const override {
        QStringList names = {increaseAction(), decreaseAction()};
        if (!slider()->namedActionName().isEmpty()) names << slider()->namedActionName();
        return names;
    }
    void doAction(const QString& name) override {
        if (name == increaseAction()) {
            slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        } else if (name == decreaseAction()) {
            slider()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        } else if (!slider()->namedActionName().isEmpty() && name == slider()->namedActionName()) {
            slider()->runNamedAction();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override { slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

private:
    RowSlider* slider() const { return static_cast<RowSlider*>(widget()); }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String(HiddenLabel::staticMetaObject.className())) {
        return new HiddenLabelAccessible(static_cast<QWidget*>(object));
    }
    if (className == QLatin1String(RowSlider::staticMetaObject.className())) {
        return new RowSliderAccessible(static_cast<RowSlider*>(object));
    }
    return nullptr;
}

}  // namespace

void installAccessibleFactories() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(factory); });
}

HiddenLabel::HiddenLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    installAccessibleFactories();
}

RowSlider::RowSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    installAccessibleFactories();
}

void RowSlider::setNamedAction(const QString& name, std::function<void()> action) {
    actionName_ = name;
    action_ = std::move(action);
}

}  // namespace tralmek::app
