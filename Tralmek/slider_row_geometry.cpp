// The slider row's two arrangements.
#include "slider_row_geometry.h"

#include <QLabel>
#include <QWidgetItem>

#include <algorithm>

namespace tralmek::app {

namespace {

// Between the caption column and the slider, and between slider and value.
constexpr int kGap = 8;
// Between the lines of a row.
constexpr int kLineGap = 4;

// Gives 0 for an absent item. Items with height-for-width, such as a wrapping label, are measured
// at `width`; the others use their size hint.
int heightAt(const QLayoutItem* item, int width) {
    if (!item) return 0;
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

}  // namespace

// adopt reparents each widget into the layout's parent and wraps it in an item that items_ owns. A
// null widget leaves its named pointer null and adds nothing, so items_ holds caption, slider,
// value, subtitle in that order, minus any absent piece.
SliderRowGeometry::SliderRowGeometry(QWidget* parent, QLabel* caption, QWidget* slider, QLabel* value,
                                     QLabel* subtitle)
    : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    const auto adopt = [this](QWidget* widget) -> QLayoutItem* {
        if (!widget) return nullptr;
        addChildWidget(widget);
        auto* item = new QWidgetItem(widget);
        items_.push_back(item);
        return item;
    };
    caption_ = adopt(caption);
    slider_ = adopt(slider);
    value_ = adopt(value);
    subtitle_ = adopt(subtitle);
}

// Deletes the layout items only; the widgets stay with their parent.
SliderRowGeometry::~SliderRowGeometry() {
    for (auto* item : items_) delete item;
}

void SliderRowGeometry::addItem(QLayoutItem* item) {
    // Kept so that it is deleted with the layout; the row places only its own four.
    items_.push_back(item);
}

QLayoutItem* SliderRowGeometry::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[static_cast<size_t>(index)] : nullptr;
}

// The taken item passes to the caller. Its named pointer is cleared so that place and setGeometry
// stop using it.
QLayoutItem* SliderRowGeometry::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = items_[static_cast<size_t>(index)];
    items_.erase(items_.begin() + index);
    for (QLayoutItem** named : {&caption_, &slider_, &value_, &subtitle_}) {
        if (*named == item) *named = nullptr;
    }
    invalidate();
    return item;
}

int SliderRowGeometry::count() const { return static_cast<int>(items_.size()); }

// With a 100 px minimum slider and a 40 px value text: 160 + 8 + 100 + 8 + 40 = 316.
int SliderRowGeometry::sideBySideWidth() const {
    const int slider = slider_ ? slider_->minimumSize().width() : 0;
    const int value = value_ ? value_->sizeHint().width() : 0;
    return kCaptionWidth + kGap + slider + kGap + value;
}

// Wide enough for the slider alone or for the caption beside the value text. Caption 60, value 40,
// slider 100 gives max(100, 108) = 108.
int SliderRowGeometry::narrowestWidth() const {
    const int slider = slider_ ? slider_->minimumSize().width() : 0;
    const int caption = caption_ ? caption_->minimumSize().width() : 0;
    const int value = value_ ? value_->sizeHint().width() : 0;
    return std::max(slider, caption + kGap + value);
}

// When wide, the slider fills between the caption column and the value text, both centred on one
// line. The row ends at the subtitle's bottom or the caption's, whichever is lower. When narrow,
// the caption takes what the value leaves, at least 1 px: width 200 with a 40 px value gives 152.
// The slider and subtitle then span the full width.
SliderRowGeometry::Placement SliderRowGeometry::place(int width) const {
    Placement p;
    const QSize value = value_ ? value_->sizeHint() : QSize();
    const int sliderHeight = slider_ ? slider_->sizeHint().height() : 0;
    int bottom = 0;
    if (width >= sideBySideWidth()) {
        p.caption = QRect(0, 0, kCaptionWidth, heightAt(caption_, kCaptionWidth));
        const int left = kCaptionWidth + kGap;
        const int line = std::max(sliderHeight, value.height());
        p.slider = QRect(left, (line - sliderHeight) / 2, width - left - kGap - value.width(), sliderHeight);
        p.value = QRect(width - value.width(), (line - value.height()) / 2, value.width(), value.height());
        bottom = line;
        if (subtitle_) {
            p.subtitle = QRect(left, bottom + kLineGap, width - left, heightAt(subtitle_, width - left));
            bottom = p.subtitle.y() + p.subtitle.height();
        }
        bottom = std::max(bottom, p.caption.height());
    } else {
        const int captionWidth = std::max(1, width - kGap - value.width());
        p.caption = QRect(0, 0, captionWidth, heightAt(caption_, captionWidth));
        p.value = QRect(width - value.width(), 0, value.width(), value.height());
        const int top = std::max(p.caption.height(), value.height());
        p.slider = QRect(0, top + kLineGap, width, sliderHeight);
        bottom = p.slider.y() + sliderHeight;
        if (subtitle_) {
            p.subtitle = QRect(0, bottom + kLineGap, width, heightAt(subtitle_, width));
            bottom = p.subtitle.y() + p.subtitle.height();
        }
    }
    p.height = bottom;
    return p;
}

// Runs the whole placement, so the height always matches what setGeometry lays out.
int SliderRowGeometry::heightForWidth(int width) const { return place(width).height; }

QSize SliderRowGeometry::minimumSize() const {
    const int width = narrowestWidth();
    return {width, heightForWidth(width)};
}

// The side-by-side width with the slider's preferred width in place of its minimum, but never
// below the narrow arrangement's width.
QSize SliderRowGeometry::sizeHint() const {
    const int slider = slider_ ? std::max(slider_->sizeHint().width(), slider_->minimumSize().width()) : 0;
    const int width = std::max(sideBySideWidth() - (slider_ ? slider_->minimumSize().width() : 0) + slider,
                               narrowestWidth());
    return {width, heightForWidth(width)};
}

// place works from the origin; each rect is moved to the given rect's top-left.
void SliderRowGeometry::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const Placement p = place(rect.width());
    const QPoint origin = rect.topLeft();
    if (caption_) caption_->setGeometry(p.caption.translated(origin));
    if (slider_) slider_->setGeometry(p.slider.translated(origin));
    if (value_) value_->setGeometry(p.value.translated(origin));
    if (subtitle_) subtitle_->setGeometry(p.subtitle.translated(origin));
}

}  // namespace tralmek::app
