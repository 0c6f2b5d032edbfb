// What assistive technology reads of our widgets beyond Qt's defaults: texts
// hidden from it (captions and value texts whose control carries them), a
// slider whose value is read as its shown text and that offers a named
// restore action, and rows that read as one element.
#pragma once

#include <QLabel>
#include <QSlider>

#include <functional>

namespace tralmek::app {

// Registers our accessibility interfaces with Qt; safe to call often.
void installAccessibleFactories();

// A text shown to the eye only: reported invisible, with no name or text.
class HiddenLabel : public QLabel {
    Q_OBJECT
public:
    explicit HiddenLabel(const QString& text = {}, QWidget* parent = nullptr);
};

// A slider read as its shown value text, with an optional named action.
class RowSlider : public QSlider {
    Q_OBJECT
public:
    explicit RowSlider(QWidget* parent = nullptr);

    void setValueText(std::function<QString()> text) { valueText_ = std::move(text); }
    QString valueText() const { return valueText_ ? valueText_() : QString::number(value()); }

    // The one named accessibility action; empty name means none.
    void setNamedAction(const QString& name, std::function<void()> action);
    const QString& namedActionName() const { return actionName_; }
    void runNamedAction() const {
        if (action_) action_();
    }

private:
    std::function<QString()> valueText_;
    QString actionName_;
    std::function<void()> action_;
};

}  // namespace tralmek::app
