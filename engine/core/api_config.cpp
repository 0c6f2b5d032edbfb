// Configuration-directory calls of the C interface.
#include <cstring>
#include <string>

#include "core/handle.h"
#include "core/user_config.h"
#include "tralmek.h"

namespace {

// Copies as much of `text` as fits (size - 1 bytes and a NUL) and returns
// the full length.
int copy_out(const std::string& text, char* buffer, size_t size) {
    if (!text.empty() && buffer != nullptr && size > 0) {
        const size_t n = text.size() < size - 1 ? text.size() : size - 1;
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return static_cast<int>(text.size());
}

}  // namespace

extern "C" {

int tralmek_get_config_directory(char* buffer, size_t size) {
    try {
        return copy_out(tralmek::UserConfig::get_config_directory(), buffer, size);
    } catch (...) {
        return 0;
    }
}

int tralmek_user_dictionary_exists(const char* name) {
    if (name == nullptr) return 0;
    try {
        if (!tralmek::UserConfig::is_plain_file_name(name)) return 0;
        return tralmek::UserConfig().user_dictionary_exists(name) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int tralmek_get_user_dictionary_path(const char* name, char* buffer, size_t size) {
    if (name == nullptr) return 0;
    try {
        // Only a plain file name may be joined to the directory.
        if (!tralmek::UserConfig::is_plain_file_name(name)) return 0;
        const std::string path = tralmek::UserConfig().get_config_file_path(name);
        if (path.empty()) return 0;
        return copy_out(path, buffer, size);
    } catch (...) {
        return 0;
    }
}

}  // extern "C"
