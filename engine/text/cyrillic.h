// Serbian and Macedonian Cyrillic to Gaj's Latin alphabet.
#pragma once

#include <string>

namespace tralmek::cyrillic {

std::u32string to_latin(const std::u32string& text);

}  // namespace tralmek::cyrillic
