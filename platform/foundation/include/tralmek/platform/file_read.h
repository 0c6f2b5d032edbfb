// Reading a whole settings or dictionary file without hanging or running
// away: opened without blocking, checked to be a regular file once open (so
// a FIFO, a device or a folder, also behind a symlink, is never read), and
// read up to a bound.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace tralmek::platform {

// The bound of every file read here, the same as the engine's for its
// dictionaries: no real settings or dictionary file comes near it.
inline constexpr std::size_t kMaxStoreFileBytes = std::size_t{64} << 20;

struct FileRead {
    enum class Outcome {
        read,        // `text` holds the whole file
        missing,     // no such file (or a dangling symlink)
        notRegular,  // a FIFO, a device, a socket or a folder
        tooLarge,    // longer than the bound
        failed,      // cannot be opened or read (`error` holds errno)
    };
    Outcome outcome = Outcome::missing;
    int error = 0;
    std::string text;
    struct stat info {};  // of the opened file, when it was opened

    // Why the file was not read, for messages ("" when it was).
    std::string reason() const;
};

FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes = kMaxStoreFileBytes);

}  // namespace tralmek::platform
