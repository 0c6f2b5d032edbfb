// The uniform rows of the settings and dictionary forms: a slider row with its
// value text, the pause slider row in milliseconds, the toggle row and the
// labelled input field. Rows keep no state: they read and write the caller's
// storage through bindings, and their texts arrive finished.
#pragma once

#include "accessibility.h"
#include "binding.h"

#include <QCheckBox>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <optional>

namespace tralmek::app {

// A labelled row: the caption, then a column of the slider with its value
// text and an optional subtitle; in a narrow window the caption and the value
// text share the first line, over the slider. Caption, value and subtitle are
// hidden from assistive technology; the slider carries them.
class SliderRowLayout : public QWidget {
    Q_OBJECT
public:
    SliderRowLayout(const QString& title, QWidget* slider, const std::optional<QString>& subtitle,
                    QWidget* parent = nullptr);

    QLabel* captionLabel() const { return caption_; }
    QLabel* valueLabel() const { return value_; }
    // Null when the row has no subtitle.
    QLabel* subtitleLabel() const { return subtitle_; }

protected:
    void setValueText(const QString& text);
    QWidget* control() const { return control_; }

private:
    QWidget* control_ = nullptr;
    QLabel* caption_;
    QLabel* value_;
    QLabel* subtitle_ = nullptr;
};

class SliderRow : public SliderRowLayout {
    Q_OBJECT
public:
    SliderRow(const QString& title, Binding<float> value, float lower, float upper, float step,
              std::function<QString(float)> format, const std::optional<QString>& subtitle,
              const QString& restoreLabel, std::function<void()> restore, QWidget* parent = nullptr);

    RowSlider* slider() const { return slider_; }
    // Reads the binding again (after the storage changed elsewhere).
    void refresh();
    // New bounds and step (a range that depends on other settings), then refresh.
    void setScale(float lower, float upper, float step);
    // How many of the value text's units one unit of the setting is (100 for
    // a fraction shown in percent), for the numbers assistive technology reads.
    void setShownPerUnit(float factor);

private:
    void updateShownScale();

    RowSlider* slider_;
    Binding<float> value_;
    float lower_ = 0.0f;
    float step_ = 1.0f;
    float shownPerUnit_ = 1.0f;
    std::function<QString(float)> format_;
};

class PauseSliderRow : public SliderRowLayout {
    Q_OBJECT
public:
    PauseSliderRow(const QString& title, const QString& subtitle, Binding<int> value,
                   QWidget* parent = nullptr);

    RowSlider* slider() const { return slider_; }
    void refresh();

    // The slider's proxy: the pause as a double, and back, rounded to the
    // nearest whole millisecond with halves away from zero.
    static double proxyFromPause(int milliseconds);
    static int pauseFromProxy(double proxy);
    // "300 ms" in the user's language.
    static QString valueText(int milliseconds);

private:
    RowSlider* slider_;
    Binding<int> value_;
};

// A switch whose label is the title over a subtitle; the subtitle line is
// hidden from assistive technology and read as the switch's hint.
class ToggleRow : public QWidget {
    Q_OBJECT
public:
    ToggleRow(const QString& title, const QString& subtitle, Binding<bool> isOn,
              QWidget* parent = nullptr);

    QCheckBox* toggle() const { return toggle_; }
    QLabel* subtitleLabel() const { return subtitle_; }
    void refresh();

private:
    QCheckBox* toggle_;
    QLabel* subtitle_;
    Binding<bool> isOn_;
};

// A picker of a form under its visible caption, which labels it: assistive
// technology finds the caption through the picker's labelled-by link.
class PickerRow : public QWidget {
    Q_OBJECT
public:
    PickerRow(const QString& label, QWidget* picker, QWidget* parent = nullptr);

    QLabel* captionLabel() const { return caption_; }

private:
    QLabel* caption_;
};

// One input field of a form with its caption (hidden from assistive
// technology; the field carries its caller's label) and a red footnote for a
// missing required value or a note. A screen reader announces the footnote
// when it appears, and reads it as the field's description while it shows.
class LabeledField : public QWidget {
    Q_OBJECT
public:
    LabeledField(const QString& label, QWidget* content, QWidget* parent = nullptr);

    void setMissing(bool missing);
    void setNote(const std::optional<QString>& note);

    QLabel* captionLabel() const { return caption_; }
    // Hidden when there is nothing to say.
    MessageLabel* footnoteLabel() const { return footnote_; }

private:
    void update();
    QLabel* caption_;
    QWidget* content_;
    QString contentDescription_;
    MessageLabel* footnote_;
    bool missing_ = false;
    std::optional<QString> note_;
};

}  // namespace tralmek::app
