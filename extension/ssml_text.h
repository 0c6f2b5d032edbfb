// Text helpers of the SSML parser, over ICU: conversion between UTF-8 and
// ICU strings, Unicode lower case and trimming, numbers read as the C locale
// reads them, and floats written in their shortest exact form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <unicode/unistr.h>

namespace tralmek::voices::text {

icu::UnicodeString toUnicode(std::string_view utf8);
std::string toUtf8(const icu::UnicodeString& s);

// Unicode lower case, independent of the user's locale.
std::string lowercased(std::string_view utf8);

// Spaces and tabs (not line breaks) off both ends.
std::string_view trimSpacesAndTabs(std::string_view s);

// Unicode white space and line breaks off both ends.
std::string_view trimWhitespace(std::string_view utf8);

// The whole text read as a number in the C locale: optional sign, digits
// with fraction and exponent, inf/infinity/nan; no surrounding white space.
std::optional<float> readFloat(std::string_view s);
std::optional<double> readDouble(std::string_view s);

// Shortest decimal that reads back to the same float, with at least one
// digit after the point: 1.0, 0.75, 2.25; exponent form for tiny or huge.
std::string formatFloat(float value);

// Grapheme clusters of a UTF-8 text.
std::size_t graphemeCount(std::string_view utf8);

// Letter or number in the Unicode sense (general categories L and N).
bool isLetterOrNumber(UChar32 c);

}  // namespace tralmek::voices::text
