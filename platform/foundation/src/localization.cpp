// Message tables by English key and the user's languages from the locale
// environment.
#include "tralmek/platform/localization.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <system_error>

#include <nlohmann/json.hpp>

#include "tralmek/platform/bundle.h"

namespace tralmek::platform {
namespace {

// "hr_HR.UTF-8@euro" -> "hr-HR"; nothing for "C", "POSIX" and empty values.
std::optional<std::string> tagOfLocale(std::string name)
{
    // Cuts at the first '.' or '@' to drop the codeset and modifier, so "hr_HR.UTF-8@euro" keeps
    // "hr_HR". A name with neither character gives npos and is kept whole.
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
        return std::nullopt;
    // Underscores become hyphens, giving the "hr-HR" form that the message table names and lookup
    // compare against.
    for (char& c : name)
        if (c == '_')
            c = '-';
    return name;
}

std::string languagePart(const std::string& tag)
{
    // With no '-', find gives npos and the whole tag comes back: "hr-HR" gives "hr", and "hr"
    // gives "hr".
    return tag.substr(0, tag.find('-'));
}

std::mutex& stateMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::optional<std::vector<std::string>>& languagesOverride()
{
    // When it holds a list, preferredLanguages returns that list and never reads the environment.
    // An empty optional means the environment is read on each call.
    static std::optional<std::vector<std::string>> languages;
    return languages;
}

std::shared_ptr<const MessageTables>& tablesOverride()
{
    // A null pointer means systemMessageTables falls back to the tables loaded from the main
    // bundle.
    static std::shared_ptr<const MessageTables> tables;
    return tables;
}

}  // namespace

std::vector<std::string> preferredLanguagesFrom(
    const std::function<const char*(const char*)>& getenv)
{
    std::vector<std::string> languages;
    // Drops names that give no tag and drops tags already present, so the list keeps first-seen
    // order without repeats.
    auto add = [&languages](const std::string& name) {
        if (auto tag = tagOfLocale(name)) {
            for (const auto& known : languages)
                if (known == *tag)
                    return;
            languages.push_back(*tag);
        }
    };
    // LANGUAGE is read first as a colon-separated list. An unset or empty value is skipped.
    if (const char* list = getenv("LANGUAGE"); list && *list) {
        std::string all = list;
        std::size_t start = 0;
        // Splits on ':' and passes each piece to add. Empty pieces, as in "sr::hr", are rejected
        // by tagOfLocale, so "sr_RS:hr" gives {"sr-RS", "hr"}.
        while (start <= all.size()) {
            const auto end = all.find(':', start);
            add(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    // Only the first of the three that is set and non-empty is added, after any LANGUAGE entries.
    // LANGUAGE="sr" with LANG="hr_HR.UTF-8" gives {"sr", "hr-HR"}.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = getenv(variable); value && *value) {
            add(value);
            break;
        }
    }
    return languages;
}

std::vector<std::string> preferredLanguages()
{
    {
        // The lock covers only reading the override; the environment is read without it.
        std::lock_guard lock(stateMutex());
        if (languagesOverride())
            return *languagesOverride();
    }
    return preferredLanguagesFrom([](const char* name) { return std::getenv(name); });
}

void setPreferredLanguages(std::optional<std::vector<std::string>> languages)
{
    std::lock_guard lock(stateMutex());
    languagesOverride() = std::move(languages);
}

MessageTables::MessageTables(std::map<std::string, std::map<std::string, std::string>> tables)
    : tables_(std::move(tables))
{
}

MessageTables MessageTables::fromDirectory(const std::filesystem::path& dir)
{
    std::map<std::string, std::map<std::string, std::string>> tables;
    std::error_code ec;
    // An error opening or advancing the directory ends the loop without throwing, leaving empty or
    // partial tables.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const auto& path = it->path();
        if (path.extension() != ".json")
            continue;
        std::ifstream in(path, std::ios::binary);
        // With exceptions off, a malformed file comes back discarded and is skipped, as is a root
        // that is not an object.
        const auto document = nlohmann::json::parse(in, nullptr, false);
        if (document.is_discarded() || !document.is_object())
            continue;
        // The table is named by the file stem, so "hr-HR.json" fills table "hr-HR". Values that
        // are not strings are ignored.
        auto& table = tables[path.stem().string()];
        for (const auto& [key, value] : document.items())
            if (value.is_string())
                table[key] = value.get<std::string>();
    }
    return MessageTables(std::move(tables));
}

std::string MessageTables::lookup(const std::string& key,
                                  const std::vector<std::string>& languages) const
{
    // Each tag is tried in full, then by its language part. Reaching "en" returns the English key
    // at once, so later tags are never consulted.
    for (const auto& tag : languages) {
        for (const auto& name : {tag, languagePart(tag)}) {
            if (name == "en")
                return key;
            const auto table = tables_.find(name);
            if (table == tables_.end())
                continue;
            const auto text = table->second.find(key);
            if (text != table->second.end())
                return text->second;
        }
    }
    // No table for any preferred language has the key, so the English key itself is the text.
    return key;
}

const MessageTables& systemMessageTables()
{
    {
        std::lock_guard lock(stateMutex());
        if (tablesOverride())
            return *tablesOverride();
    }
    // Loaded once, on the first call made while no override is set. With no resources directory
    // the tables are empty, and every lookup returns its key.
    static const MessageTables tables = [] {
        const auto dir = mainBundle()->resourcesDirectory();
        return dir ? MessageTables::fromDirectory(*dir / "messages") : MessageTables();
    }();
    return tables;
}

void setMessageTables(std::shared_ptr<const MessageTables> tables)
{
    std::lock_guard lock(stateMutex());
    tablesOverride() = std::move(tables);
}

std::string localized(const std::string& key)
{
    // The languages and tables are fetched on every call, so a new override applies from the next
    // call.
    return systemMessageTables().lookup(key, preferredLanguages());
}

std::string localizedFormat(const std::string& key, const std::vector<std::string>& args)
{
    const std::string text = localized(key);
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each "%@" takes the next argument in order. Placeholders beyond the arguments become
        // empty, extra arguments are ignored, and a lone '%' is copied. For example, "%@ of %@"
        // with {"3"} gives "3 of ".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '@') {
            if (next < args.size())
                out += args[next++];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace tralmek::platform
