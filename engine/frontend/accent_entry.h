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

// The same notation read from UTF-8 straight into the one byte a letter that a
// LexiconTable keeps, so that the built-in lists need no UTF-32 copy of each
// entry and parse the part before the '|' once for all its endings.
//
// Codes an entry: letters folded to lower case as LexiconTable::letter_code
// gives them; the marks ' / ^ * :, the bar and a leading '=' as they are. False
// for any other character: such an entry is left to the UTF-32 reading.
bool code_list_entry(std::string_view utf8, std::string& codes);

// One form of a coded entry while it is read: parse_accent_entry's rules, where
// a fault found in the part before the bar holds for every ending.
struct CodedForm {
    std::string letters;  // letter codes
    Accent accent;
    bool stem = false;
    bool stress_seen = false;
    bool failed = false;

    void clear();
    // Reads more of the form (codes without a bar).
    void read(std::string_view codes);
    // Whether the whole form is well formed.
    bool complete() const;
};

}  // namespace tralmek::formant
