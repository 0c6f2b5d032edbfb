// The few text styles the views share: the secondary colour, the footnote
// font, the screen title and red for errors and warnings.
#pragma once

#include <QColor>
#include <QLabel>

namespace tralmek::app::style {

inline void secondary(QLabel* label) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::PlaceholderText));
    label->setPalette(p);
}

inline QFont footnoteFont(QFont f) {
    f.setPointSizeF(f.pointSizeF() * 0.85);
    return f;
}

inline void footnote(QWidget* widget) { widget->setFont(footnoteFont(widget->font())); }

// A screen's title: larger and bold.
inline void title(QLabel* label) {
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    label->setFont(f);
}

inline QColor red() { return QColor(0xd7, 0x26, 0x1e); }

inline void textColor(QLabel* label, const QColor& color) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

}  // namespace tralmek::app::style
