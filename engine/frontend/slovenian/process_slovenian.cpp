// One Slovenian clause to one utterance: clause marks, tokens, regrouped split
// words, compound numerals, a reading for every word from its clause and its
// neighbours, phonemes, unstressed clitics and function words, assembly and
// assimilation.
#include <algorithm>
#include <unordered_set>

#include "frontend/frontend.h"
#include "frontend/letters_to_phones.h"
#include "frontend/slovenian/assimilation.h"
#include "frontend/slovenian/clause_reading.h"
#include "frontend/slovenian/context_reading.h"
#include "frontend/slovenian/lexical_readings.h"
#include "frontend/slovenian/lexicon.h"
#include "frontend/slovenian/names.h"
#include "frontend/slovenian/phonemizer.h"
#include "frontend/slovenian/word_classes.h"
#include "frontend/slovenian/word_table_data.h"
#include "text/cyrillic.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant {

namespace {

using WordSet = std::unordered_set<std::u32string>;

// Clause openers that clause_head skips, and only as the first token, when it is capitalised and
// not all caps. The sets hold lowercase forms.
const WordSet& head_pronouns() {
    static const WordSet set{U"meni", U"tebi", U"njemu", U"njej",
                             U"nam",  U"vam",  U"njim",  U"mi"};
    return set;
}

// Every run of these after the opener is skipped, so that head_reading applies to the word that
// follows.
const WordSet& head_particles() {
    static const WordSet set{U"in",    U"pa",    U"ter",  U"zdaj",   U"sedaj",     U"potem",
                             U"nato",  U"prosim", U"samo", U"le",    U"raje",      U"kar",
                             U"no",    U"daj",   U"takoj", U"nemudoma", U"najprej"};
    return set;
}

// Words before "ti" or "mi" that keep these pronouns stressed, unless that word got a content
// reading.
const WordSet& pronoun_openers() {
    static const WordSet set{U"in",  U"a",   U"pa",  U"ali", U"tudi", U"samo",
                             U"le",  U"niti", U"ne", U"kot", U"kakor"};
    return set;
}

// Endings tried on the last part of a split word. The stem left before the ending must be one
// syllable and at least two letters long.
constexpr const char32_t* kWordPartEndings[] = {U"a", U"u", U"e", U"i", U"om", U"em", U"ov", U"ova"};

// The segmenter's marks are private-use code points; take_clause_marks depends on them being
// consecutive, from kComplementMark to kAddressMark, for its range test.
constexpr char32_t kComplementMark = U'\uE000';
constexpr char32_t kQuestionMark = U'\uE001';
constexpr char32_t kExclamationMark = U'\uE002';
constexpr char32_t kAddressMark = U'\uE003';

struct ClauseFlags {
    bool complement = false;
    bool question = false;
    bool exclamation = false;
    bool address = false;
};

// Removes the marks the segmenter appended and reads them as flags.
ClauseFlags take_clause_marks(std::u32string& text, Punctuation punctuation) {
    // Punctuation sets the first two flags. Marks can only add flags, never clear them.
    ClauseFlags f;
    f.question = punctuation == Punctuation::Question;
    f.exclamation = punctuation == Punctuation::Exclamation;
    // Only marks at the very end are stripped, in any order and any number; a mark inside the text
    // is left there.
    while (!text.empty() && text.back() >= kComplementMark && text.back() <= kAddressMark) {
        switch (text.back()) {
            case kComplementMark: f.complement = true; break;
            case kQuestionMark: f.question = true; break;
            case kExclamationMark: f.exclamation = true; break;
            default: f.address = true; break;
        }
        text.pop_back();
    }
    return f;
}

bool ends_with(const std::u32string& word, const std::u32string& end) {
    return word.size() >= end.size() && word.compare(word.size() - end.size(), end.size(), end) == 0;
}

// The parts join when every part before the last has one syllable and the last one has one
// syllable, or is a one-syllable stem plus a listed ending. Otherwise the joined spelling must be
// an exact entry of the user lexicon or the built-in lexicon. Example: two one-syllable parts join
// without any lookup.
bool parts_form_one_word(const Frontend& fe, const std::vector<Token>& tokens, std::size_t from,
                         std::size_t end, const std::u32string& joined) {
    bool leading_single = true;
    for (std::size_t k = from; k + 1 < end; ++k)
        leading_single = leading_single && count_syllables(tokens[k].letters) == 1;
    const std::u32string& last = tokens[end - 1].letters;
    if (leading_single && count_syllables(last) == 1) return true;
    if (leading_single) {
        for (const char32_t* e : kWordPartEndings) {
            const std::u32string ending(e);
            if (last.size() >= ending.size() + 2 && ends_with(last, ending) &&
                count_syllables(last.substr(0, last.size() - ending.size())) == 1)
                return true;
        }
    }
    // Foreign letters are respelled on a temporary token, so the tokens themselves keep their
    // letters.
    Token respelled(joined);
    fe.respell_foreign_letters(respelled);
    std::u32string reading;
    const slovenian::Lexicon* user = fe.slovenian_user_lexicon().get();
    if (user != nullptr && user->find_exact(respelled.letters, reading)) return true;
    return slovenian::builtin_lexicon().find_exact(respelled.letters, reading);
}

// Rejoins the parts of a word cut at an inner capital when they read as one word.
void regroup_split_words(const Frontend& fe, std::vector<Token>& tokens) {
    std::vector<Token> out;
    out.reserve(tokens.size());
    std::size_t i = 0;
    while (i < tokens.size()) {
        // A group is token i together with each following token that has split_start set.
        std::size_t end = i + 1;
        while (end < tokens.size() && tokens[end].split_start) ++end;
        std::u32string joined;
        for (std::size_t k = i; k < end; ++k) joined += tokens[k].letters;
        // Single tokens and rejected groups are moved into the output unchanged.
        if (end - i < 2 || !parts_form_one_word(fe, tokens, i, end, joined)) {
            for (std::size_t k = i; k < end; ++k) out.push_back(std::move(tokens[k]));
            i = end;
            continue;
        }
        // The first part carries the merged word's other fields. Each part's marks are padded to
        // its letter count, so the joined marks stay aligned letter by letter with joined.
        Token word = std::move(tokens[i]);
        word.marks.resize(word.letters.size(), 0);
        for (std::size_t k = i + 1; k < end; ++k) {
            Token& part = tokens[k];
            part.marks.resize(part.letters.size(), 0);
            word.marks.insert(word.marks.end(), part.marks.begin(), part.marks.end());
            // The merged word is all caps only if every part is.
            word.all_caps = word.all_caps && part.all_caps ? 1 : 0;
        }
        word.letters = std::move(joined);
        word.hyphen_after = tokens[end - 1].hyphen_after;
        word.split = 0;
        out.push_back(std::move(word));
        i = end;
    }
    tokens = std::move(out);
}

bool has_typed_accent(const Token& t) {
    return std::any_of(t.marks.begin(), t.marks.end(), [](std::uint8_t m) { return m != 0; });
}

// "petinštirideset" becomes pet, in, štirideset: one word of three parts.
void split_compound_numerals(const slovenian::Lexicon* user, std::vector<Token>& tokens) {
    std::vector<Token> out;
    out.reserve(tokens.size());
    for (Token& t : tokens) {
        std::u32string units, tens, reading;
        // A token stays whole when it has typed accents, is spelled, or is an exact user-lexicon
        // entry (so the user's reading wins), or when it splits into no numeral.
        if (has_typed_accent(t) || t.spelled || (user != nullptr && user->find_exact(t.letters, reading)) ||
            !slovenian::split_compound_numeral(t.letters, units, tens)) {
            out.push_back(std::move(t));
            continue;
        }
        // The first part takes over the capital and the break before the original word. Setting
        // gave_stress on "in" and on the tens part keeps read_words from choosing a reading for
        // them and keeps destress_function_words from touching them.
        Token first(units);
        first.all_caps = t.all_caps;
        first.capitalised = t.capitalised;
        first.break_before = t.break_before;
        first.break_kind = t.break_kind;
        Token in(U"in");
        in.stress_level = 0;
        in.unstressed = 1;
        in.gave_stress = 1;
        Token second(tens);
        second.gave_stress = 1;
        // A hyphen after the whole word now follows its last part.
        second.hyphen_after = t.hyphen_after;
        out.push_back(std::move(first));
        out.push_back(std::move(in));
        out.push_back(std::move(second));
    }
    tokens = std::move(out);
}

// After "Meni" and over particles such as "pa" or "prosim" to the word an
// imperative would stand at.
std::size_t clause_head(const std::vector<Token>& tokens) {
    std::size_t h = 0;
    // Example: "Meni pa daj ..." skips "meni", then "pa" and "daj", which are both particles,
    // giving a head of 3.
    if (!tokens.empty() && tokens[0].capitalised && !tokens[0].all_caps &&
        head_pronouns().count(tokens[0].letters) != 0)
        h = 1;
    while (h < tokens.size() && head_particles().count(tokens[h].letters) != 0) ++h;
    return h;
}

// Drops the stress and the length, and turns long close EE and OO into EH and OH.
void make_unstressed(Token& t) {
    t.stress_level = 0;
    t.unstressed = 1;
    for (Phone& p : t.phones) {
        p.is_long = 0;
        if (p.ph == Ph::EE) p.ph = Ph::EH;
        if (p.ph == Ph::OO) p.ph = Ph::OH;
    }
}

// All caps is tested before position. A word counts as starting the clause when it is the first
// token or follows an opening mark.
slovenian::Capital capital_of(const Token& t, std::size_t i) {
    using slovenian::Capital;
    if (!t.capitalised) return Capital::kNone;
    if (t.all_caps) return Capital::kAllCaps;
    if (i == 0 || t.after_opening) return Capital::kClauseStart;
    return Capital::kInside;
}

const std::unordered_set<std::u32string>& clitic_auxiliaries() {
    static const std::unordered_set<std::u32string> set{
        U"sem", U"si",  U"je",   U"sva",   U"sta",  U"smo",   U"ste",  U"so", U"bi",
        U"bom", U"boš", U"bo",   U"bova",  U"bosta", U"bomo", U"boste", U"bodo"};
    return set;
}

// "Kupil je kruh.": an l-participle opening the sentence is no name, though
// it is capitalised there, when an auxiliary clitic follows it and no name
// list knows the word ("Pavel je prišel" keeps the name).
bool is_opening_participle(const std::vector<std::u32string>& words, std::size_t i) {
    // The next word must be one of the auxiliary clitics.
    const std::u32string& w = words[i];
    if (i + 1 >= words.size() || clitic_auxiliaries().count(words[i + 1]) == 0) return false;
    // Example: "kupila" gives l = 5 and w[4] = 'l', and the letter before it, 'i', is a vowel.
    // "umrl" passes through 'r'.
    std::size_t l = w.size();  // just after the l
    if (l > 0 && w.back() != U'l') {
        if (std::u32string_view(U"aoie").find(w.back()) == std::u32string_view::npos) return false;
        --l;  // -la, -lo, -li, -le
    }
    // At least three letters up to the l are required, and the letter before the l must be a vowel
    // or r.
    if (l < 3 || w[l - 1] != U'l') return false;
    const char32_t before = w[l - 2];
    if (std::u32string_view(U"aeiour").find(before) == std::u32string_view::npos) return false;
    std::u32string reading;
    // A word known as a given name or a surname reading stays a name.
    if (slovenian::is_given_name(w) || slovenian::name_reading(w, false, reading)) return false;
    // The final-l table is searched in byte order, so the word is converted to UTF-8 first.
    const std::string utf8 = PhonemeMapper::utf32_to_utf8(w);
    return slovenian::find_in_byte_order(slovenian::final_l_words_table(), utf8) ==
           slovenian::kNotFound;
}

// Parallel vectors, indexed like the tokens.
struct ClauseWords {
    std::vector<std::u32string> words;
    std::vector<bool> caps;
    std::vector<bool> abbreviation;
    std::vector<bool> rewritten;
    std::vector<bool> content;
};

// Respells foreign letters in the tokens themselves and records, per token, whether the spelling
// changed.
ClauseWords clause_words(const Frontend& fe, std::vector<Token>& tokens) {
    ClauseWords c;
    for (Token& t : tokens) {
        const std::u32string before = t.letters;
        fe.respell_foreign_letters(t);
        c.rewritten.push_back(t.letters != before);
        c.words.push_back(t.letters);
        // A single capital letter counts as capitalised even though it is all caps. Two or more
        // capitals, or a spelled token, count as an abbreviation.
        c.caps.push_back(t.capitalised && (!t.all_caps || t.letters.size() == 1));
        c.abbreviation.push_back(t.spelled || (t.all_caps && t.letters.size() >= 2));
    }
    // content is filled in later by read_words.
    c.content.assign(tokens.size(), false);
    return c;
}

// The reading of token i chosen from its name, its place at the clause head,
// its clause and its neighbours; false for none.
bool choose_reading(const std::vector<Token>& tokens, ClauseWords& c, std::size_t i,
                    std::size_t head, const ClauseFlags& flags, bool clause_start,
                    std::u32string& reading, bool& content) {
    using namespace slovenian;
    const Token& t = tokens[i];
    const std::u32string& w = c.words[i];
    bool head_flag = false;
    // Both head_reading and clause_reading are computed up front, even when an earlier source
    // wins. The head reading is copied into a string here.
    const char32_t* at_head = head_reading(w, &head_flag);
    const std::u32string head_copy = at_head != nullptr ? at_head : U"";
    const char32_t* from_clause = clause_reading(c.words, c.caps, c.abbreviation, i,
                                                 flags.complement, flags.question,
                                                 flags.exclamation);

    // The first source that matches wins, in this order: name, the addressed "Samo", a surname
    // after a capitalised word, the clause-head reading, the clause reading, and then the verb or
    // noun context.
    if (t.capitalised && !t.all_caps && name_reading(w, clause_start, reading)) return true;
    // "Dobro, Samo!": a clause of the one word, addressed and leading to no
    // complement clause, is the name.
    if (w == U"samo" && tokens.size() == 1 && c.caps[0] && flags.address && !flags.complement) {
        reading = U"s\u00E1mo";
        return true;
    }
    // A surname reading needs neither this word nor the previous one to have been respelled.
    if (i > 0 && c.caps[i] && !c.rewritten[i] && !c.rewritten[i - 1] &&
        surname_reading(w, c.words[i - 1], c.caps[i - 1], reading))
        return true;
    // A head reading whose flag is set is refused when a complement clause follows, unless the
    // word ends the clause.
    if ((i == 0 || i == head) && at_head != nullptr &&
        (!head_flag || !flags.complement || i + 1 == tokens.size())) {
        reading = head_copy;
        return true;
    }
    if (from_clause != nullptr) {
        reading = from_clause;
        // Only a clause reading can mark the word as content.
        content = clause_reading_is_content(w, from_clause);
        return true;
    }
    VerbNounReadings pair;
    if (verb_noun_readings(w, pair)) {
        // Only choices 1 and 2 select a reading; any other value leaves the word without one.
        const int choice = context_reading(c.words, i, pair.participle != 0, pair.weight,
                                           flags.complement, flags.exclamation);
        if (choice == 1) reading = pair.first;
        if (choice == 2) reading = pair.second;
        return choice == 1 || choice == 2;
    }
    return false;
}

bool any_stressed_mark(const Token& t) {
    return std::any_of(t.marks.begin(), t.marks.end(),
                       [](std::uint8_t m) { return (m & kMarkStressed) != 0; });
}

void read_words(const Frontend& fe, std::vector<Token>& tokens, ClauseWords& c,
                const ClauseFlags& flags) {
    // user is null when no user lexicon is loaded, and phonemize accepts null.
    const slovenian::Lexicon* user = fe.slovenian_user_lexicon().get();
    const std::size_t head = clause_head(tokens);
    const std::size_t n = tokens.size();
    for (std::size_t i = 0; i < n; ++i) {
        Token& t = tokens[i];
        if (any_stressed_mark(t)) t.marked_stress = 1;

        // A given name followed by a capitalised token reads as the start of a full name, so it
        // does not count as the clause start. "samo" is excluded.
        bool next_name = false;
        if (i + 1 < n && c.caps[i + 1] && !tokens[i + 1].all_caps && !tokens[i + 1].spelled)
            next_name = c.words[i] != U"samo" && slovenian::is_given_name(c.words[i]);
        // In an addressed clause, no word counts as the clause start.
        const bool clause_start = (i == 0 || t.after_opening) && !flags.address && !next_name;

        std::u32string reading;
        bool has_reading = false;
        // Spelled tokens and the parts of a split numeral (gave_stress) get no chosen reading.
        if (!t.spelled && !t.gave_stress) {
            bool content = false;
            has_reading = choose_reading(tokens, c, i, head, flags, clause_start, reading, content);
            // A content reading marks the word as stressed, so destress_function_words will leave
            // it alone.
            if (content) {
                t.marked_stress = 1;
                c.content[i] = true;
            }
        }

        // Tokens spoken as letter sounds take letter-name phones and skip phonemize.
        if (t.letter_sound) {
            fe.letter_name_phones(t);
            continue;
        }
        // An opening l-participle loses its clause-start capital, so it is not read as a name.
        slovenian::Capital capital = capital_of(t, i);
        if (capital == slovenian::Capital::kClauseStart && is_opening_participle(c.words, i))
            capital = slovenian::Capital::kNone;
        slovenian::WordPhones result;
        // The marks are fitted to the respelled word's length, because respelling can change the
        // number of letters.
        t.marks.resize(c.words[i].size(), 0);
        slovenian::phonemize(c.words[i], t.marks, user, t.spelled != 0, result,
                             has_reading ? reading.c_str() : nullptr, capital);
        t.phones = std::move(result.phones);
        t.phone_letters = std::move(result.letter_of_phone);
        t.nuclei = std::move(result.nuclei);
        t.stress_syllable = result.stressed;
        // A word without syllables cannot carry stress.
        if (t.nuclei.empty()) t.unstressed = 1;
        if (t.unstressed) make_unstressed(t);
    }
}

// "v" before a consonant is spoken as an unstressed [u] syllable.
void syllabic_v(std::vector<Token>& tokens) {
    // The last token has no next word, so it is never changed.
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        Token& t = tokens[i];
        const Token& next = tokens[i + 1];
        // Applies only to a lone "v" of one phone, before a word that starts with a non-vowel
        // phone. It becomes a U nucleus forming its own single syllable.
        if (t.letters != U"v" || t.spelled || t.phones.size() != 1 || next.phones.empty() ||
            ph_def(next.phones.front().ph).manner == kMannerVowel)
            continue;
        t.phones[0].ph = Ph::U;
        t.phones[0].nucleus = 1;
        t.nuclei.assign(1, 0);
        t.stress_syllable = 0;
    }
}

