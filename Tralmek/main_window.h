// The application's one window: a tab per screen, Main first. The settings
// and dictionary tabs join these two later.
#pragma once

#include "about_page.h"
#include "app_model.h"
#include "main_view.h"

#include <QMainWindow>
#include <QTabWidget>

namespace tralmek::app {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The window's size when it first opens.
    static constexpr int kDefaultWidth = 640;
    static constexpr int kDefaultHeight = 720;

    MainWindow(AppModel& model, std::function<bool()> appGroupAvailable, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    MainView* mainView() const { return mainView_; }
    AboutPage* aboutPage() const { return aboutPage_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppModel& model_;
    QTabWidget* tabs_;
    MainView* mainView_;
    AboutPage* aboutPage_;
};

}  // namespace tralmek::app
