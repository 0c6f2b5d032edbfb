// The entry editor's form logic.
#include "entry_editor_form.h"

#include "blank_text.h"
#include "tralmek/platform/localization.h"
#include "tralmek/shared/engine.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace tralmek::app {

using shared::DictionaryEntry;

// Only the key goes into the form; the view passes it through uiText when it builds the help label
// under the accent form.
const char* const kAccentMarksHelp =
    "Marks: ' before the stressed vowel (the tone is chosen for you), ^ falling accent, / rising "
    "accent, : after a long vowel, * at the end of a stem (kontr'o:l* covers kontróla, kontróle, "
    "kontrólom), | between forms (sign'a:l|a|u|om). Verb: the whole stem, = and the class "
    "(ur'e:d=i<p for uréditi, urédim), or a root with a long ije (dijel:i for podijeliti).";

const char* const kAccentEntryUncheckable = "the text could not be prepared for the check";

// The entry is kept as it was given: the setters fill the fields only when loadEntry runs. Until
// then every field holds its default, so hasChanges compares those defaults with the entry.
DictionaryEditForm::DictionaryEditForm(shared::DictionaryType type,
                                       std::optional<DictionaryEntry> entry, Callbacks callbacks,
                                       AccentChecker check)
    : type_(type), entry_(std::move(entry)), callbacks_(std::move(callbacks)), check_(std::move(check)) {
    // With no checker given, every accent save goes through TralmekEngine::checkAccentEntry, which
    // returns nothing to accept the document or a complaint to refuse it.
    if (!check_) check_ = [](const std::string& document) { return shared::TralmekEngine::checkAccentEntry(document); };
}

void DictionaryEditForm::setGrapheme(const std::string& value) {
    // Setting the same text again returns here, so a missing flag or accent complaint stays on
    // screen until the text really changes.
    if (value == grapheme_) return;
    grapheme_ = value;
    graphemeMissing_ = false;
    // A complaint is about the text that was checked, so any edit of the entry clears it. The next
    // Save checks the new text.
    accentError_.reset();
}

void DictionaryEditForm::setPhoneme(const std::string& value) {
    if (value == phoneme_) return;
    phoneme_ = value;
    phonemeMissing_ = false;
}

void DictionaryEditForm::setIsVerb(bool value) {
    if (value == isVerb_) return;
    isVerb_ = value;
    // Switching between Word and Verb changes what the engine checks, so the old complaint no
    // longer applies.
    accentError_.reset();
}

std::optional<std::string> DictionaryEditForm::accentErrorNote() const {
    if (!accentError_) return std::nullopt;
    // The complaint is put into the localized "%@" pattern as it stands. For example, a complaint
    // "bad mark" becomes "The entry is not valid: bad mark" in English.
    return platform::localizedFormat("The entry is not valid: %@", {*accentError_});
}

bool DictionaryEditForm::hasChanges() const {
    if (!entry_) {
        // caseSensitive_ and wholeWord_ are left out here, so flipping a toggle on an empty new
        // entry still lets the window close.
        return !grapheme_.empty() || !phoneme_.empty() || !comment_.empty() || isVerb_ ||
               !language_.empty();
    }
    const DictionaryEntry& e = *entry_;
    return grapheme_ != e.grapheme || phoneme_ != e.phoneme || comment_ != e.comment ||
           caseSensitive_ != e.caseSensitive || wholeWord_ != e.wholeWord || isVerb_ != e.isVerb ||
           language_ != e.language;
}

void DictionaryEditForm::loadEntry() {
    // When adding, nothing is loaded and the fields keep their defaults: both texts empty, case
    // sensitivity off, whole word on, kind Word, no language.
    if (!entry_) return;
    setGrapheme(entry_->grapheme);
    setPhoneme(entry_->phoneme);
    setComment(entry_->comment);
    setCaseSensitive(entry_->caseSensitive);
    setWholeWord(entry_->wholeWord);
    setIsVerb(entry_->isVerb);
    setLanguage(entry_->language);
}

std::string DictionaryEditForm::newOrKeptID() const {
    // Editing keeps the entry's id, so what goes to onSave carries the same id as the entry that
    // was edited. Adding draws a fresh id each time this is called.
    return entry_ ? entry_->id : DictionaryEntry::newEntryID();
}

void DictionaryEditForm::save() {
    if (isAccentForm()) {
        saveAccentEntry();
        return;
    }
    std::string g = trimmedText(grapheme_);
    std::string p = trimmedText(phoneme_);
    // Both flags are set before returning, so a form with both texts blank shows both complaints
    // at once. Text of only spaces counts as blank after trimming.
    graphemeMissing_ = g.empty();
    phonemeMissing_ = p.empty();
    if (graphemeMissing_ || phonemeMissing_) return;

    DictionaryEntry built;
    built.id = newOrKeptID();
    built.grapheme = std::move(g);
    built.phoneme = std::move(p);
    built.caseSensitive = caseSensitive_;
    built.wholeWord = wholeWord_;
    built.comment = trimmedText(comment_);
    // A plain entry never carries the accent fields, whatever the form held.
    built.isVerb = false;
    built.language.clear();
    if (callbacks_.onSave) callbacks_.onSave(built);
    // onSave runs before dismiss. The view's dismiss closes the dialog, and the view's Save
    // handler checks visibility afterwards to tell a save from a refusal.
    if (callbacks_.dismiss) callbacks_.dismiss();
}

void DictionaryEditForm::saveAccentEntry() {
    std::string g = trimmedText(grapheme_);
    graphemeMissing_ = g.empty();
    if (graphemeMissing_) return;

    DictionaryEntry built;
    built.id = newOrKeptID();
    built.grapheme = std::move(g);
    built.phoneme.clear();
    // An accent entry always matches whole words regardless of case and has no replacement. The
    // plain form's toggles do not apply here.
    built.caseSensitive = false;
    built.wholeWord = true;
    built.comment = trimmedText(comment_);
    built.isVerb = isVerb_;
    built.language = language_;

    // An entry that cannot be put before the engine is refused rather than
    // saved unchecked: an empty document would pass the check.
    const std::optional<std::string> document = checkDocument(built);
    std::optional<std::string> report =
        document ? check_(*document) : std::optional<std::string>(platform::localized(kAccentEntryUncheckable));
    // Any report refuses the save. That includes the fallback text when no document could be made,
    // so the complaint shows in the accent note and nothing reaches onSave.
    if (report) {
        accentError_ = std::move(report);
        return;
    }
    if (callbacks_.onSave) callbacks_.onSave(built);
    if (callbacks_.dismiss) callbacks_.dismiss();
}

void DictionaryEditForm::confirmDelete() {
    // onDelete gets the entry as it was given, not the edited fields. When adding, there is
    // nothing to delete, but the form is still dismissed.
    if (entry_ && callbacks_.onDelete) callbacks_.onDelete(*entry_);
    if (callbacks_.dismiss) callbacks_.dismiss();
}

std::optional<std::string> DictionaryEditForm::checkDocument(const DictionaryEntry& entry) {
    try {
        // nlohmann::json's dump throws a type_error on text that is not valid UTF-8. That
        // exception is caught below and turned into no document.
        const nlohmann::json document = {{"entries", nlohmann::json::array({shared::DictionaryStore::accentObject(entry)})}};
        return document.dump();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace tralmek::app
