// The application and its root view offscreen: each showing starts the model
// (only the first loads the engine) and refreshes the voice list off the main
// thread; the background phase stops speech and the others do nothing.
#include "model_harness.h"
#include "tralmek/platform/speech/memory_voice_list.h"
#include "tralmek_app.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tralmek::app {
namespace {

using namespace std::chrono_literals;

// The harness supplies the parts, the main-thread runner and the engine and node whose calls and
// stops these tests count; the voice list is kept here so a test can read how often, and on which
// threads, it was refreshed.
class TralmekAppTest : public testing::Test, protected test::ModelHarness {
protected:
    std::shared_ptr<platform::speech::MemoryVoiceList> voices =
        std::make_shared<platform::speech::MemoryVoiceList>();
    std::unique_ptr<TralmekApp> app;

    TralmekApp& makeApp() {
        // The app is built from the harness parts, this voice list and a callback that returns
        // false; each call replaces any earlier app.
        app = std::make_unique<TralmekApp>(parts(), voices, [] { return false; });
        return *app;
    }
    // Shows the window and waits for its start to finish.
    void showStarted() {
        app->window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->window()));
        // runUntil pumps the main loop until the start has cleared the loading flag, and fails the
        // test if it never does.
        ASSERT_TRUE(main->runUntil([&] { return !app->model().isLoading.get(); }));
    }
    // A request whose audio is playing.
    void speaking() {
        app->model().speak("Dobar dan");
        // One pending request at the node marks the point where playback has begun, so isPlaying
        // is checked only after it.
        ASSERT_TRUE(main->runUntil([&] { return node->pendingCount() == 1; }));
        ASSERT_TRUE(app->model().isPlaying.get());
    }
};

TEST_F(TralmekAppTest, EachShowingRefreshesTheVoiceListButOnlyTheFirstStartsTheEngine) {
    makeApp();
    showStarted();
    EXPECT_TRUE(app->model().isInitialized.get());
    ASSERT_TRUE(voices->waitForRefreshes(1, 5000ms));
    ASSERT_FALSE(engine->calls().empty());

    app->window().hide();
    // The calls are cleared before the second showing, so any call recorded after it would be a
    // second engine load.
    engine->clearCalls();
    app->window().show();
    // Draining runs the work the second showing posted before the test waits for its refresh.
    main->drain();
    ASSERT_TRUE(voices->waitForRefreshes(2, 5000ms));
    EXPECT_TRUE(engine->calls().empty());
    EXPECT_EQ(voices->refreshCount(), 2u);
    // The refreshes ran on background threads.
    for (const auto& thread : voices->refreshThreads()) EXPECT_NE(thread, std::this_thread::get_id());
}

TEST_F(TralmekAppTest, TheRootViewShowsWithoutAVoiceList) {
    // make() builds the model alone, with no app and no voice list.
    make();
    MainWindow window(*model, [] { return false; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(main->runUntil([&] { return !model->isLoading.get(); }));
}

TEST_F(TralmekAppTest, HidingTheWindowWhileSpeakingStopsSpeech) {
    makeApp();
    showStarted();
    speaking();
    app->window().hide();
    // The stop happens at once on hiding, before anything is drained; the drain afterwards checks
    // that no late callback sets playing again or reports an error.
    EXPECT_EQ(node->stopCount(), 1);
    EXPECT_FALSE(app->model().isPlaying.get());
    main->drain();
    EXPECT_FALSE(app->model().isPlaying.get());
    EXPECT_FALSE(app->model().errorMessage.get());
}

TEST_F(TralmekAppTest, OnlyTheBackgroundPhaseStopsSpeech) {
    const struct {
        Qt::ApplicationState state;
        ScenePhase phase;
        bool stops;
    } cases[] = {
        {Qt::ApplicationActive, ScenePhase::active, false},
        {Qt::ApplicationInactive, ScenePhase::inactive, false},
        {Qt::ApplicationHidden, ScenePhase::background, true},
        {Qt::ApplicationSuspended, ScenePhase::background, true},
    };
    makeApp();
    showStarted();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        EXPECT_EQ(scenePhaseOf(c.state), c.phase);
        speaking();
        const int stops = node->stopCount();
        app->handleScenePhase(scenePhaseOf(c.state));
        // Stops are counted against the running total, since earlier cases already stopped: Hidden
        // expects one more, Active none.
        EXPECT_EQ(node->stopCount(), stops + (c.stops ? 1 : 0));
        EXPECT_EQ(app->model().isPlaying.get(), !c.stops);
        // Each case ends in silence, so the next speaking() starts from a stopped model.
        app->model().stop();
        main->drain();
    }
}

TEST_F(TralmekAppTest, TheWindowOpensAtItsDefaultSizeWithIconedTabs) {
    makeApp();
    showStarted();
    EXPECT_EQ(app->window().size(), QSize(640, 720));
    auto* tabs = app->window().tabs();
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Main"));
    EXPECT_EQ(tabs->tabText(tabs->count() - 1), QStringLiteral("About"));
    // The index is streamed so a failure names the tab without an icon.
    for (int i = 0; i < tabs->count(); ++i) EXPECT_FALSE(tabs->tabIcon(i).isNull()) << i;
}

}  // namespace
}  // namespace tralmek::app
