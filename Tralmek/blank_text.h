// Whether a text holds anything but white space and line breaks (Unicode
// space separators, line and paragraph separators, tab, line feed, vertical
// tab, form feed, carriage return and next line), and the text without them
// at both ends.
#pragma once

#include <string>
#include <string_view>

namespace tralmek::app {

// True for an empty text and for one of white space only. A text that is not
// valid UTF-8 is not blank.
bool isBlank(std::string_view utf8);

// The text with white space and line breaks removed at both ends; bytes that
// are not valid UTF-8 count as text and stay.
std::string trimmedText(std::string_view utf8);

}  // namespace tralmek::app
