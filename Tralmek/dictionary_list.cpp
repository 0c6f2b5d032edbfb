// The Dictionaries tab's logic.
#include "dictionary_list.h"

#include "tralmek/platform/localization.h"

#include <algorithm>
#include <exception>

namespace tralmek::app {

using shared::DictionaryEntry;
using shared::DictionaryType;

void DictionaryList::loadEntries() {
    try {
        const DictionaryType type = selectedType;
        // The type is copied first so the lambda on the store's queue never reads selectedType
        // itself; sync waits for the read to finish.
        entries = store_.queue().sync([this, type] { return store_.entries(type); });
        errorMessage.reset();
    } catch (const std::exception& error) {
        entries.clear();
        errorMessage = error.what();
    }
    // Cleared on failure as well, so the tab leaves its loading state either way.
    isLoading = false;
}

void DictionaryList::persist() {
    try {
        store_.save(entries, selectedType);
        errorMessage.reset();
    } catch (const std::exception& error) {
        errorMessage = error.what();
    }
}

// Each Add gets a fresh route id, so two Adds in a row are two different routes.
void DictionaryList::addEntry() { editorRoute = EditorRoute{DictionaryEntry::newEntryID(), std::nullopt}; }

void DictionaryList::edit(const DictionaryEntry& entry) {
    // The route id is new; the entry keeps its own id, which upsert later matches on.
    editorRoute = EditorRoute{DictionaryEntry::newEntryID(), entry};
}

void DictionaryList::duplicate(const DictionaryEntry& entry) {
    DictionaryEntry copy = entry;
    copy.id = DictionaryEntry::newEntryID();
    // An accent row keeps its grapheme unchanged, so the copy differs from the original only in
    // its id.
    if (selectedType != DictionaryType::accents) {
        copy.grapheme = platform::localizedFormat("%@ (copy)", {entry.grapheme});
    }
    entries.push_back(std::move(copy));
    persist();
}

void DictionaryList::requestDeletion(const DictionaryEntry& entry) { entryPendingDeletion = entry; }

void DictionaryList::requestDeletion(const std::set<int>& rows) {
    if (rows.empty()) return;
    const int first = *rows.begin();
    // A first row outside the entries is ignored: rows {5} with three entries asks nothing.
    if (first < 0 || static_cast<size_t>(first) >= entries.size()) return;
    entryPendingDeletion = entries[static_cast<size_t>(first)];
}

void DictionaryList::confirmPendingDeletion() {
    if (entryPendingDeletion) {
        const DictionaryEntry entry = *entryPendingDeletion;
        remove(entry);
    }
    // Reset whether or not anything was pending, so a stray confirm leaves no state behind.
    entryPendingDeletion.reset();
}

void DictionaryList::upsert(const DictionaryEntry& entry) {
    // The first row with the same id is replaced in place, keeping its position; an unknown id
    // goes to the end.
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const DictionaryEntry& e) { return e.id == entry.id; });
    if (found != entries.end()) {
        *found = entry;
    } else {
        entries.push_back(entry);
    }
    persist();
}

void DictionaryList::remove(const DictionaryEntry& entry) {
    // The id is copied before erasing: if `entry` referred to an element of `entries`, erase_if
    // could move other data into it mid-scan.
    const std::string id = entry.id;
    std::erase_if(entries, [&](const DictionaryEntry& e) { return e.id == id; });
    persist();
}

std::string DictionaryList::detailText(const DictionaryEntry& entry) const {
    if (selectedType != DictionaryType::accents) return entry.phoneme;
    // For example, a verb for "hr" with comment "old form" gives "Verb, Croatian, old form", each
    // part localized except the comment.
    std::string text = platform::localized(entry.isVerb ? "Verb" : "Word");
    text += ", ";
    text += languageName(entry.language);
    if (!entry.comment.empty()) {
        text += ", ";
        text += entry.comment;
    }
    return text;
}

std::string DictionaryList::languageName(const std::string& code) {
    if (code.empty()) return platform::localized("All languages");
    if (code == "hr") return platform::localized("Croatian");
    if (code == "sr") return platform::localized("Serbian");
    if (code == "bs") return platform::localized("Bosnian");
    if (code == "sl") return platform::localized("Slovenian");
    // An unknown code such as "de" comes back as it is.
    return code;
}

const char* DictionaryList::typeTitleKey(DictionaryType type) {
    switch (type) {
        case DictionaryType::main: return "Main Dictionary";
        case DictionaryType::spelling: return "Spelling Dictionary";
        case DictionaryType::emoji: return "Emoji Dictionary";
        case DictionaryType::accents: return "Accent Dictionary";
    }
    // Reached only for a value outside the four named types.
    return "Main Dictionary";
}

}  // namespace tralmek::app
