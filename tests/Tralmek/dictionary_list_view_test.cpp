// The Dictionaries tab and the entry editor offscreen: the tab in the window,
// adding an entry that lands in the real file under the XDG folders, the
// editor's required fields, its refusal to close with unsaved changes, the
// accent complaint, a refused Save announced at every press, deleting by key
// and from the editor, duplicating, and a dictionary that cannot be read.
#include "dictionary_delete_alert.h"
#include "dictionary_list_view.h"
#include "entry_editor_view.h"
#include "main_window.h"
#include "model_harness.h"
#include "show_watcher.h"
#include "tralmek/shared/app_group.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tralmek::app {
namespace {

using shared::DictionaryEntry;
using shared::DictionaryType;

// Texts of rows in order, for comparing lists and files with one equality.
std::vector<std::string> graphemes(const std::vector<DictionaryEntry>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.grapheme);
    return out;
}

// The harness supplies the folder `dir`, the `model` and `make()`. The view is held here so that
// TearDown can destroy it before the harness tears down what it built.
class DictionaryListViewTest : public testing::Test, protected test::ModelHarness {
protected:
    // The tab on its own, shown and loaded.
    DictionaryListView& shownView() {
        // The model is built first because the view is constructed on it.
        make();
        view = std::make_unique<DictionaryListView>(*model);
        view->resize(640, 600);
        view->show();
        // Waits until the window system has shown the widget, then processes pending events so the
        // tab has drawn its first state before the test inspects it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        QApplication::processEvents();
        return *view;
    }

    // Writes the texts, each with the replacement "<word>-x", through a separate store on the same
    // folder. This runs before the view opens, so its first load sees them.
    void seed(DictionaryType type, const std::vector<std::string>& words) {
        std::vector<DictionaryEntry> rows;
        for (const auto& w : words) {
            DictionaryEntry e;
            e.grapheme = w;
            e.phoneme = w + "-x";
            rows.push_back(e);
        }
        shared::DictionaryStore(dir).save(rows, type);
    }

    // A picture for a person to look at, under the build folder.
    static void saveShot(QWidget* widget, const char* name) {
        // TRALMEK_BUILD_DIR is supplied by the build; the screenshots folder under it is created
        // if missing.
        const auto shots = std::filesystem::path(TRALMEK_BUILD_DIR) / "screenshots";
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(widget->grab().save(QString::fromStdString((shots / name).string())));
    }

    // Reads through a new store so the check sees what is on disk rather than what the view holds
    // in memory.
    std::vector<std::string> stored(DictionaryType type) {
        return graphemes(shared::DictionaryStore(dir).entries(type));
    }

    // Destroys the view, then processes the events its destruction leaves queued while the model
    // still exists.
    void TearDown() override {
        view.reset();
        QApplication::processEvents();
    }

    std::unique_ptr<DictionaryListView> view;
};

