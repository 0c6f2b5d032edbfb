// The Dictionaries tab's logic over a real dictionaries folder: loading,
// duplicating, editing, deleting through the confirmation, failed reads and
// writes, and the texts of a row.
#include "dictionary_list.h"

#include "platform/foundation/temp_dir.h"
#include "tralmek/platform/localization.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tralmek::app {
namespace {

using shared::DictionaryEntry;
using shared::DictionaryType;

// Builds a plain entry with only the text and the replacement set. The default replacement "x"
// lets tests that care only about texts pass a single argument.
DictionaryEntry row(const std::string& grapheme, const std::string& phoneme = "x") {
    DictionaryEntry e;
    e.grapheme = grapheme;
    e.phoneme = phoneme;
    return e;
}

// Builds an accent-dictionary entry from its kind (verb or word), language code and optional
// comment. No replacement is set, because the accent rows in these tests carry none.
DictionaryEntry accent(const std::string& grapheme, bool verb, const std::string& language,
                       const std::string& comment = "") {
    DictionaryEntry e;
    e.grapheme = grapheme;
    e.isVerb = verb;
    e.language = language;
    e.comment = comment;
    return e;
}

// Reduces rows to their texts in order, so one vector equality checks both the order on screen and
// the order in the file.
std::vector<std::string> graphemes(const std::vector<DictionaryEntry>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.grapheme);
    return out;
}

// Members are initialized in declaration order. The temporary folder therefore exists before the
// store opens on it, and the store exists before the list that reads and writes through it.
class DictionaryListTest : public testing::Test {
protected:
    // Pins the user's language to English, so detail texts and the " (copy)" suffix can be
    // compared with English strings.
    void SetUp() override { platform::setPreferredLanguages(std::vector<std::string>{"en-US"}); }

    // What a fresh read of the file holds.
    std::vector<std::string> stored(DictionaryType type) { return graphemes(store.entries(type)); }

    TempDir dir;
    shared::DictionaryStore store{dir.path};
    DictionaryList list{store};
};

