// The word sets of the Slovenian rules: built once from literal lists.
#pragma once

#include <initializer_list>
#include <string>
#include <unordered_set>

namespace tralmek::formant::slovenian {

using WordSet = std::unordered_set<std::u32string>;

inline WordSet make_set(std::initializer_list<const char32_t*> words) {
    WordSet s;
    for (const char32_t* w : words) s.insert(w);
    return s;
}

}  // namespace tralmek::formant::slovenian