TEST_F(DictionaryListViewTest, AnEntryAddedInTheDictionariesTabIsInTheSharedFileAndChangesTheStamp) {
    // Real files under private XDG folders, found as the application finds them.
    const auto xdg = dir / "xdg";
    // The final argument 1 overwrites any existing value, so these private folders take precedence
    // over the runner's environment.
    setenv("XDG_DATA_HOME", (xdg / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (xdg / "config").c_str(), 1);
    const auto shared = shared::sharedDictionariesDirectory();
    // rfind starting at position 0 succeeds only at the start of the string, so this asserts that
    // the computed folder has the private XDG tree as a prefix.
    ASSERT_EQ(shared.string().rfind(xdg.string(), 0), 0u) << shared;
    const auto own = dir;
    // The harness folder is set aside and `dir` is pointed at the shared location, so make()
    // builds the model on the files the application itself uses.
    dir = shared;
    make();
    MainWindow window(*model, [] { return false; });
    auto* tab = window.dictionaryListView();
    // Before the window is shown, the stacked widget's current page is the one holding the
    // progress indicator.
    EXPECT_EQ(tab->progress()->parentWidget(), tab->findChild<QStackedWidget*>()->currentWidget());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.tabs()->setCurrentWidget(tab);
    QApplication::processEvents();
    EXPECT_EQ(window.tabs()->tabText(window.tabs()->currentIndex()), QStringLiteral("Dictionaries"));
    EXPECT_TRUE(tab->emptyText()->isVisible());
    EXPECT_EQ(tab->emptyText()->text(), QStringLiteral("No entries yet. Tap + to add one."));
    // The stamp is taken before the change so the save can be seen to alter it.
    const std::string before = model->dictionaries.state(true).stamp;

    QTest::mouseClick(tab->addButton(), Qt::LeftButton);
    DictionaryEditView* editor = tab->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowModality(), Qt::WindowModal);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Add Entry"));
    EXPECT_EQ(editor->deleteEntryButton(), nullptr);
    // The text is typed with surrounding spaces; the file later holds "Tralmek" without them,
    // which shows the editor trims on save.
    QTest::keyClicks(editor->graphemeField(), QStringLiteral("  Tralmek "));
    QTest::keyClicks(editor->phonemeField(), QStringLiteral("tral mek"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    QApplication::processEvents();
    // A successful save closes the editor.
    EXPECT_EQ(tab->editor(), nullptr);

    const auto file = shared / "user.json";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file);
    // Reads the whole file into one string. The searched fragments match the store's JSON,
    // including the space after each colon.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"grapheme\": \"Tralmek\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"phoneme\": \"tral mek\""), std::string::npos) << text;
    EXPECT_NE(model->dictionaries.state(true).stamp, before);
    ASSERT_EQ(tab->rows()->count(), 1);
    EXPECT_EQ(tab->rows()->item(0)->text(), QStringLiteral("Tralmek"));
    // The row's accessible text joins the text and the replacement with ", ".
    EXPECT_EQ(tab->rows()->item(0)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("Tralmek, tral mek"));
    EXPECT_TRUE(tab->rows()->isVisible());

    // The window is closed and the model released before the folder is removed. `dir` is then
    // restored, and the variables unset so later tests use the default locations.
    window.close();
    model.reset();
    std::filesystem::remove_all(own);
    dir = own;  // the harness removes the folder it was given
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
}

// Picker index 2 is the emoji dictionary, whose file is broken. Switching to it shows no progress
// indicator, but shows the empty text and an error beginning "Error: ". Switching back to index 0
// hides the error and brings back both main rows.
TEST_F(DictionaryListViewTest, SwitchingTypesShowsNoProgressAndAnUnreadableFileShowsTheError) {
    seed(DictionaryType::main, {"a", "b"});
    std::ofstream(dir / "emoji.json") << "{ broken";
    auto& v = shownView();
    EXPECT_EQ(v.rows()->count(), 2);
    EXPECT_FALSE(v.errorText()->isVisible());
    v.typePicker()->setCurrentIndex(2);
    EXPECT_EQ(v.typePicker()->currentText(), QStringLiteral("Emoji Dictionary"));
    EXPECT_FALSE(v.progress()->isVisible());
    EXPECT_TRUE(v.emptyText()->isVisible());
    EXPECT_TRUE(v.errorText()->isVisible());
    EXPECT_TRUE(v.errorText()->text().startsWith(QStringLiteral("Error: "))) << v.errorText()->text().toStdString();
    v.typePicker()->setCurrentIndex(0);
    EXPECT_FALSE(v.errorText()->isVisible());
    EXPECT_EQ(v.rows()->count(), 2);
}

TEST_F(DictionaryListViewTest, TheEditorFlagsEmptyFieldsAndClosesWithChangesOnlyThroughCancel) {
    auto& v = shownView();
    v.addButton()->click();
    DictionaryEditView* editor = v.editor();
    ASSERT_NE(editor, nullptr);

    // Save with both fields empty keeps the editor open and shows "This field is required" under
    // each field.
    editor->saveButton()->click();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->graphemeRow()->footnoteLabel()->text(), QStringLiteral("This field is required"));
    EXPECT_TRUE(editor->graphemeRow()->footnoteLabel()->isVisible());
    EXPECT_TRUE(editor->phonemeRow()->footnoteLabel()->isVisible());
    saveShot(editor, "entry-editor-required.png");
    // Typing into the replacement clears only that field's footnote; the text field's footnote
    // stays.
    QTest::keyClicks(editor->phonemeField(), QStringLiteral("p"));
    EXPECT_TRUE(editor->graphemeRow()->footnoteLabel()->isVisible());
    EXPECT_FALSE(editor->phonemeRow()->footnoteLabel()->isVisible());

    // Unsaved text: Escape and closing the window are refused.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(editor->isVisible());
    // Closing the window is refused just as Escape was, while text is unsaved. Only Cancel closes,
    // and no file is written.
    editor->close();
    EXPECT_TRUE(editor->isVisible());
    editor->cancelButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(v.editor(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir / "user.json"));

    // A new entry whose only change is a toggle closes with Escape.
    v.addButton()->click();
    editor = v.editor();
    ASSERT_NE(editor, nullptr);
    // For a new entry a toggle alone is not an unsaved change, so Escape closes the editor at
    // once.
    editor->caseSensitiveToggle()->click();
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(v.editor(), nullptr);
}

