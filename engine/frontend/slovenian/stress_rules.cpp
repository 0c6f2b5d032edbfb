// The Slovenian stressed syllable from the spelling alone: name rules for
// capitalised and foreign words, then the general rules by suffix, and the
// penultimate candidate when no rule applies.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "frontend/slovenian/phonemizer_steps.h"

namespace tralmek::formant::slovenian {

namespace {

using Suffixes = std::initializer_list<std::u32string_view>;

// Only the five lower-case letters count, so capitals and every other character, ć, đ, č, š and ž
// included, are treated as consonants by the rules below.
bool is_vowel(char32_t c) { return c == U'a' || c == U'e' || c == U'i' || c == U'o' || c == U'u'; }

// The size check comes first so that compare never starts before index 0. An ending of length zero
// always matches.
bool ends_with(const std::u32string& w, std::u32string_view e) {
    return w.size() >= e.size() && w.compare(w.size() - e.size(), e.size(), e) == 0;
}

bool ends_with_any(const std::u32string& w, Suffixes list) {
    for (const std::u32string_view e : list)
        if (ends_with(w, e)) return true;
    return false;
}

// suffix_before_ending walks this table in order, longest endings first, and takes the first one
// that both ends the word and has the wanted suffix right before it. If an ending matches but the
// suffix does not precede it, shorter endings are still tried. The final entry has length zero, so
// the suffix is also tried at the very end of the word.
constexpr std::array<std::u32string_view, 53> kEndings = {
    U"evimi", U"ovimi", U"inimi", U"evega", U"ovega", U"inega", U"evemu", U"ovemu", U"inemu",
    U"evem",  U"ovem",  U"inem",  U"evih",  U"ovih",  U"inih",  U"evim",  U"ovim",  U"inim",
    U"eva",   U"evo",   U"evi",   U"eve",   U"ova",   U"ovo",   U"ovi",   U"ove",   U"ina",
    U"ino",   U"ini",   U"ine",   U"ega",   U"emu",   U"imi",   U"ima",   U"ama",   U"ami",
    U"ema",   U"oma",   U"ah",    U"am",    U"em",    U"om",    U"ih",    U"im",    U"ov",
    U"ev",    U"in",    U"a",     U"e",     U"i",     U"o",     U"u",     U""};

// Rule 13 stops at the first entry the word ends with, so each verb or noun form matches at most
// one entry.
constexpr std::array<std::u32string_view, 15> kVerbalEndings = {
    U"ovati", U"ovanje", U"ovanja", U"ovanju", U"ovanjem",
    U"avati", U"avanje", U"avanja", U"avanju", U"avanjem",
    U"evati", U"evanje", U"evanja", U"evanju", U"evanjem"};

// Rule 23 takes the first entry the word ends with that also passes its position checks. For
// example, "ina" is tested before "inah".
constexpr std::array<std::u32string_view, 51> kStressedSuffixes = {
    U"ina",   U"ine",    U"ini",    U"ino",     U"inah",   U"inam",    U"išče",  U"išča",
    U"išču",  U"iščem",  U"išč",    U"ilo",     U"ila",    U"ilu",     U"ilom",  U"izem",
    U"izma",  U"izmu",   U"izmom",  U"izmi",    U"ator",   U"atorja",  U"atorju", U"atorjem",
    U"atorji", U"atorjev", U"ura",  U"ure",     U"uri",    U"uro",     U"urah",  U"uram",
    U"etje",  U"etja",   U"etju",   U"etjem",   U"alen",   U"alna",    U"alno",  U"alni",
    U"alne",  U"alnega", U"alnemu", U"alnem",   U"alnih",  U"alnim",   U"alnimi", U"ota",
    U"ote",   U"oti",    U"oto"};

// The syllables and candidates of one word, with the positional helpers the
// rules are written in.
class Syllables {
public:
    // nucleus_letter_ maps every syllable to the letter index of its nucleus phone. candidates_
    // keeps syllable numbers in ascending order, leaving out only non_candidate, so a negative
    // value excludes none.
    Syllables(const WordPhones& phones, std::int32_t non_candidate) {
        for (std::size_t s = 0; s < phones.nuclei.size(); ++s) {
            const std::int32_t letter = phones.letter_of_phone[phones.nuclei[s]];
            nucleus_letter_.push_back(letter);
            if (static_cast<std::int32_t>(s) != non_candidate)
                candidates_.push_back(static_cast<std::int32_t>(s));
        }
    }

