// Whether the clause around a Roman numeral is written in capitals: which
// letters count, and that each stretch between clause marks is read once.
#include "text/clause_capitals.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace tralmek {
namespace {

TEST(ClauseCapitals, OtherLettersAllCapitals) {
    const struct {
        std::string text;
        std::string numeral;  // its first occurrence is the one asked about
        bool capitals;
    } cases[] = {
        // No letter besides the numeral's own: nothing shows capitals.
        {"XX", "XX", false},
        {"XX.", "XX", false},
        {"Knjiga; XIV, 12", "XIV", false},
        {"DIO\nII", "II", false},
        // Capitals around it, in its stretch or after its period.
        {"DIO II", "II", true},
        {"XX A", "XX", true},
        {"DIO XX. STOLJEĆA", "XX", true},
        {"XX. STOLJEĆE", "XX", true},
        {"ČŠ XX", "XX", true},
        // A small letter anywhere in either stretch.
        {"Dio II", "II", false},
        {"XX. stoljeće", "XX", false},
        {"XX. STOLJEćE", "XX", false},
        {"DIO XX. Stoljeće", "XX", false},
        // Past a clause mark, or after a stretch without the numeral's
        // period, letters do not count.
        {"DIO, XX", "XX", false},
        {"DIO XX, dalje", "XX", true},
    };
    for (const auto& c : cases) {
        const std::size_t start = c.text.find(c.numeral);
        ASSERT_NE(start, std::string::npos) << c.text;
        ClauseCapitals capitals;
        EXPECT_EQ(capitals.in_capitals(c.text, start, start + c.numeral.size()), c.capitals)
            << c.text;
    }
}

// A stretch, once read, answers every later call about it: a clause full of
// numerals is read once, not once for each of them. To see whether a call
// reads the text again, the test makes a letter already read small after the
// first call: a second reading would find it.
TEST(ClauseCapitals, EachStretchIsReadOnce) {
    struct Numeral {
        std::size_t start, end;
    };
    std::string many = "A";
    std::vector<Numeral> each;
    for (std::size_t k = 0; k < 100; ++k) {
        many += " I";
        each.push_back({many.size() - 1, many.size()});
    }
    const struct {
        const char* what;
        std::string text;
        std::size_t changed;
        std::vector<Numeral> numerals;  // asked about in this order
    } cases[] = {
        {"every numeral of one clause", many, 0, each},
        {"a numeral after the period of the one before", "A XX. B XX", 6, {{2, 4}, {8, 10}}},
        {"the numeral's own stretch, asked again", "A XX. B", 0, {{2, 4}, {2, 4}}},
        {"the stretch past its period, asked again", "A XX. B", 6, {{2, 4}, {2, 4}}},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        ClauseCapitals capitals;
        for (std::size_t k = 0; k < c.numerals.size(); ++k) {
            EXPECT_TRUE(capitals.in_capitals(text, c.numerals[k].start, c.numerals[k].end))
                << c.what << ", numeral " << k;
            text[c.changed] = 'a';
        }
        // Read afresh, the changed text has a small letter.
        const Numeral& last = c.numerals.back();
        EXPECT_FALSE(ClauseCapitals{}.in_capitals(text, last.start, last.end)) << c.what;
    }
}

}  // namespace
}  // namespace tralmek
