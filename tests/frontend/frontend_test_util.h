// Helpers shared by the front-end tests: text conversion, phone names, words
// with their phones, the stress a word ended up with, and the invariants every
// assembled utterance keeps.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "frontend/frontend.h"
#include "frontend/letters_to_phones.h"
#include "frontend/word_info.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant::test {

inline constexpr VoiceLanguage hr = VoiceLanguage::Croatian;
inline constexpr VoiceLanguage sr = VoiceLanguage::Serbian;
inline constexpr VoiceLanguage bs = VoiceLanguage::Bosnian;

inline std::u32string u32(const char* s) { return PhonemeMapper::utf8_to_utf32(s); }
inline std::string u8(const std::u32string& s) { return PhonemeMapper::utf32_to_utf8(s); }

// Phone names joined by single spaces.
inline std::string phone_names(const std::vector<Phone>& phones) {
    std::string out;
    for (const Phone& p : phones) {
        if (!out.empty()) out += ' ';
        out += ph_name(p.ph);
    }
    return out;
}
inline std::string phone_names(const Utterance& u) { return phone_names(u.phones); }

inline Utterance run(const Frontend& fe, const char* text, Punctuation p = Punctuation::Period) {
    return fe.process(u32(text), p, false);
}

// A token of one word with its phones filled in.
inline Token phones_of(const char* word, bool capitalised = false) {
    Token t(u32(word));
    t.capitalised = capitalised ? 1 : 0;
    fill_token_phones(t);
    return t;
}

// A token with its phones and the view the stress rules read. Not copyable:
// the view points into the token.
struct Word {
    Token token;
    WordInfo info;
    explicit Word(const char* text, VoiceLanguage language = VoiceLanguage::Croatian,
                  bool clause_start = false, bool proper = false,
                  const std::vector<VerbRoot>* roots = nullptr)
        : token(phones_of(text, proper)), info(token, language, clause_start, roots) {}
    Word(const Word&) = delete;
    Word& operator=(const Word&) = delete;
};

// Where a word's stress fell, counted within the word.
struct Stress {
    int syllable = -1;  // -1 when no phone of the word is stressed
    int accent = 0;
    int is_long = 0;
    int level = -1;  // the stress level of the word's first phone
};

inline Stress stress_of(const Utterance& u, int word) {
    Stress s;
    int first = -1;
    for (const Phone& p : u.phones) {
        if (p.word != word) continue;
        if (s.level < 0) s.level = p.stress_level;
        if (!p.nucleus) continue;
        if (first < 0) first = p.syllable;
        if (p.stressed) {
            s.syllable = p.syllable - first;
            s.accent = p.accent;
            s.is_long = p.is_long;
        }
    }
    return s;
}

inline int word_count(const Utterance& u) {
    int words = 0;
    for (const Phone& p : u.phones) words += p.word_initial;
    return words;
}

// Nuclei numbered 0, 1, 2 ... and counted, no break before the first phone,
// the focus word among the phones, and pieces split at the breaks that are
// never empty and together hold every phone.
inline void check_utterance_invariants(const Utterance& u) {
    int syllable = 0;
    for (const Phone& p : u.phones) {
        if (p.nucleus) {
            ASSERT_EQ(p.syllable, syllable++);
        }
    }
    ASSERT_EQ(u.syllable_count, syllable);
    if (!u.phones.empty()) {
        ASSERT_EQ(u.phones[0].break_before, 0);
    }
    if (u.focus_word >= 0) {
        bool found = false;
        for (const Phone& p : u.phones) found = found || p.word == u.focus_word;
        ASSERT_TRUE(found);
    }
    std::size_t total = 0;
    for (const Utterance& piece : split_at_breaks(u)) {
        total += piece.phones.size();
        ASSERT_FALSE(piece.phones.empty());
    }
    ASSERT_EQ(total, u.phones.size());
}

}  // namespace tralmek::formant::test