    // Counts every syllable, the excluded one included, while candidates() counts only the
    // candidates.
    std::int32_t syllables() const { return static_cast<std::int32_t>(nucleus_letter_.size()); }
    std::int32_t candidates() const { return static_cast<std::int32_t>(candidates_.size()); }
    std::int32_t candidate(std::int32_t i) const { return candidates_[i]; }
    // first, last and from_end need a non-empty candidate list. stress_by_rules and vowel_syllable
    // check this before any rule runs.
    std::int32_t first() const { return candidates_.front(); }
    std::int32_t last() const { return candidates_.back(); }
    // from_end(1) is the last candidate and from_end(2) the penultimate one, so k must lie in
    // 1..candidates().
    std::int32_t from_end(std::int32_t k) const { return candidates_[candidates() - k]; }
    std::int32_t letter(std::int32_t syllable) const { return nucleus_letter_[syllable]; }

    // Candidates whose nucleus letter lies before p.
    std::vector<std::int32_t> before(std::int32_t p) const {
        // Candidates stay in ascending order, so back() of the result is the candidate nearest
        // before p.
        std::vector<std::int32_t> out;
        for (const std::int32_t c : candidates_)
            if (nucleus_letter_[c] < p) out.push_back(c);
        return out;
    }
    // Counts candidates only; a p of 0 always gives 0.
    std::int32_t count_before(std::int32_t p) const {
        return static_cast<std::int32_t>(before(p).size());
    }
    // The candidate whose nucleus is letter p, or -1.
    std::int32_t at_letter(std::int32_t p) const {
        for (const std::int32_t c : candidates_)
            if (nucleus_letter_[c] == p) return c;
        return -1;
    }
    // The first syllable whose nucleus is at or after letter p, else the last.
    std::int32_t first_from(std::int32_t p) const {
        // Scans all syllables, not just candidates, so the result can be the excluded syllable.
        // When p lies past every nucleus, the last syllable is returned.
        for (std::int32_t s = 0; s < syllables(); ++s)
            if (nucleus_letter_[s] >= p) return s;
        return syllables() - 1;
    }
    // With a single candidate there is no penultimate one, so the first candidate is returned.
    std::int32_t penultimate() const { return candidates() >= 2 ? from_end(2) : first(); }

private:
    std::vector<std::int32_t> nucleus_letter_;
    std::vector<std::int32_t> candidates_;
};

// i is clamped to the last index, and a negative i returns -1 at once. For example, w = "delo"
// with i = 10 starts at k = 3 and returns 3.
std::int32_t last_vowel_at_or_before(const std::u32string& w, std::int32_t i) {
    for (std::int32_t k = std::min<std::int32_t>(i, static_cast<std::int32_t>(w.size()) - 1);
         k >= 0; --k)
        if (is_vowel(w[k])) return k;
    return -1;
}

// rfind returns the last match, so with repeated parts the rule keys on the rightmost one.
std::int32_t last_occurrence(const std::u32string& w, std::u32string_view part) {
    const std::size_t p = w.rfind(part);
    return p == std::u32string::npos ? -1 : static_cast<std::int32_t>(p);
}

// Rules for names: capitalised words, and any word with ć or đ.
std::int32_t name_rules(const std::u32string& w, const Syllables& syl, Capital capital,
                        bool foreign) {
    const auto len = static_cast<std::int32_t>(w.size());
    // Positions outside the word read as 0, which is never a vowel or a listed letter, so the
    // rules can probe p - 4 and similar without bounds checks.
    const auto letter = [&](std::int32_t i) -> char32_t { return i >= 0 && i < len ? w[i] : 0; };

    // 1. -ović: the syllable before the suffix.
    if (std::int32_t p = find_ovic(w); p >= 0) {
        // When "ij" precedes p, p moves back two letters so that this i is not counted as a
        // candidate before the suffix.
        if (p > 2 && letter(p - 2) == U'i' && letter(p - 1) == U'j') p -= 2;
        const std::vector<std::int32_t> before = syl.before(p);
        // With no candidate before the suffix, the stress falls on the first candidate.
        if (before.empty()) return syl.first();
        std::size_t k = before.size() - 1;
        const std::int32_t nucleus = syl.letter(before[k]);
        // If the nearest candidate's nucleus is an i right after a vowel, the stress moves one
        // candidate further left, but never past the first candidate.
        if (k > 0 && before[k] != syl.first() && w[nucleus] == U'i' && nucleus > 0 &&
            is_vowel(w[nucleus - 1]))
            --k;
        return before[k];
    }
    // Rules 2 to 11 apply only to words capitalised at the start of or inside a clause, or to
    // foreign words. Otherwise -1 hands the word to general_rules.
    if (capital != Capital::kClauseStart && capital != Capital::kInside && !foreign) return -1;

    // 2. -ič, -ić: the third syllable from the end before the suffix.
    std::int32_t p = suffix_before_ending(w, U"ič");
    // suffix_before_ending returns 0 for no match, so ić is tried only when ič is absent.
    if (p == 0) p = suffix_before_ending(w, U"ić");
    if (p != 0) {
        const std::vector<std::int32_t> before = syl.before(p);
        if (before.size() >= 3) {
            // The default k = 3 picks the third candidate counting back from the suffix. For
            // example, before = [0,1,2,3] gives before[1]. With č at both p - 1 and p - 3, k stays
            // 3 after a vowel and becomes 2 otherwise.
            std::size_t k = 3;
            if (p >= 4 && letter(p - 1) == U'č' && letter(p - 3) == U'č')
                k = is_vowel(letter(p - 4)) ? 3 : 2;
            return before[before.size() - k];
        }
    }
    // 3. -ovec, -evec and their forms in -ovc-, -evc-.
    if (ends_with(w, U"ovec") || ends_with(w, U"evec")) {
        // len - 4 is where "ovec" or "evec" starts. The word needs at least three candidates, and
        // the nearest candidate before the suffix is taken.
        const std::vector<std::int32_t> before = syl.before(len - 4);
        if (!before.empty() && syl.candidates() >= 3) return before.back();
    } else {
        p = suffix_before_ending(w, U"ovc");
        if (p == 0) p = suffix_before_ending(w, U"evc");
        // p < len admits only inflected forms with a non-empty ending. p - 3 is where "ovc" or
        // "evc" starts.
        if (p != 0 && p < len) {
            const std::vector<std::int32_t> before = syl.before(p - 3);
            if (!before.empty()) return before.back();
        }
    }
    // 4. A vowel and n, v, j, l, r or m before c.
    p = suffix_before_ending(w, U"c");
    // p is the index just after c, so the consonant is at p - 2 and the vowel at p - 3. The
    // vowel's syllable is used only if at least two candidates precede p and that vowel is itself
    // a candidate nucleus.
    if (p >= 3 && is_vowel(letter(p - 3)) &&
        std::u32string_view(U"nvjlrm").find(letter(p - 2)) != std::u32string_view::npos &&
        syl.count_before(p) >= 2) {
        if (const std::int32_t s = syl.at_letter(p - 3); s >= 0) return s;
    }
    // 5. Names in -mir, -bor, -slav, -dar, -gor: the first syllable.
    for (const std::u32string_view root : {U"mir", U"bor", U"slav", U"dar", U"gor"}) {
        // The root is copied into a std::u32string because suffix_before_ending takes one. The
        // letter just before the root, at p - r - 1, must be a vowel.
        p = suffix_before_ending(w, std::u32string(root));
        const auto r = static_cast<std::int32_t>(root.size());
        if (p > r && is_vowel(letter(p - r - 1)) && syl.count_before(p) >= 3) return syl.first();
    }
    // 6. -iel, -ael.
    if (ends_with(w, U"iel") || ends_with(w, U"ael")) return syl.first();
    // 7. -in.
    p = suffix_before_ending(w, U"in");
    // p - 2 is the i of "in". When there is no match, p = 0 and the count is 0, so the rule is
    // skipped.
    if (syl.count_before(p) >= 2) {
        if (const std::int32_t s = syl.at_letter(p - 2); s >= 0) return s;
    }
    // 8. -ak.
    p = suffix_before_ending(w, U"ak");
    // p - 2 is the a of "ak", and at least three candidates must precede the ending.
    if (syl.count_before(p) >= 3) {
        if (const std::int32_t s = syl.at_letter(p - 2); s >= 0) return s;
    }
    // 9. -ij.
    p = suffix_before_ending(w, U"ij");
    // This applies to capitals inside a clause, or to bare forms where "ij" ends the word (p ==
    // len). The nearest candidate before "ij" is taken.
    if (p != 0 && (capital == Capital::kInside || p == len)) {
        const std::vector<std::int32_t> before = syl.before(p - 2);
        if (!before.empty() && syl.count_before(p) >= 2) return before.back();
    }
    // 10. A vowel other than i before j.
    p = suffix_before_ending(w, U"j");
    // p - 1 is j and p - 2 is the vowel that gets the stress.
    if (p > 1 && is_vowel(letter(p - 2)) && letter(p - 2) != U'i' && syl.count_before(p) >= 2) {
        if (const std::int32_t s = syl.at_letter(p - 2); s >= 0) return s;
    }
    // 11. a, i or u before l, with exactly two candidates before the ending.
    p = suffix_before_ending(w, U"l");
    // Exactly two candidates must precede the ending, not two or more.
    if (p > 1 && (letter(p - 2) == U'a' || letter(p - 2) == U'i' || letter(p - 2) == U'u') &&
        syl.count_before(p) == 2) {
        if (const std::int32_t s = syl.at_letter(p - 2); s >= 0) return s;
    }
    // -1 makes stress_by_rules fall back to general_rules.
    return -1;
}

std::int32_t general_rules(const LetterString& s, const WordPhones& phones,
                           std::int32_t non_candidate, const Syllables& syl) {
    const std::u32string& w = s.letters;
    const auto len = static_cast<std::int32_t>(w.size());

    // 12. -ir- before a, e, u, o or j (organizirati).
    if (const std::int32_t p = last_occurrence(w, U"ir"); p >= 3 && p + 2 < len) {
        // c is the letter after the last "ir", and the stress lands on the syllable of its i. For
        // example, in "organizirati" the last "ir" is at 7 and w[9] = 'a', so first_from(7)
        // stresses "organizírati".
        const char32_t c = w[p + 2];
        if (c == U'a' || c == U'e' || c == U'u' || c == U'o' || c == U'j') return syl.first_from(p);
    }
    // 13. Verbs in -ovati, -avati, -evati and their verbal nouns.
    for (const std::u32string_view e : kVerbalEndings) {
        // Endings with fewer than two letters before them are skipped, so the lookup w[start - 1]
        // stays inside the word.
        if (!ends_with(w, e) || len - static_cast<std::int32_t>(e.size()) < 2) continue;
        const std::int32_t start = len - static_cast<std::int32_t>(e.size());
        std::int32_t t = 0;
        // -ovati forms stress the a after "ov". For "kupovati", start = 3 and start + 2 = 5, the
        // a. -avati forms stress the first a. -evati forms stress the a after c, j, č, š or ž, and
        // the e otherwise.
        if (e[0] == U'o') {
            t = 2;
        } else if (e[0] == U'e') {
            const char32_t before = w[start - 1];
            t = (before == U'c' || before == U'j' || before == U'č' || before == U'š' ||
                 before == U'ž')
                    ? 2
                    : 0;
        }
        return syl.first_from(start + t);
    }
    // 14. -eti (not -deti).
    if (len >= 5 && ends_with(w, U"eti") && !ends_with(w, U"deti")) return syl.first_from(len - 3);
    // 15. -niti.
    if (len >= 6 && ends_with(w, U"niti")) return vowel_syllable(s, phones, non_candidate, len - 5);
    // 16. -ati and verbal nouns in -anje.
    if (ends_with_any(w, {U"ati", U"anje", U"anja", U"anju", U"anjem", U"anjih"}) &&
        syl.candidates() > 3)
        return syl.from_end(3);
    // 17. Comparatives in -ejš-.
    if (ends_with_any(w, {U"ejši", U"ejša", U"ejše", U"ejšo", U"ejšu", U"ejših", U"ejšim",
                          U"ejšimi", U"ejšega", U"ejšemu", U"ejšem"})) {
        // ends_with_any guarantees that "ejš" occurs, and the stress goes to the last vowel before
        // it. For "novejši", "ejš" is at 3 and the vowel at or before 2 is the o at 1, giving
        // "nóvejši".
        const std::int32_t v = last_vowel_at_or_before(w, last_occurrence(w, U"ejš") - 1);
        // With no vowel before the suffix, the word falls through to the later rules.
        if (v >= 0) return syl.first_from(v);
    }
    // 18. Other forms in -š-.
    if (syl.candidates() >= 2 &&
        ends_with_any(w, {U"ši", U"ša", U"še", U"šo", U"šu", U"ših", U"šim", U"šimi", U"šega",
                          U"šemu", U"šem"})) {
        // As in rule 17, but keyed on the last š, and only for words with at least two candidates.
        const std::int32_t v = last_vowel_at_or_before(w, last_occurrence(w, U"š") - 1);
        if (v >= 0) return syl.first_from(v);
    }
    // 19. Superlative adverbs.
    if (w.compare(0, 3, U"naj") == 0 &&
        ends_with_any(w, {U"bolj", U"manj", U"več", U"prej", U"raje"}))
        return 0;
    // 20. -ija and its forms.
    if (len > 4 && ends_with_any(w, {U"ija", U"ije", U"iji", U"ijo", U"ij", U"ijah", U"ijam",
                                     U"ijami"})) {
        const std::int32_t p = last_occurrence(w, U"ij");
        if (p >= 2) {
            // After c, s or z the stress goes back to the vowel before that consonant. For
            // "demokracija", p = 8 and w[7] = 'c', so vowel_syllable(..., 6) stresses the a.
            const char32_t c = w[p - 1];
            if (c == U'c' || c == U's' || c == U'z')
                return vowel_syllable(s, phones, non_candidate, p - 2);
            // Otherwise the stress falls on the i of "ij".
            return syl.first_from(p);
        }
    }
    // 21. -ljiv, -iv, -ist, -ač: the last syllable.
    if (len > 4 && ends_with_any(w, {U"ljiv", U"iv", U"ist", U"ač"})) return syl.last();
    // 22. -ščina.
    if (ends_with_any(w, {U"ščina", U"ščine", U"ščini", U"ščino"}))
        return vowel_syllable(s, phones, non_candidate, len - 6);
    // 23. Suffixes that carry the stress.
    for (const std::u32string_view e : kStressedSuffixes) {
        if (!ends_with(w, e)) continue;
        const std::int32_t start = len - static_cast<std::int32_t>(e.size());
        // An entry needs at least two letters and a vowel before it. If it fails, later entries
        // are still tried.
        if (start < 2 || last_vowel_at_or_before(w, start - 1) < 0) continue;
        return syl.first_from(start);
    }
    // 24. -ica, -ičen and their forms.
    if (ends_with_any(w, {U"ica", U"ice", U"ici", U"ico", U"icah", U"icam", U"icami", U"ičen",
                          U"ična", U"ično", U"ični", U"ične", U"ičnega", U"ičnemu", U"ičnem",
                          U"ičnih", U"ičnim"}) &&
        syl.candidates() > 2)
        return syl.from_end(3);
    // 25.
    return syl.penultimate();
}

}  // namespace

// Returns the index where the ending after s starts, or 0 for no match. A non-empty s forces a
// match to start at 1 or later, so 0 is unambiguous. For example, "novakom" with "ak" matches
// ending "om" at start 5, and w[3..4] is "ak", so the result is 5.
std::int32_t suffix_before_ending(const std::u32string& word, const std::u32string& s) {
    for (const std::u32string_view e : kEndings) {
        if (!ends_with(word, e)) continue;
        const std::size_t start = word.size() - e.size();
        if (start >= s.size() && word.compare(start - s.size(), s.size(), s) == 0)
            return static_cast<std::int32_t>(start);
    }
    return 0;
}

// Builds its own Syllables. It returns -1 when there are no candidates, and falls back to the
// penultimate candidate when no vowel lies at or before i. For "zvoniti" with i = len - 5 = 2, the
// o is stressed.
std::int32_t vowel_syllable(const LetterString& word, const WordPhones& phones,
                            std::int32_t non_candidate, std::int32_t i) {
    const Syllables syl(phones, non_candidate);
    if (syl.candidates() == 0) return -1;
    const std::int32_t v = last_vowel_at_or_before(word.letters, i);
    return v >= 0 ? syl.first_from(v) : syl.penultimate();
}

// Single-candidate words need no rules. The name rules run only for capitalised or foreign words,
// and a -1 from them leads to general_rules, whose rule 25 always yields a syllable.
std::int32_t stress_by_rules(const LetterString& word, const WordPhones& phones,
                             std::int32_t non_candidate, Capital capital) {
    const Syllables syl(phones, non_candidate);
    if (syl.syllables() == 0 || syl.candidates() == 0) return -1;
    if (syl.candidates() == 1) return syl.first();
    if (capital != Capital::kNone || word.foreign) {
        const std::int32_t s = name_rules(word.letters, syl, capital, word.foreign);
        if (s >= 0) return s;
    }
    return general_rules(word, phones, non_candidate, syl);
}

}  // namespace tralmek::formant::slovenian
