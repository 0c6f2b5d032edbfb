/*
 * Turns one front-end utterance into a single line of text: a bracketed header with the sentence
 * type and focus word, then each phone's name. The separator before each phone comes from
 * comparing its word and syllable indices with the previous phone's. Stress, accent and length
 * marks come from the phone's flags. The two helpers map numeric codes to labels, and unknown
 * codes print "?" or the plain accent.
 */
#include "phones.h"

#include <string>

#include "frontend/phone_table.h"

namespace tralmek_say {

namespace {

const char* sentence_type_name(int t) {
    switch (t) {
        case 0: return "statement";
        case 1: return "continuation";
        case 2: return "yes-no question";
        case 3: return "wh-question";
        case 4: return "exclamation";
        default: return "?";
    }
}

const char* accent_mark(int accent) {
    switch (accent) {
        case 2: return "`";
        case 3: return "/";
        default: return "'";
    }
}

}  // namespace

std::string describe_utterance(const tralmek::formant::Utterance& u) {
    using tralmek::formant::ph_name;
    std::string out = "[";
    out += sentence_type_name(u.sentence_type);
    if (u.focus_word >= 0) out += ", focus word " + std::to_string(u.focus_word);
    out += "]";
    if (u.phones.empty()) return out + " (no phones)";

    // Both trackers start at -1, so a first phone with a word index of 0 or more always opens a
    // word and gets a leading space.
    int word = -1;
    int syllable = -1;
    for (const auto& p : u.phones) {
        if (p.break_before) out += p.break_kind ? " |||" : " ||";
        if (p.word != word) {
            out += " ";
            word = p.word;
            syllable = p.syllable;
        } else if (p.syllable != syllable && p.syllable >= 0) {
            out += ".";
            syllable = p.syllable;
        } else {
            out += "-";
        }
        // Only a stressed nucleus is marked, with level 1 adding subscript one, level 0 subscript
        // zero and any other level nothing; accent 2 at level 1 on "a" prints "`₁a".
        if (p.nucleus && p.stressed) {
            out += accent_mark(p.accent);
            if (p.stress_level == 1) out += "\u2081";
            if (p.stress_level == 0) out += "\u2080";
        }
        out += ph_name(p.ph);
        if (p.nucleus && p.is_long) out += ":";
    }
    return out;
}

}  // namespace tralmek_say
