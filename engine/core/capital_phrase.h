// Short "capital letter" phrases, such as a screen reader sends before an
// upper-case letter: "Veliko slovo B", "cap b", "capital letter Ž".
#pragma once

#include <string>

namespace tralmek {

// True when the text is a capital word, up to two letter words and one letter
// (any case, Latin or Cyrillic; trailing periods and white space ignored). The
// prefix gets the words before the letter joined by single spaces, the letter
// the last word as written.
bool parse_capital_phrase(const std::string& text, std::string& prefix, std::string& letter);

}  // namespace tralmek
