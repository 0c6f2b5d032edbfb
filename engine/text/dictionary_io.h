// Reading the text of a dictionary from a file or from caller memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tralmek {

// Reads the whole file; false when it cannot be opened (or is a directory).
// The text ends at the first NUL byte, as the C string it is handed on as.
bool read_dictionary_file(const std::string& path, std::string& text);

// The text a from-memory loader works on: length 0 means NUL-terminated.
// data must not be null.
std::string_view dictionary_text(const char* data, std::size_t length);

}  // namespace tralmek
