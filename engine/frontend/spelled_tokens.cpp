// Deciding which tokens are read letter by letter, and expanding them into the
// tokens of the letter names.
#include <array>
#include <string_view>

#include "frontend/acronym_tables.h"
#include "frontend/clitics.h"
#include "frontend/frontend.h"
#include "frontend/letters.h"
#include "frontend/letters_to_phones.h"
#include "frontend/slovenian/word_classes.h"
#include "frontend/tokenizer.h"

namespace tralmek::formant {

namespace {

// Wraps is_vowel_letter, so the acronym tests below depend only on what it counts as a vowel.
bool is_plain_vowel(char32_t c) { return is_vowel_letter(c); }

bool ends_with(const std::u32string& word, std::u32string_view end) {
    return word.size() >= end.size() &&
           std::u32string_view(word).substr(word.size() - end.size()) == end;
}

// These prefixes are spelled letter by letter, with w read as v.
bool is_web_prefix(const std::u32string& letters) {
    return letters == U"www" || letters == U"http" || letters == U"https" ||
           letters == U"ftp" || letters == U"ftps" || letters == U"sftp";
}

// Slovenian asks its own clitic test; the other languages look the word up in enclitic_set.
bool is_enclitic_word(const std::u32string& w, VoiceLanguage language) {
    if (language == VoiceLanguage::Slovenian) return slovenian::is_enclitic(w);
    return enclitic_set().count(w) != 0;
}

bool is_proclitic_word(const std::u32string& w, VoiceLanguage language) {
    if (language == VoiceLanguage::Slovenian) return slovenian::is_proclitic(w);
    return proclitic_set().count(w) != 0;
}

// Only a single letter can be a preposition: k, s, v, z or h in Slovenian, s or k in the other
// languages.
bool is_preposition_letter(const std::u32string& letters, VoiceLanguage language) {
    if (letters.size() != 1) return false;
    const char32_t c = letters[0];
    if (language == VoiceLanguage::Slovenian)
        return c == U'k' || c == U's' || c == U'v' || c == U'z' || c == U'h';
    return c == U's' || c == U'k';
}

// A lone preposition letter followed by a word of two or more letters that is neither an enclitic
// nor a proclitic other than ne. At the start of the token list, in small letters or after an
// opening mark it is always a preposition; written as a capital it needs support from its
// neighbours, checked below in order.
bool is_preposition(const std::vector<Token>& tokens, const std::vector<bool>& spelled,
                    std::size_t i, VoiceLanguage language) {
    const Token& t = tokens[i];
    if (!is_preposition_letter(t.letters, language) || t.hyphen_after || t.marker_spell ||
        i + 1 >= tokens.size())
        return false;
    const Token& next = tokens[i + 1];
    if (next.letters.size() == 1 || is_enclitic_word(next.letters, language) ||
        (is_proclitic_word(next.letters, language) && next.letters != U"ne"))
        return false;
    if (i == 0 || !t.all_caps || t.after_opening) return true;

    // Endings after which a capital S followed by a word in small letters is still read as the
    // preposition s.
    static constexpr std::array<std::u32string_view, 7> kInstrumental{
        U"om", U"em", U"im", U"ima", U"ama", U"lju", U"\u0161\u0107u"};
    if (t.letters == U"s" && !next.all_caps) {
        for (auto e : kInstrumental)
            if (ends_with(next.letters, e)) return true;
    }
    // Past this point the next word must also be in capitals.
    if (!next.all_caps) return false;
    // The next word is two letters or more and is read as a word, as in a clause written all in
    // capitals.
    if (next.letters.size() >= 2 && !spelled[i + 1]) return true;
    const Token& prev = tokens[i - 1];
    // Otherwise the previous token must be a capital word of two letters or more that is read as a
    // word; i is at least 1 here, so i - 1 is in range.
    return prev.all_caps && prev.letters.size() >= 2 && !spelled[i - 1];
}

// Linear search over a small fixed array of acronyms.
template <std::size_t N>
bool listed(const std::array<std::u32string_view, N>& list, const std::u32string& letters) {
    for (std::u32string_view w : list)
        if (w == letters) return true;
    return false;
}

// Which tokens are read letter by letter. In Croatian, Serbian and Bosnian an
// acronym written in capitals may be listed, and one without a vowel beside
// words in small letters is spelled even where it has a syllabic r (HRT i
// Sabor); in a clause written all in capitals ("SAD JE VRIJEME") the letter
// pattern alone decides.
std::vector<bool> spelled_tokens(const std::vector<Token>& tokens, VoiceLanguage language) {
    // words ends equal to the number of tokens; capital_words == words means every token is in
    // capitals.
    std::size_t words = 0, capital_words = 0;
    for (const Token& t : tokens) {
        ++words;
        if (t.all_caps) ++capital_words;
    }
    std::vector<bool> spelled(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        // is_spelled_acronym gives the first answer; Slovenian tokens, tokens not in capitals and
        // single letters keep it.
        spelled[i] = is_spelled_acronym(t);
        if (language == VoiceLanguage::Slovenian || !t.all_caps || t.letters.size() < 2) continue;
        // A lone word in capitals may be a word (VRT, SKRB), so only a listed
        // acronym is spelled there.
        const bool others_in_capitals = words > 1 && capital_words == words;
        const bool beside_small_letters = capital_words < words;
        if (others_in_capitals) continue;
        // A listed spelled acronym is always spelled, and beside small letters a capital token
        // with no vowel letter is spelled whatever is_spelled_acronym said about its r; failing
        // both, a listed word acronym is read as a word.
        if (listed(kSpelledAcronyms, t.letters) || (beside_small_letters && !has_vowel(t.letters)))
            spelled[i] = true;
        else if (listed(kWordAcronyms, t.letters))
            spelled[i] = false;
    }
    return spelled;
}

// True for lj, nj or dž starting at k; false when k is the last index, so l[k + 1] is always in
// range.
bool is_digraph_at(const std::u32string& l, std::size_t k) {
    if (k + 1 >= l.size()) return false;
    const char32_t a = l[k], b = l[k + 1];
    return (b == U'j' && (a == U'l' || a == U'n')) || (a == U'd' && b == U'\u017E');
}

// A copy of the source token that is read as the sound of its letter rather than its name.
Token letter_sound_token(const Token& source) {
    Token t = source;
    t.spelled = 1;
    t.letter_sound = 1;
    return t;
}

// Collects the tokens that replace one source token in out_, which it holds by reference and must
// not outlive. Calls go begin, then any spell, spell_name_of or direct push_back on the same
// vector, then end; end then acts on whatever was appended since begin, whichever way it was
// appended.
class Expander {
public:
    Expander(VoiceLanguage language, std::vector<Token>& out) : language_(language), out_(out) {}

