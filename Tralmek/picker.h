// A picker (a combo box) as a screen reader hears it: named by its caption
// and labelled by that caption alone, its current item as its value, the new
// item spoken when the value changes under the keyboard, and nothing of its
// list while the list is closed. Keys that type no text (Ctrl+Tab among them)
// are left to the window.
#pragma once

#include "accessibility.h"

#include <QComboBox>
#include <QElapsedTimer>

namespace tralmek::app {

class Picker : public QComboBox {
    Q_OBJECT
public:
    explicit Picker(QWidget* parent = nullptr);

    // What a screen reader hears as the value: the current item as it is
    // read in the list (its accessible text), else as it is shown.
    QString valueText() const;
    // The list is open.
    bool listShown() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void typeAhead(const QString& typed);
    // Looks at the value once the current step is over: a settled change
    // made under the keyboard is announced.
    void settleLater();
    void valueSettled();

    Announcer* announcer_;
    // The value last announced, or read with the focus, or set while no
    // one was at the picker.
    QString heard_;
    bool settling_ = false;
    bool listClosed_ = false;
    QString typed_;
    QElapsedTimer typing_;
};

}  // namespace tralmek::app
