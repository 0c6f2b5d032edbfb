/*
 * Turns Latin or Cyrillic text into phoneme tokens through a code-point lookup table built once in
 * the constructor. map_text decodes UTF-8, converts Cyrillic to Latin and feeds each code point to
 * process_char. state_ holds a pending l, n or d until the next character shows whether it is lj,
 * nj or dž. Because that state lives in the object, a caller who drives process_char directly must
 * finish with flush_state, or the last l, n or d is lost.
 */
#include "text/phoneme_mapper.h"

#include "text/cyrillic.h"
#include "text/phoneme_tables.h"

namespace tralmek {

namespace {

bool is_continuant(Phoneme p) {
    switch (p) {
        case Phoneme::L: case Phoneme::M: case Phoneme::N: case Phoneme::S:
        case Phoneme::V: case Phoneme::Z: case Phoneme::SH: case Phoneme::ZH:
            return true;
        default:
            return false;
    }
}

// Continuants get a sustain of 2000 and all other phonemes get 0; the factor is always 1.
PhonemeToken make_token(Phoneme p) { return PhonemeToken{p, is_continuant(p) ? 2000u : 0u, 1.0f}; }

}  // namespace

PhonemeMapper::PhonemeMapper() {
    // This relies on Phoneme A..Z being slots 0 to 25 in letter order, so 'a'+i and 'A'+i both map
    // to slot i.
    for (int i = 0; i < 26; ++i) {
        const auto p = static_cast<Phoneme>(i);
        table_.emplace(static_cast<char32_t>(U'a' + i), p);
        table_.emplace(static_cast<char32_t>(U'A' + i), p);
    }
    for (const auto& [ch, p] : phoneme_tables::kExtraLetters) table_.emplace(ch, p);
}

const char* PhonemeMapper::phoneme_name(Phoneme phoneme) {
    const auto i = static_cast<std::size_t>(phoneme);
    return i < kPhonemeCount ? phoneme_tables::kNames[i] : "INVALID";
}

std::string PhonemeMapper::phoneme_filename(Phoneme phoneme) {
    if (phoneme == Phoneme::SILENCE) return "-.wav";
    if (phoneme == Phoneme::UNKNOWN) return "";
    return std::string("PHONEME_") + phoneme_name(phoneme) + ".wav";
}

std::vector<PhonemeToken> PhonemeMapper::map_text(const std::string& text) {
    // Resetting here keeps a letter left pending by an earlier unflushed process_char call out of
    // this text.
    state_ = 0;
    std::vector<PhonemeToken> tokens;
    tokens.reserve(text.size());
    for (char32_t ch : cyrillic::to_latin(utf8_to_utf32(text))) process_char(ch, tokens);
    flush_state(tokens);
    return tokens;
}

void PhonemeMapper::process_char(char32_t ch, std::vector<PhonemeToken>& tokens) {
    // Only ASCII letters are folded, which is why 'Ž' is tested separately below; the table lookup
    // uses the original ch because the table holds both cases.
    const char32_t c = (ch >= U'A' && ch <= U'Z') ? ch + (U'a' - U'A') : ch;
    // For "dža", d sets state 3, ž then yields a single DJ and is consumed, and a yields A. After
    // any other letter, D is emitted first and that letter is processed as usual.
    if (state_ == 3) {
        state_ = 0;
        if (c == U'ž' || c == U'Ž') {
            tokens.push_back(make_token(Phoneme::DJ));
            return;
        }
        tokens.push_back(make_token(Phoneme::D));
    } else if (state_ == 1 || state_ == 2) {
        const bool l = state_ == 1;
        state_ = 0;
        if (c == U'j') {
            tokens.push_back(make_token(l ? Phoneme::LJ : Phoneme::NJ));
            return;
        }
        // In "ln", l is emitted as L here and n then becomes the new pending letter.
        tokens.push_back(make_token(l ? Phoneme::L : Phoneme::N));
    }
    // d, n and l are never looked up directly. Characters missing from the table, such as spaces
    // or digits, emit nothing but still release a pending letter.
    if (c == U'd') {
        state_ = 3;
    } else if (c == U'n') {
        state_ = 2;
    } else if (c == U'l') {
        state_ = 1;
    } else if (const auto it = table_.find(ch); it != table_.end()) {
        tokens.push_back(make_token(it->second));
    }
}

void PhonemeMapper::flush_state(std::vector<PhonemeToken>& tokens) {
    if (state_ == 3) tokens.push_back(make_token(Phoneme::D));
    else if (state_ == 2) tokens.push_back(make_token(Phoneme::N));
    else if (state_ == 1) tokens.push_back(make_token(Phoneme::L));
    state_ = 0;
}

PhonemeToken PhonemeMapper::map_character(char32_t ch) const {
    auto it = table_.find(ch);
    // Unlike map_text, this maps a single code point, so there is no digraph handling and a lone
    // 'l' gives L.
    if (it == table_.end() && ch >= U'A' && ch <= U'Z') it = table_.find(ch + (U'a' - U'A'));
    if (it == table_.end()) return PhonemeToken{Phoneme::UNKNOWN, 0, 1.0f};
    return make_token(it->second);
}

}  // namespace tralmek
