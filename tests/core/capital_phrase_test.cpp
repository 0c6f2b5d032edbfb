// Capital-letter phrases: which texts are one, and how they are split.
#include <gtest/gtest.h>

#include <string>

#include "core/capital_phrase.h"

namespace tralmek {
namespace {

// prefix and letter are compared only when phrase is true. For the refused texts, nothing is
// checked about the output strings.
struct Case {
    const char* text;
    bool phrase;
    const char* prefix;
    const char* letter;
};

TEST(CapitalPhrase, RecognisesPhrasesInAnyCaseAndScript) {
    // In the accepted cases, the phrase ends in one letter of any script or case. Trailing periods
    // and whitespace are dropped and leading spaces are trimmed. Four words in all pass, but five
    // do not. A digit, two letters, or a hyphen inside a word make the text refused.
    const Case cases[] = {
        {"Veliko slovo B", true, "Veliko slovo", "B"},
        {"Veliko slovo A. ", true, "Veliko slovo", "A"},
        {"Veliko slovo A . .\t\n", true, "Veliko slovo", "A"},
        {"  CAP   b", true, "CAP", "b"},
        {"capital letter Ž", true, "capital letter", "Ž"},
        {"велико слово Б", true, "велико слово", "Б"},
        {"veliko početno slovo c", true, "veliko početno slovo", "c"},
        {"VELIKO SLOVO Č", true, "VELIKO SLOVO", "Č"},
        {"veliko a b", false, "", ""},
        {"slovo B", false, "", ""},
        {"Veliko slovo AB", false, "", ""},
        {"veliko slovo slovo slovo a", false, "", ""},  // five words
        {"veliko", false, "", ""},
        {"veliko 5", false, "", ""},
        {"veliko slovo-a b", false, "", ""},
        {"Veliko\u00A0slovo B", false, "", ""},  // a no-break space is no separator
        {"", false, "", ""},
        {" . ", false, "", ""},
    };
    for (const Case& c : cases) {
        // Both outputs start out as "unchanged", so a successful parse has to overwrite them.
        std::string prefix = "unchanged";
        std::string letter = "unchanged";
        EXPECT_EQ(parse_capital_phrase(c.text, prefix, letter), c.phrase) << c.text;
        if (c.phrase) {
            EXPECT_EQ(prefix, c.prefix) << c.text;
            EXPECT_EQ(letter, c.letter) << c.text;
        }
    }
}

}  // namespace
}  // namespace tralmek
