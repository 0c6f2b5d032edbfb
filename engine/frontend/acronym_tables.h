// Acronyms of Croatian, Serbian and Bosnian text whose reading the letter
// pattern gets wrong, written in capitals in running text.
//
// Source: the acronyms met in Debian's hr, sr, sr@latin and bs message
// catalogues (gtk, glib, PackageKit, coreutils, apt, dpkg) and in news-like
// text, with the reading native speakers give them, written by hand by our
// developers. The letter-pattern rules stay for every acronym not listed.
#pragma once

#include <array>
#include <string_view>

namespace tralmek::formant {

// Read letter by letter although a vowel in them would let them be read as a
// word ("FBI" is "ef be i", "SAD" the country "es a de"). Lower-case letters,
// Cyrillic already in Latin letters ("КДЕ" is "kde").
inline constexpr std::array<std::u32string_view, 12> kSpelledAcronyms{
    U"fbi", U"jna", U"cpu", U"gpu", U"crc", U"ico", U"sad", U"eu", U"pdf", U"kde", U"api", U"bih"};

// Read as words although the letter pattern would spell some of them.
inline constexpr std::array<std::u32string_view, 7> kWordAcronyms{
    U"nato", U"unesco", U"unicef", U"pin", U"nasa", U"alt", U"arm"};

}  // namespace tralmek::formant
