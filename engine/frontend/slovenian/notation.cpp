/*
 * Turns the Slovenian reading notation into plain letters with one flag byte per letter, and
 * compares plain words with UTF-8 readings. fold_letter maps one precomposed character through a
 * small table and otherwise accepts only plain letters. parse_notation walks a reading once: an
 * apostrophe marks the next letter, while a colon or a combining accent changes the letter before
 * it, so quality is only known once the loop ends. compare_folded decodes the entry code point by
 * code point with next_code_point, drops marks, folds the rest with fold_letter and compares the
 * result with the word letter by letter.
 */
#include "frontend/slovenian/notation.h"

#include "text/utf8.h"

namespace tralmek::formant::slovenian {

namespace {

// Only e and o carry a quality bit (open or closed) in the parser.
bool is_e_or_o(char32_t c) { return c == U'e' || c == U'o'; }

// Only lowercase letters pass, so an uppercase letter in a reading makes fold_letter, and with it
// parse_notation, fail.
bool is_plain_letter(char32_t c) {
    return (c >= U'a' && c <= U'z') || c == U'č' || c == U'ć' || c == U'đ' || c == U'š' ||
           c == U'ž';
}

// Decodes one code point of a UTF-8 text at `pos` without validating it; a
// sequence cut by the end of the text takes the bytes that are there.
char32_t next_code_point(std::string_view text, std::size_t& pos) {
    // pos moves past the lead byte and past each continuation byte it reads, so a caller can loop
    // until pos reaches the text size.
    const auto lead = static_cast<unsigned char>(text[pos++]);
    const std::size_t length = utf8_sequence_length(lead);
    if (length == 1) return lead;
    char32_t c = utf8_lead_bits(lead, length);
    // Each continuation byte adds its low six bits below the bits gathered so far. The pos check
    // stops at the end of the text.
    for (std::size_t extra = length - 1; extra > 0 && pos < text.size(); --extra)
        c = (c << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3Fu);
    return c;
}

}  // namespace

// The table is searched before the plain-letter test, because w would otherwise pass as a plain
// letter and lose its kSpokenW flag.
bool fold_letter(char32_t c, char32_t& letter, std::uint8_t& flags) {
    struct Row {
        char32_t character;
        char32_t letter;
        std::uint8_t flags;
    };
    // Grave marks a short stressed vowel and acute a long one. On e and o, acute is closed, while
    // grave and circumflex are open. ŕ is a long stressed r.
    static constexpr Row kRows[] = {
        {U'w', U'l', kSpokenW},
        {U'ł', U'l', kHardL},
        {U'ə', U'e', kSchwa},
        {U'à', U'a', kStressed},
        {U'ì', U'i', kStressed},
        {U'ù', U'u', kStressed},
        {U'á', U'a', kStressed | kLong},
        {U'í', U'i', kStressed | kLong},
        {U'ú', U'u', kStressed | kLong},
        {U'è', U'e', kStressed | kOpen},
        {U'ò', U'o', kStressed | kOpen},
        {U'é', U'e', kStressed | kLong | kClosed},
        {U'ó', U'o', kStressed | kLong | kClosed},
        {U'ê', U'e', kStressed | kLong | kOpen},
        {U'ô', U'o', kStressed | kLong | kOpen},
        {U'ŕ', U'r', kStressed | kLong},
    };
    for (const Row& row : kRows) {
        if (row.character == c) {
            letter = row.letter;
            flags = row.flags;
            return true;
        }
    }
    // On false, letter and flags are left as the caller passed them.
    if (!is_plain_letter(c)) return false;
    letter = c;
    flags = 0;
    return true;
}

bool parse_notation(const std::u32string& reading, std::u32string& letters,
                    std::vector<std::uint8_t>& flags, const char** message) {
    // After a failure the outputs hold the letters parsed before the fault.
    letters.clear();
    flags.clear();
    // Stores the message only when a destination was given, and returns false so each call site
    // can end the parse with return fail(...).
    auto fail = [&](const char* text) {
        if (message != nullptr) *message = text;
        return false;
    };
    // The apostrophe waits for the next letter; colons and accents in between go to the earlier
    // letter and leave it pending.
    bool stress_pending = false;
    for (const char32_t c : reading) {
        if (c == U'\'') {
            stress_pending = true;
            continue;
        }
        // Example: "ko:" gives o the flag kLong.
        if (c == U':') {
            if (letters.empty()) return fail("length mark before any letter");
            flags.back() |= kLong;
            continue;
        }
        // Combining grave, acute, circumflex and macron act like the precomposed forms in the
        // table; the macron (default case) only adds length.
        if (c == U'\u0300' || c == U'\u0301' || c == U'\u0302' || c == U'\u0304') {
            if (letters.empty()) return fail("accent before any letter");
            std::uint8_t& f = flags.back();
            const bool quality = is_e_or_o(letters.back());
            switch (c) {
                case U'\u0300':
                    f |= kStressed;
                    if (quality) f |= kOpen;
                    break;
                case U'\u0301':
                    f |= kStressed | kLong;
                    if (quality) f |= kClosed;
                    break;
                case U'\u0302':
                    f |= kStressed | kLong;
                    if (quality) f |= kOpen;
                    break;
                default:
                    f |= kLong;
                    break;
            }
            continue;
        }
        char32_t letter = 0;
        std::uint8_t f = 0;
        // Digits, spaces, punctuation and uppercase letters all end the parse here.
        if (!fold_letter(c, letter, f)) return fail("not a letter of the notation");
        // The test uses the folded letter, so "'ə" passes as e, and "'r" passes for a syllabic r.
        if (stress_pending) {
            const bool vowel = letter == U'a' || letter == U'e' || letter == U'i' ||
                               letter == U'o' || letter == U'u' || letter == U'r';
            if (!vowel) return fail("stress mark before a consonant");
            f |= kStressed;
            stress_pending = false;
        }
        letters.push_back(letter);
        flags.push_back(f);
    }
    if (stress_pending) return fail("stress mark at the end");
    // A stressed e or o whose quality was not written is open.
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // This runs after the loop because a combining accent can set the quality after the letter
        // is pushed. Example: "'e" gets kStressed, then kOpen here, while "é" already has kClosed
        // and stays closed. A stressed schwa is not given kOpen.
        if (is_e_or_o(letters[i]) && (flags[i] & kStressed) != 0 &&
            (flags[i] & (kClosed | kOpen | kSchwa)) == 0)
            flags[i] |= kOpen;
    }
    return true;
}

int compare_folded(const std::u32string& word, std::string_view entry) {
    std::size_t pos = 0;
    std::size_t next = 0;  // next letter of the word
    while (pos < entry.size()) {
        const char32_t c = next_code_point(entry, pos);
        // These marks are skipped wherever they stand, so "m'ésto" compares as m, e, s, t, o and
        // equals the word "mesto".
        if (c == U'\'' || c == U'*' || c == U':' || c == U'\u0300') continue;
        char32_t letter = c;
        std::uint8_t flags = 0;
        // A character that fold_letter rejects is compared as it is.
        if (!fold_letter(c, letter, flags)) letter = c;
        // The word ran out first, so it sorts first. Example: "pe" against "pes" gives -1.
        if (next >= word.size()) return -1;
        const char32_t w = word[next++];
        if (w != letter) return w < letter ? -1 : 1;
    }
    // The entry ran out first, so a longer word sorts after it. Example: "pesa" against "pes"
    // gives 1, and "pes" against "p'es" gives 0.
    return next < word.size() ? 1 : 0;
}

}  // namespace tralmek::formant::slovenian
