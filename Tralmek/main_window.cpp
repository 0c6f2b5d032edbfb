// The window, its tabs and the work each showing starts.
#include "main_window.h"

#include "screen_fit.h"
#include "ui_text.h"

#include <QShowEvent>
#include <QTabBar>
#include <QStyle>

#include <thread>

namespace tralmek::app {
namespace {

// The desktop theme's icon, or one of the widget style's where the theme has
// none (or no theme is installed).
QIcon tabIcon(const QWidget* window, const char* themeName, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QString::fromLatin1(themeName), window->style()->standardIcon(fallback));
}

}  // namespace

MainWindow::MainWindow(AppModel& model, std::function<bool()> appGroupAvailable,
                       std::shared_ptr<platform::speech::VoiceList> voices, QWidget* parent)
    : QMainWindow(parent), model_(model), voices_(std::move(voices)) {
    setWindowTitle(QStringLiteral("Tralmek"));
    sizeToScreen(this, {kMinimumWidth, kMinimumHeight}, {kDefaultWidth, kDefaultHeight});
    tabs_ = new QTabWidget(this);
    tabs_->setDocumentMode(true);
    // Its tab bar takes the focus for it: reported as focusable itself, the
    // unnamed container would read as a Tab stop without a name. (The policy
    // passes on to the tab bar, which keeps its own.)
    const Qt::FocusPolicy barPolicy = tabs_->tabBar()->focusPolicy();
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->tabBar()->setFocusPolicy(barPolicy);
    mainView_ = new MainView(model, tabs_);
    settingsView_ = new SettingsView(model, tabs_);
    dictionaryListView_ = new DictionaryListView(model, tabs_);
    aboutPage_ = new AboutPage(std::move(appGroupAvailable), currentBuildInfo(), {}, tabs_);
    tabs_->addTab(mainView_, tabIcon(this, "media-playback-start", QStyle::SP_MediaPlay), uiText("Main"));
    tabs_->addTab(settingsView_, tabIcon(this, "preferences-system", QStyle::SP_FileDialogDetailedView),
                  uiText("Settings"));
    tabs_->addTab(dictionaryListView_, tabIcon(this, "accessories-dictionary", QStyle::SP_FileDialogContentsView),
                  uiText("Dictionaries"));
    tabs_->addTab(aboutPage_, tabIcon(this, "help-about", QStyle::SP_MessageBoxInformation), uiText("About"));
    setCentralWidget(tabs_);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A window restored by the window system (from minimised) is not a new
    // showing of the root view.
    if (event->spontaneous()) return;
    model_.start();
    refreshVoiceList();
}

void MainWindow::refreshVoiceList() {
    if (!voices_) return;
    // Bounded by the list's own timeout; its outcome changes nothing here.
    std::thread([voices = voices_] { voices->refresh(); }).detach();
}

}  // namespace tralmek::app