// Spelled letter names that belong to a run, not those spoken as sounds or web letters.
bool run_letter(const Token& t) { return t.spelled && !t.letter_sound && !t.web_letter; }

// The letter names of one spelled run form one word stressed on its last name.
void join_spelled_runs(std::vector<Token>& tokens) {
    std::size_t i = 0;
    while (i < tokens.size()) {
        if (!run_letter(tokens[i])) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        // A run ends at the first token that is not a run letter, or at one that starts a new
        // sequence.
        while (end < tokens.size() && run_letter(tokens[end]) && !tokens[end].sequence_start)
            ++end;
        for (std::size_t k = i; k < end; ++k) {
            Token& t = tokens[k];
            // Each name after the first gets gave_stress, so destress_function_words skips it.
            if (k > i) t.gave_stress = 1;
            // The last name keeps its stress and length, and names without syllables are left as
            // they are.
            if (k + 1 == end || t.nuclei.empty()) continue;
            for (Phone& p : t.phones) p.is_long = 0;
            // The first name keeps its word boundary and is no clitic: the
            // acronym is a word of its own for assimilation.
            t.stress_level = 0;
            // Example: in "NLB", en loses its stressed syllable but is not marked unstressed, el
            // becomes unstressed, and be keeps the stress.
            if (k == i)
                t.stress_syllable = -1;
            else
                t.unstressed = 1;
        }
        i = end;
    }
}