TEST_F(DictionaryListViewTest, ARejectedAccentEntryKeepsTheEditorWithTheComplaintUnderTheField) {
    auto& v = shownView();
    // Index 3 is the accent dictionary. Its editor has no replacement field and shows help about
    // the marks instead.
    v.typePicker()->setCurrentIndex(3);
    v.addButton()->click();
    DictionaryEditView* editor = v.editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->phonemeField(), nullptr);
    ASSERT_NE(editor->marksHelp(), nullptr);
    EXPECT_TRUE(editor->marksHelp()->text().startsWith(QStringLiteral("Marks: ' before the stressed vowel")));

    QTest::keyClicks(editor->graphemeField(), QStringLiteral("ur'e:d=i<p"));
    editor->kindPicker()->setCurrentIndex(1);
    editor->languagePicker()->setCurrentIndex(editor->languagePicker()->findText(QStringLiteral("Slovenian")));
    // A Slovenian verb is refused. The complaint goes under the text field, the editor stays open,
    // and no accents file is created.
    editor->saveButton()->click();
    ASSERT_TRUE(editor->isVisible());
    QLabel* note = editor->graphemeRow()->footnoteLabel();
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("The entry is not valid: "))) << note->text().toStdString();
    EXPECT_FALSE(std::filesystem::exists(dir / "accents.json"));

    saveShot(editor, "entry-editor-accents.png");
    // Changing only the language keeps the complaint; changing the kind clears it.
    editor->languagePicker()->setCurrentIndex(editor->languagePicker()->findText(QStringLiteral("Croatian")));
    EXPECT_TRUE(note->isVisible());
    editor->kindPicker()->setCurrentIndex(0);
    EXPECT_FALSE(note->isVisible());

    // With Croatian still selected and the kind set back to verb, Save passes the check. The
    // editor closes, the file holds the entry, and the row reads "text, Verb, Croatian".
    editor->kindPicker()->setCurrentIndex(1);
    editor->saveButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(v.editor(), nullptr);
    EXPECT_EQ(stored(DictionaryType::accents), std::vector<std::string>{"ur'e:d=i<p"});
    ASSERT_EQ(v.rows()->count(), 1);
    EXPECT_EQ(v.rows()->item(0)->data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("ur'e:d=i<p, Verb, Croatian"));
}

