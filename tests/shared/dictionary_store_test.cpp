// User dictionary files: rows read and written, and the change stamp.
#include "tralmek/shared/dictionary_store.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../platform/foundation/temp_dir.h"
#include "../platform/foundation/unprivileged.h"

using namespace tralmek::shared;
using json = nlohmann::json;

namespace {

// Binary mode writes the bytes exactly as given. The temporary stream is closed at the end of the
// statement, so the file is complete before the next line stats or reads it. This matters because
// stamps depend on file size.
void write(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

std::string read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from parsing as a function declaration. If the file cannot
    // be opened, the iterator starts at end and the result is an empty string.
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void setTime(const std::filesystem::path& file, time_t seconds, long nanoseconds)
{
    // Access and modification times are set to the same instant. Stamps read the modification
    // time, so fixing it makes a stamp predictable: 1700000000 s and 500000000 ns reads as
    // "1700000000.5".
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    // Flag 0 follows a symlink to its target. Because this ASSERT sits in a void helper, a failure
    // returns only from the helper, not from the calling test.
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST(DictionaryType, RawValuesAndFiles)
{
    EXPECT_EQ(dictionaryType("spelling"), DictionaryType::spelling);
    // Raw values are matched case-sensitively. "user" is the file name of main, not its raw value,
    // so it is rejected too.
    EXPECT_EQ(dictionaryType("Main"), std::nullopt);
    EXPECT_EQ(dictionaryType("user"), std::nullopt);
    EXPECT_STREQ(fileName(DictionaryType::main), "user.json");
    EXPECT_STREQ(rawValue(DictionaryType::accents), "accents");
}

TEST(DictionaryStamp, PartFormat)
{
    // Each part is the raw type value, the modification time in seconds, and the size in bytes.
    // The time drops trailing zeros in the fraction but always keeps at least one digit after the
    // point: 0.25 stays ".25" and 0 becomes "0.0".
    const std::tuple<double, std::uintmax_t, const char*> cases[] = {
        {1700000000.0, 12, "main-1700000000.0-12"},
        {1700000000.25, 0, "main-1700000000.25-0"},
        {0.0, 5, "main-0.0-5"},
        {1700000000.123456, 7, "main-1700000000.123456-7"},
    };
    for (const auto& [time, size, expected] : cases)
        EXPECT_EQ(stampPart(DictionaryType::main, time, size), expected);
}

TEST(DictionaryStore, StatesAndStamps)
{
    TempDir dir;
    DictionaryStore store(dir.path);
    // Passing false yields the disabled state whatever files exist in the folder.
    EXPECT_EQ(store.state(false), DictionaryState::disabled());
    // With the flag on and no files present, the stamp is the word "absent" rather than an empty
    // string.
    EXPECT_EQ(store.state(true).stamp, "absent");
    EXPECT_TRUE(store.state(true).urls.empty());

    write(dir.path / "accents.json", "{\"entries\":[]}");
    setTime(dir.path / "accents.json", 1700000000, 500000000);
    auto s = store.state(true);
    // The accent lexicon is reported in its own field and never in urls, which holds the other
    // types only.
    EXPECT_TRUE(s.urls.empty());
    EXPECT_EQ(s.accentLexiconURL, dir.path / "accents.json");
    // The size part, 14, is the byte length of the text written above.
    EXPECT_EQ(s.stamp, "accents-1700000000.5-14");

    write(dir.path / "user.json", "{}");
    write(dir.path / "emoji.json", "{ }");
    setTime(dir.path / "user.json", 1600000000, 0);
    setTime(dir.path / "emoji.json", 1600000001, 0);
    s = store.state(true);
    // Parts are joined by commas in type order (main, emoji, accents), not in time order: accents
    // has the newest time but comes last. The sizes 2 and 3 are the lengths of "{}" and "{ }".
    EXPECT_EQ(s.stamp, "main-1600000000.0-2,emoji-1600000001.0-3,accents-1700000000.5-14");
    EXPECT_EQ(s.urls.size(), 2u);
    EXPECT_EQ(s.urls.at(DictionaryType::emoji), dir.path / "emoji.json");
    // Turning the flag off gives "disabled" even with three files present.
    EXPECT_EQ(store.state(false).stamp, "disabled");
}

// Dictionary files that cannot be read whole: each is in the state, for the
// bridge to leave out and say why; every one of them, and an unreadable or
// unparsable file, makes entries() throw its error instead of blocking,
// running away or reading as an empty list that a later save would write
// over.
TEST(DictionaryStore, FilesThatCannotBeReadThrowAndAreListed)
{
    const auto where = tralmek_test::runUnprivileged();
    // Cases run only when the helper does not report childRan. Under rootOnly, permissions do not
    // block reads, so the unreadable case is skipped below.
    if (where == tralmek_test::Privilege::childRan)
        return;
    struct Case {
        std::string name;
        std::function<void(const std::filesystem::path&)> make;
    };
    std::vector<Case> cases;
    // The shared helper makes each kind of file from text that would parse as a valid entry. A
    // failure therefore comes from how the file is reached, not from its content.
    for (const auto& f : tralmek_test::filesNotReadWhole(
             "{\"entries\":[{\"grapheme\":\"TV\",\"phoneme\":\"televizija\"}]}"))
        cases.push_back({f.name, f.make});
    cases.push_back({"unparsable", [](const auto& p) { write(p, "{\"entries\": ["); }});
    for (const Case& c : cases) {
        if (where == tralmek_test::Privilege::rootOnly && c.name == "unreadable")
            continue;  // root reads it
        for (const auto type : kAllDictionaryTypes) {
            SCOPED_TRACE(std::string(c.name) + " as " + fileName(type));
            TempDir dir;
            DictionaryStore store(dir.path);
            // The broken file takes the name the store looks for, so every type is tried with
            // every kind of fault.
            c.make(dir.path / fileName(type));
            const DictionaryState state = store.state(true);
            const bool listed = type == DictionaryType::accents ? state.accentLexiconURL.has_value()
                                                                : state.urls.count(type) == 1;
            EXPECT_TRUE(listed);
            // A file that is present but unreadable still counts in the stamp. A later change to
            // it can therefore trigger a reload.
            EXPECT_NE(state.stamp, "absent");
            EXPECT_ANY_THROW(store.entries(type));
        }
    }
    // A dangling symlink is no file at all.
    TempDir dir;
    std::filesystem::create_symlink(dir.path / "gone.json", dir.path / "user.json");
    DictionaryStore store(dir.path);
    // Unlike a listed unreadable file, a missing target reads as an empty list without throwing.
    EXPECT_TRUE(store.entries(DictionaryType::main).empty());
    EXPECT_EQ(store.state(true).stamp, "absent");
}

// A same-size rewrite a few milliseconds later still changes the stamp.
TEST(DictionaryStore, SaveChangesTheStamp)
{
    TempDir dir;
    DictionaryStore store(dir.path);
    DictionaryEntry row;
    row.grapheme = "ab";
    row.phoneme = "cd";
    store.save({row}, DictionaryType::main);
    // The time is set after each save, so the two stamps differ only by the 1 ms and 4 ms
    // fractions written here, not by the real write times.
    setTime(store.fileURL(DictionaryType::main), 1700000000, 1000000);
    const auto before = store.state(true).stamp;
    // "cd" and "ce" have the same length, so the saved file keeps its size.
    row.phoneme = "ce";
    store.save({row}, DictionaryType::main);
    setTime(store.fileURL(DictionaryType::main), 1700000000, 4000000);
    const auto after = store.state(true).stamp;
    EXPECT_NE(before, after);
    // Everything from the last '-' onward is the size part of the stamp.
    EXPECT_EQ(before.substr(before.rfind('-')), after.substr(after.rfind('-')));  // same size
}

TEST(DictionaryStore, SavedFormat)
{
    TempDir dir;
    DictionaryStore store(dir.path);
    DictionaryEntry plain;
    plain.grapheme = "dr.";
    plain.phoneme = "doktor";
    DictionaryEntry noted = plain;
    noted.comment = "note";
    noted.caseSensitive = true;
    noted.wholeWord = false;
    store.save({plain, noted}, DictionaryType::main);
    // caseSensitive and wholeWord are written even at their defaults (false and true). comment is
    // left out when empty, and "version":"1.0" is added. Comparing parsed values ignores key
    // order, so order is checked separately below.
    EXPECT_EQ(json::parse(read(store.fileURL(DictionaryType::main))),
              json::parse(R"({"entries":[
                {"caseSensitive":false,"grapheme":"dr.","phoneme":"doktor","wholeWord":true},
                {"caseSensitive":true,"comment":"note","grapheme":"dr.","phoneme":"doktor","wholeWord":false}],
                "version":"1.0"})"));
    const std::string text = read(store.fileURL(DictionaryType::main));
    // Textual order is checked here because parsed objects compare equal in any key order.
    EXPECT_LT(text.find("\"entries\""), text.find("\"version\""));
    // The output is indented two spaces per level.
    EXPECT_NE(text.find("\n  \"entries\": ["), std::string::npos);

    DictionaryEntry word;
    word.grapheme = "kùća";
    DictionaryEntry verb = word;
    verb.isVerb = true;
    verb.language = "hr";
    verb.comment = "c";
    // A non-verb row becomes a single "word" key. A verb uses "verb" and adds language and comment
    // when they are set.
    EXPECT_EQ(DictionaryStore::accentObject(word), (json{{"word", "kùća"}}));
    EXPECT_EQ(DictionaryStore::accentObject(verb),
              (json{{"verb", "kùća"}, {"language", "hr"}, {"comment", "c"}}));
}

TEST(DictionaryStore, ReadingRows)
{
    TempDir dir;
    DictionaryStore store(dir.path);
    write(store.fileURL(DictionaryType::main), R"({"version":"1.0","entries":[
        {"grapheme":"a","phoneme":"b"},
        {"grapheme":"","phoneme":"dropped"},
        {"phoneme":"no grapheme"},
        "not an object", 3, null,
        {"grapheme":"c","caseSensitive":true,"wholeWord":false,"comment":"x","phoneme":7}]})");
    const auto rows = store.entries(DictionaryType::main);
    // Of the eight array items, only two survive. Rows with an empty or missing grapheme are
    // dropped, and items that are not objects are skipped.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].grapheme, "a");
    EXPECT_FALSE(rows[0].caseSensitive);
    EXPECT_TRUE(rows[0].wholeWord);
    // A phoneme that is not a string reads as an empty string instead of dropping the row.
    EXPECT_EQ(rows[1].phoneme, "");
    EXPECT_TRUE(rows[1].caseSensitive);
    EXPECT_FALSE(rows[1].wholeWord);
    EXPECT_EQ(rows[1].comment, "x");
    // Each read assigns fresh ids, so ids from one read never match another read.
    EXPECT_NE(rows[0].id, store.entries(DictionaryType::main)[0].id);

