/*
 * Fills a language's lexicon tables from its built-in lists. It first counts the forms each list
 * can give and reserves table space for them, then feeds every list through a ListReader. Words
 * are read before names, and common lists before the language's own, so an entry read later
 * replaces an earlier one for the same word.
 */
#include "frontend/list_reader.h"

#include "frontend/lexicon_data.h"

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
        // An entry with bars gives one form per ending: "stem|a|e" has two bars and gives at most
        // two forms.
        forms += bars == 0 ? 1 : bars;
    }
    return forms;
}

}  // namespace

void read_builtin_lists(VoiceLanguage language, LexiconTables& tables) {
    const LanguageLists lists = lists_for(language);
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
    tables.words.reserve(word_forms);
    // A sixteenth of the word forms: 32000 forms reserve room for 2000 stems.
    tables.stems.reserve(word_forms / 16);
    tables.proper_names.reserve(name_forms);
    // The reader asks for the tables only when it stores its first form; here they are the tables
    // passed in.
    ListReader reader([&tables]() -> LexiconTables& { return tables; });
    // This loop order is the load order that lets a later entry replace an earlier one.
    for (const List& l : words) reader.words(l.entries, l.count);
    for (const List& l : names) reader.names(l.entries, l.count);
}

}  // namespace tralmek::formant
