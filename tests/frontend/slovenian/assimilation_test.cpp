// Voicing and place assimilation of a Slovenian clause and the merging of two
// equal obstruents at an open word boundary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/phone_table.h"
#include "frontend/slovenian/assimilation.h"

namespace tralmek::formant::slovenian {
namespace {

// One input word: its phones in order and whether it is a clitic. The test splits these into a
// flat phone list and a per-word clitic vector, because assimilate takes them separately.
struct Word {
    std::vector<Ph> phones;
    bool clitic;
};

// The name only labels a failure message. The word list may be empty: the "empty" case expects an
// empty rendering.
struct Case {
    const char* name;
    std::vector<Word> words;
    const char* expected;  // phones, a '^' before a word-initial one
};

// Joins phone names with single spaces and puts '^' before each phone flagged word_initial, so one
// string checks both the phones and where words start. For example, G R A T with only G initial
// renders as "^G R A T", and an empty vector renders as "".
std::string render(const std::vector<Phone>& phones) {
    std::string out;
    for (const Phone& p : phones) {
        if (!out.empty()) out += ' ';
        if (p.word_initial) out += '^';
        out += ph_name(p.ph);
    }
    return out;
}

using P = Ph;

// The cases cover several behaviours. Final devoicing turns grad into T. A following voiced
// obstruent keeps D in "grad zdaj". A clitic devoices before k in "z kruhom". N before K becomes
// NG in "banka". Equal obstruents merge in "s sestro", where seven phones in come out as six, with
// a single word-initial S.
TEST(SlovenianAssimilation, Clauses) {
    const Case cases[] = {
        {"grad", {{{P::G, P::R, P::A, P::D}, false}}, "^G R A T"},
        {"grad zdaj",
         {{{P::G, P::R, P::A, P::D}, false}, {{P::Z, P::D, P::A, P::J}, false}},
         "^G R A D ^Z D A J"},
        {"od kod", {{{P::OH, P::D}, true}, {{P::K, P::OH, P::D}, false}}, "^OH T ^K OH T"},
        {"z očetom",
         {{{P::Z}, true}, {{P::OH, P::CH, P::EE, P::T, P::OH, P::M}, false}},
         "^Z ^OH CH EE T OH M"},
        {"z kruhom",
         {{{P::Z}, true}, {{P::K, P::R, P::U, P::H, P::OH, P::M}, false}},
         "^S ^K R U H OH M"},
        {"banka", {{{P::B, P::A, P::N, P::K, P::A}, false}}, "^B A NG K A"},
        {"iz šole", {{{P::I, P::Z}, true}, {{P::SH, P::OO, P::L, P::EH}, false}},
         "^I ^SH OO L EH"},
        {"s sestro",
         {{{P::S}, true}, {{P::S, P::EH, P::S, P::T, P::R, P::OH}, false}},
         "^S EH S T R OH"},
        // Inside a word: s before š, voicing spreading back, f staying f.
        {"razčistiti", {{{P::R, P::A, P::Z, P::CH, P::I}, false}}, "^R A SH CH I"},
        {"glasba", {{{P::G, P::L, P::A, P::S, P::B, P::A}, false}}, "^G L A Z B A"},
        {"afganistan", {{{P::A, P::F, P::G, P::A}, false}}, "^A F G A"},
        {"vrabca", {{{P::V, P::R, P::A, P::B, P::C, P::A}, false}}, "^V R A P C A"},
        // A clitic before a voiced obstruent keeps its voice.
        {"z bratom", {{{P::Z}, true}, {{P::B, P::R, P::A}, false}}, "^Z ^B R A"},
        {"one phone", {{{P::D}, false}}, "^T"},
        {"empty", {}, ""},
    };
    for (const Case& c : cases) {
        std::vector<Phone> phones;
        std::vector<bool> clitic;
        // Word index w goes into each phone as a uint16_t. word_initial is set only for k == 0,
        // and the clitic flags line up one per word with w.
        for (std::size_t w = 0; w < c.words.size(); ++w) {
            clitic.push_back(c.words[w].clitic);
            for (std::size_t k = 0; k < c.words[w].phones.size(); ++k) {
                Phone p;
                p.ph = c.words[w].phones[k];
                p.word = static_cast<std::uint16_t>(w);
                p.word_initial = k == 0 ? 1 : 0;
                phones.push_back(p);
            }
        }
        // Rewrites the vector in place. It may change its length, which is why the rendering, not
        // a phone count, is compared.
        assimilate(phones, clitic);
        EXPECT_EQ(render(phones), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace tralmek::formant::slovenian
