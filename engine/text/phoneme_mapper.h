// Phoneme inventory of the recorded voices, the letter-to-phoneme mapper and
// the text helpers (UTF conversions, punctuation classes) that share its class.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "text/punctuation.h"

namespace tralmek {

// The 35 recorded-unit slots; the value is the slot index.
enum class Phoneme : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    CH,  // č
    TJ,  // ć
    DJ,  // đ, dž
    SH,  // š
    ZH,  // ž
    LJ,
    NJ,
    SILENCE,
    UNKNOWN,
};

inline constexpr std::size_t kPhonemeCount = 35;

struct PhonemeToken {
    Phoneme phoneme = Phoneme::UNKNOWN;
    std::uint32_t sustain = 0;  // 2000 for a continuant, else 0
    float factor = 1.0f;
};

class PhonemeMapper {
public:
    PhonemeMapper();

    // "A" ... "UNKNOWN"; "INVALID" above 34.
    static const char* phoneme_name(Phoneme phoneme);
    // "PHONEME_<name>.wav"; "-.wav" for SILENCE, "" for UNKNOWN.
    static std::string phoneme_filename(Phoneme phoneme);

    // Latin or Cyrillic UTF-8 text to tokens, with lj, nj and dž as one sound.
    std::vector<PhonemeToken> map_text(const std::string& text);
    // Feeds one code point through the digraph state machine.
    void process_char(char32_t ch, std::vector<PhonemeToken>& tokens);
    // Emits the pending l, n or d, if any.
    void flush_state(std::vector<PhonemeToken>& tokens);
    // One code point to one token, UNKNOWN when it has no phoneme.
    PhonemeToken map_character(char32_t ch) const;

    // Lenient decoder: never reads past the end, drops a truncated sequence,
    // skips stray bytes, does not check continuation bytes.
    static std::u32string utf8_to_utf32(const std::string& text);
    static std::u32string utf8_to_utf32(const char* text, std::size_t length);
    // The same into `out` (replacing what it held), which keeps its storage.
    static void utf8_to_utf32(const char* text, std::size_t length, std::u32string& out);
    // Standard encoding; code points above U+10FFFF are dropped.
    static std::string utf32_to_utf8(const std::u32string& text);
    static void append_utf8(std::string& out, char32_t c);
    static Punctuation detect_punctuation(char32_t ch);

private:
    std::int32_t state_ = 0;  // 0 none, 1 "l", 2 "n", 3 "d" pending
    std::unordered_map<char32_t, Phoneme> table_;
};

}  // namespace tralmek
