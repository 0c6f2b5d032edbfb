// The application's one window, its root view: a tab per screen (Main,
// Settings, Dictionaries, About), the first shown at start. Each time it is
// shown it starts the model (only the first time does anything) and refreshes
// the speech service's voice list on a background thread, never awaited.
#pragma once

#include "about_page.h"
#include "app_model.h"
#include "dictionary_list_view.h"
#include "main_view.h"
#include "settings_view.h"
#include "tralmek/platform/speech/voice_list.h"

#include <QMainWindow>
#include <QTabWidget>

#include <functional>
#include <memory>

namespace tralmek::app {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The window's size when it first opens, on a screen with room for it.
    static constexpr int kDefaultWidth = 640;
    static constexpr int kDefaultHeight = 720;
    // The smallest window (smaller still on a smaller screen): a phone-sized
    // screen, or a large font on a small one. Below what a tab needs, its
    // form scrolls.
    static constexpr int kMinimumWidth = 360;
    static constexpr int kMinimumHeight = 480;

    // `voices` may be null: no voice list is refreshed.
    MainWindow(AppModel& model, std::function<bool()> appGroupAvailable,
               std::shared_ptr<platform::speech::VoiceList> voices = {}, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    MainView* mainView() const { return mainView_; }
    SettingsView* settingsView() const { return settingsView_; }
    DictionaryListView* dictionaryListView() const { return dictionaryListView_; }
    AboutPage* aboutPage() const { return aboutPage_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshVoiceList();

    AppModel& model_;
    std::shared_ptr<platform::speech::VoiceList> voices_;
    QTabWidget* tabs_;
    MainView* mainView_;
    SettingsView* settingsView_;
    DictionaryListView* dictionaryListView_;
    AboutPage* aboutPage_;
};

}  // namespace tralmek::app
