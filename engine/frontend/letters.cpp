/*
 * Folds characters to lower case, maps any typed character to the native letter it spells, names
 * letters in each language and gives the phones of a single letter. spelling_letter chains
 * fold_lower, the native check and the two tables of letters_tables.h in that order, and
 * letter_sound_utterance builds on the phone lookups.
 */
#include "frontend/letters.h"

#include <iterator>

#include "frontend/letters_tables.h"
#include "frontend/slovenian/names.h"
#include "text/cyrillic.h"

namespace tralmek::formant {

// Capitals move 0x20 down to their small letters for ASCII A-Z and U+00C0-U+00DE except the
// multiplication sign 0xD7; 0xDF lies outside the range, and characters outside every range come
// back unchanged.
char32_t fold_lower(char32_t c) {
    if ((c >= 0x41 && c <= 0x5A) || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    // Latin Extended-A pairs: capitals even, small letters odd...
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
    // ...except in these two runs, where capitals are odd.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c + (c & 1);
    // Here capitals are even as well, so U+0200 becomes U+0201.
    if (c >= 0x200 && c <= 0x217) return c | 1;
    return c;
}

bool is_native_letter(char32_t c) {
    return (c >= U'a' && c <= U'z') || c == U'\u0107' || c == U'\u010D' || c == U'\u0111' ||
           c == U'\u0161' || c == U'\u017E';
}

bool is_vowel_letter(char32_t c) {
    return c == U'a' || c == U'e' || c == U'i' || c == U'o' || c == U'u';
}

const AccentedLetter* find_accented_letter(char32_t c) {
    for (const auto& row : letter_tables::kAccented)
        if (row.letter == c) return &row;
    return nullptr;
}

const ForeignLetter* find_foreign_letter(char32_t c) {
    for (const auto& row : letter_tables::kForeign)
        if (row.letter == c) return &row;
    return nullptr;
}

// Cyrillic code points are first turned to Latin, which may give two letters; each character is
// then folded and kept if native, reduced to its base if accented, or respelled if foreign, and
// any other character makes the whole result empty.
std::u32string spelling_letter(char32_t c) {
    std::u32string working = (c >= 0x400 && c <= 0x52F)
                                 ? cyrillic::to_latin(std::u32string(1, c))
                                 : std::u32string(1, c);
    std::u32string result;
    for (char32_t raw : working) {
        const char32_t f = fold_lower(raw);
        if (is_native_letter(f)) {
            result += f;
        } else if (const AccentedLetter* a = find_accented_letter(f)) {
            result += a->base;
        } else if (const ForeignLetter* r = find_foreign_letter(f)) {
            result += r->replacement;
        } else {
            return {};
        }
    }
    // Only one letter or one of lj, nj, dž is a letter to spell: U+01C4 folds to itself and
    // respells to dž, while ř respells to rž and is refused.
    if (result.size() == 1 || result == U"lj" || result == U"nj" || result == U"d\u017E")
        return result;
    return {};
}

bool is_foreign_letter(const std::u32string& letter) {
    return letter == U"q" || letter == U"w" || letter == U"x" || letter == U"y";
}

// An unknown letter gives an empty string, never null, so callers can compare against it directly.
const char32_t* native_letter_name(const std::u32string& letter, bool serbian) {
    for (const auto& row : letter_tables::kNames) {
        if (letter == row.letter) return (serbian && row.serbian) ? row.serbian : row.name;
    }
    return U"";
}

const char32_t* letter_name_text(const std::u32string& letter, VoiceLanguage language) {
    // The Slovenian lookup can return null, which becomes an empty string here.
    if (language == VoiceLanguage::Slovenian) {
        const char32_t* name = slovenian::letter_name(letter);
        return name ? name : U"";
    }
    return native_letter_name(letter, language == VoiceLanguage::Serbian);
}

std::u32string letter_name(const std::u32string& letter, VoiceLanguage language) {
    return std::u32string(letter_name_text(letter, language));
}

// The text is matched against the Croatian, Serbian and Slovenian names whatever the voice, so
// "ša" names š in any language.
bool is_letter_name(const std::u32string& letter, const std::u32string& text) {
    std::u32string folded;
    folded.reserve(text.size());
    for (char32_t c : text) folded += fold_lower(c);
    // Only spaces are trimmed; an empty or all-space text is never a name.
    const auto first = folded.find_first_not_of(U' ');
    if (first == std::u32string::npos) return false;
    const auto last = folded.find_last_not_of(U' ');
    const std::u32string trimmed = folded.substr(first, last - first + 1);

    if (trimmed == native_letter_name(letter, false)) return true;
    if (trimmed == native_letter_name(letter, true)) return true;
    const char32_t* sl = slovenian::letter_name(letter);
    if (sl && trimmed == sl) return true;
    return letter == U"j" && trimmed == U"jot";
}

std::optional<Ph> vowel_phone(char32_t c) {
    switch (c) {
        case U'a': return Ph::A;
        case U'e': return Ph::E;
        case U'i': return Ph::I;
        case U'o': return Ph::O;
        case U'u': return Ph::U;
        default: return std::nullopt;
    }
}

std::optional<Ph> consonant_phone(char32_t c) {
    switch (c) {
        case U'b': return Ph::B;
        case U'c': return Ph::C;
        case U'\u010D': return Ph::CH;
        case U'\u0107': return Ph::TJ;
        case U'd': return Ph::D;
        case U'\u0111': return Ph::DJ;
        case U'f': return Ph::F;
        case U'g': return Ph::G;
        case U'h': return Ph::H;
        case U'j': return Ph::J;
        case U'k': return Ph::K;
        case U'l': return Ph::L;
        case U'm': return Ph::M;
        case U'n': return Ph::N;
        case U'p': return Ph::P;
        case U'r': return Ph::R;
        case U's': return Ph::S;
        case U'\u0161': return Ph::SH;
        case U't': return Ph::T;
        case U'v': return Ph::V;
        case U'z': return Ph::Z;
        case U'\u017E': return Ph::ZH;
        default: return std::nullopt;
    }
}

std::optional<Ph> digraph_phone(const std::u32string& letters) {
    if (letters == U"lj") return Ph::LJ;
    if (letters == U"nj") return Ph::NJ;
    if (letters == U"d\u017E") return Ph::DZH;
    return std::nullopt;
}

// The utterance is one syllable of one word at stress level 2 with no focus word, and only the
// nucleus phone is marked stressed.
Utterance letter_sound_utterance(const std::u32string& letter, bool slovenian) {
    Utterance u;
    u.sentence_type = 0;
    u.syllable_count = 1;
    u.focus_word = -1;
    u.letter_sound = 1;
    u.first_piece = 1;

    auto append = [&u](Ph ph, bool nucleus) {
        Phone p;
        p.ph = ph;
        p.word_initial = u.phones.empty() ? 1 : 0;
        p.nucleus = nucleus ? 1 : 0;
        p.stressed = nucleus ? 1 : 0;
        p.stress_level = 2;
        p.syllable = 0;
        p.word = 0;
        p.word_syllables = 1;
        u.phones.push_back(p);
    };

    // Digraphs and consonants sound as the consonant followed by a schwa nucleus, while a vowel
    // sounds alone.
    if (auto d = digraph_phone(letter)) {
        append(*d, false);
        append(Ph::SCHWA, true);
        return u;
    }
    // An empty letter, a multi-letter string other than the digraphs, and q, w, x, y give an
    // utterance with no phones.
    if (letter.size() != 1 || is_foreign_letter(letter)) return u;
    const char32_t c = letter[0];
    if (auto v = vowel_phone(c)) {
        Ph ph = *v;
        if (slovenian && ph == Ph::E) ph = Ph::EE;
        if (slovenian && ph == Ph::O) ph = Ph::OO;
        append(ph, true);
    } else if (auto k = consonant_phone(c)) {
        append(*k, false);
        append(Ph::SCHWA, true);
    }
    return u;
}

}  // namespace tralmek::formant
