// The entry editor's logic: required fields, trimming, the kept id, unsaved
// changes, the engine's check of accent entries with its complaint, and
// deleting.
#include "entry_editor_form.h"

#include "tralmek/platform/localization.h"

#include <gtest/gtest.h>

namespace tralmek::app {
namespace {

using shared::DictionaryEntry;
using shared::DictionaryType;

class EntryEditorFormTest : public testing::Test {
protected:
    // Pins English so the complaint prefix and the language names match the expected strings.
    void SetUp() override { platform::setPreferredLanguages(std::vector<std::string>{"en-US"}); }

    // A form whose callbacks record what they receive; `check` empty uses the
    // engine's checker.
    DictionaryEditForm form(DictionaryType type, std::optional<DictionaryEntry> entry = std::nullopt,
                            DictionaryEditForm::AccentChecker check = {}) {
        // The three callbacks record, in order, saved entries, deleted entries and dismissals.
        // loadEntry runs before the form is returned, so an opened entry's fields are already in
        // place.
        DictionaryEditForm f(type, std::move(entry),
                             {[this](const DictionaryEntry& e) { saved.push_back(e); },
                              [this](const DictionaryEntry& e) { deleted.push_back(e); },
                              [this] { ++dismissed; }},
                             std::move(check));
        f.loadEntry();
        return f;
    }

    // Filled only by the callbacks, so their contents show exactly what save and confirmDelete
    // handed over.
    std::vector<DictionaryEntry> saved;
    std::vector<DictionaryEntry> deleted;
    int dismissed = 0;
};

// A change made in the form and whether it counts as unsaved.
struct ChangeCase {
    const char* what;
    std::function<void(DictionaryEditForm&)> change;
    bool hasChanges;
};

// The comment "c" gives the comment cases a stored value to differ from.
DictionaryEntry stored(const std::string& grapheme, const std::string& phoneme) {
    DictionaryEntry e;
    e.grapheme = grapheme;
    e.phoneme = phoneme;
    e.comment = "c";
    return e;
}

// Each of three blank values, in both fields, makes save flag both fields without saving or
// dismissing. A later non-blank edit clears only the flag of the field it changes.
TEST_F(EntryEditorFormTest, EmptyAndBlankFieldsAreBothFlaggedAndEachClearsOnItsOwnEdit) {
    for (const char* blank : {"", " \t\n", "\xC2\xA0"}) {
        auto f = form(DictionaryType::main);
        f.setGrapheme(blank);
        f.setPhoneme(blank);
        f.save();
        EXPECT_TRUE(f.graphemeMissing());
        EXPECT_TRUE(f.phonemeMissing());
        EXPECT_TRUE(saved.empty());
        EXPECT_EQ(dismissed, 0);

        f.setPhoneme("p");
        EXPECT_TRUE(f.graphemeMissing());
        EXPECT_FALSE(f.phonemeMissing());
        f.setGrapheme("g");
        EXPECT_FALSE(f.graphemeMissing());
    }
}

// A spelling entry is saved with every text field trimmed and both toggles kept as set. The
// accent-only fields are dropped: verb false and language empty. The entry gets a fresh id, and
// dismiss runs once after the save.
TEST_F(EntryEditorFormTest, APlainEntryIsSavedTrimmedWithANewIdAndNoAccentFields) {
    auto f = form(DictionaryType::spelling);
    f.setGrapheme("  abc \n");
    f.setPhoneme("\ta be ce ");
    f.setComment(" note ");
    f.setCaseSensitive(true);
    f.setWholeWord(false);
    f.setIsVerb(true);  // left over from nowhere: a plain entry never keeps it
    f.setLanguage("hr");
    f.save();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(dismissed, 1);
    const DictionaryEntry& e = saved[0];
    EXPECT_EQ(e.grapheme, "abc");
    EXPECT_EQ(e.phoneme, "a be ce");
    EXPECT_EQ(e.comment, "note");
    EXPECT_TRUE(e.caseSensitive);
    EXPECT_FALSE(e.wholeWord);
    EXPECT_FALSE(e.isVerb);
    EXPECT_EQ(e.language, "");
    EXPECT_FALSE(e.id.empty());
}

// Saving an edit keeps the opened entry's id. A new form given the same texts gets a different id.
TEST_F(EntryEditorFormTest, EditingKeepsTheEntrysId) {
    const DictionaryEntry original = stored("abc", "x");
    auto f = form(DictionaryType::main, original);
    EXPECT_TRUE(f.isEditing());
    EXPECT_EQ(f.grapheme(), "abc");
    EXPECT_EQ(f.comment(), "c");
    f.setPhoneme("y");
    f.save();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].id, original.id);
    EXPECT_EQ(saved[0].phoneme, "y");