    // The readable entries survive a save of what was read.
    store.save(rows, DictionaryType::main);
    EXPECT_EQ(store.entries(DictionaryType::main).size(), 2u);

    // Documents of the wrong shape (an array, an entries object, or no entries key) read as empty
    // rather than throwing. Only JSON that does not parse throws.
    for (const char* text : {"[1,2]", "{\"entries\":{}}", "{}"}) {
        write(store.fileURL(DictionaryType::emoji), text);
        EXPECT_TRUE(store.entries(DictionaryType::emoji).empty()) << text;
    }
    write(store.fileURL(DictionaryType::emoji), "{\"entries\": [");
    EXPECT_THROW(store.entries(DictionaryType::emoji), std::exception);
    EXPECT_TRUE(store.entries(DictionaryType::spelling).empty());  // no file
}

TEST(DictionaryStore, AccentRows)
{
    TempDir dir;
    DictionaryStore store(dir.path);
    write(store.fileURL(DictionaryType::accents), R"({"entries":[
        {"word":"vòda","verb":"písati","language":"hr","comment":"both"},
        {"comment":"neither"},
        {"verb":"pjȅvati"}]})");
    const auto rows = store.entries(DictionaryType::accents);
    // The entry with neither word nor verb is dropped. The entry with both gives two rows: the
    // word first, then the verb, both sharing language and comment.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].grapheme, "vòda");
    EXPECT_FALSE(rows[0].isVerb);
    EXPECT_EQ(rows[1].grapheme, "písati");
    EXPECT_TRUE(rows[1].isVerb);
    EXPECT_EQ(rows[1].language, "hr");
    EXPECT_EQ(rows[1].comment, "both");
    EXPECT_TRUE(rows[2].isVerb);
    // A verb-only entry still gets the default wholeWord of true.
    EXPECT_TRUE(rows[2].wholeWord);

    store.save(rows, DictionaryType::accents);
    // Saving writes each row as its own object, so the entry that held both a word and a verb
    // comes back split in two.
    EXPECT_EQ(json::parse(read(store.fileURL(DictionaryType::accents)))["entries"],
              json::parse(R"([{"comment":"both","language":"hr","word":"vòda"},
                              {"comment":"both","language":"hr","verb":"písati"},
                              {"verb":"pjȅvati"}])"));
}

