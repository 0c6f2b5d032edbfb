// Sign helpers shared by the currency, phone and digit-mode readers.
#pragma once

#include <cstddef>
#include <string_view>

namespace tralmek {

// Start of a minus sign ("-", U+2212 or U+2013) that ends at pos, or pos.
std::size_t minus_sign_start(std::string_view text, std::size_t pos);
// Whether a sign may start at pos: at the text start, after a space, or after
// ASCII punctuation other than + , - . / _ (never after a letter or digit).
bool sign_allowed_before(std::string_view text, std::size_t pos);

}  // namespace tralmek
