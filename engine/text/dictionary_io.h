// Reading the text of a dictionary from a file or from caller memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tralmek {

// Longest file a dictionary or an accent lexicon is read from. No real one
// comes near it; a device such as /dev/zero or an endless pipe would
// otherwise be read until memory runs out.
inline constexpr std::size_t kMaxDictionaryFileBytes = std::size_t{64} << 20;

// Reads the whole file; false when it cannot be opened, is no regular file
// after symlinks (a FIFO, a device, a folder), cannot be read, or is longer
// than kMaxDictionaryFileBytes. Never waits for a writer. With stop_at_nul
// the text ends at the first NUL byte and reading stops there.
bool read_bounded_file(const std::string& path, std::string& text, bool stop_at_nul);

// read_bounded_file up to the first NUL byte: the text is handed on as a C
// string.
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
