/*
 * Walks a clause one character at a time and builds the current token's letters and per-letter
 * accent marks. Any other character ends the token through finish, which stamps flags left pending
 * by earlier characters (break before, after opening, initial, all capitals) and moves the token
 * into the output. A symbol's spoken name is then appended as plain tokens after the finished
 * word. The number reader's noncharacters end tokens and request breaks. symbol_name_of chooses
 * Croatian, Serbian or Slovenian names, and tokenize_text runs one fresh Tokenizer per clause.
 */
#include "frontend/tokenizer.h"

#include "frontend/frontend.h"
#include "frontend/letters.h"
#include "frontend/slovenian/names.h"

namespace tralmek::formant {

namespace {

struct SymbolName {
    char32_t symbol;
    const char32_t* croatian;
    // The Serbian name is returned for every language other than Croatian and Slovenian.
    const char32_t* serbian;  // null: same as Croatian
};

constexpr SymbolName kSymbolNames[] = {
    {U'.', U"to\u010Dka", U"ta\u010Dka"},
    {U'\u2024', U"to\u010Dka", U"ta\u010Dka"},
    {U':', U"dvoto\u010Dka", U"dvota\u010Dka"},
    {U'!', U"uskli\u010Dnik", U"uzvi\u010Dnik"},
    {U'%', U"posto", nullptr},
    {U'&', U"i", nullptr},
    {U'+', U"plus", nullptr},
    {U'=', U"jednako", nullptr},
    {U'@', U"et", nullptr},
    {U'\u20AC', U"eura", U"evra"},
    {U'$', U"dolara", nullptr},
    {U'\u00B0', U"stupnjeva", U"stepeni"},
};

bool is_opening(char32_t c) {
    switch (c) {
        case U'"': case U'(': case U'[': case U'{': case U'\u2018': case U'\u201A':
        case U'\u201C': case U'\u201E': case U'\u00AB': case U'\u00BB':
            return true;
        default:
            return false;
    }
}

std::uint8_t combining_mark(char32_t f) {
    // Returns kMark bits. The grave accent gives 9 (stressed, rising) and the acute gives 11
    // (stressed, long, rising). The circumflex and inverted breve give 7 (stressed, long,
    // falling), the macron gives 2 (long), and the double grave gives 5 (stressed, falling).
    switch (f) {
        case U'\u0300': return 9;
        case U'\u0301': return 11;
        case U'\u0302': case U'\u0311': return 7;
        case U'\u0304': return 2;
        case U'\u030F': return 5;
        default: return 0;
    }
}

// Capital forms of the dž, lj, nj ligatures are not changed by folding but are
// capitals all the same; the title-case forms have a capital first letter only.
bool is_ligature_capital(char32_t c) {
    return c == U'\u01C4' || c == U'\u01C7' || c == U'\u01CA';
}
bool is_ligature_titlecase(char32_t c) {
    return c == U'\u01C5' || c == U'\u01C8' || c == U'\u01CB';
}

// run moves tokens_ out, so each Tokenizer serves one run.
class Tokenizer {
public:
    explicit Tokenizer(VoiceLanguage language) : language_(language) {}

    std::vector<Token> run(const std::u32string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) step(text, i);
        finish();
        return std::move(tokens_);
    }

private:
    void step(const std::u32string& text, std::size_t i) {
        const char32_t c = text[i];
        const char32_t f = fold_lower(c);
        const bool capital = c != f;

        // A token at 48 letters is finished first, so a longer run of letters continues in a new
        // token.
        if (current_.letters.size() >= kMaxTokenLetters) finish();

        // A separator ends the token and marks the next real token with a break; kCodeSeparator
        // also sets break kind 1.
        if (c == kPartSeparator || c == kCodeSeparator) {
            finish();
            break_pending_ = true;
            if (c == kCodeSeparator) break_kind_ = 1;
            return;
        }
        if (c == kCodeEnd) {
            const std::size_t n = current_.letters.size();
            // Only a code of one or two letters gets marker_spell.
            if (n == 1 || n == 2) current_.marker_spell = 1;
            finish();
            return;
        }
        if (is_native_letter(f)) {
            if (capital && current_.letters.size() >= 2 && camel_split_at(text, i)) {
                // finish resets current_, so split is set again on the new token, which also gets
                // split_start. In "mojTekst" the T is preceded by "oj" and followed by "e", so the
                // word splits into "moj" and "Tekst".
                current_.split = 1;
                finish();
                current_.split = 1;
                current_.split_start = 1;
            }
            if (capital && current_.letters.empty()) current_.capitalised = 1;
            append(f, 0, capital);
            return;
        }
        if (std::uint8_t mark = combining_mark(f)) {
            // The mark is ORed into the last letter's marks. A combining mark with no letter
            // before it in the token is dropped.
            if (!current_.marks.empty()) current_.marks.back() |= mark;
            return;
        }
        if (const AccentedLetter* a = find_accented_letter(f)) {
            if (capital && current_.letters.empty()) current_.capitalised = 1;
            append(a->base, a->accent, capital);
            return;
        }
        if (const ForeignLetter* r = find_foreign_letter(f)) {
            // For the title-case ligatures only the first replacement letter counts as a capital.
            // The token is then capitalised, but it is not all capitals unless every other letter
            // is.
            const bool all_capital = capital || is_ligature_capital(c);
            const bool first_capital = all_capital || is_ligature_titlecase(c);
            if (first_capital && current_.letters.empty()) current_.capitalised = 1;
            for (const char32_t* p = r->replacement; *p; ++p)
                append(*p, 0, all_capital || (first_capital && p == r->replacement));
            return;
        }
        // Apostrophes vanish without ending the token, so the letters on both sides stay one word.
        if (c == U'\'' || c == U'\u2019') return;
        if (c == U'.' && current_.letters.size() == 1) {
            current_.initial = 1;
            finish();
            // Set after finish, because finish clears it. Only a one-letter token that follows
            // with no character between, as the B of "A.B", inherits the flag, since any later
            // finish, even of an empty token, clears it.
            after_initial_ = true;
            return;
        }
        if (c == U'-' || c == U'\u2010' || c == U'\u2011') current_.hyphen_after = 1;
        // after_opening is stamped here from the previous opening_, before the current character
        // updates it. An opening quote or bracket therefore marks the next token, not the one it
        // ends.
        finish();
        // A reader pauses at a bracket and at a dash set between words.
        if (c == U'(' || c == U')' || is_spaced_dash(text, i)) break_pending_ = true;
        // Spaces leave opening_ as it is; any other non-letter replaces it.
        if (c != U' ') opening_ = is_opening(c);
        // The colon of "://" is not named.
        if (c == U':' && i + 2 < text.size() && text[i + 1] == U'/' && text[i + 2] == U'/')
            return;
        // A period before a space is an abbreviation's ("maks."), not a name's dot.
        if (c == U'.' && (i + 1 == text.size() || text[i + 1] == U' ')) return;
        // The name's words go straight into tokens_, bypassing finish, so pending break and
        // opening flags wait for the next real token.
        if (const char32_t* name = symbol_name_of(c, language_))
            append_word_tokens(name, tokens_);
    }