// Every refused Save is heard: the footnote under each field it was refused
// for is announced again, also when it is the one already on screen.
TEST_F(DictionaryListViewTest, EveryRefusedSaveAnnouncesItsFootnotesAgain) {
    // `type` selects the dictionary, `fill` prepares the editor's fields, and the two notes give
    // the expected beginning of each footnote, or null where none may show.
    struct Case {
        const char* name;
        int type;  // in the type picker
        std::function<void(DictionaryEditView*)> fill;
        // What the footnote under each field begins with; null for none.
        const char* graphemeNote;
        const char* phonemeNote;
    };
    const Case cases[] = {
        {"both fields empty", 0, [](DictionaryEditView*) {}, "This field is required", "This field is required"},
        {"the original text empty", 0,
         [](DictionaryEditView* e) { QTest::keyClicks(e->phonemeField(), QStringLiteral("p")); },
         "This field is required", nullptr},
        {"an accent entry the engine rejects", 3,
         [](DictionaryEditView* e) {
             QTest::keyClicks(e->graphemeField(), QStringLiteral("ur'e:d=i<p"));
             e->kindPicker()->setCurrentIndex(1);
             e->languagePicker()->setCurrentIndex(e->languagePicker()->findText(QStringLiteral("Slovenian")));
         },
         "The entry is not valid: ", nullptr},
    };
    auto& v = shownView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        v.typePicker()->setCurrentIndex(c.type);
        v.addButton()->click();
        DictionaryEditView* editor = v.editor();
        ASSERT_NE(editor, nullptr);
        c.fill(editor);
        // Each footnote label gets a watcher before the first press, so every announcement it
        // makes is captured.
        struct Footnote {
            MessageLabel* label;
            const char* note;
            std::unique_ptr<test::ShowWatcher> watcher;
        };
        std::vector<Footnote> footnotes;
        footnotes.push_back({editor->graphemeRow()->footnoteLabel(), c.graphemeNote, nullptr});
        // Accent editors have no replacement row, so only the text footnote is watched for them.
        if (editor->phonemeRow()) footnotes.push_back({editor->phonemeRow()->footnoteLabel(), c.phonemeNote, nullptr});
        for (Footnote& f : footnotes) f.watcher = std::make_unique<test::ShowWatcher>(f.label);
        // On each of three presses, the footnote text is unchanged after the first. Even so, after
        // every press each watched field with a note must report its label's text exactly once. A
        // field without a note must stay hidden and report nothing.
        for (int press = 1; press <= 3; ++press) {
            SCOPED_TRACE("press " + std::to_string(press));
            editor->saveButton()->click();
            ASSERT_TRUE(editor->isVisible());
            for (Footnote& f : footnotes) {
                std::vector<std::string> heard;
                for (const QString& name : f.watcher->announced()) heard.push_back(name.toStdString());
                if (!f.note) {
                    EXPECT_FALSE(f.label->isVisible());
                    EXPECT_EQ(heard, std::vector<std::string>{});
                    continue;
                }
                EXPECT_TRUE(f.label->text().startsWith(QString::fromUtf8(f.note))) << f.label->text().toStdString();
                EXPECT_EQ(heard, std::vector<std::string>{f.label->text().toStdString()});
            }
        }
        // Cancel closes each case's editor so the next case opens a fresh one.
        editor->cancelButton()->click();
        QApplication::processEvents();
        ASSERT_EQ(v.editor(), nullptr);
    }
}

// Delete and Backspace both delete from the list.
class DictionaryListDeleteKeyTest : public DictionaryListViewTest, public testing::WithParamInterface<Qt::Key> {};

