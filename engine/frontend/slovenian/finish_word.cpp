// The last touches on a Slovenian word once its stress is known: length and
// quality of the stressed vowel, the fleeting e of an ending, and whether a
// final l is spoken [l] or [w].
#include <string>
#include <unordered_set>

#include "frontend/slovenian/notation.h"
#include "frontend/slovenian/phonemizer_steps.h"
#include "frontend/slovenian/word_table_data.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant::slovenian {

namespace {

using WordSet = std::unordered_set<std::u32string>;

bool is_vowel(char32_t c) { return c == U'a' || c == U'e' || c == U'i' || c == U'o' || c == U'u'; }

// Words whose final l is always [w] ("stol" stands twice, as stored).
const WordSet& final_w_words() {
    static const WordSet s = [] {
        WordSet set;
        for (const char32_t* w :
             {U"stol", U"žival", U"sol", U"bel", U"gol", U"fižol", U"kol", U"vol", U"drhal",
              U"piščal", U"zibel", U"cel", U"debel", U"gnil", U"vesel", U"zrel", U"pol", U"žal",
              U"tal", U"dol", U"spol", U"stol", U"pepel", U"kotel", U"kozel", U"orel", U"osel",
              U"misel", U"topel", U"mrzel", U"posel", U"kašelj"})
            set.insert(w);
        return set;
    }();
    return s;
}

// Loanwords that keep [l].
const WordSet& final_l_loanwords() {
    static const WordSet s = [] {
        WordSet set;
        for (const char32_t* w : {U"del", U"šal", U"bal", U"gel", U"mol", U"paul", U"opel",
                                  U"posedel", U"musical", U"email", U"mail", U"hotmail",
                                  U"cocktail"})
            set.insert(w);
        return set;
    }();
    return s;
}

// Nouns and names in -el, -ul, -al, -il that keep [l] (data/final_l_words.txt).
const WordSet& final_l_words() {
    static const WordSet s = [] {
        WordSet set;
        const WordList list = final_l_words_table();
        for (std::size_t i = 0; i < list.count; ++i) {
            const std::string_view w = list.word(i);
            set.insert(PhonemeMapper::utf8_to_utf32(w.data(), w.size()));
        }
        return set;
    }();
    return s;
}

void stressed_nucleus(const LetterString& s, WordPhones& out) {
    Phone& p = out.phones[out.nuclei[out.stressed]];
    const auto letter = static_cast<std::size_t>(out.letter_of_phone[out.nuclei[out.stressed]]);
    const std::uint8_t f = s.flags[letter];
    if ((f & kStressed) != 0) return;
    // Stress placed by the rules: a long vowel, e and o closed unless marked.
    if (p.ph == Ph::AX) {
        p.is_long = 0;
        return;
    }
    p.is_long = 1;
    if (p.ph == Ph::EH && (f & (kOpen | kSchwa)) == 0) p.ph = Ph::EE;
    if (p.ph == Ph::OH && (f & kOpen) == 0) p.ph = Ph::OO;
    if (s.spelled) {
        // A letter name: long and closed only on its last letter (be, ce), else
        // short and open (ef, el).
        const bool last = letter + 1 == s.letters.size();
        p.is_long = last ? 1 : 0;
        if (p.ph == Ph::EE || p.ph == Ph::EH) p.ph = last ? Ph::EE : Ph::EH;
        if (p.ph == Ph::OO || p.ph == Ph::OH) p.ph = last ? Ph::OO : Ph::OH;
    }
}

void fleeting_e(const LetterString& s, WordPhones& out) {
    const std::u32string& w = s.letters;
    const std::size_t n = w.size();
    const auto last_syllable = static_cast<std::int32_t>(out.nuclei.size()) - 1;
    if (n < 3 || last_syllable == out.stressed) return;
    Phone& p = out.phones[out.nuclei[last_syllable]];
    const auto letter = static_cast<std::size_t>(out.letter_of_phone[out.nuclei[last_syllable]]);
    if (letter < s.reading_length || letter != n - 2 || w[letter] != U'e') return;
    const char32_t before = w[n - 3];
    const char32_t end = w[n - 1];
    if (is_vowel(before) || before == U'j') return;
    const bool fits = end == U'c' || end == U'k' || end == U'l' || end == U'n' || end == U'r' ||
                      (end == U'm' && (before == U'z' || before == U't')) ||
                      (end == U'v' && (before == U'k' || before == U't'));
    if (!fits) return;
    p.ph = Ph::AX;
    p.is_long = 0;
}

void final_l(const LetterString& s, WordPhones& out) {
    const std::u32string& w = s.letters;
    const std::size_t n = w.size();
    if (n < 2 || w[n - 1] != U'l' || !is_vowel(w[n - 2]) || out.phones.empty()) return;
    Phone& l = out.phones.back();
    if (l.ph != Ph::L || out.letter_of_phone.back() != static_cast<std::int32_t>(n - 1)) return;
    if ((s.flags[n - 1] & kHardL) != 0) return;
    if (final_w_words().count(w) != 0) {
        l.ph = Ph::W;
        return;
    }
    if (s.capitalised || final_l_loanwords().count(w) != 0 || final_l_words().count(w) != 0)
        return;
    const auto syllables = static_cast<std::int32_t>(out.nuclei.size());
    const bool schwa_before = syllables > 0 && out.phones[out.nuclei.back()].ph == Ph::AX;
    const bool w_after_vowel =
        w[n - 2] != U'o' && (out.stressed != syllables - 1 || syllables == 1);
    if (schwa_before || w_after_vowel) l.ph = Ph::W;
}

}  // namespace

void finish_word(const LetterString& s, WordPhones& out) {
    if (out.stressed >= 0 && out.stressed < static_cast<std::int32_t>(out.nuclei.size())) {
        stressed_nucleus(s, out);
        fleeting_e(s, out);
        final_l(s, out);
    }
    for (Phone& p : out.phones) p.accent = 0;
}

}  // namespace tralmek::formant::slovenian
