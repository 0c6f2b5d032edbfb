// Where a slider row puts its caption, slider, value text and subtitle. With
// room enough, the caption stands in its column beside the slider and its
// value text, the subtitle under the slider; in a narrow window the caption
// shares the first line with the value text (wrapping when it must) and the
// slider and subtitle take the whole width below. The row never asks for more
// width than the narrow arrangement needs, so a form of such rows fits any
// window without scrolling sideways.
#pragma once

#include <QLayout>

#include <vector>

class QLabel;

namespace tralmek::app {

class SliderRowGeometry : public QLayout {
public:
    // The caption column's width beside the slider.
    static constexpr int kCaptionWidth = 160;

    // `subtitle` may be null. The widgets become children of `parent`.
    SliderRowGeometry(QWidget* parent, QLabel* caption, QWidget* slider, QLabel* value, QLabel* subtitle);
    ~SliderRowGeometry() override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rect) override;

    // The row's four pieces are fixed: nothing is added or taken.
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;

private:
    // The narrowest width at which the caption stands beside the slider.
    int sideBySideWidth() const;

    struct Placement {
        QRect caption, slider, value, subtitle;
        int height = 0;
    };
    // Where each piece goes in a row of `width` starting at the origin.
    Placement place(int width) const;
    int narrowestWidth() const;

    QLayoutItem* caption_;
    QLayoutItem* slider_;
    QLayoutItem* value_;
    QLayoutItem* subtitle_;
    std::vector<QLayoutItem*> items_;
};

}  // namespace tralmek::app
