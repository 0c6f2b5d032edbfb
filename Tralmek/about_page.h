// The About tab: the application's name and version, a warning while the
// system voices cannot share the user's settings, and the legal and support
// links.
#pragma once

#include "build_info.h"

#include <QGroupBox>
#include <QUrl>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tralmek::app {

// A link's label: its title, a spacer and an arrow; clicking it, or Return or
// Space while it has focus, opens the link. Read as one element.
class LinkRow : public QWidget {
    Q_OBJECT
public:
    LinkRow(const QString& title, QUrl destination, std::function<void(const QUrl&)> open,
            QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    const QUrl& destination() const { return destination_; }
    void activate();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString title_;
    QUrl destination_;
    std::function<void(const QUrl&)> open_;
};

class AboutPage : public QWidget {
    Q_OBJECT
public:
    // `appGroupAvailable` is asked each time the page is built; `open` opens
    // a link (the desktop's handler by default).
    explicit AboutPage(std::function<bool()> appGroupAvailable, BuildInfo info = currentBuildInfo(),
                       std::function<void(const QUrl&)> open = {}, QWidget* parent = nullptr);

    // The sections in order.
    QList<QGroupBox*> sections() const;
    // Builds the sections again; a focused link keeps the focus in its new row.
    void rebuild();

    static QUrl privacyPolicyUrl();
    static QUrl licenseUrl();
    static QUrl supportMailUrl();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool appGroupAvailable() const;

    std::function<bool()> appGroupAvailable_;
    BuildInfo info_;
    std::function<void(const QUrl&)> open_;
    QWidget* content_ = nullptr;
    QVBoxLayout* sectionsLayout_ = nullptr;
    // What the sections were built with.
    bool builtWithAppGroup_ = false;
};

}  // namespace tralmek::app
