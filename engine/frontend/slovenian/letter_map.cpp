// Slovenian letters to phones and syllables: the two pronunciations of v and
// of l, syllabic r, and the j glide after i.
#include <array>
#include <string_view>

#include "frontend/slovenian/notation.h"
#include "frontend/slovenian/phonemizer_steps.h"

namespace tralmek::formant::slovenian {

namespace {

bool is_vowel(char32_t c) { return c == U'a' || c == U'e' || c == U'i' || c == U'o' || c == U'u'; }

char32_t at(const std::u32string& s, std::size_t i) { return i < s.size() ? s[i] : 0; }

// Words where ol before a consonant is spoken [ow] (volk, jabolko, solza).
constexpr std::array<std::u32string_view, 26> kOwFragments = {
    U"dolg", U"golč", U"golk", U"golt", U"jabolk", U"kolc", U"kolč", U"kolk", U"koln",
    U"molk", U"molč", U"mols", U"polh", U"poln",   U"polt", U"polz", U"polž", U"solz",
    U"tolč", U"tolst", U"tolšč", U"volk", U"voln", U"žolč", U"žoln", U"žolt"};

// Aligns each fragment's l with the word's l and compares in place: in "jabolko" the l at index 4
// lines up with the l of "jabolk", start 0, so the l is spoken [w].
bool ow_fragment_at(const std::u32string& w, std::size_t l_index) {
    for (const std::u32string_view f : kOwFragments) {
        const std::size_t l_in_fragment = f.find(U'l');
        if (l_index < l_in_fragment) continue;
        const std::size_t start = l_index - l_in_fragment;
        if (start + f.size() <= w.size() && w.compare(start, f.size(), f) == 0) return true;
    }
    return false;
}

// Neither neighbour may be a vowel or another r, and a word edge counts as a non-vowel, so the r
// of "vrt" and of an initial "rž" is syllabic.
bool is_syllabic_r(const std::u32string& w, std::size_t i) {
    const char32_t before = i > 0 ? w[i - 1] : 0;
    const char32_t after = at(w, i + 1);
    return !is_vowel(before) && !is_vowel(after) && before != U'r' && after != U'r';
}

// A letter flag overrides the rest. Before a vowel, j or the word end, and within the first two
// letters, l is [l]. After o, it is [w] only inside a listed fragment. After a, e or i before c,
// k, st or sk, it is [w] only if a vowel stands earlier than the letter before l: "palca" keeps
// [l].
Ph l_phone(const LetterString& s, std::size_t i) {
    const std::u32string& w = s.letters;
    if ((s.flags[i] & kSpokenW) != 0) return Ph::W;
    // A hard l is [l] before a consonant too (števíłka).
    if ((s.flags[i] & kHardL) != 0) return Ph::L;
    const char32_t next = at(w, i + 1);
    if (next == 0 || is_vowel(next) || next == U'j' || i < 2) return Ph::L;
    const char32_t before = w[i - 1];
    if (before == U'o') return ow_fragment_at(w, i) ? Ph::W : Ph::L;
    const bool cluster = next == U'c' || next == U'k' ||
                         (next == U's' && (at(w, i + 2) == U't' || at(w, i + 2) == U'k'));
    if ((before == U'a' || before == U'e' || before == U'i') && cluster) {
        for (std::size_t k = 0; k + 1 < i; ++k)
            if (is_vowel(w[k])) return Ph::W;
        return Ph::L;
    }
    return Ph::L;
}

// Letters mapped to SIL produce no phone at all in map_letters.
Ph consonant(char32_t c) {
    switch (c) {
        case U'b': return Ph::B;
        case U'c': return Ph::C;
        case U'č': return Ph::CH;
        case U'ć': return Ph::TJ;
        case U'd': return Ph::D;
        case U'đ': return Ph::DJ;
        case U'f': return Ph::F;
        case U'g': return Ph::G;
        case U'h': return Ph::H;
        case U'j': return Ph::J;
        case U'k': return Ph::K;
        case U'm': return Ph::M;
        case U'n': return Ph::N;
        case U'p': return Ph::P;
        case U's': return Ph::S;
        case U'š': return Ph::SH;
        case U't': return Ph::T;
        case U'z': return Ph::Z;
        case U'ž': return Ph::ZH;
        default: return Ph::SIL;  // q, w, x, y and anything else: no phone
    }
}

}  // namespace

// Fills phones and letter_of_phone in step, and records each nucleus's phone index in nuclei.
// non_candidate is set to the nucleus index of a v spoken as a vowel, or -1 if there is none.
// s.flags must have an entry for every letter.
void map_letters(const LetterString& s, WordPhones& out, std::int32_t& non_candidate) {
    const std::u32string& w = s.letters;
    non_candidate = -1;
    auto add = [&](Ph ph, std::size_t letter, bool nucleus = false, bool is_long = false) {
        Phone p;
        p.ph = ph;
        p.nucleus = nucleus ? 1 : 0;
        p.is_long = is_long ? 1 : 0;
        if (nucleus) out.nuclei.push_back(static_cast<std::int32_t>(out.phones.size()));
        out.phones.push_back(p);
        out.letter_of_phone.push_back(static_cast<std::int32_t>(letter));
    };
    for (std::size_t i = 0; i < w.size(); ++i) {
        const char32_t c = w[i];
        const char32_t next = at(w, i + 1);
        const std::uint8_t f = s.flags[i];
        const bool is_long = (f & kLong) != 0;
        // dž becomes a single phone, and its ž is consumed.
        if (c == U'd' && next == U'ž') {
            add(Ph::DZH, i);
            ++i;
            continue;
        }
        // lj and nj keep the j only before a vowel: "konj" ends in a bare n, while "konja" gets n
        // and j.
        if ((c == U'l' || c == U'n') && next == U'j') {
            add(c == U'l' ? Ph::L : Ph::N, i);
            if (is_vowel(at(w, i + 2))) add(Ph::J, i + 1);
            ++i;
            continue;
        }
        switch (c) {
            case U'a': add(Ph::A, i, true, is_long); break;
            case U'e':
                if ((f & kSchwa) != 0) add(Ph::AX, i, true, false);
                else add((f & kClosed) != 0 ? Ph::EE : Ph::EH, i, true, is_long);
                break;
            case U'i': {
                add(Ph::I, i, true, is_long);
                const bool glide_vowel = next == U'a' || next == U'e' || next == U'o' || next == U'u';
                // The j glide after i is added only inside the reading's own letters;
                // reading_length 0 means the whole word.
                if (glide_vowel && (s.reading_length == 0 || i + 1 < s.reading_length))
                    add(Ph::J, i);
                break;
            }
            case U'o': add((f & kClosed) != 0 ? Ph::OO : Ph::OH, i, true, is_long); break;
            case U'u': add(Ph::U, i, true, is_long); break;
            case U'v':
                // v is [v] before a vowel or a syllabic r. It is [w] after the first letter,
                // alone, or before j, l, m, n, r or v. An initial v before any other consonant, as
                // in "vzeti", becomes a short u nucleus recorded in non_candidate.
                if (is_vowel(next) || (next == U'r' && is_syllabic_r(w, i + 1))) {
                    add(Ph::V, i);
                } else if (i > 0 || next == 0 || next == U'j' || next == U'l' || next == U'm' ||
                           next == U'n' || next == U'r' || next == U'v') {
                    add(Ph::W, i);
                } else {
                    non_candidate = static_cast<std::int32_t>(out.nuclei.size());
                    add(Ph::U, i, true, false);
                }
                break;
            case U'r':
                // A syllabic r adds a schwa nucleus before the r phone, so "vrt" gets a syllable
                // with no vowel letter.
                if (is_syllabic_r(w, i)) {
                    add(Ph::AX, i, true, false);
                    add(Ph::R, i);
                    out.phones.back().syllabic = 1;
                } else {
                    add(Ph::R, i);
                }
                break;
            case U'l': add(l_phone(s, i), i); break;
            default: {
                const Ph ph = consonant(c);
                if (ph != Ph::SIL) add(ph, i);
                break;
            }
        }
    }
}

}  // namespace tralmek::formant::slovenian
