// Clause reading of "meni": the menu (mení) against the pronoun (mêni).
#include <gtest/gtest.h>

#include <string>

#include "frontend/slovenian/clause_meni.h"
#include "frontend/slovenian/clause_words.h"

namespace tralmek::formant::slovenian {
namespace {

using testing::clause;
using testing::show;

// Expected spelling for the noun reading; the test tells the two readings apart only by this
// accent mark.
constexpr const char32_t* kMenu = U"mení";
// Expected spelling for the pronoun reading.
constexpr const char32_t* kPronoun = U"mêni";

// meni_reading also sees the capitalisation and abbreviation flags and a complement flag. It
// returns one of the two spellings, or null when undecided. "NVDA meni" gives the menu without the
// complement flag and null with it. "Meni tri" gives the menu, while lowercase "meni tri" stays
// null.
TEST(SlovenianClauseMeni, Readings) {
    const struct {
        std::u32string text;
        bool complement;
        const char32_t* expected;
    } cases[] = {
        {U"meni", false, kMenu},
        {U"odpri meni", false, kMenu},
        {U"pod meni", false, kMenu},
        {U"meni se odpre", false, kMenu},
        {U"daj meni", false, kPronoun},
        {U"pri meni", false, kPronoun},
        {U"k meni", false, kPronoun},
        {U"Meni je všeč", false, kPronoun},
        {U"meni je odprt", false, kMenu},
        {U"v meni", false, kPronoun},
        {U"pojdi v meni", false, kMenu},
        {U"v meni Datoteka", false, kMenu},
        {U"meni start", false, kMenu},
        {U"Meni tri", false, kMenu},
        {U"meni tri", false, nullptr},
        {U"Meni Datoteka", false, kMenu},
        {U"meni zaklepaj oklepaj", false, nullptr},
        {U"meni zaklepaj oklepaj se", false, kMenu},
        {U"kontekst levi oklepaj meni", false, kMenu},
        {U"levi oklepaj meni", false, nullptr},
        {U"NVDA oklepaj meni", false, kMenu},
        {U"NVDA meni", false, kMenu},
        {U"NVDA meni", true, nullptr},
        {U"odpri NVDA meni", true, kMenu},
        {U"kontekst meni", false, kMenu},
        {U"tvoj meni", false, kMenu},
        {U"slovenski meni", false, kMenu},
        {U"Slovenski meni", false, kMenu},
        {U"boljši meni", false, kMenu},
        {U"Janez Boljši meni", false, nullptr},
        {U"to Meni", false, kMenu},
        {U"tudi meni", false, kPronoun},
        {U"dala meni", false, kPronoun},
        {U"dal meni", false, nullptr},
        {U"rekla meni", false, kPronoun},
        {U"kanal meni", false, nullptr},
        {U"Tone Rekla meni", false, nullptr},
        {U"meni pa", false, kPronoun},
        {U"to meni", false, nullptr},
        {U"to meni zaprt", false, kMenu},
        {U"meni ima", false, kMenu},
        {U"meni aplikacije", false, kMenu},
        {U"meni za kosilo", false, kMenu},
        {U"meni za", false, nullptr},
        {U"meni se zdi", false, kPronoun},
        {U"meni pravi", false, kPronoun},
        {U"to meni pravi", false, kPronoun},
        {U"meni gumb", false, kMenu},
        {U"Meni nekaj", false, kPronoun},
        {U"meni nekaj", false, nullptr},
    };
    // show turns a null result and a null expectation into comparable text; the complement flag is
    // appended to the failure message.
    for (const auto& c : cases) {
        const auto words = clause(c.text);
        const std::size_t i = testing::index_of(words, U"meni");
        ASSERT_LT(i, words.words.size()) << show(c.text);
        EXPECT_EQ(show(meni_reading(words.words, words.caps, words.abbreviation, i, c.complement)),
                  show(c.expected))
            << show(c.text) << (c.complement ? " (complement)" : "");
    }
}

}  // namespace
}  // namespace tralmek::formant::slovenian
