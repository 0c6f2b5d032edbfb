// User-visible texts: our own message tables, looked up by their English
// text in the user's languages, English (the key itself) as the fallback.
//
// A table is a JSON object file "<language>.json" in the resources folder
// "messages" (e.g. messages/hr.json: {"Female": "Ženski"}). Interpolated
// texts use "%@" as the argument placeholder, in order.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tralmek::platform {

// The user's languages in order of preference, as tags like "hr-HR", from
// LANGUAGE (a ":" list) and then the first set of LC_ALL, LC_MESSAGES and
// LANG; "C" and "POSIX" name no language. `getenv` is the variable lookup.
std::vector<std::string> preferredLanguagesFrom(
    const std::function<const char*(const char*)>& getenv);

// preferredLanguagesFrom(the process environment), unless a list was set.
std::vector<std::string> preferredLanguages();
// Replaces the list for the whole process (tests); nothing restores the
// environment's list.
void setPreferredLanguages(std::optional<std::vector<std::string>> languages);

class MessageTables {
public:
    MessageTables() = default;
    // language tag -> (English key -> text)
    explicit MessageTables(std::map<std::string, std::map<std::string, std::string>> tables);
    // Every "*.json" of the folder; unreadable files are skipped.
    static MessageTables fromDirectory(const std::filesystem::path& dir);

    // The text of `key` in the first of `languages` that has it (the full
    // tag, then its language part); English ends the search with the key.
    std::string lookup(const std::string& key, const std::vector<std::string>& languages) const;

private:
    std::map<std::string, std::map<std::string, std::string>> tables_;
};

// The process's tables (the bundle's "messages" folder, read on first use).
const MessageTables& systemMessageTables();
// Replaces them (tests); null goes back to the bundle's.
void setMessageTables(std::shared_ptr<const MessageTables> tables);

// `key` in the user's language.
std::string localized(const std::string& key);
// localized(key) with each "%@" replaced by the next argument.
std::string localizedFormat(const std::string& key, const std::vector<std::string>& args);

}  // namespace tralmek::platform
