// The About tab and its link rows.
#include "about_page.h"

#include "build_info_values.h"
#include "styles.h"
#include "ui_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <mutex>

namespace tralmek::app {

namespace {

// The row's title and arrow merged into one link element.
class LinkRowAccessible : public QAccessibleWidget {
public:
    // Built with the Link role, so assistive technology reads the whole row as one link and not as
    // a container of labels.
    explicit LinkRowAccessible(LinkRow* row) : QAccessibleWidget(row, QAccessible::Link) {}
    QString text(QAccessible::Text t) const override {
        // The accessible name is the stored title, not the child label's text. Every other text
        // kind falls back to Qt's default for the widget.
        if (t == QAccessible::Name) return row()->title();
        return QAccessibleWidget::text(t);
    }
    // Reporting no children keeps the title and arrow labels out of the accessibility tree, so the
    // arrow is never read as an element of its own.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // A press from assistive technology goes through activate, the same path as a click or
        // key. Any other action name is ignored.
        if (name == pressAction()) row()->activate();
    }

private:
    // The static_cast holds because linkRowFactory builds this interface only for objects whose
    // exact class name is LinkRow.
    LinkRow* row() const { return static_cast<LinkRow*>(widget()); }
};

// Qt asks each installed factory by class name. Returning nullptr leaves every other class,
// including subclasses of LinkRow, to other factories or Qt's defaults.
QAccessibleInterface* linkRowFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(LinkRow::staticMetaObject.className())) {
        return new LinkRowAccessible(static_cast<LinkRow*>(object));
    }
    return nullptr;
}

// Body text wraps to the page width and can be selected with the mouse for copying. It gets no
// keyboard selection flag, so it is no Tab stop.
QLabel* line(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

LinkRow::LinkRow(const QString& title, QUrl destination, std::function<void(const QUrl&)> open,
                 QWidget* parent)
    : QWidget(parent), title_(title), destination_(std::move(destination)), open_(std::move(open)) {
    // Rows are created again on every rebuild, so call_once keeps the factory from being installed
    // more than once per process.
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(linkRowFactory); });
    // StrongFocus makes the row reachable by Tab and by click, which keyPressEvent needs.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    auto* text = new QLabel(title, this);
    style::textColor(text, palette().color(QPalette::Link));
    row->addWidget(text, 0, Qt::AlignVCenter);
    // The stretch pushes the arrow to the right edge of the row.
    row->addStretch(1);
    auto* arrow = new QLabel(QStringLiteral("\u2197"), this);
    style::footnote(arrow);
    style::secondary(arrow);
    row->addWidget(arrow, 0, Qt::AlignVCenter);
}

void LinkRow::activate() {
    // With an empty open function, activation does nothing.
    if (open_) open_(destination_);
}

void LinkRow::mouseReleaseEvent(QMouseEvent* event) {
    // Activation needs the release to fall inside the row, so dragging off before releasing
    // cancels the click. Other buttons, and releases outside, get QWidget's default handling.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        activate();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void LinkRow::keyPressEvent(QKeyEvent* event) {
    // Return, keypad Enter and Space activate. Other keys go to QWidget, so the row's default key
    // handling, such as Tab moving focus, is left as it is.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        activate();
        return;
    }
    QWidget::keyPressEvent(event);
}

