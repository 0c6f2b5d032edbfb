/*
 * Reads a dictionary's bytes from a file under a size ceiling, or wraps caller memory as a view.
 * read_bounded_file checks the file type on the already opened descriptor and reads 64 KiB chunks.
 * It moves the text into the caller's string only when the whole read succeeded.
 * read_dictionary_file fixes the NUL cut-off so the text can be passed on as a C string.
 */
#include "text/dictionary_io.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tralmek {

bool read_bounded_file(const std::string& path, std::string& text, bool stop_at_nul) {
    // Opened without blocking (a FIFO with no writer would wait forever) and
    // checked once open, after symlinks: only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    std::string read;
    char chunk[1 << 16];
    while (ok) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        // n == 0 is end of file; a failed read has already cleared ok above.
        if (n <= 0) break;
        std::size_t got = static_cast<std::size_t>(n);
        bool at_nul = false;
        if (stop_at_nul) {
            if (const void* nul = std::memchr(chunk, '\0', got)) {
                // got becomes the count of bytes before the NUL: a NUL at offset 10 keeps 10
                // bytes.
                got = static_cast<std::size_t>(static_cast<const char*>(nul) - chunk);
                at_nul = true;
            }
        }
        // Written as a subtraction so the check cannot overflow; read.size() never exceeds the
        // limit, so the difference stays non-negative.
        if (got > kMaxDictionaryFileBytes - read.size()) ok = false;
        else read.append(chunk, got);
        if (at_nul) break;
    }
    ::close(fd);
    // On failure text is left as the caller had it.
    if (!ok) return false;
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
