// Faults of the user's dictionary files: why a file cannot be handed to the
// engine, and a log that reports each file's fault once per change of that
// file rather than at every load.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace tralmek::shared {

// Why a user dictionary or accent lexicon cannot be used (not a regular
// file, not readable, past the size bound, not UTF-8, not JSON); nothing
// when it can be handed to the engine. Never waits on a FIFO.
std::optional<std::string> dictionaryFileFault(const std::filesystem::path& file);

class FileFaults {
public:
    explicit FileFaults(std::function<void(const std::string& line)> log);

    // Logs "<file> cannot be used (<reason>)..." unless that reason was
    // already logged for the file as it is now (device, inode, size, times).
    void report(const std::filesystem::path& file, const std::string& reason);

private:
    struct Seen {
        std::string identity;
        std::string reason;
    };
    std::function<void(const std::string&)> log_;
    std::mutex mutex_;
    std::map<std::filesystem::path, Seen> seen_;
};

}  // namespace tralmek::shared
