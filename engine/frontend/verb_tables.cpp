#include <cstring>
#include <vector>

#include "frontend/lexicon_data.h"
#include "frontend/verb_root.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant {

namespace {

void append_verbs(const char* const* entries, std::size_t count, bool stem_entry,
                  std::vector<VerbRoot>& table) {
    std::u32string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i] == nullptr) continue;
        PhonemeMapper::utf8_to_utf32(entries[i], std::strlen(entries[i]), text);
        VerbRoot root;
        // A built-in entry that does not parse is simply left out.
        if (parse_verb_entry(text, stem_entry, root)) table.push_back(std::move(root));
    }
}

std::vector<VerbRoot>* load_builtin_verbs() {
    std::size_t ije_count = 0, stem_count = 0;
    const char* const* ije = lexicon_ije_verbs(ije_count);
    const char* const* stems = lexicon_verbs(stem_count);
    auto* table = new std::vector<VerbRoot>;
    table->reserve(ije_count + stem_count);
    append_verbs(ije, ije_count, false, *table);
    append_verbs(stems, stem_count, true, *table);
    return table;
}

}  // namespace

const std::vector<VerbRoot>& build_verb_tables() {
    // The ije roots come first: the verb lookup tries the table in this order.
    // Never destroyed: freeing every root would only slow the end of a process.
    static const std::vector<VerbRoot>* const table = load_builtin_verbs();
    return *table;
}

}  // namespace tralmek::formant
