// Whole-file reads that cannot block on a FIFO or read a device forever.
#include "tralmek/platform/file_read.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace tralmek::platform {

std::string FileRead::reason() const
{
    switch (outcome) {
    case Outcome::read: return "";
    case Outcome::missing: return "no such file";
    case Outcome::notRegular: return "not a regular file";
    // Uses kMaxStoreFileBytes shifted down by 20 bits (MiB), not the maxBytes the read was given;
    // a 4 MiB limit prints "4 MB".
    case Outcome::tooLarge: return "larger than " + std::to_string(kMaxStoreFileBytes >> 20) + " MB";
    case Outcome::failed: return std::strerror(error);
    }
    return "";
}

FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes)
{
    FileRead result;
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait forever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.error = errno;
        result.outcome = errno == ENOENT ? FileRead::Outcome::missing : FileRead::Outcome::failed;
        return result;
    }
    // fstat on the open descriptor checks the very file that was opened, not whatever the path
    // names later.
    if (::fstat(fd, &result.info) != 0) {
        result.error = errno;
        result.outcome = FileRead::Outcome::failed;
    } else if (!S_ISREG(result.info.st_mode)) {
        result.outcome = FileRead::Outcome::notRegular;
    } else {
        result.outcome = FileRead::Outcome::read;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // A read cut short by a signal is simply retried.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result.error = errno;
                result.outcome = FileRead::Outcome::failed;
                break;
            }
            if (n == 0)
                break;
            // Written as a subtraction so that size plus n cannot overflow. The text never exceeds
            // maxBytes, so it cannot underflow either. With a limit of 100, 80 bytes held and 30
            // read, 30 > 20 gives tooLarge; a file of exactly maxBytes still reads.
            if (static_cast<std::size_t>(n) > maxBytes - result.text.size()) {
                result.outcome = FileRead::Outcome::tooLarge;
                break;
            }
            result.text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    // Any outcome but read empties the text, so callers never see partial contents; info still
    // holds what fstat found.
    if (result.outcome != FileRead::Outcome::read)
        result.text.clear();
    return result;
}

}  // namespace tralmek::platform
