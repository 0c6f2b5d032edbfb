/*
 * Binary searches over the generated sorted word lists: find_in_byte_order compares raw bytes and
 * find_folded compares with compare_folded, so each gives a right answer only on a list sorted in
 * its own order. Both return the index of the match, or kNotFound when the range closes empty.
 */
#include "frontend/slovenian/word_tables.h"

#include "frontend/slovenian/notation.h"

namespace tralmek::formant::slovenian {

std::size_t find_in_byte_order(const WordList& list, std::string_view word) {
    std::size_t lo = 0;
    std::size_t hi = list.count;
    while (lo < hi) {
        // Midpoint taken as lo plus half the gap, so it cannot overflow the way (lo + hi) / 2
        // could on a large count.
        const std::size_t mid = lo + (hi - lo) / 2;
        const int c = word.compare(list.word(mid));
        if (c == 0) return mid;
        if (c < 0) hi = mid;
        else lo = mid + 1;
    }
    return kNotFound;
}

std::size_t find_folded(const WordList& list, const std::u32string& word) {
    std::size_t lo = 0;
    std::size_t hi = list.count;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const int c = compare_folded(word, list.word(mid));
        if (c == 0) return mid;
        if (c < 0) hi = mid;
        else lo = mid + 1;
    }
    return kNotFound;
}

}  // namespace tralmek::formant::slovenian