void destress_function_words(std::vector<Token>& tokens, const ClauseWords& c) {
    const std::size_t n = tokens.size();
    for (std::size_t i = 0; i < n; ++i) {
        Token& t = tokens[i];
        if (t.nuclei.empty() || t.marked_stress || t.spelled || t.gave_stress) continue;
        const std::u32string& w = c.words[i];
        const bool proclitic = slovenian::is_proclitic(w);
        bool enclitic = slovenian::is_enclitic(w);
        // "ti" and "mi" stay enclitic only inside the clause, not after an opener such as "in",
        // unless that opener got a content reading.
        if (enclitic && (w == U"ti" || w == U"mi"))
            enclitic = i != 0 && i + 1 != n &&
                       (pronoun_openers().count(c.words[i - 1]) == 0 || c.content[i - 1]);
        // A proclitic is destressed unless it ends the clause, and an enclitic unless it starts
        // it. Otherwise such words, and function words, drop to stress level 1.
        if ((proclitic && i + 1 != n) || (enclitic && i != 0))
            make_unstressed(t);
        else if (proclitic || enclitic || slovenian::is_function_word(w))
            t.stress_level = 1;
    }
}

void ensure_one_stress(std::vector<Token>& tokens) {
    const auto stressable = [](const Token& t) { return !t.nuclei.empty() && !t.unstressed; };
    if (std::none_of(tokens.begin(), tokens.end(), stressable)) {
        // When no token can carry stress, the last token with syllables is forced to carry it. If
        // no token has syllables, nothing changes.
        for (std::size_t k = tokens.size(); k-- > 0;) {
            if (tokens[k].nuclei.empty()) continue;
            tokens[k].stress_level = 2;
            tokens[k].unstressed = 0;
            break;
        }
    }
    // A single stressable word, including one forced above, gets the highest level, 2.
    if (std::count_if(tokens.begin(), tokens.end(), stressable) == 1)
        std::find_if(tokens.begin(), tokens.end(), stressable)->stress_level = 2;
}

}  // namespace

