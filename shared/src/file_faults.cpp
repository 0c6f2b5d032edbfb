// Checking user dictionary files before the engine reads them, and logging
// what is wrong with them once per change.
#include "tralmek/shared/file_faults.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <unicode/ustring.h>

#include "tralmek/platform/file_read.h"

namespace tralmek::shared {

namespace {

// Asks ICU only for the UTF-16 length, with no destination buffer; the resulting overflow status
// counts as valid, while a bad byte sequence reports U_INVALID_CHAR_FOUND.
bool isUTF8(const std::string& text)
{
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<std::int32_t>(text.size()), &status);
    return status != U_INVALID_CHAR_FOUND && status != U_ILLEGAL_ARGUMENT_ERROR;
}

// What tells one state of a file from the next; empty for no file.
std::string identityOf(const std::filesystem::path& file)
{
    // Device, inode, size and modification and change times together, so a file replaced, edited
    // or touched gives a new string.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return {};
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) +
           ":" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ":" +
           std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec);
}

}  // namespace

// Checks in order that the file is a readable regular file, is UTF-8 and is valid JSON, and
// returns the first failure's reason; nullopt means all three checks passed.
std::optional<std::string> dictionaryFileFault(const std::filesystem::path& file)
{
    const platform::FileRead read = platform::readRegularFile(file);
    if (read.outcome != platform::FileRead::Outcome::read)
        return read.reason();
    if (!isUTF8(read.text))
        return std::string("not UTF-8 text");
    if (!nlohmann::json::accept(read.text))
        return std::string("not valid JSON");
    return std::nullopt;
}

FileFaults::FileFaults(std::function<void(const std::string&)> log) : log_(std::move(log)) {}

void FileFaults::report(const std::filesystem::path& file, const std::string& reason)
{
    Seen now{identityOf(file), reason};
    {
        std::lock_guard lock(mutex_);
        auto& seen = seen_[file];
        // The report is skipped only when both the file's identity and the non-empty reason match
        // the last report, so an edited file that is still broken is logged again.
        if (seen.identity == now.identity && seen.reason == now.reason && !seen.reason.empty())
            return;
        seen = std::move(now);
    }
    // The log call runs after the lock is released.
    if (log_)
        log_(file.string() + " cannot be used (" + reason + "); speaking without it");
}

}  // namespace tralmek::shared
