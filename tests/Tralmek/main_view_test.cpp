// The Main tab offscreen: the greeting that follows the language, the
// placeholder, the Speak/Stop button and what assistive technology reads.
#include "accessible_reading.h"
#include "main_view.h"
#include "model_harness.h"
#include "sample_texts.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tralmek::app {
namespace {

class MainViewTest : public testing::Test, protected test::ModelHarness {
protected:
    // Events are processed so layout and visibility are settled before any check reads them.
    std::unique_ptr<MainView> show(AppModel& m) {
        auto view = std::make_unique<MainView>(m);
        view->resize(640, 720);
        view->show();
        QApplication::processEvents();
        return view;
    }
};

QString text(const char* code) { return QString::fromStdString(sampleText(code)); }

// sl-SI and sr-RS map to their own greetings, and a bare upper-case "SR" still gives sr. bs-BA and
// an unknown xx-YY both get the hr greeting.
TEST_F(MainViewTest, TheGreetingFollowsTheLanguageUntilTheUserTypes) {
    const struct {
        const char* language;
        const char* shortCode;
    } cases[] = {
        {"sl-SI", "sl"}, {"sr-RS", "sr"}, {"hr-HR", "hr"}, {"bs-BA", "hr"}, {"xx-YY", "hr"}, {"SR", "sr"},
    };
    started();
    auto view = show(*model);
    for (const auto& c : cases) {
        model->settings.language = c.language;
        EXPECT_EQ(view->inputText(), text(c.shortCode)) << c.language;
        EXPECT_EQ(view->editor()->toPlainText(), text(c.shortCode)) << c.language;
        EXPECT_FALSE(view->inputTextEdited());
    }
    view->editor()->setFocus();
    // A single typed key marks the text as edited. From then on, a language change leaves the text
    // alone.
    QTest::keyClick(view->editor(), Qt::Key_X);
    EXPECT_TRUE(view->inputTextEdited());
    const QString typed = view->inputText();
    model->settings.language = "sl-SI";
    EXPECT_EQ(view->inputText(), typed);
    EXPECT_EQ(view->editor()->toPlainText(), typed);
}

TEST_F(MainViewTest, TheSamplesAreTheGreetingsOfTheirLanguages) {
    EXPECT_EQ(sampleText("sl"),
              "Dober dan. Sem Tralmek, rojen sem bil leta 2026 in veseli me, da se lahko spoznava! \xF0\x9F\x98\x81\n"
              "Kako si? \xE2\x9D\xA4\n");
    EXPECT_EQ(sampleText("sr"),
              "Dobar dan. Ja sam Tralmek, ro\xC4\x91" "en sam 2026. godine, i drago mi je da mo\xC5\xBE" "emo da se "
              "upoznamo! \xF0\x9F\x98\x81\nKako si ti? \xE2\x9D\xA4\n");
    EXPECT_EQ(sampleText("hr"),
              "Dobar dan. Ja sam Tralmek, ro\xC4\x91" "en sam 2026. godine, i drago mi je da se mo\xC5\xBE" "emo "
              "upoznati! \xF0\x9F\x98\x81\nKako si ti? \xE2\x9D\xA4\n");
    // bs hands back the same string object as hr, not just an equal copy.
    EXPECT_EQ(&sampleText("bs"), &sampleText("hr"));
}

TEST_F(MainViewTest, ThePlaceholderShowsOnlyForAnExactlyEmptyText) {
    started();
    auto view = show(*model);
    auto* editor = view->editor();
    EXPECT_EQ(editor->placeholderText(), QStringLiteral("Enter text you want to hear\u2026"));
    // Drawn without the text cursor: it blinks, and two grabs a blink apart
    // differ whatever else they show.
    editor->setCursorWidth(0);
    // Sets the placeholder on or off, sets the content, lets it paint and grabs the editor.
    // Comparing two grabs shows whether the placeholder was drawn.
    const auto drawn = [&](const QString& content, bool placeholder) {
        editor->setPlaceholderText(placeholder ? QStringLiteral("Enter text you want to hear\u2026") : QString());
        editor->setPlainText(content);
        QApplication::processEvents();
        return editor->grab().toImage();
    };
    // The same a blink apart.
    const QImage before = drawn("", true);
    // Half the flash time plus 100 ms puts the second grab in the other blink phase.
    QTest::qWait(QApplication::cursorFlashTime() / 2 + 100);
    EXPECT_EQ(drawn("", true), before);
    // The placeholder is drawn for an empty text and not for spaces.
    EXPECT_NE(drawn("", true), drawn("", false));
    // Equal grabs with and without a placeholder mean it is not drawn over spaces.
    EXPECT_EQ(drawn("   ", true), drawn("   ", false));

    editor->setPlainText("");
    EXPECT_TRUE(view->inputText().isEmpty());
    EXPECT_FALSE(view->speakButton()->isEnabled());
    // Text that is only whitespace still leaves Speak disabled; " a " enables it.
    editor->setPlainText("   \n ");
    EXPECT_FALSE(view->speakButton()->isEnabled());
    editor->setPlainText(" a ");
    EXPECT_TRUE(view->speakButton()->isEnabled());
}

TEST_F(MainViewTest, LoadingShowsOnlyTheIndicatorAndSpeakWaitsForASuccessfulStart) {
    make();
    auto view = show(*model);
    EXPECT_TRUE(view->loadingIndicator()->isVisible());
    EXPECT_FALSE(view->speakButton()->isVisible());
    EXPECT_FALSE(view->speakButton()->isEnabled());

    // The voice load is refused, so the start ends in an error. Speak then shows but stays
    // disabled, beside the error label.
    engine->unloadableVoices = {"gorjan"};
    bool done = false;
    model->start([&] { done = true; });
    ASSERT_TRUE(main->runUntil([&] { return done; }));
    EXPECT_FALSE(view->loadingIndicator()->isVisible());
    EXPECT_TRUE(view->speakButton()->isVisible());
    EXPECT_FALSE(view->speakButton()->isEnabled());
    EXPECT_TRUE(view->errorLabel()->isVisible());
    EXPECT_EQ(view->errorLabel()->text(), QStringLiteral("Error: Error starting TTS engine"));
}

TEST_F(MainViewTest, TheButtonSpeaksAndStopsAndIsAlwaysEnabledWhilePlaying) {
    started();
    auto view = show(*model);
    auto* button = view->speakButton();
    EXPECT_FALSE(view->errorLabel()->isVisible());
    EXPECT_EQ(button->text(), QStringLiteral("Speak"));
    EXPECT_EQ(test::accessibleText(button, QAccessible::Description), QStringLiteral("Speaks the entered text"));
    EXPECT_EQ(test::accessibleText(view->editor(), QAccessible::Name), QStringLiteral("Text to speak"));
    EXPECT_EQ(test::accessibleText(view->editor(), QAccessible::Description),
              QStringLiteral("Text input field for text that will be spoken"));

    button->click();
    EXPECT_TRUE(model->isPlaying.get());
    EXPECT_EQ(button->text(), QStringLiteral("Stop"));
    EXPECT_EQ(test::accessibleText(button, QAccessible::Description), QStringLiteral("Stops current speech"));
    EXPECT_FALSE(view->editor()->isEnabled());
    // Enabled while playing whatever the text box holds.
    view->editor()->setPlainText("");
    EXPECT_TRUE(button->isEnabled());
    ASSERT_TRUE(main->runUntil([&] { return node->pendingCount() == 1; }));
    // What is spoken is the hr greeting the editor held when Speak was pressed.
    EXPECT_EQ(engine->calls().back(), "synthesize " + sampleText("hr"));

    button->click();
    EXPECT_FALSE(model->isPlaying.get());
    EXPECT_EQ(node->stopCount(), 1);
    EXPECT_EQ(button->text(), QStringLiteral("Speak"));
    EXPECT_TRUE(view->editor()->isEnabled());
    // After stopping, the editor holds the empty text from above, so Speak is disabled again.
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(MainViewTest, ReturnPressesTheButtonOutsideTheEditorAndBreaksTheLineInIt) {
    started();
    auto view = show(*model);
    view->activateWindow();
    view->editor()->setFocus();
    // Ctrl+End puts the cursor after the greeting's final newline. Return in the editor then adds
    // a second newline instead of speaking.
    QTest::keyClick(view->editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(view->editor(), Qt::Key_Return);
    EXPECT_FALSE(model->isPlaying.get());
    EXPECT_TRUE(view->inputText().endsWith(QStringLiteral("\n\n")));

    view->speakButton()->setFocus();
    // Return on the focused button starts speech, and it is stopped so the test ends idle.
    QTest::keyClick(view->speakButton(), Qt::Key_Return);
    EXPECT_TRUE(model->isPlaying.get());
    model->stop();
}

}  // namespace
}  // namespace tralmek::app