// A new list starts out loading. The first load with no file ends loading with no rows and no
// error. After the spelling file is seeded and selected, a second load shows its rows in stored
// order.
TEST_F(DictionaryListTest, FirstLoadEndsLoadingWithTheStoredRowsOrNone) {
    EXPECT_TRUE(list.isLoading);
    list.loadEntries();
    EXPECT_FALSE(list.isLoading);
    EXPECT_TRUE(list.entries.empty());
    EXPECT_FALSE(list.errorMessage);

    store.save({row("a"), row("b")}, DictionaryType::spelling);
    list.selectedType = DictionaryType::spelling;
    list.loadEntries();
    EXPECT_EQ(graphemes(list.entries), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(list.isLoading);
}

// After main loads one row, the emoji file is filled with invalid JSON directly on disk, so that
// dictionary's load fails. The failure empties the rows instead of keeping main's row. The error
// stays set until main loads again successfully.
TEST_F(DictionaryListTest, UnreadableDictionaryShowsNoRowsAndTheErrorUntilAGoodLoad) {
    store.save({row("a")}, DictionaryType::main);
    list.loadEntries();
    ASSERT_EQ(list.entries.size(), 1u);
    std::ofstream(dir.path / "emoji.json") << "{ not json";
    list.selectedType = DictionaryType::emoji;
    list.loadEntries();
    EXPECT_TRUE(list.entries.empty());
    ASSERT_TRUE(list.errorMessage);
    EXPECT_FALSE(list.errorMessage->empty());
    EXPECT_FALSE(list.isLoading);

    list.selectedType = DictionaryType::main;
    list.loadEntries();
    EXPECT_FALSE(list.errorMessage);
    EXPECT_EQ(graphemes(list.entries), (std::vector<std::string>{"a"}));
}

// The copy is appended last, with " (copy)" added to its text and a new id; every other field is
// carried over. The final check reads the file again to show that the append was written as well
// as kept in memory.
TEST_F(DictionaryListTest, DuplicateAppendsACopyWithANewIdAndWritesIt) {
    DictionaryEntry abc = row("abc", "a b c");
    abc.caseSensitive = true;
    abc.wholeWord = false;
    abc.comment = "note";
    store.save({abc, row("z")}, DictionaryType::main);
    list.loadEntries();
    // Copied by value, so the comparison does not depend on the vector's storage once duplicate
    // has appended to it.
    const DictionaryEntry original = list.entries[0];

    list.duplicate(original);
    ASSERT_EQ(list.entries.size(), 3u);
    // Taken only after the size assertion, so index 2 is known to exist.
    const DictionaryEntry& copy = list.entries[2];
    EXPECT_EQ(copy.grapheme, "abc (copy)");
    EXPECT_NE(copy.id, original.id);
    EXPECT_EQ(copy.phoneme, "a b c");
    EXPECT_TRUE(copy.caseSensitive);
    EXPECT_FALSE(copy.wholeWord);
    EXPECT_EQ(copy.comment, "note");
    EXPECT_EQ(stored(DictionaryType::main), (std::vector<std::string>{"abc", "z", "abc (copy)"}));
}

// Unlike other dictionaries, an accent copy keeps its text unchanged. Giving the copy the
// original's id and comparing whole entries shows that the id is the only field that differs.
TEST_F(DictionaryListTest, DuplicateInTheAccentDictionaryKeepsTheText) {
    store.save({accent("kontr'o:l*", false, "hr", "c")}, DictionaryType::accents);
    list.selectedType = DictionaryType::accents;
    list.loadEntries();
    list.duplicate(list.entries[0]);
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_NE(list.entries[1].id, list.entries[0].id);
    DictionaryEntry same = list.entries[1];
    same.id = list.entries[0].id;
    EXPECT_EQ(same, list.entries[0]);
    EXPECT_EQ(stored(DictionaryType::accents), (std::vector<std::string>{"kontr'o:l*", "kontr'o:l*"}));
}

// addEntry opens a route with no entry, and edit opens one holding the given entry. The two routes
// get different ids, so each open is a fresh editor.
TEST_F(DictionaryListTest, AddAndEditOpenAFreshEditorEachTime) {
    list.addEntry();
    ASSERT_TRUE(list.editorRoute);
    EXPECT_FALSE(list.editorRoute->entry);
    const std::string first = list.editorRoute->id;
    const DictionaryEntry e = row("a");
    list.edit(e);
    ASSERT_TRUE(list.editorRoute->entry);
    EXPECT_EQ(*list.editorRoute->entry, e);
    EXPECT_NE(list.editorRoute->id, first);
}

// upsert replaces the row whose id matches in place, so "b" at index 1 becomes "B" there. A row
// with an unseen id is appended. The list and a fresh read of the file both end as a, B, c, d.
TEST_F(DictionaryListTest, SavingAnEditKeepsTheRowInPlaceAndANewEntryGoesLast) {
    store.save({row("a"), row("b"), row("c")}, DictionaryType::main);
    list.loadEntries();
    DictionaryEntry edited = list.entries[1];
    edited.grapheme = "B";
    list.upsert(edited);
    list.upsert(row("d"));
    EXPECT_EQ(graphemes(list.entries), (std::vector<std::string>{"a", "B", "c", "d"}));
    EXPECT_EQ(stored(DictionaryType::main), (std::vector<std::string>{"a", "B", "c", "d"}));
}

// The set {3, 1, 2} is visited in ascending order, so index 1 ("b") is the only row asked about.
// Confirming removes every row with b's id, which includes the twin at index 4. Rows c and d stay
// even though they were in the request.
TEST_F(DictionaryListTest, DeletingSeveralRowsAsksAboutTheFirstOnlyAndDeletesOnlyIt) {
    store.save({row("a"), row("b"), row("c"), row("d")}, DictionaryType::main);
    list.loadEntries();
    // A twin sharing the first row's id goes with it.
    list.entries.push_back(list.entries[1]);

    list.requestDeletion(std::set<int>{3, 1, 2});
    ASSERT_TRUE(list.entryPendingDeletion);
    EXPECT_EQ(list.entryPendingDeletion->grapheme, "b");
    list.confirmPendingDeletion();
    EXPECT_FALSE(list.entryPendingDeletion);
    EXPECT_EQ(graphemes(list.entries), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(stored(DictionaryType::main), (std::vector<std::string>{"a", "c", "d"}));
}

// An empty set, an index past the last row and a negative index all leave nothing pending. A
// confirm with nothing pending then keeps the single row.
TEST_F(DictionaryListTest, DeletionRequestsOutsideTheRowsAskNothing) {
    store.save({row("a")}, DictionaryType::main);
    list.loadEntries();
    for (const auto& rows : {std::set<int>{}, std::set<int>{1}, std::set<int>{-1}}) {
        list.requestDeletion(rows);
        EXPECT_FALSE(list.entryPendingDeletion);
    }
    list.confirmPendingDeletion();
    EXPECT_EQ(list.entries.size(), 1u);
}

TEST_F(DictionaryListTest, CancellingTheConfirmationChangesNothing) {
    store.save({row("a"), row("b")}, DictionaryType::main);
    list.loadEntries();
    // The file's write time is recorded before the request. Finding it unchanged at the end shows
    // that neither the cancel nor the idle confirm wrote anything.
    const auto before = std::filesystem::last_write_time(dir.path / "user.json");
    list.requestDeletion(list.entries[0]);
    ASSERT_TRUE(list.entryPendingDeletion);
    list.cancelPendingDeletion();
    EXPECT_FALSE(list.entryPendingDeletion);
    list.confirmPendingDeletion();
    EXPECT_EQ(graphemes(list.entries), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(std::filesystem::last_write_time(dir.path / "user.json"), before);
}

TEST_F(DictionaryListTest, AFailedWriteKeepsTheChangeAndShowsTheErrorUntilAGoodWrite) {
    // A plain file where the folder should be makes every write fail.
    const auto folder = dir.path / "Dictionaries";
    std::ofstream(folder) << "";
    shared::DictionaryStore broken(folder);
    DictionaryList failing(broken);
    failing.loadEntries();
    // The row stays in memory even though the write fails, and errorMessage is set.
    failing.upsert(row("a"));
    EXPECT_EQ(graphemes(failing.entries), (std::vector<std::string>{"a"}));
    ASSERT_TRUE(failing.errorMessage);

    // Once a real folder replaces the file, the next write succeeds and clears the error. The file
    // then holds both a and b, so the row kept after the failed write is written as well.
    std::filesystem::remove(folder);
    std::filesystem::create_directory(folder);
    failing.upsert(row("b"));
    EXPECT_FALSE(failing.errorMessage);
    EXPECT_EQ(graphemes(broken.entries(DictionaryType::main)), (std::vector<std::string>{"a", "b"}));
}

// An accent row's detail is its kind, then either the language name or the code as given, then the
// comment if any. An empty code gives "All languages", and a code with no known name stays as
// given: "de" stays "de", and "HR" stays "HR" while "hr" becomes Croatian. Other dictionaries show
// only the replacement and drop the comment.
TEST_F(DictionaryListTest, DetailTextOfEachKindOfRow) {
    DictionaryEntry withComment = row("abc", "a be ce");
    withComment.comment = "ignored";
    const struct {
        DictionaryType type;
        DictionaryEntry entry;
        const char* detail;
    } cases[] = {
        {DictionaryType::accents, accent("x", true, "sl"), "Verb, Slovenian"},
        {DictionaryType::accents, accent("x", true, "", "x"), "Verb, All languages, x"},
        {DictionaryType::accents, accent("x", true, "de"), "Verb, de"},
        {DictionaryType::accents, accent("x", false, "hr", "c"), "Word, Croatian, c"},
        {DictionaryType::accents, accent("x", false, "HR"), "Word, HR"},
        {DictionaryType::main, withComment, "a be ce"},
        {DictionaryType::spelling, withComment, "a be ce"},
        {DictionaryType::emoji, withComment, "a be ce"},
    };
    for (const auto& c : cases) {
        list.selectedType = c.type;
        EXPECT_EQ(list.detailText(c.entry), c.detail);
    }
}

// With a Croatian table installed and Croatian preferred, a name that has a translation is
// translated and one without falls back to English. An unknown code comes back unchanged, and the
// copy suffix follows the translated "%@ (copy)" pattern.
TEST_F(DictionaryListTest, LanguageNamesAndTheCopyFollowTheUsersLanguage) {
    platform::setMessageTables(std::make_shared<platform::MessageTables>(
        std::map<std::string, std::map<std::string, std::string>>{
            {"hr", {{"Serbian", "Srpski"}, {"%@ (copy)", "%@ (kopija)"}}}}));
    platform::setPreferredLanguages(std::vector<std::string>{"hr-HR"});
    EXPECT_EQ(DictionaryList::languageName("sr"), "Srpski");
    EXPECT_EQ(DictionaryList::languageName("bs"), "Bosnian");
    EXPECT_EQ(DictionaryList::languageName("xx"), "xx");
    list.duplicate(row("abc"));
    EXPECT_EQ(list.entries.back().grapheme, "abc (kopija)");
    // Restores the process-wide tables and language so they do not carry over into later tests.
    platform::setMessageTables(nullptr);
    platform::setPreferredLanguages(std::vector<std::string>{"en-US"});
}

}  // namespace
}  // namespace tralmek::app
