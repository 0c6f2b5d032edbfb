#include "frontend/accent_entry.h"

#include <cstddef>

#include "frontend/letters.h"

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

}  // namespace

bool parse_accent_entry(std::u32string_view entry, std::u32string& letters, Accent& accent,
                        bool& stem, const char** message) {
    letters.clear();
    accent = Accent{};
    stem = false;
    bool stress_seen = false;

    for (const char32_t raw : entry) {
        const char32_t c = fold_lower(raw);
        if (c == U'\'' || c == U'/' || c == U'^') {
            if (stress_seen) return fail(message, "two stress marks");
            if (letters.size() >= kMaxStressedLetters) return fail(message, "word too long");
            stress_seen = true;
            accent.stressed_letter = static_cast<std::uint8_t>(letters.size());
            accent.kind = c == U'\'' ? 0 : (c == U'/' ? 3 : 2);
        } else if (c == U'*') {
            if (stem) return fail(message, "two stem marks");
            stem = true;
        } else if (c == U':') {
            if (letters.empty() || !can_be_long(letters.back()))
                return fail(message, "length mark not after a vowel");
            if (letters.size() > kLengthBits)
                return fail(message, "length mark past the 32nd letter");
            accent.length_mask |= std::uint32_t{1} << (letters.size() - 1);
        } else {
            if (stem) return fail(message, "letters after the stem mark");
            if (!is_native_letter(c)) return fail(message, "not a letter");
            letters.push_back(c);
        }
    }

    if (letters.empty()) return fail(message, "no letters");
    if (!stress_seen && accent.length_mask == 0) return fail(message, "no stress or length mark");
    if (accent.stressed_letter != kNoStressedLetter && accent.stressed_letter >= letters.size())
        return fail(message, "stress mark after the last letter");
    return true;
}

}  // namespace tralmek::formant
