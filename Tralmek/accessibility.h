// What assistive technology reads of our widgets beyond Qt's defaults: texts
// hidden from it (captions and value texts whose control carries them),
// announcements it speaks once, a list that reports the focus only where it
// is, messages announced when they appear, a slider whose value is read as
// its shown text and that offers a named restore action, and rows that read
// as one element.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPointer>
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

// Speaks a text to a screen reader once, when told to. Qt's bridge forwards
// no announcement of its own, but a screen reader speaks a notification that
// starts showing: each announcement is a notification of its own, unseen and
// never in the way of the mouse, that shows for an instant and hides again.
// A screen reader reads its name when it comes to the event, which may be
// after later announcements: so each keeps its own text, and lingers a while
// after the next one is made. Staying hidden, none is heard again when the
// page it is on is shown again.
class Announcer : public QObject {
    Q_OBJECT
public:
    // The announcements are elements inside `parent`.
    explicit Announcer(QWidget* parent);

    // Speaks `text` now if the parent is on screen; nothing otherwise.
    void announce(const QString& text);

private:
    QWidget* parent_;
    QPointer<QWidget> latest_;
};

// One announcement: a notification named by its text.
class Announcement : public QWidget {
    Q_OBJECT
public:
    Announcement(const QString& text, QWidget* parent);
    const QString& text() const { return text_; }

private:
    const QString text_;
};

// A list whose current row is reported as focused only while the list holds
// the keyboard focus. Qt's list (Qt 6.4) reports every change of its current
// row as a focus event, so a screen reader would speak a list that was set up
// behind the element the keys act on as if the focus had moved there.
class RowList : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

// A message for the eye that a screen reader also speaks when it appears:
// read in place as a label with its text, and announced when it appears or
// changes, not each time its page is shown again.
class MessageLabel : public QLabel {
    Q_OBJECT
public:
    explicit MessageLabel(QWidget* parent = nullptr);

    // Shows `text`, or hides the label when it is empty. Showing the text it
    // already shows leaves it alone: nothing is spoken twice.
    void showMessage(const QString& text);
    // Speaks the message shown now once more (an action that met the same
    // complaint again); nothing while hidden.
    void announceAgain();

private:
    Announcer* announcer_;
};

// A slider read as its shown value text, with an optional named action. Its
// value interface speaks in the numbers that text shows (1.0 for "1.0x", 100
// for "100 ms"), not in slider positions: bridges that carry only numbers
// (AT-SPI's Value) still give the setting in its own units.
class RowSlider : public QSlider {
    Q_OBJECT
public:
    explicit RowSlider(QWidget* parent = nullptr);

    void setValueText(std::function<QString()> text) { valueText_ = std::move(text); }
    QString valueText() const { return valueText_ ? valueText_() : QString::number(value()); }

    // Position p shows lower + p * step; `current` is the number shown now,
    // which need not lie on a step. Without a scale, positions are shown.
    void setShownScale(double lower, double step, std::function<double()> current);
    double shownValue() const;
    double shownMinimum() const;
    double shownMaximum() const;
    double shownStep() const;
    // Moves to the step nearest `value` and writes it, also when the slider
    // stands on that step already (the stored value may lie between steps).
    void setShownValue(double value);

    // The one named accessibility action; empty name means none.
    void setNamedAction(const QString& name, std::function<void()> action);
    const QString& namedActionName() const { return actionName_; }
    void runNamedAction() const {
        if (action_) action_();
    }

private:
    double positionShown(int position) const;

    std::function<QString()> valueText_;
    double shownLower_ = 0;
    double shownStep_ = 1;
    std::function<double()> shownCurrent_;
    QString actionName_;
    std::function<void()> action_;
};

}  // namespace tralmek::app
