#include "core/stream_cuts.h"

#include "core/inflection_processor.h"
#include "text/number_text.h"
#include "text/utf8.h"

namespace tralmek {

namespace {

// The character that ends just before `at` (0 for a byte that ends none:
// no letter, digit, mark or space), and its length in bytes.
struct Before {
    char32_t c = 0;
    std::size_t length = 1;
};

Before character_before(const std::string& text, std::size_t at) {
    for (std::size_t back = 1; back <= 4 && back <= at; ++back) {
        const auto byte = static_cast<unsigned char>(text[at - back]);
        if (byte >= 0x80 && byte < 0xC0 && back < 4) continue;
        if (utf8_sequence_length(byte) == back) return {utf8_code_point_at(text, at - back), back};
        break;
    }
    return {};
}

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Letters of the scripts the engine reads: Latin, Greek and Cyrillic, with
// combining marks, which stay with their letter.
bool is_letter(char32_t c) {
    if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
    return c >= 0x300 && c <= 0x52F;
}

bool is_word_character(char32_t c) { return is_letter(c) || is_digit(c); }

bool is_quote(char32_t c) {
    switch (c) {
        case U'"': case U'\'': case 0x00AB: case 0x00BB: case 0x2018: case 0x2019:
        case 0x201C: case 0x201D: case 0x2039: case 0x203A:
            return true;
        default:
            return false;
    }
}

bool is_mark(char32_t c) {
    switch (c) {
        case U',': case U';': case U':': case U'.': case U'!': case U'?':
        case U')': case U']': case U'}': case 0x2026:
            return true;
        default:
            return is_quote(c);
    }
}

// How far back a run of white space is followed to the text before it; past
// that the clause is taken to go on.
constexpr std::size_t kSpaceLook = 64;

}  // namespace

bool may_cut_at(const std::string& text, std::size_t at) {
    if (at == 0 || at >= text.size()) return false;
    const char before = text[at - 1];
    if (before == '\n') return true;
    return text[at] == ' ' && (before == '.' || before == '!' || before == '?');
}

bool may_end_clause_before(const std::string& text, std::size_t at) {
    switch (text[at - 1]) {
        case ',': case '.': case ';': case ':': case '!': case '?':
        case '\n': case '\r': case '\v': case '\f':
            return true;
        default:
            // An ellipsis, U+2026.
            return at >= 3 && text.compare(at - 3, 3, "\xE2\x80\xA6") == 0;
    }
}

CutPlace cut_place(const std::string& text, std::size_t at) {
    const char32_t before = character_before(text, at).c;
    if (is_unicode_space(before)) {
        // Back over the white space to the text before it.
        std::size_t word_end = at;
        for (std::size_t looked = 0;; ++looked) {
            if (word_end == 0 || looked == kSpaceLook) return CutPlace::AfterSpaceInClause;
            const Before c = character_before(text, word_end);
            if (!is_unicode_space(c.c)) break;
            word_end -= c.length;
        }
        return may_end_clause_before(text, word_end) ? CutPlace::AfterSpace
                                                     : CutPlace::AfterSpaceInClause;
    }
    const char32_t after = utf8_code_point_at(text, at);
    // A quote before a word opens what follows; a cut after marks is after
    // the last of them, and not after one that opens.
    if (is_mark(before) && !(is_quote(before) && is_word_character(after)) &&
        !is_unicode_space(after)) {
        const std::size_t next = at + utf8_sequence_length(static_cast<unsigned char>(text[at]));
        const bool opens = is_quote(after) && next < text.size() &&
                           is_word_character(utf8_code_point_at(text, next));
        if (!is_mark(after) || opens) return CutPlace::AfterMark;
    }
    if ((is_letter(before) && is_letter(after)) || (is_digit(before) && is_digit(after)))
        return CutPlace::InsideRun;
    return CutPlace::BetweenOthers;
}

}  // namespace tralmek
