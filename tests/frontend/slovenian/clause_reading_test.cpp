// Clause reading: which reading of samo, vprašaj, veseli, the adverbs in -o,
// meni and afna the rest of the clause calls for, and the hand-over to the
// larger rule groups.
#include <gtest/gtest.h>

#include <string>

#include "frontend/slovenian/clause_reading.h"
#include "frontend/slovenian/clause_words.h"

namespace tralmek::formant::slovenian {
namespace {

using testing::clause;
using testing::show;

// The three flags are distinct bits, so one int per case can carry any combination. The loop
// unpacks each bit into its own bool argument.
constexpr int kComplement = 1;
constexpr int kQuestion = 2;
constexpr int kExclamation = 4;

// The word's index is given per case rather than searched for. A case with no matching rule
// expects null, as "hiša" and "okno je" do. The flags matter: "vprašaj" alone reads vprašáj, but
// with the exclamation or complement flag it reads vprášaj.
TEST(SlovenianClauseReading, Table) {
    const struct {
        std::u32string text;
        std::size_t i;
        int flags;
        const char32_t* expected;  // null: no reading
    } cases[] = {
        {U"vprašaj", 0, 0, U"vprašáj"},
        {U"vprašaj", 0, kExclamation, U"vprášaj"},
        {U"vprašaj", 0, kComplement, U"vprášaj"},
        {U"vprašaj", 0, kComplement | kQuestion, U"vprášaj"},
        {U"vprašaj ga", 0, 0, U"vprášaj"},
        {U"dvojni vprašaj", 1, 0, U"vprašáj"},
        {U"angleški vprašaj", 1, 0, U"vprašáj"},
        {U"za vprašaj", 1, 0, U"vprašáj"},
        {U"kje je vprašaj", 2, kQuestion, U"vprašáj"},
        {U"kar me vprašaj", 2, kQuestion, U"vprášaj"},
        {U"kar me vprašaj", 2, 0, U"vprášaj"},
        {U"pustil ga je čisto samo", 4, 0, U"sámo"},
        {U"to je samo igra", 2, 0, U"samó"},
        {U"pustil samo doma", 1, 0, U"sámo"},
        {U"samo sebe vidi", 0, 0, U"sámo"},
        {U"ne samo sebe", 1, 0, U"samó"},
        {U"eno samo", 1, 0, U"sámo"},
        {U"Samo je prišel", 0, 0, U"sámo"},
        {U"Samo je Marko prišel", 0, 0, U"samó"},
        {U"Samo Novak je prišel", 0, 0, U"sámo"},
        {U"Samo Janez je prišel", 0, 0, U"samó"},
        {U"Samo A in B", 0, 0, U"samó"},
        {U"Samo me skrbi", 0, 0, U"samó"},
        {U"samo je prišel", 0, 0, U"samó"},
        {U"Samo je žal", 0, 0, U"samó"},
        {U"lepo", 0, 0, U"lepó"},
        {U"lepo je", 0, 0, U"lépo"},
        {U"je pretoplo", 1, 0, U"pretopló"},
        {U"okno je", 0, 0, nullptr},
        {U"veseli se", 0, kExclamation, U"vesêli"},
        {U"veseli se", 0, 0, nullptr},
        {U"zelo veseli se", 1, kExclamation, nullptr},
        {U"afna se", 0, 0, U"afná"},
        {U"se afna", 1, 0, U"afná"},
        {U"afna", 0, 0, nullptr},
        {U"meni", 0, kComplement, U"méni"},
        {U"meni tudi", 0, kComplement, U"méni"},
        {U"ta meni", 1, kComplement, U"méni"},
        {U"", 0, 0, nullptr},
        {U"hiša", 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        const auto w = clause(c.text);
        std::vector<std::u32string> words = w.words;
        std::vector<bool> caps = w.caps, abbreviation = w.abbreviation;
        if (words.empty()) {  // an empty word still gets a slot of its own
            words.assign(1, U"");
            caps.assign(1, false);
            abbreviation.assign(1, false);
        }
        // The flags are passed in the order complement, question, exclamation, each tested with a
        // bitwise and.
        const char32_t* got = clause_reading(words, caps, abbreviation, c.i,
                                             (c.flags & kComplement) != 0,
                                             (c.flags & kQuestion) != 0,
                                             (c.flags & kExclamation) != 0);
        // Null on either side becomes the text "(none)", so EXPECT_EQ compares strings and a
        // failure prints something readable.
        const std::u32string expected = c.expected ? c.expected : U"(none)";
        const std::u32string actual = got ? got : U"(none)";
        EXPECT_EQ(actual, expected) << show(c.text.c_str()) << " at " << c.i << " flags " << c.flags;
    }
}

// The larger rule groups answer through the dispatch: je, a noun in -u, lahko,
// roka, roki.
TEST(SlovenianClauseReading, HandsOverToTheRuleGroups) {
    // Only checks whether any reading came back, not which spelling. This is enough to show the
    // dispatch reaches the je and lahko rules, and returns null when they decline.
    const struct {
        std::u32string text;
        std::size_t i;
        bool some_reading;
    } cases[] = {
        {U"on je ananas", 1, true},
        {U"to je hiša", 1, false},
        {U"lahko noč", 0, true},
        {U"to lahko naredim", 1, false},
    };
    for (const auto& c : cases) {
        const auto w = clause(c.text);
        const char32_t* got =
            clause_reading(w.words, w.caps, w.abbreviation, c.i, false, false, false);
        EXPECT_EQ(got != nullptr, c.some_reading) << show(c.text.c_str());
    }
}

}  // namespace
}  // namespace tralmek::formant::slovenian
