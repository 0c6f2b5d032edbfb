// The user accent lexicon: its JSON reading, report, limits and messages, and
// how a front end takes its language's part of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/frontend.h"
#include "frontend/user_lexicon.h"
#include "frontend/verb_root.h"

namespace tralmek::formant {
namespace {

// Wraps the entry texts in a version 1 object with an "entries" array; the caller joins several
// entries with commas itself.
std::string lexicon_text(const std::string& entries) {
    return "{\"version\": 1, \"entries\": [" + entries + "]}";
}

// Expected counts and first rejection message for one lexicon text; `words` counts each expanded
// form, not each entry.
struct ReportCase {
    const char* name;
    std::string text;
    std::uint64_t words;
    std::uint64_t verbs;
    std::uint64_t rejected;
    std::string first_rejection;
};

// `comment` builds an object of 15 bytes plus its body, so a 45-byte body gives exactly 60 bytes:
// the longest entry text a message quotes in full.
TEST(UserLexicon, ReportsOfTexts) {
    auto comment = [](const std::string& body) { return "{\"comment\": \"" + body + "\"}"; };
    const std::string sixty = comment(std::string(45, 'x'));
    ASSERT_EQ(sixty.size(), 60u);
    const std::string sixty_one = comment(std::string(46, 'x'));
    // 59 ASCII bytes, then an é across bytes 59 and 60: the cut moves before it.
    const std::string accented = comment(std::string(46, 'x') + "\xC3\xA9xx");
    // Byte 60 is the second byte of é, so cutting at 60 would split the character; the expected
    // message is cut at 59 instead.
    ASSERT_EQ(static_cast<unsigned char>(accented[60]), 0xA9u);
    // In "example", "d/etaljn|a|i" gives the two forms detaljna and detaljni, and "menu=mení" adds
    // one, so 3 words. Text with no "entries" array, or with an unclosed last entry, gives zero or
    // partial counts without a rejection. Only the first rejection message is kept, and braces
    // inside strings or nested objects do not end an entry.
    const ReportCase cases[] = {
        {"example", lexicon_text(R"({"word": "d/etaljn|a|i", "language": "hr"},
                                    {"verb": "zat/e:g=u<p!"},
                                    {"word": "menu=mení", "language": "sl"})"),
         3, 1, 0, ""},
        {"no entries key", R"({"version": 1, "words": []})", 0, 0, 0, ""},
        {"no bracket", R"({"entries": 5})", 0, 0, 0, ""},
        {"empty language", lexicon_text(R"({"word": "j/edan", "language": ""})"), 1, 0, 0, ""},
        {"upper-case code", lexicon_text(R"({"word": "j/edan", "language": "HR"})"), 0, 0, 1,
         "HR: unknown language (hr, sr, bs, sl)"},
        {"three letters", lexicon_text(R"({"word": "j/edan", "language": "hrv"})"), 0, 0, 1,
         "hrv: unknown language (hr, sr, bs, sl)"},
        {"both", lexicon_text(R"({"word": "j/edan", "verb": "p/ogled=a"})"), 0, 0, 1,
         "j/edan: both word and verb"},
        {"bad word", lexicon_text(R"({"word": "jedan"})"), 0, 0, 1,
         "jedan: no stress or length mark"},
        {"first bad form decides", lexicon_text(R"({"word": "r/ad|a|1|''"})"), 0, 0, 1,
         "r/ad|a|1|'': not a letter"},
        {"bad stem verb", lexicon_text(R"({"verb": "pogled=a"})"), 0, 0, 1,
         "pogled=a: expected st'e:m=classes (i a t u e n < p P)"},
        {"bad ije verb", lexicon_text(R"({"verb": "vidjet:i"})"), 0, 0, 1,
         "vidjet:i: expected root:classes[:prefixes] with a long ije (i a t e)"},
        {"slovenian verb", lexicon_text(R"({"verb": "p/ogled=a", "language": "sl"})"), 0, 0, 1,
         "p/ogled=a: Slovenian has word entries only"},
        {"slovenian neither", lexicon_text(R"({"language": "sl"})"), 0, 0, 1,
         ": Slovenian has word entries only"},
        {"slovenian notation", lexicon_text(R"({"word": "hiša", "language": "sl"})"), 0, 0, 1,
         "hiša: no stressed vowel"},
        {"slovenian empty pronunciation", lexicon_text(R"({"word": "menu=", "language": "sl"})"),
         0, 0, 1, "menu=: empty pronunciation"},
        {"slovenian form list", lexicon_text(R"({"word": "híš|a|e'", "language": "sl"})"), 0, 0,
         1, "híš|a|e': malformed form list"},
        {"slovenian list counts once", lexicon_text(R"({"word": "híš|a|e|i", "language": "sl"})"),
         1, 0, 0, ""},
        {"neither, 60 bytes", lexicon_text(sixty), 0, 0, 1, sixty + ": neither word nor verb"},
        {"neither, 61 bytes", lexicon_text(sixty_one), 0, 0, 1,
         sixty_one.substr(0, 60) + "...: neither word nor verb"},
        {"neither, cut before a character", lexicon_text(accented), 0, 0, 1,
         accented.substr(0, 59) + "...: neither word nor verb"},
        {"number value", lexicon_text(R"({"word": 5})"), 0, 0, 1,
         R"({"word": 5}: neither word nor verb)"},
        {"first rejection kept", lexicon_text(R"({"word": "x"}, {"verb": "y"}, {"word": "j/edan"})"),
         1, 0, 2, "x: no stress or length mark"},
        {"unclosed entry", R"({"entries": [{"word": "j/edan"}, {"word": "d^va:")", 1, 0, 0, ""},
        {"scan ends at the array", R"({"entries": [{"word": "j/edan"}], "more": [{"word": "x"}]})",
         1, 0, 0, ""},
        {"nested objects stay inside", lexicon_text(R"({"meta": {"a": [1, {"b": 2}]}, "word": "j/edan"})"),
         1, 0, 0, ""},
        {"brackets in strings", lexicon_text(R"({"note": "}]{[\"", "word": "j/edan"})"), 1, 0, 0, ""},
    };
    // The report is filled with stale values first, so each case also checks that `parse` resets
    // every field.
    for (const ReportCase& c : cases) {
        UserLexicon::Report report;
        report.rejected = 99;
        report.first_rejection = "stale";
        const auto lexicon = UserLexicon::parse(c.text, &report);
        // `parse` returns a lexicon even when every entry is refused; callers can rely on a
        // non-null result in these cases.
        ASSERT_NE(lexicon, nullptr) << c.name;
        EXPECT_EQ(report.words, c.words) << c.name;
        EXPECT_EQ(report.verbs, c.verbs) << c.name;
        EXPECT_EQ(report.rejected, c.rejected) << c.name;
        EXPECT_EQ(report.first_rejection, c.first_rejection) << c.name;
    }
}

// A null report pointer is accepted, and empty text gives an empty lexicon rather than a failure.
TEST(UserLexicon, NullReportAndEmptyText) {
    const auto lexicon = UserLexicon::parse("", nullptr);
    ASSERT_NE(lexicon, nullptr);
    EXPECT_TRUE(lexicon->empty());
    EXPECT_FALSE(UserLexicon::parse(lexicon_text(R"({"word": "j/edan"})"), nullptr)->empty());
}

// "||" adds the bare stem as the first form, so the Bosnian list yields 7 forms. With "k/uć|" and
// the stem "n^ul*", that makes 9 words.
TEST(UserLexicon, FormListsAndMasks) {
    UserLexicon::Report report;
    const auto lexicon = UserLexicon::parse(
        lexicon_text(R"({"word": "^izgle:d||a|u|om|i|e|ima", "language": "bs"},
                        {"word": "k/uć|"},
                        {"word": "n^ul*", "language": "sr"})"),
        &report);
    ASSERT_EQ(lexicon->words.size(), 9u);
    EXPECT_EQ(report.words, 9u);
    const char32_t* forms[] = {U"izgled", U"izgleda", U"izgledu", U"izgledom",
                               U"izgledi", U"izglede", U"izgledima"};
    // Each form copies the same accent: the caret before the letter at index 0 gives `kind` 2, and
    // ":" after "e" at letter index 4 sets bit 4 of `length_mask`.
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(lexicon->words[i].letters, forms[i]);
        // "bs" is stored as 4, "sr" as 2, "hr" as 1, and no language as 0.
        EXPECT_EQ(lexicon->words[i].languages, 4u);
        EXPECT_EQ(lexicon->words[i].accent.stressed_letter, 0u);
        EXPECT_EQ(lexicon->words[i].accent.kind, 2u);
        EXPECT_EQ(lexicon->words[i].accent.length_mask, 1u << 4);
    }
    EXPECT_EQ(lexicon->words[7].letters, U"kuć");  // one bar: the bare stem only
    EXPECT_EQ(lexicon->words[7].languages, 0u);
    // A trailing "*" marks the entry as a stem (`stem` 1), which is matched against longer words
    // later.
    EXPECT_EQ(lexicon->words[8].stem, 1u);
    EXPECT_EQ(lexicon->words[8].languages, 2u);
}

// An entry with no language is also tried as Slovenian notation. If that fails it is not stored
// for Slovenian, and if Croatian notation fails the entry is not rejected either.
TEST(UserLexicon, WordForEveryLanguageIsOfferedToSlovenian) {
    const auto lexicon = UserLexicon::parse(
        lexicon_text(R"({"word": "méni"}, {"word": "j/edan"}, {"word": "p'es", "language": "hr"})"),
        nullptr);
    // "méni" is no Croatian notation but a Slovenian reading: stored silently.
    EXPECT_EQ(lexicon->slovenian.exact_words().count(U"meni"), 1u);
    // "j/edan" is no Slovenian notation; "p'es" names Croatian only.
    EXPECT_EQ(lexicon->slovenian.exact_words().size(), 1u);
    // `words` holds only "j/edan" and "p'es", because "méni" went only to the Slovenian part.
    EXPECT_EQ(lexicon->words.size(), 2u);
}

// Unlike a Croatian list, where the first bad form refuses the whole entry, a Slovenian list
// rejects only its bad form "e'" and keeps híša and híši.
TEST(UserLexicon, SlovenianFormListKeepsItsGoodForms) {
    UserLexicon::Report report;
    const auto lexicon = UserLexicon::parse(
        lexicon_text(R"({"word": "híš|a|e'|i", "language": "sl"})"), &report);
    EXPECT_EQ(report.rejected, 1u);
    EXPECT_EQ(lexicon->slovenian.exact_words().size(), 2u);
    EXPECT_FALSE(lexicon->empty());
}

TEST(UserLexicon, FieldReader) {
    struct Case {
        const char* entry;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {R"({"word": "ku\u010du"})", "word", "kuču"},
        {R"({"word": "ku\u010Du"})", "word", "kuču"},
        {R"({"word": "ab\u01"})", "word", "ab"},
        {R"({"word": "ab\u01zz"})", "word", "ab"},
        {R"({"word": "a\nb\tc\rd\"e\\f\/g"})", "word", "a\nb\tc\rd\"e\\f/g"},
        {R"({"word": "ab\)", "word", "ab\\"},
        {R"({"word" : "x"})", "word", "x"},
        {"{\"word\"\n:\t\"x\"}", "word", "x"},
        {R"({"note": "word", "word": "x"})", "word", "x"},
        {R"({"note": "the \"word\" here", "word": "x"})", "word", "x"},
        {R"({"word": 5, "x": "y"})", "word", ""},
        {R"({"word": ["a"]})", "word", ""},
        {R"({"word": "a")", "word", "a"},
        {R"({"verb": "a"})", "word", ""},
        {R"({"word": "\u00e9"})", "word", "\xC3\xA9"},
        {R"({"word": "\u20ac"})", "word", "\xE2\x82\xAC"},
        {R"({"word": "\u0041"})", "word", "A"},
    };
    for (const Case& c : cases) EXPECT_EQ(read_entry_field(c.entry, c.key), c.value) << c.entry;
}

// 19999 entries of one form each, then "r/ad|a|u" with two forms (rada, radu), would reach 20001.
// The whole entry is refused, so the limit is 20000 words.
TEST(UserLexicon, WordLimit) {
    std::string entries;
    for (int i = 0; i < 19999; ++i) {
        if (i) entries += ',';
        entries += R"({"word": "d^va:"})";
    }
    UserLexicon::Report report;
    auto lexicon = UserLexicon::parse(lexicon_text(entries + R"(, {"word": "r/ad|a|u"})"), &report);
    EXPECT_EQ(report.words, 19999u);
    EXPECT_EQ(report.first_rejection, "r/ad|a|u: too many words");
    // The same report object is reused; "r/ad" brings the count to exactly 20000.
    lexicon = UserLexicon::parse(lexicon_text(entries + R"(, {"word": "r/ad"}, {"word": "x"})"),
                                 &report);
    EXPECT_EQ(report.words, 20000u);
    EXPECT_EQ(lexicon->words.size(), 20000u);
    EXPECT_EQ(report.first_rejection, "x: no stress or length mark");  // checked before the limit
}

// A form list copies the part before its first bar into every form: a long
// stem with many bars would take gigabytes, so such an entry is refused before
// it is expanded, and no list keeps more forms than the limit allows.
TEST(UserLexicon, HugeFormListsAreRefusedCheaply) {
    // 30000 endings mean 30000 forms. With a 302-byte stem, expanding them would copy the stem
    // each time.
    std::string endings;
    for (int i = 0; i < 30000; ++i) endings += "|a";
    const std::string long_stem = "a:" + std::string(300, 'b');
    const struct {
        std::string entry;
        std::string first_rejection;
    } cases[] = {
        {R"({"word": ")" + long_stem + endings + R"("})",
         long_stem.substr(0, 60) + "...: word too long"},
        {R"({"word": "'a)" + std::string(300, 'b') + endings + R"(", "language": "sl"})",
         "'a" + std::string(58, 'b') + "...: word too long"},
        {R"({"word": "k/uć)" + endings + R"("})", "k/uć" + endings + ": too many words"},
        {R"({"word": "k/uć)" + endings + R"(", "language": "sl"})",
         "k/uć" + endings + ": too many words"},
    };
    // Each refusal leaves the lexicon empty with one rejection, and a "word too long" message
    // quotes only the first 60 bytes of the word.
    for (const auto& c : cases) {
        UserLexicon::Report report;
        const auto lexicon = UserLexicon::parse(lexicon_text(c.entry), &report);
        EXPECT_TRUE(lexicon->empty()) << c.first_rejection.substr(0, 70);
        EXPECT_EQ(report.words, 0u);
        EXPECT_EQ(report.rejected, 1u);
        EXPECT_EQ(report.first_rejection, c.first_rejection);
    }
    // 200 letters before the bar are still taken.
    UserLexicon::Report report;
    // A stem just under the length limit still expands normally into its two forms.
    UserLexicon::parse(lexicon_text(R"({"word": "a:)" + std::string(198, 'b') + R"(|a|e"})"),
                       &report);
    EXPECT_EQ(report.words, 2u);
    EXPECT_EQ(report.rejected, 0u);
}

// 2001 identical verb entries keep 2000; the last one is the single rejection, so the verb limit
// is 2000.
TEST(UserLexicon, VerbLimit) {
    std::string entries;
    for (int i = 0; i < 2001; ++i) {
        if (i) entries += ',';
        entries += R"({"verb": "p/ogled=a"})";
    }
    UserLexicon::Report report;
    const auto lexicon = UserLexicon::parse(lexicon_text(entries), &report);
    EXPECT_EQ(report.verbs, 2000u);
    EXPECT_EQ(lexicon->verbs.size(), 2000u);
    EXPECT_EQ(report.rejected, 1u);
    EXPECT_EQ(report.first_rejection, "p/ogled=a: too many verbs");
}

// "dijel:i!:po" stores stem "dijel", its class flags, the prefix "po" and the iotated stem
// "dijelj". The later "k'orist=in" has no language (0) and two iotated stems.
TEST(UserLexicon, VerbEntries) {
    const auto lexicon = UserLexicon::parse(
        lexicon_text(R"({"verb": "dijel:i!:po", "language": "hr"}, {"verb": "k'orist=in"})"),
        nullptr);
    ASSERT_EQ(lexicon->verbs.size(), 2u);
    const VerbRoot& ije = lexicon->verbs[0];
    EXPECT_EQ(ije.stem, U"dijel");
    EXPECT_EQ(ije.stress_index, 3u);
    EXPECT_EQ(ije.long_vowel, 1u);
    EXPECT_EQ(ije.class_shift, 1u);
    EXPECT_EQ(ije.class_p, 1u);
    EXPECT_EQ(ije.class_i, 1u);
    EXPECT_EQ(ije.class_bang, 1u);
    EXPECT_EQ(ije.prefixes, std::vector<std::u32string>{U"po"});
    EXPECT_EQ(ije.iotated, std::vector<std::u32string>{U"dijelj"});
    EXPECT_EQ(ije.languages, 1u);
    EXPECT_EQ(lexicon->verbs[1].iotated, (std::vector<std::u32string>{U"korišt", U"korišć"}));
    EXPECT_EQ(lexicon->verbs[1].languages, 0u);
}

// Croatian takes the language-free "k/uća" (kind 3) and the "hr" stem, but not the "bs" and "sr"
// entries. Serbian's own "k^uća" (kind 2) replaces the shared one. Slovenian gets only a view of
// the Slovenian part, which keeps the whole lexicon alive.
TEST(UserLexiconFrontend, EachLanguageTakesItsOwnPart) {
    const auto lexicon = UserLexicon::parse(
        lexicon_text(R"({"word": "k/uća"},
                        {"word": "k^uća", "language": "sr"},
                        {"word": "st^ol*", "language": "hr"},
                        {"word": "m/ost", "language": "bs"},
                        {"verb": "p/ogled=a", "language": "sr"},
                        {"verb": "ur'e:d=i"},
                        {"word": "méni", "language": "sl"})"),
        nullptr);
    Frontend croatian(VoiceLanguage::Croatian);
    croatian.set_user_lexicon(lexicon);
    EXPECT_EQ(croatian.user_words().size(), 1u);
    EXPECT_EQ(croatian.user_words().at(U"kuća").kind, 3u);
    EXPECT_EQ(croatian.user_stems().count(U"stol"), 1u);
    ASSERT_NE(croatian.user_verb_roots(), nullptr);
    ASSERT_EQ(croatian.user_verb_roots()->size(), 1u);
    EXPECT_EQ(croatian.user_verb_roots()->front().stem, U"ured");
    EXPECT_EQ(croatian.slovenian_user_lexicon(), nullptr);

    Frontend serbian(VoiceLanguage::Serbian);
    serbian.set_user_lexicon(lexicon);
    EXPECT_EQ(serbian.user_words().at(U"kuća").kind, 2u);  // the later entry wins
    EXPECT_TRUE(serbian.user_stems().empty());
    EXPECT_EQ(serbian.user_verb_roots()->size(), 2u);

    Frontend slovenian(VoiceLanguage::Slovenian);
    slovenian.set_user_lexicon(lexicon);
    EXPECT_TRUE(slovenian.user_words().empty());
    EXPECT_EQ(slovenian.user_verb_roots(), nullptr);
    ASSERT_NE(slovenian.slovenian_user_lexicon(), nullptr);
    EXPECT_EQ(slovenian.slovenian_user_lexicon().get(), &lexicon->slovenian);
    const long owners = lexicon.use_count();
    {
        Frontend other(VoiceLanguage::Slovenian);
        other.set_user_lexicon(lexicon);
        // The view is a pointer into `lexicon->slovenian` that shares ownership, so each Slovenian
        // front end adds one owner.
        EXPECT_EQ(lexicon.use_count(), owners + 1);  // the view shares the lexicon
    }

    // Passing null clears the words, stems and verb roots taken from an earlier lexicon.
    croatian.set_user_lexicon(nullptr);
    EXPECT_TRUE(croatian.user_words().empty());
    EXPECT_TRUE(croatian.user_stems().empty());
    EXPECT_EQ(croatian.user_verb_roots(), nullptr);
    slovenian.set_user_lexicon(UserLexicon::parse(lexicon_text(R"({"word": "k/uća"})"), nullptr));
    EXPECT_EQ(slovenian.slovenian_user_lexicon(), nullptr);  // no Slovenian entry
}

// Before any lexicon is set, nothing matches. A word shorter than the stem ("k", "st") never
// matches, and a longer word must keep enough of the stem, as the limits in the cases show.
TEST(UserLexiconFrontend, UserStemMatches) {
    Frontend croatian(VoiceLanguage::Croatian);
    EXPECT_FALSE(croatian.user_stem_matches(U"stolica"));
    croatian.set_user_lexicon(
        UserLexicon::parse(lexicon_text(R"({"word": "st^ol*"}, {"word": "k/u*"})"), nullptr));
    struct Case {
        const char32_t* word;
        bool matches;
    };
    const Case cases[] = {
        {U"stol", true},    {U"stola", true},   {U"stolom", true},  // 6 letters: down to 3
        {U"stolica", true}, {U"stolicama", false},                 // 9 letters: down to 6
        {U"ku", true},      {U"kuk", true},     {U"k", false},      {U"st", false},
    };
    for (const Case& c : cases) EXPECT_EQ(croatian.user_stem_matches(c.word), c.matches);
}

}  // namespace
}  // namespace tralmek::formant
