// Random and hostile clauses through Frontend::process in every language: no
// crash, and the utterance invariants hold for whatever comes out.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "frontend/frontend.h"
#include "frontend/frontend_test_util.h"

namespace tralmek::formant {
namespace {

using namespace test;

// Characters the generator draws from: letters of every kind, marks, digits,
// symbols, the number reader's markers, Cyrillic, ligatures, emoji and code
// points that are not characters at all.
const std::u32string kPool =
    U"abcdefghijklmnopqrstuvwxyzčćđšž ABCDEFGHIJKLMNOPQRSTUVWXYZČĆĐŠŽ   "
    U"áàâäéèêíîóôöúùûýÁÉÍÓÚ\u0300\u0301\u0302\u0304\u030F\u0311"
    U"0123456789.,;:!?%&+=@$€°'’\"()[]{}«»„“-‐‑/\\*#~^|<>\t\n"
    U"\uFDD0\uFDD1\uFDD2\u2024"
    U"абвгдђежзијклљмњопрстћуфхцчџшАБВГЂЉЊЋЏШ"
    U"\u01C4\u01C5\u01C6\u01C7\u01C8\u01C9\u01CA\u01CB\u01CC\u00DF\u00E6\u0153"
    U"\U0001F600\U0001F44D\uFFFD\uFEFF\u200B";

// Surrogates, values above 0x10FFFF, all-bits values and an embedded zero; the six entries are
// what the modulo below and the i % 6 in hostile_clauses cycle through.
constexpr char32_t kInvalid[] = {0xD800, 0xDFFF, 0x110000, 0x7FFFFFFF, 0xFFFFFFFF, 0};

// Builds a clause of 0 to 120 units; each unit has a 2 in 100 chance of being an invalid value,
// otherwise it is drawn uniformly from kPool.
std::u32string random_clause(std::mt19937& rng) {
    std::uniform_int_distribution<int> length(0, 120);
    std::uniform_int_distribution<std::size_t> pick(0, kPool.size() - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::u32string text;
    const int n = length(rng);
    for (int i = 0; i < n; ++i) {
        if (percent(rng) < 2)
            text += kInvalid[static_cast<std::size_t>(percent(rng)) % (sizeof kInvalid / sizeof *kInvalid)];
        else
            text += kPool[pick(rng)];
    }
    return text;
}

// Appends whole copies until the text reaches at least length, so the result is the smallest
// multiple of the piece's size not below it: "iz Splita " (10 units) with 1000 gives 100 copies.
// The piece must be non-empty, or the loop never ends.
std::u32string repeated(const std::u32string& piece, std::size_t length) {
    std::u32string text;
    while (text.size() < length) text += piece;
    return text;
}

// Hand-made inputs aimed at the word joining, prefix chains and verb tables.
std::vector<std::u32string> hostile_clauses() {
    std::vector<std::u32string> texts{
        repeated(U"a", 10000),
        repeated(U"s", 10000),
        repeated(U"baBa", 10000),          // one camel-case word of 5000 syllables
        repeated(U"bijelBijel", 10000),    // thousands of one-syllable "ije"
        repeated(U"odOd", 4000) + repeated(U"bijel", 3000) + U"Laziti",
        U"ne" + repeated(U"od", 5000) + U"laziti",
        repeated(U"tiflo", 10000),
        repeated(U"iz Splita ", 1000),
        repeated(U"ne ", 3000),
        repeated(U"ti mi li ", 1000),
        repeated(U"\uFDD0 s ", 2000),
        repeated(U"\u0301", 5000),
        repeated(U"1", 10000),
        repeated(U"Ђ", 10000),
        U"najbolji dvogodišnji Jovanović Petrović dobivamo zapisati prodavač",
        U"boli li me boli bole li te", U"novi sad Novi Sad", U"pet tisuća deset milijuna",
        U"koliko je sati nada se se nada veseli me", U"u našem starom stanu o vijesti",
        U"ti", U"mi", U"li", U"je li", U"s", U"k", U"ne", U"i se", U"x", U"www.x.hr",
    };
    std::u32string invalid;
    // i % 6 cycles through every kInvalid entry, zero included, giving 2000 units.
    for (int i = 0; i < 2000; ++i) invalid += kInvalid[i % 6];
    texts.push_back(invalid);
    return texts;
}

// Adds per-phone checks to the shared ones: stress only on a nucleus or syllabic phone, stress
// level at most 2, accent at most 3.
void check_invariants(const Utterance& u) {
    for (const Phone& p : u.phones) {
        if (p.stressed) {
            // An ASSERT here only returns from this helper, so the caller has to test
            // HasFatalFailure itself.
            ASSERT_TRUE(p.nucleus || p.syllabic);
        }
        ASSERT_LE(p.stress_level, 2);
        ASSERT_LE(p.accent, 3);
    }
    check_utterance_invariants(u);
}

TEST(DriverHostile, RandomAndHostileClausesInEveryLanguage) {
    // A fixed seed makes the 300 random clauses identical on every run, so a failure reproduces.
    std::mt19937 rng(20240611);
    std::vector<std::u32string> texts = hostile_clauses();
    for (int i = 0; i < 300; ++i) texts.push_back(random_clause(rng));
    // The casts pass raw numeric values alongside the named punctuation marks and languages.
    const Punctuation marks[] = {Punctuation::Period, Punctuation::Question, Punctuation::Comma,
                                 Punctuation::Exclamation, static_cast<Punctuation>(200)};
    for (const VoiceLanguage language :
         {VoiceLanguage::Croatian, VoiceLanguage::Serbian, VoiceLanguage::Bosnian,
          VoiceLanguage::Slovenian, static_cast<VoiceLanguage>(9)}) {
        const Frontend fe(language);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The trace reports only the length, since a clause may be 10000 units long or
            // unprintable.
            SCOPED_TRACE("clause of " + std::to_string(texts[i].size()) + " characters");
            // i % 5 and i % 2 together repeat every 10 clauses, pairing each punctuation value
            // with both flag settings.
            const Utterance u = fe.process(texts[i], marks[i % 5], i % 2 == 0);
            check_invariants(u);
            // Stops the whole test at the first fatal failure, because check_invariants' ASSERTs
            // only left the helper and the loops would otherwise go on.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace tralmek::formant
