// Verb forms: matching a word against the verb roots (the user's, then the
// built-in ones) and placing the stress the root gives its forms.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "frontend/stress_rules.h"
#include "frontend/verb_class_tables.h"
#include "frontend/verb_root.h"

namespace tralmek::formant {

namespace vt = verb_tables;
using View = std::u32string_view;

namespace {

// The ending class (1, 2 or 3) that the root's classes give the rest of the
// word after the stem, tested in the order i, a/t, u, e; 0 when none does.
int ending_class(const WordInfo& info, const VerbRoot& root, View rest) {
    // A bare "i" or "ni" after a root marked n is an imperative only at the start
    // of a clause; elsewhere it is left to the other classes.
    const bool bare_ok = !(root.class_n && !info.clause_start);
    if (root.class_i) {
        if (rest == U"i") {
            if (bare_ok) return 1;
        } else if (is_one_of(rest, vt::kIClass1)) {
            return 1;
        } else if (is_one_of(rest, vt::kIClass2) || (rest == U"e" && !root.class_n)) {
            return 2;
        }
    }
    if (root.class_t) {
        if (is_one_of(rest, vt::kTClass1)) return 1;
        if (is_one_of(rest, vt::kTClass3)) return 3;
    }
    if (root.class_a) {
        if (is_one_of(rest, vt::kAClass1)) return 1;
        if (is_one_of(rest, vt::kAClass2) || (rest == U"a" && !root.class_n)) return 2;
    }
    if (root.class_u) {
        if (rest == U"ni") {
            if (bare_ok) return 1;
        } else if (is_one_of(rest, vt::kUClass1)) {
            return 1;
        } else if (is_one_of(rest, vt::kUClass2) || (rest == U"nu" && !root.class_n)) {
            return 2;
        } else if (is_one_of(rest, vt::kUClass3)) {
            return 3;
        }
    }
    if (root.class_e) {
        if (is_one_of(rest, vt::kEClass1)) return 1;
        if (is_one_of(rest, vt::kEClass2)) return 2;
    }
    return 0;
}

// A beginning that starts with s (other than sa, su) is a root letter, not a prefix.
bool counts_as_prefix(View beginning) {
    if (starts_with(beginning, U"s") && !starts_with(beginning, U"sa") &&
        !starts_with(beginning, U"su"))
        return false;
    return is_prefix_chain(beginning);
}

// The stem itself begins with a verb prefix: up to its stressed letter, or a
// longer beginning of up to 6 letters that ends before the word does.
bool stem_begins_with_prefix(View w, std::size_t offset, std::size_t stress_index) {
    if (offset + stress_index <= w.size() && counts_as_prefix(w.substr(offset, stress_index)))
        return true;
    for (std::size_t len = stress_index + 1; len <= 6 && offset + len < w.size(); ++len)
        if (counts_as_prefix(w.substr(offset, len))) return true;
    return false;
}

// Which beginnings of a word (from a start letter) are prefix chains, worked
// out once per word on first use: the ije roots ask about many of them.
class ChainBeginnings {
public:
    ChainBeginnings(View word, std::size_t start) : word_(word), start_(start) {}
    // word[start, end) is a prefix chain.
    bool up_to(std::size_t end) {
        if (end < start_ || end > word_.size()) return false;
        if (reach_.empty()) {
            reach_.resize(word_.size() - start_ + 1);
            prefix_chain_reach(word_.substr(start_), reach_.data());
        }
        return reach_[end - start_] != 0;
    }

private:
    View word_;
    std::size_t start_;
    std::vector<std::uint8_t> reach_;
};

bool is_listed_prefix(const VerbRoot& root, View pre, ChainBeginnings& chains,
                      std::size_t pre_start) {
    if (root.prefixes.empty()) return chains.up_to(pre_start + pre.size());
    return std::any_of(root.prefixes.begin(), root.prefixes.end(),
                       [pre](const std::u32string& p) { return View(p) == pre; });
}

}  // namespace

bool match_verb_form(const WordInfo& info, const VerbRoot& root, std::size_t offset,
                     StressChoice& out, bool prefixed) {
    const View w = info.letters;
    if (offset > w.size()) return false;
    const View from = w.substr(offset);
    if (!starts_with(from, root.stem)) return false;
    const std::size_t stem_end = offset + root.stem.size();
    const View rest = w.substr(stem_end);

    int c = ending_class(info, root, rest);
    if (c == 0 && root.class_i) {
        for (const std::u32string& iotated : root.iotated) {
            if (starts_with(from, iotated) &&
                is_one_of(from.substr(iotated.size()), vt::kIotatedPassive)) {
                c = 3;
                break;
            }
        }
    }
    if (c == 0 || (prefixed && c != 3)) return false;

    // The verbal noun in -anje of a short a-verb is stressed on that a.
    if (c == 1 && root.stem_entry && root.class_a && !root.long_vowel && root.class_p == 1 &&
        starts_with(rest, U"anj")) {
        const int k = syllable_at(info, stem_end);
        if (k >= 0) {
            out = StressChoice{k, 1, -1, 3};
            return true;
        }
    }

    if (root.stress_index > w.size()) return false;
    const int g = syllable_at(info, offset + static_cast<std::size_t>(root.stress_index));
    if (g < 0) return false;
    const StressChoice at_g{g, root.long_vowel, -1, root.accent_kind};
    auto moved_to = [&](int h, bool keep_length) {
        return StressChoice{h, 0, keep_length && root.long_vowel ? g : -1, 3};
    };

    if (prefixed) {
        int h = g < 2 ? 0 : g - 1;
        if (root.class_p == 2) {
            h = syllable_from(info, offset);
        } else if (root.class_p != 1 && root.stem_entry &&
                   stem_begins_with_prefix(w, offset, static_cast<std::size_t>(root.stress_index))) {
            out = at_g;
            return true;
        }
        out = (h < 0 || h >= g) ? at_g : moved_to(h, true);
        return true;
    }

    if (info.croatian() && !root.class_bang) {
        out = at_g;
        return true;
    }
    int h = g;
    if (c == 2 && root.class_shift) {
        h = g - 1;
    } else if (c == 3) {
        if (root.class_p == 2) h = 0;
        else if (root.class_p == 1) h = g - 1;
    }
    // A form stressed on its first syllable has no earlier syllable to take the
    // stress: it stays on syllable 0.
    if (h < 0) h = 0;
    out = h >= g ? at_g : moved_to(h, !info.croatian());
    return true;
}

namespace {

// The roots by what the lookup first asks of them, each list in table order:
// the stem entries by their stem's first letter, those with an empty stem,
// and the ije roots. A word is tried only against the lists that can fit it.
struct RootIndex {
    std::unordered_map<char32_t, std::vector<std::uint32_t>> by_letter;
    std::vector<std::uint32_t> any_letter;
    std::vector<std::uint32_t> ije;
};

RootIndex index_roots(const std::vector<VerbRoot>& roots) {
    RootIndex index;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const VerbRoot& root = roots[i];
        const auto at = static_cast<std::uint32_t>(i);
        if (!root.stem_entry)
            index.ije.push_back(at);
        else if (root.stem.empty())
            index.any_letter.push_back(at);
        else
            index.by_letter[root.stem[0]].push_back(at);
    }
    return index;
}

// find_verb_root, with the roots' index when it was made beforehand.
bool find_root(const WordInfo& info, const std::vector<VerbRoot>& roots, const RootIndex* index,
               StressChoice& out) {
    const View w = info.letters;
    const bool ne_word = info.syllables() >= 3 && starts_with(w, U"ne");
    ChainBeginnings from_start(w, 0);
    ChainBeginnings after_ne(w, ne_word ? 2 : 0);
    // A stem entry matches only where its stem starts, at the first letter or
    // after "ne": most roots are ruled out by that letter alone.
    const char32_t first = w.empty() ? 0 : w[0];
    const char32_t after_ne_letter = ne_word && w.size() > 2 ? w[2] : 0;
    // The nuclei an ije root can be read at, the same for every root: the e
    // of an "ije" after the first syllable. Nuclei are in letter order: only
    // the one before can sit on the i of an "ije" read as two syllables.
    std::vector<std::size_t> ije_nuclei;
    for (std::size_t k = 1; k < info.nuclei.size(); ++k) {
        const std::int32_t p = info.nuclei[k];
        if (p < 2) continue;
        const auto up = static_cast<std::size_t>(p);
        if (w[up - 2] != U'i' || w[up - 1] != U'j' || w[up] != U'e') continue;
        if (info.nuclei[k - 1] == p - 2) continue;
        ije_nuclei.push_back(k);
    }
    const auto try_root = [&](const VerbRoot& root) {
        if (root.stem_entry) {
            if (!root.stem.empty() && root.stem[0] != first && root.stem[0] != after_ne_letter)
                return false;
            return match_verb_form(info, root, 0, out, false) ||
                   (ne_word && match_verb_form(info, root, 2, out, true));
        }
        for (const std::size_t k : ije_nuclei) {
            const std::int32_t p = info.nuclei[k];
            if (root.stress_index >= static_cast<std::uint64_t>(p)) continue;
            const auto up = static_cast<std::size_t>(p);
            const std::size_t d = up - static_cast<std::size_t>(root.stress_index);
            View pre = w.substr(0, d);
            bool prefixed = false;
            if (d >= 3 && ne_word && !from_start.up_to(d)) {
                pre.remove_prefix(2);
                prefixed = true;
            }
            if (!is_listed_prefix(root, pre, prefixed ? after_ne : from_start, prefixed ? 2 : 0))
                continue;
            if (match_verb_form(info, root, d, out, prefixed)) return true;
        }
        return false;
    };
    if (!index) {
        for (const VerbRoot& root : roots)
            if (try_root(root)) return true;
        return false;
    }
    // The lists that can hold a fitting root, merged back into table order,
    // since the first root that fits wins.
    const std::vector<std::uint32_t>* lists[4];
    std::size_t next[4] = {};
    std::size_t count = 0;
    const auto take = [&](const std::vector<std::uint32_t>* list) {
        if (list && !list->empty()) lists[count++] = list;
    };
    const auto letter = [&](char32_t c) -> const std::vector<std::uint32_t>* {
        const auto it = index->by_letter.find(c);
        return it == index->by_letter.end() ? nullptr : &it->second;
    };
    take(letter(first));
    if (after_ne_letter != first) take(letter(after_ne_letter));
    take(&index->any_letter);
    if (!ije_nuclei.empty()) take(&index->ije);
    for (;;) {
        std::size_t best = count;
        for (std::size_t l = 0; l < count; ++l)
            if (next[l] < lists[l]->size() &&
                (best == count || (*lists[l])[next[l]] < (*lists[best])[next[best]]))
                best = l;
        if (best == count) return false;
        if (try_root(roots[(*lists[best])[next[best]++]])) return true;
    }
}

}  // namespace

bool find_verb_root(const WordInfo& info, const std::vector<VerbRoot>& roots,
                    StressChoice& out) {
    return find_root(info, roots, nullptr, out);
}

StressChoice verb_stress(const WordInfo& info) {
    StressChoice out;
    if (info.user_verb_roots && !info.user_verb_roots->empty() &&
        find_verb_root(info, *info.user_verb_roots, out))
        return out;
    const std::vector<VerbRoot>& built_in = build_verb_tables();
    static const RootIndex index = index_roots(built_in);
    if (find_root(info, built_in, &index, out)) return out;
    return StressChoice{};
}

}  // namespace tralmek::formant
