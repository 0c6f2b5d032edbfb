// The logic of the dictionary entry editor without any widget: the form's
// fields, whether they hold unsaved changes, the required-field checks, the
// engine's check of an accent entry, and the entry handed to the list on Save
// or Delete. The editor window binds its widgets to this.
#pragma once

#include "tralmek/shared/dictionary_store.h"

#include <functional>
#include <optional>
#include <string>

namespace tralmek::app {

class DictionaryEditForm {
public:
    using EntryAction = std::function<void(const shared::DictionaryEntry&)>;
    // Nothing when an accent-lexicon document is accepted, else the complaint.
    using AccentChecker = std::function<std::optional<std::string>(const std::string& document)>;

    struct Callbacks {
        EntryAction onSave;
        EntryAction onDelete;
        std::function<void()> dismiss;
    };

    // The engine's own checker is used when `check` is empty.
    DictionaryEditForm(shared::DictionaryType type, std::optional<shared::DictionaryEntry> entry,
                       Callbacks callbacks, AccentChecker check = {});

    shared::DictionaryType type() const { return type_; }
    const std::optional<shared::DictionaryEntry>& entry() const { return entry_; }
    bool isAccentForm() const { return type_ == shared::DictionaryType::accents; }
    bool isEditing() const { return entry_.has_value(); }

    // The form's fields. The setters run the change reactions when the value
    // changes: the entry text clears its missing flag and the accent
    // complaint, the replacement its missing flag, the kind the complaint.
    const std::string& grapheme() const { return grapheme_; }
    const std::string& phoneme() const { return phoneme_; }
    const std::string& comment() const { return comment_; }
    bool caseSensitive() const { return caseSensitive_; }
    bool wholeWord() const { return wholeWord_; }
    bool isVerb() const { return isVerb_; }
    const std::string& language() const { return language_; }
    void setGrapheme(const std::string& value);
    void setPhoneme(const std::string& value);
    void setComment(const std::string& value) { comment_ = value; }
    void setCaseSensitive(bool value) { caseSensitive_ = value; }
    void setWholeWord(bool value) { wholeWord_ = value; }
    void setIsVerb(bool value);
    void setLanguage(const std::string& value) { language_ = value; }

    bool graphemeMissing() const { return graphemeMissing_; }
    bool phonemeMissing() const { return phonemeMissing_; }
    const std::optional<std::string>& accentError() const { return accentError_; }
    // "The entry is not valid: " and the complaint, in the user's language.
    std::optional<std::string> accentErrorNote() const;

    // Unsaved changes: they keep the window from being closed other than by
    // Cancel. When adding, the two toggles do not count; when editing, every
    // field is compared with the entry exactly.
    bool hasChanges() const;

    // Takes the edited entry's fields into the form (nothing when adding).
    void loadEntry();
    // Checks the required fields (and, for an accent entry, asks the engine),
    // then hands the finished entry to onSave and dismisses; otherwise the
    // form stays open with its flags or complaint set.
    void save();
    void saveAccentEntry();
    // The Delete button of the confirmation: onDelete with the entry as it
    // was given (when editing), then dismiss.
    void confirmDelete();

    bool showDeleteConfirmation = false;

    // The document the engine checks: {"entries":[<the accent object>]},
    // compact UTF-8; nothing when it cannot be made (text that is not UTF-8).
    static std::optional<std::string> checkDocument(const shared::DictionaryEntry& entry);

private:
    std::string newOrKeptID() const;

    shared::DictionaryType type_;
    std::optional<shared::DictionaryEntry> entry_;
    Callbacks callbacks_;
    AccentChecker check_;

    std::string grapheme_;
    std::string phoneme_;
    std::string comment_;
    bool caseSensitive_ = false;
    bool wholeWord_ = true;
    bool isVerb_ = false;
    std::string language_;
    bool graphemeMissing_ = false;
    bool phonemeMissing_ = false;
    std::optional<std::string> accentError_;
};

// The help on accent marks shown under the accent form (an English key).
extern const char* const kAccentMarksHelp;
// The complaint when an accent entry cannot be put into a document for the
// engine's check (an English key); such an entry is not saved.
extern const char* const kAccentEntryUncheckable;

}  // namespace tralmek::app
