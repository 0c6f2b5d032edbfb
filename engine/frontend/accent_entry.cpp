#include "frontend/accent_entry.h"

#include <cstddef>

#include "frontend/letters.h"
#include "frontend/lexicon_table.h"

namespace tralmek::formant {

namespace {

// Marks are counted against a u8 letter index; 255 means "no stress".
constexpr std::size_t kMaxStressedLetters = 128;
constexpr std::size_t kLengthBits = 32;

bool fail(const char** message, const char* text) {
    if (message != nullptr) *message = text;
    return false;
}

bool can_be_long(char32_t c) {
    return c == U'a' || c == U'e' || c == U'i' || c == U'o' || c == U'u' || c == U'r';
}

bool is_mark(char32_t c) { return c == U'\'' || c == U'/' || c == U'^' || c == U'*' || c == U':'; }

// One folded character of a form, a mark or a letter (whether a letter is a
// native one the caller has checked); null, or the fault it makes. Both
// readings of the notation go through here, so they cannot drift apart.
template <typename Letters>
const char* step(char32_t c, Letters& letters, Accent& accent, bool& stem, bool& stress_seen) {
    if (c == U'\'' || c == U'/' || c == U'^') {
        if (stress_seen) return "two stress marks";
        if (letters.size() >= kMaxStressedLetters) return "word too long";
        stress_seen = true;
        accent.stressed_letter = static_cast<std::uint8_t>(letters.size());
        accent.kind = c == U'\'' ? 0 : (c == U'/' ? 3 : 2);
    } else if (c == U'*') {
        if (stem) return "two stem marks";
        stem = true;
    } else if (c == U':') {
        if (letters.empty() || !can_be_long(static_cast<char32_t>(letters.back())))
            return "length mark not after a vowel";
        if (letters.size() > kLengthBits) return "length mark past the 32nd letter";
        accent.length_mask |= std::uint32_t{1} << (letters.size() - 1);
    } else if (stem) {
        return "letters after the stem mark";
    }
    return nullptr;
}

// The checks on a whole form; null, or its fault.
template <typename Letters>
const char* finish(const Letters& letters, const Accent& accent, bool stress_seen) {
    if (letters.empty()) return "no letters";
    if (!stress_seen && accent.length_mask == 0) return "no stress or length mark";
    if (accent.stressed_letter != kNoStressedLetter && accent.stressed_letter >= letters.size())
        return "stress mark after the last letter";
    return nullptr;
}

}  // namespace

bool parse_accent_entry(std::u32string_view entry, std::u32string& letters, Accent& accent,
                        bool& stem, const char** message) {
    letters.clear();
    accent = Accent{};
    stem = false;
    bool stress_seen = false;

    for (const char32_t raw : entry) {
        const char32_t c = fold_lower(raw);
        if (const char* fault = step(c, letters, accent, stem, stress_seen))
            return fail(message, fault);
        if (is_mark(c)) continue;
        if (!is_native_letter(c)) return fail(message, "not a letter");
        letters.push_back(c);
    }
    if (const char* fault = finish(letters, accent, stress_seen)) return fail(message, fault);
    return true;
}

bool code_list_entry(std::string_view utf8, std::string& codes) {
    // A character is never coded in more bytes than it takes in UTF-8.
    codes.resize(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++i) {
        char32_t c = p[i];
        if (c >= U'a' && c <= U'z') {
            codes[out++] = static_cast<char>(c);
            continue;
        }
        if (c >= 0x80) {
            // Only the two-byte sequences hold letters of the notation.
            if (c < 0xC2 || c > 0xDF || i + 1 == n || (p[i + 1] & 0xC0) != 0x80) return false;
            c = ((c & 0x1F) << 6) | (p[++i] & 0x3F);
        }
        if (is_mark(c) || c == U'|' || (c == U'=' && i == 0)) {
            codes[out++] = static_cast<char>(c);
            continue;
        }
        const char code = LexiconTable::letter_code(fold_lower(c));
        if (code == 0) return false;
        codes[out++] = code;
    }
    codes.resize(out);
    return true;
}

void CodedForm::clear() {
    letters.clear();
    accent = Accent{};
    stem = false;
    stress_seen = false;
    failed = false;
}

void CodedForm::read(std::string_view codes) {
    // Room for every code as a letter, cut back to the letters kept.
    std::size_t kept = letters.size();
    letters.resize(kept + codes.size());
    for (const char c : codes) {
        if (failed) break;
        const auto code = static_cast<unsigned char>(c);
        // step() counts the letters so far.
        const std::string_view so_far(letters.data(), kept);
        failed = step(code, so_far, accent, stem, stress_seen) != nullptr;
        if (!failed && !is_mark(code)) letters[kept++] = c;
    }
    letters.resize(kept);
}

bool CodedForm::complete() const {
    return !failed && finish(letters, accent, stress_seen) == nullptr;
}

}  // namespace tralmek::formant
