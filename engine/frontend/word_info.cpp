/*
 * Builds the WordInfo view of a token and holds the helpers the stress rules share. The
 * constructor turns each nucleus phone of the token into that phone's letter index, and every
 * syllable lookup below then scans this `nuclei` list by letter position. Prefix chains come from
 * one forward reachability pass over the fixed verb-prefix list, which callers with their own
 * buffer use directly and is_prefix_chain wraps. The two Token functions read the token's own
 * nuclei and phones rather than a WordInfo.
 */
#include "frontend/word_info.h"

#include <algorithm>
#include <array>

namespace tralmek::formant {

namespace {

using View = std::u32string_view;

// Order does not matter: at each position every prefix that fits is marked. The one-letter o, s
// and u make many short beginnings chains.
constexpr std::array<View, 25> kVerbPrefixes{
    U"do",  U"iz",  U"is",  U"na",  U"nad", U"o",   U"ob",  U"od",  U"po",
    U"pod", U"pot", U"pre", U"pred", U"pri", U"pro", U"raz", U"ras", U"s",
    U"sa",  U"su",  U"u",   U"uz",  U"us",  U"za",  U"obez"};

constexpr std::array<View, 20> kNumberPrefixes{
    U"jedno",   U"dvo",     U"tro",      U"četvero",   U"četvoro",
    U"više",    U"malo",    U"puno",     U"polu",      U"sto",
    U"višesto", U"dvjesto", U"dvesto",   U"tristo",    U"četiristo",
    U"petsto",  U"šeststo", U"sedamsto", U"osamsto",   U"devetsto"};

// A tens word must be followed by a number prefix of at least two letters: dvadesetpeto leaves
// peto, which is pet + o.
constexpr std::array<View, 8> kTens{U"dvadeset",   U"trideset",  U"četrdeset",
                                    U"pedeset",    U"šezdeset",  U"sedamdeset",
                                    U"osamdeset",  U"devedeset"};

// Stems that form a prefix with a final o, as sedmo from sedm.
constexpr std::array<View, 23> kOStems{
    U"pet",        U"šest",      U"sedm",      U"osm",       U"devet",     U"deset",
    U"jedanaest",  U"dvanaest",  U"trinaest",  U"četrnaest", U"petnaest",  U"šesnaest",
    U"sedamnaest", U"osamnaest", U"devetnaest", U"dvadeset", U"trideset",  U"četrdeset",
    U"pedeset",    U"šezdeset",  U"sedamdeset", U"osamdeset", U"devedeset"};

}  // namespace

// Nucleus phones outside phone_letters, negative ones included, are skipped rather than kept as
// placeholders.
WordInfo::WordInfo(const Token& token, VoiceLanguage lang, bool start,
                   const std::vector<VerbRoot>* roots)
    : letters(token.letters),
      language(lang),
      clause_start(start ? 1 : 0),
      user_verb_roots(roots),
      proper(token.capitalised && !token.all_caps ? 1 : 0) {
    nuclei.reserve(token.nuclei.size());
    for (const std::int32_t phone : token.nuclei) {
        if (phone < 0 || static_cast<std::size_t>(phone) >= token.phone_letters.size()) continue;
        nuclei.push_back(token.phone_letters[static_cast<std::size_t>(phone)]);
    }
}

// The syllable indexes the token's own nuclei; a phone index outside the phones also changes
// nothing.
void set_nucleus_long(Token& token, std::int64_t syllable, bool on) {
    if (syllable < 0 || static_cast<std::uint64_t>(syllable) >= token.nuclei.size()) return;
    const std::int32_t phone = token.nuclei[static_cast<std::size_t>(syllable)];
    if (phone >= 0 && static_cast<std::size_t>(phone) < token.phones.size())
        token.phones[static_cast<std::size_t>(phone)].is_long = on ? 1 : 0;
}

// A negative nucleus becomes a huge index under the cast and is skipped. With no nuclei, size - 1
// gives -1.
std::int32_t syllable_for_letter(const Token& token, std::int64_t letter) {
    for (std::size_t k = 0; k < token.nuclei.size(); ++k) {
        const auto phone = static_cast<std::size_t>(token.nuclei[k]);
        if (phone < token.phone_letters.size() && token.phone_letters[phone] >= letter)
            return static_cast<std::int32_t>(k);
    }
    return static_cast<std::int32_t>(token.nuclei.size()) - 1;
}

bool ends_with(View word, View end) {
    return word.size() >= end.size() && word.substr(word.size() - end.size()) == end;
}

bool starts_with(View word, View start) {
    return word.size() >= start.size() && word.substr(0, start.size()) == start;
}

bool ends_with_one_of(View word, EndingList list) {
    for (const View e : list)
        if (ends_with(word, e)) return true;
    return false;
}

bool is_one_of(View word, EndingList list) {
    for (const View e : list)
        if (word == e) return true;
    return false;
}

// Only these five: a syllabic r is not a vowel here.
bool is_plain_vowel(char32_t c) {
    return c == U'a' || c == U'e' || c == U'i' || c == U'o' || c == U'u';
}

void prefix_chain_reach(View text, std::uint8_t* reach) {
    const std::size_t n = text.size();
    // All n + 1 entries are cleared, and reach[0] = 1 because an empty beginning is a chain.
    std::fill(reach, reach + n + 1, std::uint8_t{0});
    reach[0] = 1;
    std::size_t furthest = 0;
    // Forward over the positions a chain can reach; a text that does not start
    // with a prefix is done after one step, and ambiguous splits (o-do, od-o)
    // cost linear time rather than a search tree.
    for (std::size_t i = 0; i < n && i <= furthest; ++i) {
        if (!reach[i]) continue;
        const View rest = text.substr(i);
        for (const View p : kVerbPrefixes) {
            if (!starts_with(rest, p)) continue;
            // starts_with keeps i + p.size() within n. For odo: from 0, o and od mark 1 and 2;
            // from 1, do marks 3.
            reach[i + p.size()] = 1;
            furthest = std::max(furthest, i + p.size());
        }
    }
}

bool is_prefix_chain(View text) {
    const std::size_t n = text.size();
    if (n == 0) return true;
    // Texts of up to 64 letters use the stack buffer; longer ones need the heap.
    std::array<std::uint8_t, 65> small{};
    std::vector<std::uint8_t> large;
    std::uint8_t* reach = small.data();
    if (n + 1 > small.size()) {
        large.resize(n + 1);
        reach = large.data();
    }
    prefix_chain_reach(text, reach);
    return reach[n] != 0;
}

bool prefixed_with_vowel(const WordInfo& info, std::size_t end, bool skip_s) {
    const View w = info.letters;
    end = std::min(end, w.size());
    // Beginnings of 1 to limit - 1 letters are tried; for odbiti, o is a chain and the i at letter
    // 3 is a vowel after it.
    const std::size_t limit = std::min<std::size_t>(end, 7);
    for (std::size_t i = 1; i < limit; ++i) {
        if (i == 1 && skip_s && w[0] == U's') continue;
        if (!is_prefix_chain(w.substr(0, i))) continue;
        for (std::size_t k = i; k < end; ++k)
            if (is_plain_vowel(w[k])) return true;
    }
    return false;
}

bool word_prefixed_with_vowel(const WordInfo& info) {
    return prefixed_with_vowel(info, info.letters.size(), true);
}

bool ending_stem(View word, View base, EndingList endings, std::size_t& stem) {
    for (const View e : endings) {
        const std::size_t total = base.size() + e.size();
        // The word must be longer than base + ending: some stem letter remains.
        if (word.size() <= total || !ends_with(word, e)) continue;
        if (word.substr(word.size() - total, base.size()) != base) continue;
        // For pisanje, base anj and ending e: total 4, letters 3 to 5 are anj, so stem = 3.
        stem = word.size() - total;
        return true;
    }
    return false;
}

// Only an exact nucleus letter counts; a consonant or a letter between nuclei gives -1.
int syllable_at(const WordInfo& info, std::size_t position) {
    for (std::size_t k = 0; k < info.nuclei.size(); ++k)
        if (info.nuclei[k] == static_cast<std::int32_t>(position)) return static_cast<int>(k);
    return -1;
}

// Every syllable is checked and the highest-numbered one before the position is kept; a negative
// nucleus never counts.
int syllable_before(const WordInfo& info, std::size_t position) {
    int found = -1;
    for (std::size_t k = 0; k < info.nuclei.size(); ++k)
        if (info.nuclei[k] >= 0 && static_cast<std::size_t>(info.nuclei[k]) < position)
            found = static_cast<int>(k);
    return found;
}

bool nucleus_before(const WordInfo& info, std::size_t position) {
    return syllable_before(info, position) >= 0;
}

int syllable_from(const WordInfo& info, std::size_t position) {
    for (std::size_t k = 0; k < info.nuclei.size(); ++k)
        if (info.nuclei[k] >= 0 && static_cast<std::size_t>(info.nuclei[k]) >= position)
            return static_cast<int>(k);
    return -1;
}

// An index equal to the size compares an empty rest; beyond it there is no rest at all.
bool rest_is_one_of(View word, std::size_t index, EndingList list) {
    if (index > word.size()) return false;
    return is_one_of(word.substr(index), list);
}

bool is_number_prefix(View text) {
    for (const View p : kNumberPrefixes)
        if (text == p) return true;
    for (const View tens : kTens)
        if (starts_with(text, tens) && text.size() >= tens.size() + 2 &&
            is_number_prefix(text.substr(tens.size())))
            return true;
    // A linking o after an o-stem: sedmo, petnaesto.
    if (text.size() >= 3 && text.back() == U'o') {
        const View stem = text.substr(0, text.size() - 1);
        for (const View s : kOStems)
            if (stem == s) return true;
    }
    return false;
}

}  // namespace tralmek::formant
