// Serbian and Macedonian Cyrillic to Gaj's Latin alphabet.
#pragma once

#include <string>
#include <string_view>

namespace tralmek::cyrillic {

std::u32string to_latin(const std::u32string& text);

// The same on UTF-8 text; every byte that is not a Cyrillic letter of the
// table, malformed sequences included, is copied as it is.
std::string to_latin_utf8(std::string_view text);

}  // namespace tralmek::cyrillic
