/*
 * Splits a UTF-32 clause into consecutive half-open index ranges that cover the whole clause. A
 * range ends before its 49th word start or after 600 characters. over_one_group tests the same two
 * limits without building ranges. A word starts at a non-blank character that opens the text or
 * follows a space, newline or tab.
 */
#include "synth/clause_groups.h"

namespace tralmek::formant {

namespace {

constexpr std::size_t kGroupWords = 48;
constexpr std::size_t kGroupChars = 600;

bool is_blank(char32_t c) { return c == U' ' || c == U'\n' || c == U'\t'; }

}  // namespace

bool over_one_group(std::u32string_view text) {
    if (text.size() > kGroupChars) return true;
    std::size_t words = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!is_blank(text[i]) && (i == 0 || is_blank(text[i - 1])) && ++words > kGroupWords) return true;
    return false;
}

std::vector<ClauseGroup> cut_clause_groups(const std::u32string& text) {
    std::vector<ClauseGroup> groups;
    const std::size_t n = text.size();
    std::size_t b = 0;
    while (b < n) {
        std::size_t words = 0;
        std::size_t i = b;
        std::size_t end = n;
        bool word_limit = false;
        while (i < n) {
            if (!is_blank(text[i]) && (i == b || is_blank(text[i - 1]))) {
                // The 49th word start ends the group there, so a group holds at most 48 words.
                if (words == kGroupWords) {
                    end = i;
                    word_limit = true;
                    break;
                }
                ++words;
            }
            ++i;
            if (i - b == kGroupChars) break;
        }
        if (!word_limit) {
            end = i;
            // A cut inside a word backs up to the last space, when there is one.
            if (!is_blank(text[i - 1]) && i < n && text[i] != U' ') {
                for (std::size_t q = i - 1; q > b; --q) {
                    if (text[q] == U' ') {
                        end = q;
                        break;
                    }
                }
            }
        }
        groups.push_back({b, end});
        b = end;
    }
    return groups;
}

}  // namespace tralmek::formant
