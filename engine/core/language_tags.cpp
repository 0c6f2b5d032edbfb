/*
 * Maps locale tags, language codes and names to a VoiceLanguage by comparing their
 * ASCII-lowercased form with the fixed tables, and maps a language back to its tag.
 */
#include "core/language_tags.h"

#include <string>

#include "core/language_table.h"

namespace tralmek {

namespace {

using namespace language_tables;

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ascii_lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ascii_lower(c);
    return out;
}

}  // namespace

std::optional<VoiceLanguage> parse_language_tag(std::string_view text) {
    const std::size_t cut = text.find_first_of("-._@");
    const std::string_view prefix = text.substr(0, cut);  // npos keeps the whole text
    // "sr_RS.UTF-8" cuts to "sr", which gives Serbian; an unknown short prefix such as "xx-YY"
    // gives nullopt without trying the names.
    if (prefix.size() == 2 || prefix.size() == 3) {
        // A short prefix is a language code; names are not tried for it.
        const std::string code = ascii_lowered(prefix);
        for (const CodeRow& row : kCodes)
            if (code == row.code) return row.language;
        return std::nullopt;
    }
    // Names compare against the whole text, so "SLOVENŠČINA" misses because Š is not folded, and
    // empty text gives nullopt.
    const std::string name = ascii_lowered(text);
    for (const CodeRow& row : kNames)
        if (name == row.code) return row.language;
    return std::nullopt;
}

const char* language_tag(VoiceLanguage language) {
    const auto index = static_cast<std::size_t>(language);
    return index < std::size(kLanguages) ? kLanguages[index].tag : kLanguages[0].tag;
}

}  // namespace tralmek