    auto added = form(DictionaryType::main);
    added.setGrapheme("abc");
    added.setPhoneme("x");
    added.save();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_NE(saved[1].id, original.id);
}

// When adding, only the toggles are ignored. Any text, including a replacement of just a space,
// and the kind or language each count as a change.
TEST_F(EntryEditorFormTest, UnsavedChangesWhenAddingIgnoreTheToggles) {
    const ChangeCase cases[] = {
        {"nothing", [](DictionaryEditForm&) {}, false},
        {"toggles", [](DictionaryEditForm& f) { f.setCaseSensitive(true); f.setWholeWord(false); }, false},
        {"text", [](DictionaryEditForm& f) { f.setGrapheme("a"); }, true},
        {"replacement", [](DictionaryEditForm& f) { f.setPhoneme(" "); }, true},
        {"comment", [](DictionaryEditForm& f) { f.setComment("c"); }, true},
        {"kind", [](DictionaryEditForm& f) { f.setIsVerb(true); }, true},
        {"language", [](DictionaryEditForm& f) { f.setLanguage("sl"); }, true},
    };
    for (const auto& c : cases) {
        auto f = form(DictionaryType::main);
        c.change(f);
        EXPECT_EQ(f.hasChanges(), c.hasChanges) << c.what;
    }
}

// When editing, every field is compared exactly against the opened entry, without trimming, so
// "abc " differs. The toggles count too. Typing back the original text clears the change.
TEST_F(EntryEditorFormTest, UnsavedChangesWhenEditingCompareEveryFieldExactly) {
    const ChangeCase cases[] = {
        {"nothing", [](DictionaryEditForm&) {}, false},
        {"trailing space", [](DictionaryEditForm& f) { f.setGrapheme("abc "); }, true},
        {"replacement", [](DictionaryEditForm& f) { f.setPhoneme("y"); }, true},
        {"comment emptied", [](DictionaryEditForm& f) { f.setComment(""); }, true},
        {"case toggle", [](DictionaryEditForm& f) { f.setCaseSensitive(true); }, true},
        {"word toggle", [](DictionaryEditForm& f) { f.setWholeWord(false); }, true},
        {"changed back", [](DictionaryEditForm& f) { f.setGrapheme("x"); f.setGrapheme("abc"); }, false},
    };
    for (const auto& c : cases) {
        auto f = form(DictionaryType::main, stored("abc", "x"));
        c.change(f);
        EXPECT_EQ(f.hasChanges(), c.hasChanges) << c.what;
    }
}

