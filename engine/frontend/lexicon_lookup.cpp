// The lexicon chain of the driver: the first table that knows a word gives its
// stress, accent and long syllables.
#include <algorithm>

#include "frontend/driver_steps.h"
#include "frontend/english.h"
#include "frontend/frontend.h"
#include "frontend/stress_rules.h"
#include "frontend/verb_root.h"

namespace tralmek::formant {

namespace {

// Stressed-letter indices are read as signed bytes: 128 and above mean none.
constexpr std::uint8_t kFirstNegativeIndex = 128;

std::int32_t nucleus_letter(const Token& t, std::size_t k) {
    const auto phone = static_cast<std::size_t>(t.nuclei[k]);
    return phone < t.phone_letters.size() ? t.phone_letters[phone] : -1;
}

void apply_accent(Token& t, const Accent& accent) {
    if (accent.stressed_letter < kFirstNegativeIndex) {
        t.stress_syllable = syllable_for_letter(t, accent.stressed_letter);
        t.accent_kind = accent.kind;
    }
    for (std::size_t k = 0; k < t.nuclei.size(); ++k) {
        const std::int32_t letter = nucleus_letter(t, k);
        if (letter >= 0 && letter < 32 && ((accent.length_mask >> letter) & 1u) != 0)
            set_nucleus_long(t, static_cast<std::int64_t>(k));
    }
}

const Accent* find_word(const AccentMap& map, const std::u32string& word) {
    const auto it = map.find(word);
    return it == map.end() ? nullptr : &it->second;
}

const Accent* find_word(const LexiconTable& table, const std::u32string& word) {
    return table.find(word);
}

// The longest of the word's beginnings of n down to max(n - 3, 2) letters that
// the stem table holds.
template <typename Table>
const Accent* find_stem(const Table& table, const std::u32string& word) {
    if (table.empty()) return nullptr;
    const std::size_t n = word.size();
    const std::size_t shortest = std::max<std::size_t>(n > 3 ? n - 3 : 0, 2);
    std::u32string key = word;
    for (std::size_t len = n; len >= shortest && len > 0; --len) {
        key.resize(len);
        if (const Accent* a = find_word(table, key)) return a;
    }
    return nullptr;
}

}  // namespace

bool lexicon_stress(const Frontend& fe, std::vector<Token>& tokens, std::size_t i,
                    bool at_start, bool start_verb, bool all_rules) {
    Token& t = tokens[i];
    const std::u32string& letters = t.letters;

    if (const Accent* a = fe.user_words().empty() ? nullptr : find_word(fe.user_words(), letters)) {
        apply_accent(t, *a);
        t.user_entry = 1;
        return true;
    }
    if (const Accent* a = find_stem(fe.user_stems(), letters)) {
        apply_accent(t, *a);
        t.user_entry = 1;
        return true;
    }
    const std::vector<VerbRoot>* roots = fe.user_verb_roots().get();
    if (roots && !roots->empty()) {
        const WordInfo info(t, fe.language(), at_start, roots);
        StressChoice c;
        if (find_verb_root(info, *roots, c)) {
            apply_stress_choice(t, c);
            t.user_entry = 1;
            return true;
        }
    }

    // A user stem that covers the word keeps the built-in names and English away.
    const bool user_stem = fe.user_stem_matches(letters);
    if (t.capitalised && !t.all_caps && !t.user_entry && !start_verb && !user_stem) {
        const bool clause_initial = i == 0 || t.after_opening;
        // At the start of a clause a capital says nothing: a common word wins.
        const bool common_first = clause_initial && fe.word_table().contains(letters);
        if (!common_first) {
            const Accent* a = fe.name_table().find(letters);
            if (a && !(clause_initial && fe.common_word_name_table().contains(letters))) {
                apply_accent(t, *a);
                return true;
            }
        }
    }
    if (!t.user_entry && !start_verb) {
        if (const Accent* a = fe.word_table().find(letters)) {
            apply_accent(t, *a);
            return true;
        }
    }
    if (!t.user_entry && !t.spelled && !user_stem && !t.nuclei.empty()) {
        const std::u32string& spelling = t.spelling.empty() ? letters : t.spelling;
        std::int32_t out = -1;
        if (english_stress(spelling, all_rules, out, 0)) {
            // From a letter of the spelling to the respelled letter it became.
            std::size_t current = letters.size();
            for (std::size_t j = 0; j < t.source_letters.size(); ++j) {
                if (t.source_letters[j] >= out) {
                    current = j;
                    break;
                }
            }
            if (t.source_letters.empty()) current = static_cast<std::size_t>(std::max(out, 0));
            t.stress_syllable = syllable_for_letter(t, static_cast<std::int64_t>(current));
            t.foreign = 1;
            return true;
        }
    }
    if (!start_verb) {
        if (const Accent* a = find_stem(fe.stem_table(), letters)) {
            apply_accent(t, *a);
            return true;
        }
    }
    return false;
}

}  // namespace tralmek::formant