    // "-" with a space on each side, or an en or em dash not glued to digits.
    static bool is_spaced_dash(const std::u32string& text, std::size_t i) {
        const char32_t c = text[i];
        const bool space_before = i > 0 && text[i - 1] == U' ';
        const bool space_after = i + 1 < text.size() && text[i + 1] == U' ';
        if (c == U'-') return space_before && space_after;
        if (c != U'\u2013' && c != U'\u2014') return false;
        auto digit = [](char32_t d) { return d >= U'0' && d <= U'9'; };
        // An en or em dash needs no spaces around it. It only must not touch a digit, so "1–5"
        // reads as a range rather than a pause.
        return !(i > 0 && digit(text[i - 1])) && !(i + 1 < text.size() && digit(text[i + 1]));
    }

    // A capital inside a camel-case word: two native small letters before it and
    // at least two letters from it on.
    static bool camel_split_at(const std::u32string& text, std::size_t i) {
        if (i < 2 || !is_native_letter(text[i - 1]) || !is_native_letter(text[i - 2]))
            return false;
        std::size_t run = 0;
        // Counting stops at two letters, so long words are not scanned to their end.
        for (std::size_t k = i; k < text.size() && run < 2; ++k) {
            if (!is_native_letter(fold_lower(text[k]))) break;
            ++run;
        }
        return run >= 2;
    }

    void append(char32_t letter, std::uint8_t mark, bool capital) {
        current_.letters += letter;
        current_.marks.push_back(mark);
        if (capital) ++capitals_;
    }

    void finish() {
        if (!current_.letters.empty()) {
            // all_caps holds only when every letter was counted as a capital.
            current_.all_caps = capitals_ == current_.letters.size() ? 1 : 0;
            current_.after_opening = opening_ ? 1 : 0;
            opening_ = false;
            if (break_pending_) {
                current_.break_before = 1;
                current_.break_kind = break_kind_;
                break_pending_ = false;
                break_kind_ = 0;
            }
            if (after_initial_ && current_.letters.size() == 1) current_.initial = 1;
            tokens_.push_back(std::move(current_));
        }
        current_ = Token();
        capitals_ = 0;
        after_initial_ = false;
    }

    VoiceLanguage language_;
    std::vector<Token> tokens_;
    Token current_;
    std::size_t capitals_ = 0;
    bool opening_ = false;
    bool break_pending_ = false;
    std::uint8_t break_kind_ = 0;
    bool after_initial_ = false;
};

}  // namespace

const char32_t* symbol_name_of(char32_t c, VoiceLanguage language) {
    if (language == VoiceLanguage::Slovenian) return slovenian::symbol_name(c);
    for (const SymbolName& row : kSymbolNames) {
        if (row.symbol != c) continue;
        if (language != VoiceLanguage::Croatian && row.serbian) return row.serbian;
        return row.croatian;
    }
    return nullptr;
}

std::vector<Token> tokenize_text(const std::u32string& text, VoiceLanguage language) {
    return Tokenizer(language).run(text);
}

std::vector<Token> Frontend::tokenize_clause(const std::u32string& text,
                                             VoiceLanguage language) const {
    return tokenize_text(text, language);
}

}  // namespace tralmek::formant