// The document is compact JSON whose entries array holds one object. That object has "verb" or
// "word" by kind, holding the text, plus "language" and "comment" only when set. In both cases the
// keys come out in alphabetical order.
TEST_F(EntryEditorFormTest, TheCheckDocumentHoldsTheOneAccentObjectCompact) {
    DictionaryEntry verb;
    verb.grapheme = "ur'e:d=i<p";
    verb.isVerb = true;
    verb.language = "hr";
    EXPECT_EQ(DictionaryEditForm::checkDocument(verb),
              R"({"entries":[{"language":"hr","verb":"ur'e:d=i<p"}]})");
    DictionaryEntry word;
    word.grapheme = "kontr'o:l*";
    word.comment = "c";
    EXPECT_EQ(DictionaryEditForm::checkDocument(word), R"({"entries":[{"comment":"c","word":"kontr'o:l*"}]})");
}

// After the check accepts, the text and comment are trimmed and the replacement is cleared. The
// toggles go back to not case-sensitive and whole word, whatever was set.
TEST_F(EntryEditorFormTest, AnAcceptedAccentEntryIsSavedWithItsKindAndLanguageOnly) {
    auto f = form(DictionaryType::accents);
    f.setGrapheme(" ur'e:d=i<p ");
    f.setIsVerb(true);
    f.setLanguage("hr");
    f.setPhoneme("ignored");
    f.setCaseSensitive(true);
    f.setWholeWord(false);
    f.setComment(" uređivati ");
    f.save();
    EXPECT_FALSE(f.accentError());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(dismissed, 1);
    const DictionaryEntry& e = saved[0];
    EXPECT_EQ(e.grapheme, "ur'e:d=i<p");
    EXPECT_TRUE(e.isVerb);
    EXPECT_EQ(e.language, "hr");
    EXPECT_EQ(e.phoneme, "");
    EXPECT_FALSE(e.caseSensitive);
    EXPECT_TRUE(e.wholeWord);
    EXPECT_EQ(e.comment, "uređivati");
}

// The counting checker shows that a blank text is flagged before any check is made. The
// replacement is not required for an accent entry.
TEST_F(EntryEditorFormTest, ABlankAccentEntryIsFlaggedWithoutAskingTheEngine) {
    int checks = 0;
    auto f = form(DictionaryType::accents, std::nullopt, [&](const std::string&) {
        ++checks;
        return std::optional<std::string>();
    });
    f.setGrapheme("   ");
    f.save();
    EXPECT_TRUE(f.graphemeMissing());
    EXPECT_FALSE(f.phonemeMissing());
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(saved.empty());
}

// The engine refuses a Slovenian verb, and the note prefixes its message with "The entry is not
// valid: ". Changing the language or comment keeps the complaint. Changing the kind or the text
// clears it. The next save runs the check again.
TEST_F(EntryEditorFormTest, ARejectedAccentEntryKeepsTheSheetAndTheComplaintUntilTheTextOrKindChanges) {
    auto f = form(DictionaryType::accents);
    f.setGrapheme("ur'e:d=i<p");
    f.setIsVerb(true);
    f.setLanguage("sl");
    f.save();
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(dismissed, 0);
    ASSERT_TRUE(f.accentError());
    EXPECT_NE(f.accentError()->find("Slovenian has word entries only"), std::string::npos) << *f.accentError();
    EXPECT_EQ(f.accentErrorNote(), "The entry is not valid: " + *f.accentError());

    f.setLanguage("hr");
    f.setComment("c");
    EXPECT_TRUE(f.accentError());
    f.setIsVerb(false);
    EXPECT_FALSE(f.accentError());
    EXPECT_FALSE(f.accentErrorNote());

    f.setIsVerb(true);
    f.setLanguage("sl");
    f.save();
    ASSERT_TRUE(f.accentError());
    f.setGrapheme("ur'e:d=i<pa");
    EXPECT_FALSE(f.accentError());

    // The next Save checks again: now accepted.
    f.setGrapheme("ur'e:d=i<p");
    f.setLanguage("hr");
    f.save();
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_EQ(dismissed, 1);
}

// A text with an invalid UTF-8 byte cannot be placed in the JSON document. The checker is never
// called, and the form reports kAccentEntryUncheckable instead of saving unchecked. A valid text
// then causes one check; the empty optional the checker returns counts as acceptance.
TEST_F(EntryEditorFormTest, AnAccentEntryThatCannotBeCheckedIsRefusedNotSavedUnchecked) {
    int checks = 0;
    auto f = form(DictionaryType::accents, std::nullopt, [&](const std::string&) {
        ++checks;
        return std::optional<std::string>();
    });
    f.setGrapheme("kontr\xFF'o:l*");  // not UTF-8: no document can hold it
    f.save();
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(dismissed, 0);
    EXPECT_EQ(f.accentError(), std::string(kAccentEntryUncheckable));
    EXPECT_EQ(f.accentErrorNote(), "The entry is not valid: " + std::string(kAccentEntryUncheckable));

    f.setGrapheme("kontr'o:l*");
    f.save();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(saved.size(), 1u);
}

// confirmDelete hands over the entry as it was opened, ignoring edits made since, then dismisses.
// A form that is adding deletes nothing but still dismisses.
TEST_F(EntryEditorFormTest, DeleteHandsOverTheEntryAsOpenedAndCloses) {
    const DictionaryEntry original = stored("abc", "x");
    auto f = form(DictionaryType::main, original);
    f.setGrapheme("changed");
    f.confirmDelete();
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0], original);
    EXPECT_EQ(dismissed, 1);

    auto adding = form(DictionaryType::main);
    adding.confirmDelete();
    EXPECT_EQ(deleted.size(), 1u);
    EXPECT_EQ(dismissed, 2);
}

}  // namespace
}  // namespace tralmek::app