Utterance Frontend::process_slovenian(const std::u32string& text, Punctuation punctuation,
                                      bool letter_sounds) const {
    Utterance u;
    u.sentence_type = 0;
    u.syllable_count = 0;
    u.focus_word = -1;
    u.first_piece = 1;
    u.slovenian = 1;

    // The text is copied because take_clause_marks strips the marks from its argument.
    std::u32string clause = text;
    const ClauseFlags flags = take_clause_marks(clause, punctuation);

    // Cyrillic is turned into Latin letters before tokenizing.
    std::vector<Token> tokens = tokenize_clause(cyrillic::to_latin(clause), language_);
    // Regrouping runs before spelled tokens are expanded and numerals are split, so clause_words
    // later sees the final token list, and its indices match the tokens.
    regroup_split_words(*this, tokens);
    tokens = expand_spelled_tokens(tokens, language_, letter_sounds);
    split_compound_numerals(slovenian_user_lexicon_.get(), tokens);
    // An empty clause returns the utterance with the defaults set above.
    if (tokens.empty()) return u;

    // clause_words respells the tokens in place and must run before read_words, which indexes the
    // words by token.
    ClauseWords words = clause_words(*this, tokens);
    read_words(*this, tokens, words, flags);
    // syllabic_v needs the phones. join_spelled_runs sets gave_stress before
    // destress_function_words reads it, and ensure_one_stress runs last over the final flags.
    syllabic_v(tokens);
    join_spelled_runs(tokens);
    destress_function_words(tokens, words);
    ensure_one_stress(tokens);

    std::vector<bool> clitic_flags;
    // clitic_flags starts empty, is passed to assemble_utterance, and is then handed to assimilate
    // along with the phones.
    assemble_utterance(tokens, punctuation, slovenian::question_word_set(), false, u,
                       clitic_flags);
    slovenian::assimilate(u.phones, clitic_flags);
    return u;
}

}  // namespace tralmek::formant
