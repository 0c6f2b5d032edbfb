#include "text/dictionary_io.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tralmek {

bool read_dictionary_file(const std::string& path, std::string& text) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    return true;
}

std::string_view dictionary_text(const char* data, std::size_t length) {
    return length == 0 ? std::string_view(data, std::strlen(data)) : std::string_view(data, length);
}

}  // namespace tralmek
