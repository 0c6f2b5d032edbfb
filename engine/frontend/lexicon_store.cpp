#include <algorithm>
#include <mutex>

#include "frontend/frontend.h"
#include "frontend/list_reader.h"
#include "frontend/packed_lexicon.h"
#include "frontend/user_lexicon.h"

namespace tralmek::formant {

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
    // Never destroyed: a lexicon's maps, once asked for, hold every word, and
    // freeing them would only slow the end of a process.
    static auto* const built = new std::shared_ptr<const BuiltInLexicon>[3];
    const std::lock_guard<std::mutex> hold(built_lock);
    if (built[slot]) {
        lexicon_ = built[slot];
        return;
    }
    // The tables were filled from the lists when the program was built.
    auto lexicon = std::make_shared<BuiltInLexicon>(packed_lexicon(language_));
    lexicon_ = lexicon;
    built[slot] = std::move(lexicon);
}

BuiltInLexicon::BuiltInLexicon(const PackedLexicon& packed)
    : LexiconTables{LexiconTable(&packed.words), LexiconTable(&packed.stems),
                    LexiconTable(&packed.proper_names), LexiconTable(&packed.common_word_names)} {}

BuiltInLexicon::BuiltInLexicon(const BuiltInLexicon& other) : LexiconTables(other) {}

const BuiltInLexicon::Maps& BuiltInLexicon::maps() const {
    const std::lock_guard<std::mutex> hold(maps_lock_);
    if (!maps_) {
        auto maps = std::make_unique<Maps>();
        const auto fill = [](const LexiconTable& table, AccentMap& map) {
            map.reserve(table.size());
            table.for_each([&](const std::u32string& letters, const Accent& accent) {
                map.emplace(letters, accent);
            });
        };
        fill(words, maps->words);
        fill(stems, maps->stems);
        fill(proper_names, maps->proper_names);
        common_word_names.for_each([&](const std::u32string& letters, const Accent&) {
            maps->common_word_names.insert(letters);
        });
        maps_ = std::move(maps);
    }
    return *maps_;
}

void BuiltInLexicon::changing() {
    const std::lock_guard<std::mutex> hold(maps_lock_);
    maps_.reset();
}

BuiltInLexicon& Frontend::own_lexicon() {
    if (lexicon_.use_count() != 1) lexicon_ = std::make_shared<BuiltInLexicon>(*lexicon_);
    // Every lexicon is made as a non-const object, and this one is held by
    // this front end alone, so changing it touches no other.
    return const_cast<BuiltInLexicon&>(*lexicon_);
}

LexiconTables& Frontend::changing_lexicon() {
    BuiltInLexicon& lexicon = own_lexicon();
    lexicon.changing();
    return lexicon;
}

void Frontend::add_entries(const char* const* entries, std::size_t count) {
    ListReader([this]() -> LexiconTables& { return changing_lexicon(); }).words(entries, count);
}

void Frontend::add_proper_entries(const char* const* entries, std::size_t count) {
    ListReader([this]() -> LexiconTables& { return changing_lexicon(); }).names(entries, count);
}

void Frontend::add_entry(const std::u32string& entry) {
    ListReader([this]() -> LexiconTables& { return changing_lexicon(); }).word(entry);
}

void Frontend::add_proper_entry(const std::u32string& entry) {
    ListReader([this]() -> LexiconTables& { return changing_lexicon(); }).name(entry);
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
