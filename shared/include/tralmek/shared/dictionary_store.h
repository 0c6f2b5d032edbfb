// The four user dictionaries in the shared "Dictionaries" folder: reading
// and writing their rows, and the state (existing files and change stamp)
// that tells the engine bridge when to reload them.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tralmek/platform/serial_queue.h"

namespace tralmek::shared {

enum class DictionaryType { main, spelling, emoji, accents };

// Every type in order.
inline constexpr DictionaryType kAllDictionaryTypes[] = {
    DictionaryType::main, DictionaryType::spelling, DictionaryType::emoji, DictionaryType::accents};

// "main", "spelling", "emoji", "accents".
const char* rawValue(DictionaryType type);
// The type of exactly one of those texts.
std::optional<DictionaryType> dictionaryType(const std::string& raw);
// "user.json", "spelling.json", "emoji.json", "accents.json".
const char* fileName(DictionaryType type);

struct DictionaryEntry {
    std::string id = newEntryID();  // new for every row read or made; never stored
    std::string grapheme;
    std::string phoneme;
    bool caseSensitive = false;
    bool wholeWord = true;
    std::string comment;
    bool isVerb = false;     // accent rows only
    std::string language;    // accent rows only: "", "hr", "sr", "bs" or "sl"

    bool operator==(const DictionaryEntry&) const = default;

    // A random UUID text.
    static std::string newEntryID();
};

struct DictionaryState {
    std::map<DictionaryType, std::filesystem::path> urls;  // main, spelling, emoji that exist
    std::optional<std::filesystem::path> accentLexiconURL;  // accents.json when it exists
    std::string stamp;                                       // "disabled", "absent" or the parts

    bool operator==(const DictionaryState&) const = default;

    static const DictionaryState& disabled();
};

// One stamp part: "<type>-<mtime seconds>-<size>", the time as the shortest
// decimal that reads back as the same double, ".0" added when whole.
std::string stampPart(DictionaryType type, double modificationTime, std::uintmax_t size);

class DictionaryStore {
public:
    explicit DictionaryStore(std::filesystem::path directory);

    const std::filesystem::path& directory() const { return directory_; }
    // Serialises reads and writes ("<prefix>.tralmek.dictionaries"). Callers
    // run entries() on it; save() enters it by itself.
    platform::SerialQueue& queue() { return queue_; }

    std::filesystem::path fileURL(DictionaryType type) const;

    // The rows of one dictionary; none when the file is missing or is not an
    // object with an "entries" array. Throws when the file cannot be read or
    // is not JSON. Elements that are not objects are skipped.
    std::vector<DictionaryEntry> entries(DictionaryType type) const;
    // Writes the rows as sorted-key pretty JSON ("entries", "version" "1.0"),
    // replacing the file atomically; throws on a JSON or write error, leaving
    // the old file whole.
    void save(const std::vector<DictionaryEntry>& rows, DictionaryType type);
    // Which files exist and their stamp; DictionaryState::disabled() when not
    // enabled.
    DictionaryState state(bool enabled) const;

    // The JSON object of one accent row: "word" or "verb", and "language" and
    // "comment" only when not empty.
    static nlohmann::json accentObject(const DictionaryEntry& entry);
    // The five-key object of a pronunciation, spelling or emoji row.
    static nlohmann::json entryObject(const DictionaryEntry& entry);

private:
    std::filesystem::path directory_;
    platform::SerialQueue queue_;
};

}  // namespace tralmek::shared
