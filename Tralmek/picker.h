// A picker (a combo box) as a screen reader hears it: named by its caption
// and labelled by that caption alone, its current item as its value, the item
// it settles on under the keyboard spoken once, and nothing of its list while
// the list is closed. Each key moves it one step, as a plain combo box. Keys
// that type no text (Ctrl+Tab among them) are left to the window.
#pragma once

#include "accessibility.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>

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
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void typeAhead(const QString& typed);
    // The closed list: nothing of it on screen or focused.
    void putListAway();
    void showRows(bool shown);
    // Looks at the value once no change has come for a moment: keys that
    // follow one another quickly pass over values, and the value they stop on
    // is announced once.
    void settleLater();
    void valueSettled();

    Announcer* announcer_;
    // The value last announced, or read with the focus, or set while no
    // one was at the picker.
    QString heard_;
    QTimer* settling_;
    bool listClosed_ = false;
    QString typed_;
    QElapsedTimer typing_;
};

}  // namespace tralmek::app
