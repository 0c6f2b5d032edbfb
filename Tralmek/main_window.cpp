// The window and its tabs.
#include "main_window.h"

#include "ui_text.h"

#include <QStyle>

namespace tralmek::app {

MainWindow::MainWindow(AppModel& model, std::function<bool()> appGroupAvailable, QWidget* parent)
    : QMainWindow(parent), model_(model) {
    setWindowTitle(QStringLiteral("Tralmek"));
    resize(kDefaultWidth, kDefaultHeight);
    tabs_ = new QTabWidget(this);
    tabs_->setDocumentMode(true);
    mainView_ = new MainView(model, tabs_);
    aboutPage_ = new AboutPage(std::move(appGroupAvailable), currentBuildInfo(), {}, tabs_);
    tabs_->addTab(mainView_, style()->standardIcon(QStyle::SP_MediaPlay), uiText("Main"));
    tabs_->addTab(aboutPage_, style()->standardIcon(QStyle::SP_MessageBoxInformation), uiText("About"));
    setCentralWidget(tabs_);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first showing starts the engine; start returns at once later.
    model_.start();
}

}  // namespace tralmek::app
