#include <cstring>
#include <vector>

#include "frontend/lexicon_data.h"
#include "frontend/verb_root.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant {

namespace {

void append_verbs(const char* const* entries, std::size_t count, bool stem_entry,
                  std::vector<VerbRoot>& table) {
    for (std::size_t i = 0; i < count; ++i) {
        const char* text = entries[i];
        if (text == nullptr) continue;
        VerbRoot root;
        // A built-in entry that does not parse is simply left out.
        if (parse_verb_entry(PhonemeMapper::utf8_to_utf32(text, std::strlen(text)), stem_entry,
                             root))
            table.push_back(std::move(root));
    }
}

std::vector<VerbRoot> load_builtin_verbs() {
    std::vector<VerbRoot> table;
    std::size_t count = 0;
    const char* const* ije = lexicon_ije_verbs(count);
    append_verbs(ije, count, false, table);
    const char* const* stems = lexicon_verbs(count);
    append_verbs(stems, count, true, table);
    return table;
}

}  // namespace

const std::vector<VerbRoot>& build_verb_tables() {
    // The ije roots come first: the verb lookup tries the table in this order.
    static const std::vector<VerbRoot> table = load_builtin_verbs();
    return table;
}

}  // namespace tralmek::formant