TEST(DictionaryStore, FailedSaveKeepsTheOldFile)
{
    TempDir dir;
    DictionaryStore store(dir.path);
    DictionaryEntry good;
    good.grapheme = "a";
    store.save({good}, DictionaryType::spelling);
    const auto before = read(store.fileURL(DictionaryType::spelling));
    DictionaryEntry bad;
    bad.grapheme = "\xff\xfe";
    // A grapheme that is not valid UTF-8 makes the JSON dump throw. The throw happens before the
    // old file is replaced.
    EXPECT_THROW(store.save({bad}, DictionaryType::spelling), std::exception);
    EXPECT_EQ(read(store.fileURL(DictionaryType::spelling)), before);

    DictionaryStore missing(dir.path / "no" / "such");
    // The save does not create missing folders; it reports the failed write as a system_error.
    EXPECT_THROW(missing.save({good}, DictionaryType::main), std::system_error);
}

TEST(DictionaryStore, SaveFromTheQueueDoesNotWaitOnItself)
{
    TempDir dir;
    DictionaryStore store(dir.path);
    DictionaryEntry row;
    row.grapheme = "x";
    // Both save and entries run inside a sync call on the store's own queue. The test finishing at
    // all shows neither call waits on that queue.
    const auto count = store.queue().sync([&] {
        store.save({row}, DictionaryType::emoji);
        return store.entries(DictionaryType::emoji).size();
    });
    EXPECT_EQ(count, 1u);
}

}  // namespace
