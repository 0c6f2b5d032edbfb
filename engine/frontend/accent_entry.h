// The written notation of one lexicon word: letters with a stress mark (' ^ /)
// before the stressed letter, ':' after long vowels and '*' at the end of a stem.
#pragma once

#include <string>

#include "frontend/accent.h"

namespace tralmek::formant {

// Parses one entry (already split at '|'). Fills the letters without marks, the
// accent and the stem flag. On failure returns false and, when `message` is not
// null, points it at a static text naming the first fault.
bool parse_accent_entry(const std::u32string& entry, std::u32string& letters,
                        Accent& accent, bool& stem, const char** message = nullptr);

// Cuts a word list entry at its first '|': the part before it plus each ending
// (an empty ending gives the bare part). Without a bar the entry itself.
template <typename Visit>
void expand_word_list_entry(const std::u32string& entry, Visit&& visit) {
    const std::size_t bar = entry.find(U'|');
    if (bar == std::u32string::npos) {
        visit(entry);
        return;
    }
    const std::u32string stem = entry.substr(0, bar);
    std::size_t start = bar + 1;
    while (true) {
        const std::size_t next = entry.find(U'|', start);
        const std::size_t end = next == std::u32string::npos ? entry.size() : next;
        visit(stem + entry.substr(start, end - start));
        if (next == std::u32string::npos) break;
        start = next + 1;
    }
}

}  // namespace tralmek::formant
