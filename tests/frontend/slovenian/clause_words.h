// Test helper: a Slovenian clause written as one string, split into the lower-case
// words and per-word flags the clause rules take.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace tralmek::formant::slovenian::testing {

struct ClauseWords {
    std::vector<std::u32string> words;
    std::vector<bool> caps;
    std::vector<bool> abbreviation;
};

inline bool is_upper_letter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || c == U'Č' || c == U'Š' || c == U'Ž' || c == U'Ć' ||
           c == U'Đ';
}

inline char32_t to_lower_letter(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c - U'A' + U'a';
    switch (c) {
        case U'Č': return U'č';
        case U'Š': return U'š';
        case U'Ž': return U'ž';
        case U'Ć': return U'ć';
        case U'Đ': return U'đ';
        default: return c;
    }
}

// Words are separated by spaces; a word is capitalised when its first letter is
// upper case and it is not all capitals (unless it has one letter), and an
// abbreviation when it is all capitals with two letters or more.
inline ClauseWords clause(const std::u32string& text) {
    ClauseWords out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == U' ') {
            ++pos;
            continue;
        }
        const std::size_t end = std::min(text.find(U' ', pos), text.size());
        const std::u32string raw = text.substr(pos, end - pos);
        pos = end;
        bool all_upper = true;
        std::u32string lower;
        for (char32_t c : raw) {
            all_upper = all_upper && is_upper_letter(c);
            lower.push_back(to_lower_letter(c));
        }
        const bool first_upper = is_upper_letter(raw[0]);
        out.words.push_back(lower);
        out.caps.push_back(first_upper && (!all_upper || raw.size() == 1));
        out.abbreviation.push_back(all_upper && raw.size() >= 2);
    }
    return out;
}

// Index of the first occurrence of the word (lower case) in the clause.
inline std::size_t index_of(const ClauseWords& c, const std::u32string& word) {
    for (std::size_t k = 0; k < c.words.size(); ++k)
        if (c.words[k] == word) return k;
    return c.words.size();
}

// A reading for test messages: null prints as "(none)".
inline std::string show(const char32_t* reading) {
    if (reading == nullptr) return "(none)";
    std::string out;
    for (const char32_t* p = reading; *p != 0; ++p) {
        const char32_t c = *p;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

inline std::string show(const std::u32string& text) { return show(text.c_str()); }

}  // namespace tralmek::formant::slovenian::testing
