// The built-in lexicons of the Croatian, Serbian and Bosnian front end.
//
// Each accessor stores the number of entries in `count` and returns the first of
// that many NUL-terminated UTF-8 strings. The arrays are generated at build time
// from engine/frontend/data/<name>.txt.
#pragma once

#include <cstddef>

namespace tralmek::formant {

// Words and stems in the word-list notation.
const char* const* lexicon_common(std::size_t& count);
const char* const* lexicon_croatian(std::size_t& count);
const char* const* lexicon_serbian(std::size_t& count);
const char* const* lexicon_bosnian(std::size_t& count);

// Place and person names; a leading '=' marks a name that is also a common word.
const char* const* lexicon_places_common(std::size_t& count);
const char* const* lexicon_places_croatian(std::size_t& count);
const char* const* lexicon_places_serbian(std::size_t& count);
const char* const* lexicon_places_bosnian(std::size_t& count);
const char* const* lexicon_persons_common(std::size_t& count);
const char* const* lexicon_persons_croatian(std::size_t& count);
const char* const* lexicon_persons_serbian(std::size_t& count);
const char* const* lexicon_persons_bosnian(std::size_t& count);

// Verbs: ije roots ("root:classes[:prefixes]") and stem entries ("st'e:m=classes").
const char* const* lexicon_ije_verbs(std::size_t& count);
const char* const* lexicon_verbs(std::size_t& count);

// English stress lexicon: lines of sorted lower-case words, an apostrophe before
// the stressed letter.
const char* const* lexicon_english(std::size_t& count);

}  // namespace tralmek::formant
