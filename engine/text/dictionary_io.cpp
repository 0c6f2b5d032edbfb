#include "text/dictionary_io.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

namespace tralmek {

bool read_bounded_file(const std::string& path, std::string& text, bool stop_at_nul) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return false;
    std::string read;
    char chunk[1 << 16];
    bool at_nul = false;
    while (in && !at_nul) {
        in.read(chunk, sizeof chunk);
        std::size_t got = static_cast<std::size_t>(in.gcount());
        if (stop_at_nul) {
            if (const void* nul = std::memchr(chunk, '\0', got)) {
                got = static_cast<std::size_t>(static_cast<const char*>(nul) - chunk);
                at_nul = true;
            }
        }
        if (got > kMaxDictionaryFileBytes - read.size()) return false;
        read.append(chunk, got);
    }
    if (in.bad()) return false;
    text = std::move(read);
    return true;
}

bool read_dictionary_file(const std::string& path, std::string& text) {
    return read_bounded_file(path, text, true);
}

std::string_view dictionary_text(const char* data, std::size_t length) {
    return length == 0 ? std::string_view(data, std::strlen(data)) : std::string_view(data, length);
}

}  // namespace tralmek
