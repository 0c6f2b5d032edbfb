#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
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

// Forms a list gives at most: one per ending, or the entry itself.
std::size_t form_count(const char* const* entries, std::size_t count) {
    std::size_t forms = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i] == nullptr) continue;
        std::size_t bars = 0;
        for (const char* p = entries[i]; *p != '\0'; ++p) bars += *p == '|';
        forms += bars == 0 ? 1 : bars;
    }
    return forms;
}

// Reads word lists into a lexicon, asked for when the first form is stored.
// Its buffers are kept from entry to entry, so that a form costs no more than
// the table entry it makes.
class ListReader {
public:
    explicit ListReader(std::function<BuiltInLexicon&()> lexicon) : get_(std::move(lexicon)) {}

    void words(const char* const* entries, std::size_t count) {
        each_form(entries, count, false, [this](const std::u32string& form) { word(form); });
    }
    void names(const char* const* entries, std::size_t count) {
        each_form(entries, count, true, [this](const std::u32string& form) { name(form); });
    }

    // One form, already cut at its bars.
    void word(const std::u32string& form) {
        if (!parse_accent_entry(form, letters_, accent_, stem_)) return;
        LexiconTable& table = stem_ ? lexicon().stems : lexicon().words;
        table.assign(letters_, accent_);
    }

    // A leading '=' marks a name that is also a common word; names are whole
    // words only.
    void name(const std::u32string& form) {
        const bool common_word = !form.empty() && form.front() == U'=';
        if (!parse_accent_entry(std::u32string_view(form).substr(common_word ? 1 : 0), letters_,
                                accent_, stem_) ||
            stem_)
            return;
        if (common_word) lexicon().common_word_names.assign(letters_, Accent{});
        lexicon().proper_names.assign(letters_, accent_);
    }

private:
    BuiltInLexicon& lexicon() {
        if (lexicon_ == nullptr) {
            lexicon_ = &get_();
            lexicon_->changing();
        }
        return *lexicon_;
    }

    // An entry whose every character the coded reading knows is read from its
    // bytes; any other is widened to UTF-32 and read form by form.
    template <typename Add>
    void each_form(const char* const* entries, std::size_t count, bool names, Add&& add) {
        if (entries == nullptr) return;
        for (std::size_t i = 0; i < count; ++i) {
            const char* text = entries[i];
            if (text == nullptr) continue;
            const std::string_view bytes(text);
            if (code_list_entry(bytes, codes_) && (names || codes_.empty() || codes_[0] != '=')) {
                coded_entry(names);
                continue;
            }
            PhonemeMapper::utf8_to_utf32(text, bytes.size(), entry_);
            expand_word_list_entry(entry_, add, form_);
        }
    }

    // The coded entry in codes_: the part before the bar is read once and
    // every ending continues from it.
    void coded_entry(bool names) {
        std::string_view rest = codes_;
        const bool common_word = names && !rest.empty() && rest.front() == '=';
        if (common_word) rest.remove_prefix(1);
        const std::size_t bar = rest.find('|');
        stem_form_.clear();
        stem_form_.read(rest.substr(0, bar));
        if (bar == std::string_view::npos) {
            store(stem_form_, names, common_word);
            return;
        }
        if (stem_form_.failed) return;
        for (std::size_t start = bar + 1;;) {
            const std::size_t next = rest.find('|', start);
            coded_form_ = stem_form_;
            coded_form_.read(rest.substr(start, next == std::string_view::npos ? next : next - start));
            store(coded_form_, names, common_word);
            if (next == std::string_view::npos) break;
            start = next + 1;
        }
    }

    void store(const CodedForm& form, bool names, bool common_word) {
        if (!form.complete()) return;
        if (!names) {
            (form.stem ? lexicon().stems : lexicon().words).assign_coded(form.letters, form.accent);
            return;
        }
        if (form.stem) return;
        if (common_word) lexicon().common_word_names.assign_coded(form.letters, Accent{});
        lexicon().proper_names.assign_coded(form.letters, form.accent);
    }

    std::function<BuiltInLexicon&()> get_;
    BuiltInLexicon* lexicon_ = nullptr;
    std::u32string entry_, form_, letters_;
    std::string codes_;
    CodedForm stem_form_, coded_form_;
    Accent accent_;
    bool stem_ = false;
};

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
    // Never destroyed: freeing every entry of the tables would only slow
    // the end of a process.
    static auto* const built = new std::shared_ptr<const BuiltInLexicon>[3];
    const std::lock_guard<std::mutex> hold(built_lock);
    if (built[slot]) {
        lexicon_ = built[slot];
        return;
    }
    auto lexicon = std::make_shared<BuiltInLexicon>();
    const LanguageLists lists = lists_for(language_);
    struct List {
        const char* const* entries;
        std::size_t count;
    };
    const auto list = [](ListAccessor accessor) {
        List l{};
        l.entries = accessor(l.count);
        return l;
    };
    const List words[] = {list(lexicon_common), list(lists.words)};
    const List names[] = {list(lexicon_places_common), list(lists.places),
                          list(lexicon_persons_common), list(lists.persons)};
    std::size_t word_forms = 0, name_forms = 0;
    for (const List& l : words) word_forms += form_count(l.entries, l.count);
    for (const List& l : names) name_forms += form_count(l.entries, l.count);
    lexicon->words.reserve(word_forms);
    lexicon->stems.reserve(word_forms / 16);
    lexicon->proper_names.reserve(name_forms);
    ListReader reader([&lexicon]() -> BuiltInLexicon& { return *lexicon; });
    for (const List& l : words) reader.words(l.entries, l.count);
    for (const List& l : names) reader.names(l.entries, l.count);
    lexicon_ = lexicon;
    built[slot] = std::move(lexicon);
}

BuiltInLexicon::BuiltInLexicon(const BuiltInLexicon& other)
    : words(other.words),
      stems(other.stems),
      proper_names(other.proper_names),
      common_word_names(other.common_word_names) {}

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

void Frontend::add_entries(const char* const* entries, std::size_t count) {
    ListReader([this]() -> BuiltInLexicon& { return own_lexicon(); }).words(entries, count);
}

void Frontend::add_proper_entries(const char* const* entries, std::size_t count) {
    ListReader([this]() -> BuiltInLexicon& { return own_lexicon(); }).names(entries, count);
}

void Frontend::add_entry(const std::u32string& entry) {
    ListReader([this]() -> BuiltInLexicon& { return own_lexicon(); }).word(entry);
}

void Frontend::add_proper_entry(const std::u32string& entry) {
    ListReader([this]() -> BuiltInLexicon& { return own_lexicon(); }).name(entry);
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
