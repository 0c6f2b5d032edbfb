// What the list rows that show a text over a smaller detail line share: the
// item's own background and selection, and the colours of the two lines.
#pragma once

#include <QStyledItemDelegate>

namespace tralmek::app {

class TwoLineItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Draws the item without its text; the option it was drawn with.
    QStyleOptionViewItem drawItemWithoutText(QPainter* painter, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const;
    // The text line's colour, and the detail line's (the secondary colour).
    static QColor textColor(const QStyleOptionViewItem& option);
    static QColor detailColor(const QStyleOptionViewItem& option);
};

}  // namespace tralmek::app
