#include <algorithm>
#include <cstring>
#include <mutex>

#include "frontend/accent_entry.h"
#include "frontend/frontend.h"
#include "frontend/lexicon_data.h"
#include "frontend/user_lexicon.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant {

namespace {

using ListAccessor = const char* const* (*)(std::size_t&);

struct LanguageLists {
    ListAccessor words;
    ListAccessor places;
    ListAccessor persons;
};

// Serbian and Bosnian have their own lists; every other value reads Croatian.
LanguageLists lists_for(VoiceLanguage language) {
    switch (language) {
        case VoiceLanguage::Serbian:
            return {lexicon_serbian, lexicon_places_serbian, lexicon_persons_serbian};
        case VoiceLanguage::Bosnian:
            return {lexicon_bosnian, lexicon_places_bosnian, lexicon_persons_bosnian};
        default:
            return {lexicon_croatian, lexicon_places_croatian, lexicon_persons_croatian};
    }
}

template <typename Add>
void add_list(const char* const* entries, std::size_t count, Add&& add) {
    if (entries == nullptr) return;
    for (std::size_t i = 0; i < count; ++i) {
        const char* text = entries[i];
        if (text == nullptr) continue;
        expand_word_list_entry(PhonemeMapper::utf8_to_utf32(text, std::strlen(text)), add);
    }
}

}  // namespace

Frontend::Frontend(VoiceLanguage language) : language_(language) {
    // The Slovenian front end has lexicons of its own.
    if (language_ == VoiceLanguage::Slovenian) {
        lexicon_ = std::make_shared<BuiltInLexicon>();
        return;
    }
    // Serbian and Bosnian have lists of their own; every other value reads Croatian.
    const std::size_t slot = language_ == VoiceLanguage::Serbian   ? 1
                             : language_ == VoiceLanguage::Bosnian ? 2
                                                                   : 0;
    static std::mutex built_lock;
    static std::shared_ptr<const BuiltInLexicon> built[3];
    const std::lock_guard<std::mutex> hold(built_lock);
    if (built[slot]) {
        lexicon_ = built[slot];
        return;
    }
    lexicon_ = std::make_shared<BuiltInLexicon>();
    const LanguageLists lists = lists_for(language_);
    std::size_t count = 0;
    const char* const* entries = lexicon_common(count);
    add_entries(entries, count);
    entries = lists.words(count);
    add_entries(entries, count);
    entries = lexicon_places_common(count);
    add_proper_entries(entries, count);
    entries = lists.places(count);
    add_proper_entries(entries, count);
    entries = lexicon_persons_common(count);
    add_proper_entries(entries, count);
    entries = lists.persons(count);
    add_proper_entries(entries, count);
    built[slot] = lexicon_;
}

BuiltInLexicon& Frontend::own_lexicon() {
    if (lexicon_.use_count() != 1) lexicon_ = std::make_shared<BuiltInLexicon>(*lexicon_);
    // Every lexicon is made as a non-const object, and this one is held by
    // this front end alone, so changing it touches no other.
    return const_cast<BuiltInLexicon&>(*lexicon_);
}

void Frontend::add_entries(const char* const* entries, std::size_t count) {
    add_list(entries, count, [this](const std::u32string& entry) { add_entry(entry); });
}

void Frontend::add_proper_entries(const char* const* entries, std::size_t count) {
    add_list(entries, count, [this](const std::u32string& entry) { add_proper_entry(entry); });
}

void Frontend::add_entry(const std::u32string& entry) {
    std::u32string letters;
    Accent accent;
    bool stem = false;
    if (!parse_accent_entry(entry, letters, accent, stem)) return;
    BuiltInLexicon& lexicon = own_lexicon();
    AccentMap& map = stem ? lexicon.stems : lexicon.words;
    map.insert_or_assign(std::move(letters), accent);
}

void Frontend::add_proper_entry(const std::u32string& entry) {
    const bool common_word = !entry.empty() && entry.front() == U'=';
    std::u32string letters;
    Accent accent;
    bool stem = false;
    if (!parse_accent_entry(common_word ? entry.substr(1) : entry, letters, accent, stem))
        return;
    if (stem) return;  // names are whole words only
    BuiltInLexicon& lexicon = own_lexicon();
    if (common_word) lexicon.common_word_names.insert(letters);
    lexicon.proper_names.insert_or_assign(std::move(letters), accent);
}

bool Frontend::user_stem_matches(const std::u32string& word) const {
    if (user_stems_.empty() || word.size() < 2) return false;
    const std::size_t n = word.size();
    const std::size_t shortest = std::max<std::size_t>(n > 3 ? n - 3 : 0, 2);
    for (std::size_t len = n; len >= shortest; --len) {
        if (user_stems_.count(word.substr(0, len)) != 0) return true;
    }
    return false;
}

void Frontend::set_user_lexicon(std::shared_ptr<const UserLexicon> lexicon) {
    user_words_.clear();
    user_stems_.clear();
    user_verb_roots_.reset();
    slovenian_user_lexicon_.reset();
    if (!lexicon) return;
    if (language_ == VoiceLanguage::Slovenian) {
        // The view shares ownership of the whole user lexicon.
        if (lexicon->slovenian.map_entries() != 0)
            slovenian_user_lexicon_ =
                std::shared_ptr<const slovenian::Lexicon>(lexicon, &lexicon->slovenian);
        return;
    }
    const auto bit = static_cast<std::uint8_t>(1u << static_cast<unsigned>(language_));
    for (const UserWord& word : lexicon->words) {
        if (word.languages != 0 && (word.languages & bit) == 0) continue;
        AccentMap& map = word.stem != 0 ? user_stems_ : user_words_;
        map.insert_or_assign(word.letters, word.accent);  // a later entry wins
    }
    auto verbs = std::make_shared<std::vector<VerbRoot>>();
    for (const VerbRoot& verb : lexicon->verbs) {
        if (verb.languages == 0 || (verb.languages & bit) != 0) verbs->push_back(verb);
    }
    if (!verbs->empty()) user_verb_roots_ = std::move(verbs);
}

}  // namespace tralmek::formant
