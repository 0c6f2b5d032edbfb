// Whether a text holds anything but white space and line breaks (Unicode
// space separators, line and paragraph separators, tab, line feed, vertical
// tab, form feed, carriage return and next line).
#pragma once

#include <string_view>

namespace tralmek::app {

// True for an empty text and for one of white space only. A text that is not
// valid UTF-8 is not blank.
bool isBlank(std::string_view utf8);

}  // namespace tralmek::app