    // Begins the tokens that replace one source token.
    void begin(const Token& source) {
        // The index of the first replacement is remembered so that end and mark can find it.
        first_ = out_.size();
        source_ = &source;
    }
    // Gives the first replacement the source's break.
    void end() {
        // When the source produced no tokens nothing is changed, and its break is carried by no
        // token.
        if (out_.size() > first_) {
            out_[first_].break_before = source_->break_before;
            out_[first_].break_kind = source_->break_kind;
        }
    }
    void spell(char32_t letter, bool web) {
        const std::size_t from = out_.size();
        // One letter name may become several tokens; mark flags all of them.
        append_word_tokens(letter_name_of(letter, language_), out_);
        mark(from, web);
    }
    void spell_name_of(const std::u32string& letters) {
        const std::size_t from = out_.size();
        append_word_tokens(letter_name(letters, language_), out_);
        mark(from, false);
    }
    std::size_t size() const { return out_.size(); }
    Token& back() { return out_.back(); }

private:
    void mark(std::size_t from, bool web) {
        // Only the first token of a source's replacement gets sequence_start, so a spelled acronym
        // opens one sequence at its first letter.
        if (from == first_ && from < out_.size()) out_[from].sequence_start = 1;
        for (std::size_t k = from; k < out_.size(); ++k) {
            out_[k].spelled = 1;
            if (web) out_[k].web_letter = 1;
        }
    }

