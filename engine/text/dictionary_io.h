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

// Hands the text of the file at path to one of the dictionary's from-memory
// loaders; false when the file cannot be read, else what the loader returns.
template <typename Dictionary>
bool load_dictionary_file(Dictionary& dictionary,
                          bool (Dictionary::*from_memory)(const char*, std::size_t),
                          const std::string& path) {
    std::string text;
    return read_dictionary_file(path, text) && (dictionary.*from_memory)(text.c_str(), 0);
}

}  // namespace tralmek
