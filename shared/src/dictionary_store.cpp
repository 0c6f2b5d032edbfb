// User dictionaries as JSON files and their change stamp.
#include "tralmek/shared/dictionary_store.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tralmek/platform/file_read.h"
#include "tralmek/platform/identity.h"

namespace tralmek::shared {
namespace {

// Yields the member's text only when the key is present and holds a JSON string; a missing key, or
// a number, null or array under it, gives the empty string, which the readers below treat as
// absent.
std::string textMember(const nlohmann::json& object, const char* key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Same lookup for booleans, but a missing or non-boolean member gives the caller's fallback rather
// than false, so each field can keep its own default, such as wholeWord reading as true.
bool boolMember(const nlohmann::json& object, const char* key, bool fallback)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// The whole file; throws the read error for a file that exists but cannot
// be read, is no regular file (a FIFO, a device, a folder) or is past the
// bound.
std::string readWholeFile(const std::filesystem::path& file)
{
    platform::FileRead read = platform::readRegularFile(file);
    switch (read.outcome) {
    case platform::FileRead::Outcome::read:
        return std::move(read.text);
    case platform::FileRead::Outcome::notRegular:
        // A folder maps to EISDIR; any other kind of non-regular file maps to EINVAL.
        throw std::system_error(S_ISDIR(read.info.st_mode) ? EISDIR : EINVAL, std::generic_category(),
                                "Cannot read " + file.string() + " (not a regular file)");
    case platform::FileRead::Outcome::tooLarge:
        throw std::system_error(EFBIG, std::generic_category(), "Cannot read " + file.string());
    case platform::FileRead::Outcome::missing:
    case platform::FileRead::Outcome::failed:
        break;
    }
    // Missing and failed outcomes share this throw, with the recorded errno or EIO when none was
    // set; entries() screens out a missing file with stat before it gets here.
    throw std::system_error(read.error ? read.error : EIO, std::generic_category(), "Cannot read " + file.string());
}

// Writes to a uniquely named hidden file in the target's own folder and then renames it over the
// target, so a reader sees either the whole old file or the whole new one; keeping both in one
// folder keeps the rename on one filesystem.
void writeAtomically(const std::filesystem::path& file, const std::string& text)
{
    // For user.json the template is ".user.json.XXXXXX"; mkostemp overwrites the six X's in place,
    // which is why the name is kept in a mutable string.
    std::string tmp = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "Cannot write " + file.string());
    std::size_t done = 0;
    int error = 0;
    // write may take fewer bytes than asked, so the loop goes on from the offset reached, and it
    // retries when a signal interrupts the call.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // fsync runs before the rename so the contents are on disk before the name points at them.
    if (!error && ::fsync(fd) != 0)
        error = errno;
    ::close(fd);
    // The rename happens only when every earlier step succeeded; on any error the temporary file
    // is removed and the target is left untouched.
    if (!error && ::rename(tmp.c_str(), file.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(tmp.c_str());
        throw std::system_error(error, std::generic_category(), "Cannot write " + file.string());
    }
}

}  // namespace

// These names start each stamp part and are parsed back by dictionaryType; the final return covers
// an enum value outside the four cases.
const char* rawValue(DictionaryType type)
{
    switch (type) {
    case DictionaryType::main: return "main";
    case DictionaryType::spelling: return "spelling";
    case DictionaryType::emoji: return "emoji";
    case DictionaryType::accents: return "accents";
    }
    return "main";
}

// Inverse of rawValue over kAllDictionaryTypes: an exact, case-sensitive match, with unknown text
// giving nullopt.
std::optional<DictionaryType> dictionaryType(const std::string& raw)
{
    for (const auto type : kAllDictionaryTypes)
        if (raw == rawValue(type))
            return type;
    return std::nullopt;
}

// The main dictionary is stored as user.json, not main.json; the other types use their raw names.
const char* fileName(DictionaryType type)
{
    switch (type) {
    case DictionaryType::main: return "user.json";
    case DictionaryType::spelling: return "spelling.json";
    case DictionaryType::emoji: return "emoji.json";
    case DictionaryType::accents: return "accents.json";
    }
    return "user.json";
}

// Builds a UUID-shaped identifier from 16 random bytes, written as uppercase hex in groups of
// 8-4-4-4-12 digits.
std::string DictionaryEntry::newEntryID()
{
    // One generator per thread, seeded once from two random_device draws, the second shifted into
    // the high 32 bits, so no lock is needed.
    thread_local std::mt19937_64 random{std::random_device{}() ^
                                        (static_cast<std::uint64_t>(std::random_device{}()) << 32)};
    std::array<unsigned char, 16> bytes;
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t r = random();
        for (std::size_t j = 0; j < 8; ++j)
            bytes[i + j] = static_cast<unsigned char>(r >> (8 * j));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // variant
    static const char* hex = "0123456789ABCDEF";
    std::string id;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 split the 16 bytes into groups of 4, 2, 2, 2 and 6,
        // that is 8, 4, 4, 4 and 12 hex digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            id += '-';
        id += hex[bytes[i] >> 4];
        id += hex[bytes[i] & 0x0f];
    }
    return id;
}

// A single shared instance with no files and the stamp "disabled", which differs from every stamp
// that state() builds from files and from "absent".
const DictionaryState& DictionaryState::disabled()
{
    static const DictionaryState state{{}, std::nullopt, "disabled"};
    return state;
}

// Example: spelling, 1700000000.25 and 512 give "spelling-1700000000.25-512"; a whole time of
// 1700000000 gives "spelling-1700000000.0-512".
std::string stampPart(DictionaryType type, double modificationTime, std::uintmax_t size)
{
    char buffer[64];
    // Plain decimals below 1e16, as file times always are.
    const auto format = std::abs(modificationTime) < 1e16 ? std::chars_format::fixed
                                                          : std::chars_format::scientific;
    // Without a precision, to_chars writes the shortest text that reads back as the same double;
    // 64 bytes holds any fixed value below 1e16 and any scientific one.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, modificationTime, format);
    std::string time(buffer, result.ptr);
    // ".0" is added only when there is no point, no exponent and no inf or nan letters, so every
    // time reads as a decimal.
    if (time.find_first_of(".eEni") == std::string::npos)
        time += ".0";
    return std::string(rawValue(type)) + "-" + time + "-" + std::to_string(size);
}

DictionaryStore::DictionaryStore(std::filesystem::path directory)
    : directory_(std::move(directory)), queue_(platform::productIdentifier() + ".dictionaries")
{
}

std::filesystem::path DictionaryStore::fileURL(DictionaryType type) const
{
    return directory_ / fileName(type);
}

// For main, spelling and emoji each JSON object gives at most one row keyed by grapheme; for
// accents one object can give two rows, one from "word" and one from "verb", sharing its comment
// and language.
std::vector<DictionaryEntry> DictionaryStore::entries(DictionaryType type) const
{
    const auto file = fileURL(type);
    // Only a file that is not there reads as empty; anything else that
    // cannot be read is the caller's error to show.
    struct stat st {};
    // Only ENOENT reads as empty; any other stat failure falls through so that readWholeFile
    // throws, and parse throws on text that is not JSON.
    if (::stat(file.c_str(), &st) != 0 && errno == ENOENT)
        return {};
    const auto root = nlohmann::json::parse(readWholeFile(file));
    std::vector<DictionaryEntry> rows;
    // Valid JSON whose root is not an object, or that has no entries array, reads as an empty list
    // rather than an error.
    if (!root.is_object())
        return rows;
    const auto list = root.find("entries");
    if (list == root.end() || !list->is_array())
        return rows;
    for (const auto& element : *list) {
        if (!element.is_object())
            continue;
        if (type == DictionaryType::accents) {
            const std::string comment = textMember(element, "comment");
            const std::string language = textMember(element, "language");
            // Example: {"word":"tomato","verb":"record"} gives two rows, tomato with isVerb false
            // and then record with isVerb true.
            for (const auto& [key, verb] : {std::pair{"word", false}, std::pair{"verb", true}}) {
                const std::string form = textMember(element, key);
                if (form.empty())
                    continue;
                DictionaryEntry row;
                row.grapheme = form;
                row.isVerb = verb;
                row.comment = comment;
                row.language = language;
                rows.push_back(std::move(row));
            }
            continue;
        }
        DictionaryEntry row;
        row.grapheme = textMember(element, "grapheme");
        // A row without a grapheme is dropped; an empty phoneme is kept.
        if (row.grapheme.empty())
            continue;
        row.phoneme = textMember(element, "phoneme");
        row.caseSensitive = boolMember(element, "caseSensitive", false);
        row.wholeWord = boolMember(element, "wholeWord", true);
        row.comment = textMember(element, "comment");
        rows.push_back(std::move(row));
    }
    return rows;
}

// Writes one key, "verb" or "word" by isVerb, and leaves out an empty language or comment; a row
// read from an object holding both keys is written back as its own object.
nlohmann::json DictionaryStore::accentObject(const DictionaryEntry& entry)
{
    nlohmann::json object = nlohmann::json::object();
    object[entry.isVerb ? "verb" : "word"] = entry.grapheme;
    if (!entry.language.empty())
        object["language"] = entry.language;
    if (!entry.comment.empty())
        object["comment"] = entry.comment;
    return object;
}

// The four core fields are always written; a comment only when it is not empty.
nlohmann::json DictionaryStore::entryObject(const DictionaryEntry& entry)
{
    nlohmann::json object = {
        {"caseSensitive", entry.caseSensitive},
        {"grapheme", entry.grapheme},
        {"phoneme", entry.phoneme},
        {"wholeWord", entry.wholeWord},
    };
    if (!entry.comment.empty())
        object["comment"] = entry.comment;
    return object;
}

// The given rows replace the whole file; the work runs on queue_ and this call waits for it, so
// saves do not interleave.
void DictionaryStore::save(const std::vector<DictionaryEntry>& rows, DictionaryType type)
{
    queue_.sync([&] {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& row : rows)
            list.push_back(type == DictionaryType::accents ? accentObject(row) : entryObject(row));
        // The file root is {"entries": [...], "version": "1.0"}, dumped with two-space indents and
        // a final newline.
        const nlohmann::json root = {{"entries", std::move(list)}, {"version", "1.0"}};
        // Throws on text that is not UTF-8, before anything is written.
        const std::string text = root.dump(2) + "\n";
        writeAtomically(fileURL(type), text);
    });
}

