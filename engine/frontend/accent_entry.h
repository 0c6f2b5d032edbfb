// The written notation of one lexicon word: letters with a stress mark (' ^ /)
// before the stressed letter, ':' after long vowels and '*' at the end of a stem.
#pragma once

#include <string>
#include <string_view>

#include "frontend/accent.h"

namespace tralmek::formant {

// Parses one entry (already split at '|'). Fills the letters without marks, the
// accent and the stem flag. On failure returns false and, when `message` is not
// null, points it at a static text naming the first fault.
bool parse_accent_entry(std::u32string_view entry, std::u32string& letters, Accent& accent,
                        bool& stem, const char** message = nullptr);

// Cuts a word list entry at its first '|': the part before it plus each ending
// (an empty ending gives the bare part). Without a bar the entry itself. The
// forms are made in `form`, whose storage a caller may keep from entry to entry.
template <typename Visit>
void expand_word_list_entry(const std::u32string& entry, Visit&& visit, std::u32string& form) {
    const std::size_t bar = entry.find(U'|');
    if (bar == std::u32string::npos) {
        visit(entry);
        return;
    }
    std::size_t start = bar + 1;
    while (true) {
        const std::size_t next = entry.find(U'|', start);
        const std::size_t end = next == std::u32string::npos ? entry.size() : next;
        form.assign(entry, 0, bar);
        form.append(entry, start, end - start);
        visit(static_cast<const std::u32string&>(form));
        if (next == std::u32string::npos) break;
        start = next + 1;
    }
}

template <typename Visit>
void expand_word_list_entry(const std::u32string& entry, Visit&& visit) {
    std::u32string form;
    expand_word_list_entry(entry, visit, form);
}

}  // namespace tralmek::formant
