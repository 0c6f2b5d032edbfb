// The two-line list rows' common drawing.
#include "two_line_delegate.h"

#include <QApplication>
#include <QPainter>

namespace tralmek::app {

// Lets the style paint the item's background, selection and other non-text parts from the index's
// data. Subclasses then draw their own two lines on top, using the returned option's state and
// palette.
QStyleOptionViewItem TwoLineItemDelegate::drawItemWithoutText(QPainter* painter, const QStyleOptionViewItem& option,
                                                              const QModelIndex& index) const {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // Without the text, the style does not draw the display text under the lines the subclass
    // draws itself.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    // An option with no widget falls back to the application-wide style.
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    return opt;
}

namespace {
bool selected(const QStyleOptionViewItem& option) { return option.state & QStyle::State_Selected; }
}  // namespace

QColor TwoLineItemDelegate::textColor(const QStyleOptionViewItem& option) {
    return option.palette.color(selected(option) ? QPalette::HighlightedText : QPalette::Text);
}

// On a selected row both lines take the highlighted text colour so they stay readable on the
// selection. Otherwise the detail line uses the placeholder colour to look secondary beside the
// text line.
QColor TwoLineItemDelegate::detailColor(const QStyleOptionViewItem& option) {
    return option.palette.color(selected(option) ? QPalette::HighlightedText : QPalette::PlaceholderText);
}

}  // namespace tralmek::app