    VoiceLanguage language_;
    std::vector<Token>& out_;
    std::size_t first_ = 0;
    const Token* source_ = nullptr;
};

// True when any entry of marks is nonzero.
bool has_any_mark(const Token& t) {
    for (std::uint8_t m : t.marks)
        if (m) return true;
    return false;
}

}  // namespace

// Two-letter words of vowel then consonant that is_spelled_acronym reads as words even in
// capitals.
const std::unordered_set<std::u32string>& short_word_set() {
    static const std::unordered_set<std::u32string> set{
        U"on", U"od", U"uz", U"iz", U"ih", U"im", U"um", U"ah", U"oh", U"eh",
        U"uh", U"al", U"il", U"ej", U"aj", U"oj", U"uf", U"as", U"ar"};
    return set;
}

// Compares against the lowercase letters a, e, i, o, u and y only.
bool has_vowel(const std::u32string& letters) {
    return letters.find_first_of(U"aeiouy") != std::u32string::npos;
}

// The last letter is never tested; is_syllabic_r_at decides each r before it.
bool has_syllabic_r(const Token& token) {
    for (std::size_t i = 0; i + 1 < token.letters.size(); ++i)
        if (token.letters[i] == U'r' && is_syllabic_r_at(token, i)) return true;
    return false;
}

// A token followed by a hyphen is never a letter sound.
bool is_letter_sound_token(const Token& token) {
    if (token.hyphen_after) return false;
    const std::u32string& l = token.letters;
    if (l == U"lj" || l == U"nj" || l == U"d\u017E") return true;
    return l.size() == 1 && consonant_phone(l[0]).has_value();
}

// A worked case: tv has no vowel and no r, so it is spelled even in small letters; other words in
// small letters are read as words.
bool is_spelled_acronym(const Token& token) {
    const std::u32string& l = token.letters;
    const std::size_t n = l.size();
    const bool vowel = has_vowel(l);
    const bool syllabic_r = has_syllabic_r(token);
    if (!vowel && !syllabic_r) return true;
    if (!token.all_caps) return false;
    // A capital word with no vowel, starting with r, of three letters or more whose r is syllabic
    // is spelled.
    if (!vowel && syllabic_r && n >= 3 && l[0] == U'r') return true;
    if (n > 5) return false;
    // A single capital consonant is spelled and a single capital vowel is read as a word.
    if (n == 1) return !is_plain_vowel(l[0]);
    auto v = [&l](std::size_t i) { return is_plain_vowel(l[i]); };
    // Consonant then vowel is a word; vowel then consonant is spelled unless it is in
    // short_word_set, so OD is a word but OK is spelled.
    if (n == 2) {
        if (!v(0) && v(1)) return false;
        if (v(0) && !v(1)) return short_word_set().count(l) == 0;
        return true;
    }
    // With no vowel the word is read through its syllabic r; otherwise consonant-vowel-any,
    // consonant-consonant-vowel and vowel-consonant-vowel are words, and the rest, such as ABC, is
    // spelled.
    if (n == 3) {
        if (!vowel) return false;
        if (!v(0) && v(1)) return false;            // consonant, vowel, any
        if (!v(0) && !v(1) && v(2)) return false;   // consonant, consonant, vowel
        if (v(0) && !v(1) && v(2)) return false;    // vowel, consonant, vowel
        return true;
    }
    // Four or five letters.
    if (v(0) || v(1) || v(2)) return false;
    const char32_t third = l[2];
    return !(third == U'j' || third == U'l' || third == U'r' || third == U'v');
}

std::u32string letter_name_of(char32_t letter, VoiceLanguage language) {
    return letter_name(std::u32string(1, letter), language);
}

// Both flag vectors are computed over the whole input before any output is built, since
// is_preposition reads the spelled flags of neighbouring tokens. In the loop the first branch that
// fits decides each token.
std::vector<Token> expand_spelled(const std::vector<Token>& tokens, VoiceLanguage language,
                                  bool letter_sounds) {
    const std::vector<bool> spelled = spelled_tokens(tokens, language);
    std::vector<bool> preposition(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i)
        preposition[i] = is_preposition(tokens, spelled, i, language);

    std::vector<Token> out;
    out.reserve(tokens.size());
    Expander x(language, out);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        const std::u32string& l = t.letters;
        x.begin(t);

        // An initial spells only its first letter.
        if (t.initial && !l.empty()) {
            x.spell(l[0], false);
        } else if (has_any_mark(t)) {
            out.push_back(t);
        } else if (is_web_prefix(l)) {
            for (char32_t c : l) x.spell(c == U'w' ? U'v' : c, true);
        } else if (l == U"w" && !t.hyphen_after) {
            x.spell(U'w', true);
            if (letter_sounds && x.size() > 0) {
                Token v(U"v");
                v.spelled = 1;
                v.letter_sound = 1;
                v.web_letter = 1;
                x.back() = std::move(v);
            }
        } else if (t.marker_spell && l != U"w") {
            if (letter_sounds && l.size() == 1 && consonant_phone(l[0])) {
                out.push_back(letter_sound_token(t));
            } else {
                for (char32_t c : l) x.spell(c, false);
            }
        } else if (letter_sounds && !preposition[i] && is_letter_sound_token(t)) {
            out.push_back(letter_sound_token(t));
        } else if (l.size() == 2 && is_letter_sound_token(t)) {
            x.spell_name_of(l);
        } else if (preposition[i]) {
            out.push_back(t);
        } else if (spelled[i]) {
            // lj, nj and dž are one letter each (Serbian Љ, Њ, Џ).
            for (std::size_t k = 0; k < l.size(); ++k) {
                // For LJB the loop names lj at k = 0, the ++k skips the j, and b is spelled at k =
                // 2.
                if (language != VoiceLanguage::Slovenian && is_digraph_at(l, k)) {
                    x.spell_name_of(l.substr(k, 2));
                    ++k;
                } else {
                    x.spell(l[k], false);
                }
            }
        } else {
            out.push_back(t);
        }
        // Copies the source's break onto its first replacement, however it was produced.
        x.end();
    }
    return out;
}

std::vector<Token> Frontend::expand_spelled_tokens(const std::vector<Token>& tokens,
                                                   VoiceLanguage language,
                                                   bool letter_sounds) const {
    return expand_spelled(tokens, language, letter_sounds);
}

}  // namespace tralmek::formant
