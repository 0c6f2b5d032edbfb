#include "core/capital_phrase.h"

#include <unordered_set>
#include <vector>

#include "frontend/letters.h"
#include "text/phoneme_mapper.h"

namespace tralmek {

namespace {

bool is_phrase_space(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r'; }

const std::unordered_set<std::u32string>& capital_words() {
    static const std::unordered_set<std::u32string> words{U"veliko", U"cap", U"capital"};
    return words;
}

const std::unordered_set<std::u32string>& letter_words() {
    static const std::unordered_set<std::u32string> words{U"slovo", U"početno", U"letter"};
    return words;
}

// The word with every character replaced by the letter it spells; empty when
// one of them spells none.
std::u32string spelling_form(const std::u32string& word) {
    std::u32string form;
    for (const char32_t c : word) {
        const std::u32string letter = formant::spelling_letter(c);
        if (letter.empty()) return {};
        form += letter;
    }
    return form;
}

// At most four words: the capital word and up to two letter words of at most
// seven characters each, and the letter; anything with more bytes outside
// spaces and dots (four a character) is no phrase, and a long text is not
// converted whole to find that out.
constexpr std::size_t kMaxPhraseBytes = 4 * 7 * 4;

bool too_long_for_a_phrase(const std::string& text) {
    std::size_t bytes = 0;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '.') continue;
        if (++bytes > kMaxPhraseBytes) return true;
    }
    return false;
}

}  // namespace

bool parse_capital_phrase(const std::string& text, std::string& prefix, std::string& letter) {
    if (too_long_for_a_phrase(text)) return false;
    std::u32string s = PhonemeMapper::utf8_to_utf32(text);
    while (!s.empty() && (is_phrase_space(s.back()) || s.back() == U'.')) s.pop_back();

    std::vector<std::u32string> words;
    for (std::size_t i = 0; i < s.size();) {
        while (i < s.size() && is_phrase_space(s[i])) ++i;
        const std::size_t start = i;
        while (i < s.size() && !is_phrase_space(s[i])) ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
        if (words.size() > 4) return false;
    }
    if (words.size() < 2) return false;
    const std::u32string& last = words.back();
    if (last.size() != 1 || formant::spelling_letter(last[0]).empty()) return false;
    if (capital_words().count(spelling_form(words.front())) == 0) return false;
    for (std::size_t i = 1; i + 1 < words.size(); ++i) {
        if (letter_words().count(spelling_form(words[i])) == 0) return false;
    }

    std::u32string joined;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (i > 0) joined.push_back(U' ');
        joined += words[i];
    }
    prefix = PhonemeMapper::utf32_to_utf8(joined);
    letter = PhonemeMapper::utf32_to_utf8(last);
    return true;
}

}  // namespace tralmek
