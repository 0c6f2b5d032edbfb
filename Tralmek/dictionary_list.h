// The logic of the Dictionaries tab without any widget: the dictionary shown,
// its rows, loading them on the store's queue, adding, editing, duplicating
// and deleting (each change written at once), the pending confirmation and
// the texts of a row. The tab's widgets bind to this.
#pragma once

#include "tralmek/shared/dictionary_store.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tralmek::app {

class DictionaryList {
public:
    // What presents the editor: a new id for every Add or Edit, and the
    // entry to edit (none when adding).
    struct EditorRoute {
        std::string id;
        std::optional<shared::DictionaryEntry> entry;
    };

    explicit DictionaryList(shared::DictionaryStore& store) : store_(store) {}

    shared::DictionaryStore& store() { return store_; }

    shared::DictionaryType selectedType = shared::DictionaryType::main;
    // The rows shown, in the store's order; new and duplicated rows at the end.
    std::vector<shared::DictionaryEntry> entries;
    // The first load has not finished; nothing sets it back.
    bool isLoading = true;
    // The last failed load or write.
    std::optional<std::string> errorMessage;
    std::optional<EditorRoute> editorRoute;
    std::optional<shared::DictionaryEntry> entryPendingDeletion;

    // Reads the shown dictionary on the store's queue, waiting for it; a
    // failure leaves no rows and the error's description.
    void loadEntries();
    // Writes every row as the shown dictionary; a failure keeps the rows and
    // sets the error, which the next good write or load clears.
    void persist();

    void addEntry();
    void edit(const shared::DictionaryEntry& entry);
    // Appends a copy with a new id ("<text> (copy)" except in the accent
    // dictionary) and writes.
    void duplicate(const shared::DictionaryEntry& entry);
    void requestDeletion(const shared::DictionaryEntry& entry);
    // Asks about the first of the rows only, when it is a row.
    void requestDeletion(const std::set<int>& rows);
    void confirmPendingDeletion();
    void cancelPendingDeletion() { entryPendingDeletion.reset(); }
    // The editor's save: replaces the row with that id in place, or appends.
    void upsert(const shared::DictionaryEntry& entry);
    // Removes every row with that id and writes.
    void remove(const shared::DictionaryEntry& entry);

    // The row's second line: the replacement text, or for an accent row its
    // kind, language and comment.
    std::string detailText(const shared::DictionaryEntry& entry) const;
    // "All languages", a language's name, or an unknown code unchanged.
    static std::string languageName(const std::string& code);
    // The picker's text of a dictionary type (an English key).
    static const char* typeTitleKey(shared::DictionaryType type);

private:
    shared::DictionaryStore& store_;
};

}  // namespace tralmek::app