TEST_P(DictionaryListDeleteKeyTest, TheListHoldsOneSelectionAndTheKeyDeletesThatRowAfterAsking) {
    const Qt::Key deleteKey = GetParam();
    seed(DictionaryType::main, {"a", "b", "c"});
    auto& v = shownView();
    ASSERT_EQ(v.rows()->count(), 3);
    // Gestures that add to a selection elsewhere leave one row selected here,
    // so a confirmed deletion spares nothing the user meant to delete.
    const auto click = [&v](int row, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(v.rows()->viewport(), Qt::LeftButton, modifiers,
                          v.rows()->visualItemRect(v.rows()->item(row)).center());
    };
    click(2, Qt::ControlModifier);
    click(1, Qt::ShiftModifier);
    ASSERT_EQ(v.rows()->selectedItems().size(), 1);
    EXPECT_EQ(v.rows()->selectedItems()[0]->text(), QStringLiteral("b"));
    QTest::keyClick(v.rows(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(v.rows(), Qt::Key_Up, Qt::ShiftModifier);
    ASSERT_EQ(v.rows()->selectedItems().size(), 1);
    EXPECT_EQ(v.rows()->selectedItems()[0]->text(), QStringLiteral("b"));
    EXPECT_EQ(v.editor(), nullptr);
    // Focus goes to the list so the delete key reaches it.
    v.rows()->setFocus();

    QTest::keyClick(v.rows(), deleteKey);
    QMessageBox* alert = v.deleteConfirmation();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), QStringLiteral("Delete entry?"));
    EXPECT_EQ(alert->informativeText(), QStringLiteral("Are you sure you want to delete this dictionary entry?"));
    // The alert and the logic's pending entry both concern "b", the single selected row.
    ASSERT_TRUE(v.logic().entryPendingDeletion);
    EXPECT_EQ(v.logic().entryPendingDeletion->grapheme, "b");

    // Escape cancels: nothing changes.
    QTest::keyClick(alert, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(v.logic().entryPendingDeletion);
    EXPECT_EQ(stored(DictionaryType::main), (std::vector<std::string>{"a", "b", "c"}));

    QTest::keyClick(v.rows(), deleteKey);
    alert = v.deleteConfirmation();
    ASSERT_NE(alert, nullptr);
    // Confirming through the alert's delete button removes only "b" from the file and from the
    // list.
    deleteButtonOf(alert)->click();
    QApplication::processEvents();
    EXPECT_EQ(stored(DictionaryType::main), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(v.rows()->count(), 2);
}

// Runs the test once per key. The name generator gives the instances readable names instead of
// numbers.
INSTANTIATE_TEST_SUITE_P(Keys, DictionaryListDeleteKeyTest, testing::Values(Qt::Key_Delete, Qt::Key_Backspace),
                         [](const testing::TestParamInfo<Qt::Key>& key) {
                             return key.param == Qt::Key_Delete ? std::string("Delete") : std::string("Backspace");
                         });

TEST_F(DictionaryListViewTest, TheContextMenuDuplicatesAndTheEditorDeletesTheOpenedEntry) {
    seed(DictionaryType::main, {"abc", "z"});
    auto& v = shownView();
    // A local QObject passed to rowActions; it lives until the test ends.
    QObject owner;
    const auto actions = v.rowActions(0, &owner);
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Edit"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Duplicate"));
    EXPECT_EQ(actions[2]->text(), QStringLiteral("Delete"));
    // Triggering Duplicate writes the copy to the file at once.
    actions[1]->trigger();
    EXPECT_EQ(stored(DictionaryType::main), (std::vector<std::string>{"abc", "z", "abc (copy)"}));
    ASSERT_EQ(v.rows()->count(), 3);

    // A click on a row edits it; its Delete Entry asks, then removes it.
    const QRect first = v.rows()->visualItemRect(v.rows()->item(0));
    // A plain click, with no modifiers, on a row opens the editor on that row.
    QTest::mouseClick(v.rows()->viewport(), Qt::LeftButton, {}, first.center());
    DictionaryEditView* editor = v.editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Edit Entry"));
    EXPECT_EQ(editor->graphemeField()->text(), QStringLiteral("abc"));
    saveShot(&v, "dictionaries-rows.png");
    saveShot(editor, "entry-editor-edit.png");
    ASSERT_NE(editor->deleteEntryButton(), nullptr);
    editor->deleteEntryButton()->click();
    // The editor's confirmation is located by its object name among the editor's children.
    auto* alert = editor->findChild<QMessageBox*>(QStringLiteral("deleteEntryAlert"));
    ASSERT_NE(alert, nullptr);
    deleteButtonOf(alert)->click();
    QApplication::processEvents();
    EXPECT_EQ(v.editor(), nullptr);
    // Confirming closes the editor and leaves "z" and the copy in the file.
    EXPECT_EQ(stored(DictionaryType::main), (std::vector<std::string>{"z", "abc (copy)"}));
}

}  // namespace
}  // namespace tralmek::app