QUrl AboutPage::privacyPolicyUrl() { return QUrl(QStringLiteral(TRALMEK_PRIVACY_URL)); }
QUrl AboutPage::licenseUrl() { return QUrl(QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html")); }
QUrl AboutPage::supportMailUrl() {
    // The mailto: prefix lets the open function hand the address to a mail handler rather than a
    // browser.
    return QUrl(QStringLiteral("mailto:") + QStringLiteral(TRALMEK_SUPPORT_MAIL));
}

AboutPage::AboutPage(std::function<bool()> appGroupAvailable, BuildInfo info,
                     std::function<void(const QUrl&)> open, QWidget* parent)
    : QWidget(parent),
      appGroupAvailable_(std::move(appGroupAvailable)),
      info_(std::move(info)),
      open_(open ? std::move(open) : [](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel(uiText("About Tralmek"), this);
    style::title(title);
    title->setAccessibleName(title->text());
    outer->addWidget(title);

    // widgetResizable lets content_ follow the viewport width, so the word-wrapped lines reflow
    // when the page is resized.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page itself is no Tab stop: Tab goes to its links.
    scroll->setFocusPolicy(Qt::NoFocus);
    content_ = new QWidget(scroll);
    sectionsLayout_ = new QVBoxLayout(content_);
    sectionsLayout_->setSpacing(12);
    scroll->setWidget(content_);
    outer->addWidget(scroll, 1);
    // rebuild comes last because it needs content_ and sectionsLayout_ to exist.
    rebuild();
}

QList<QGroupBox*> AboutPage::sections() const {
    QList<QGroupBox*> list;
    for (int i = 0; i < sectionsLayout_->count(); ++i) {
        // The trailing stretch item has no widget. qobject_cast of that nullptr yields nullptr, so
        // only the group boxes are listed.
        if (auto* box = qobject_cast<QGroupBox*>(sectionsLayout_->itemAt(i)->widget())) list << box;
    }
    return list;
}

void AboutPage::showEvent(QShowEvent* event) {
    // The page is the same while the answer is: its widgets, and the focus
    // on one of them, stay (a window restored from minimised keeps its link).
    if (appGroupAvailable() != builtWithAppGroup_) rebuild();
    QWidget::showEvent(event);
}

// With no function given, the app group counts as unavailable, and the Diagnostics section is
// shown.
bool AboutPage::appGroupAvailable() const { return appGroupAvailable_ && appGroupAvailable_(); }

void AboutPage::rebuild() {
    // The focus widget may sit elsewhere in the window, so a title is kept only for a LinkRow
    // inside this page.
    auto* focused = qobject_cast<LinkRow*>(window()->focusWidget());
    const QString focusedTitle = focused && isAncestorOf(focused) ? focused->title() : QString();
    // Recorded before building, so showEvent compares the current answer against the one these
    // sections show.
    builtWithAppGroup_ = appGroupAvailable();
    // takeAt(0) until it returns null empties the layout, stretch included. deleteLater leaves the
    // old widgets alive as children of content_ until the event loop runs, so `focused` stays
    // valid for the rest of this call.
    while (QLayoutItem* item = sectionsLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    // Each section is a titled group box appended to sectionsLayout_, and its column layout is
    // returned for the caller to fill.
    auto section = [this](const char* header) {
        auto* box = new QGroupBox(uiText(header), content_);
        auto* column = new QVBoxLayout(box);
        column->setSpacing(6);
        sectionsLayout_->addWidget(box);
        return column;
    };

    auto* info = section("Application Information");
    info->addWidget(line(uiText("Tralmek Retro TTS (Text-To-Speech)"), content_));
    info->addWidget(line(uiFormat("Version: %@ (Build %@)",
                                  {QString::fromStdString(appVersionString(info_)),
                                   QString::fromStdString(appBuildString(info_))}),
                         content_));
    info->addWidget(line(uiText("Copyright \u00a9 2026 the Tralmek authors. Tralmek is free software: "
                                "you can redistribute it and/or modify it under the terms of the GNU "
                                "General Public License, version 3."),
                         content_));

    // The Diagnostics section is built only when the app group is unavailable. The section list
    // then has four boxes instead of three.
    if (!builtWithAppGroup_) {
        auto* diagnostics = section("Diagnostics");
        auto* warning = line(uiText("Settings and dictionaries are not being shared with the system "
                                    "voices. Reinstalling Tralmek should resolve this."),
                             content_);
        style::textColor(warning, style::red());
        diagnostics->addWidget(warning);
    }

    // Link titles are looked up once here and then shown as they are.
    auto* legal = section("Legal");
    legal->addWidget(new LinkRow(uiText("Read the Privacy Policy Online"), privacyPolicyUrl(), open_, content_));
    legal->addWidget(new LinkRow(uiText("Read the GPL 3.0 License Online"), licenseUrl(), open_, content_));
    auto* support = section("Support");
    support->addWidget(new LinkRow(uiText("Contact author via E-Mail"), supportMailUrl(), open_, content_));
    // The stretch keeps the sections packed at the top when the page is taller than its content.
    sectionsLayout_->addStretch(1);

    // With no focused link on this page, there is nothing to restore.
    if (focusedTitle.isEmpty()) return;
    for (auto* row : content_->findChildren<LinkRow*>()) {
        // findChildren still returns the old rows awaiting deletion, so the old focused row is
        // skipped explicitly. The three link titles differ, so at most one new row takes the
        // focus.
        if (row->title() == focusedTitle && row != focused) row->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace tralmek::app