// For each type whose file stat succeeds, adds a stamp part and a path, with accents going to
// accentLexiconURL and the rest to urls; the parts are joined with commas in kAllDictionaryTypes
// order, e.g. "main-1700000000.5-120,emoji-1700000001.0-40", so any change of time or size changes
// the stamp.
DictionaryState DictionaryStore::state(bool enabled) const
{
    if (!enabled)
        return DictionaryState::disabled();
    DictionaryState result;
    std::vector<std::string> parts;
    for (const auto type : kAllDictionaryTypes) {
        const auto file = fileURL(type);
        struct stat st {};
        // What is there but is not a regular file (a FIFO, a device, a
        // folder) is listed too: the bridge tells the user why it leaves it out.
        if (::stat(file.c_str(), &st) != 0)
            continue;
        // Seconds plus nanoseconds over 1e9 give one double, with the nanoseconds as its
        // fractional part.
        const double mtime =
            static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) / 1e9;
        parts.push_back(stampPart(type, mtime, static_cast<std::uintmax_t>(st.st_size)));
        if (type == DictionaryType::accents)
            result.accentLexiconURL = file;
        else
            result.urls[type] = file;
    }
    if (parts.empty()) {
        // No file at all gives the stamp "absent", distinct from both "disabled" and any list of
        // parts.
        result.stamp = "absent";
        return result;
    }
    for (std::size_t i = 0; i < parts.size(); ++i)
        result.stamp += (i ? "," : "") + parts[i];
    return result;
}

}  // namespace tralmek::shared
