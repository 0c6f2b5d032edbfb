// The user's accent lexicon: word forms, verbs and Slovenian readings read once
// from a JSON text ("entries" of "word" or "verb" items, each with an optional
// "language") into an immutable object shared by every front end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/accent.h"
#include "frontend/slovenian/lexicon.h"
#include "frontend/verb_root.h"

namespace tralmek::formant {

// One word form for the Croatian, Serbian and Bosnian front end.
struct UserWord {
    std::u32string letters;  // lower case, marks removed
    Accent accent;
    std::uint8_t stem = 0;       // 1: matched as a word beginning
    std::uint8_t languages = 0;  // 1 << VoiceLanguage; 0 every language
};

class UserLexicon {
public:
    struct Report {
        std::uint64_t words = 0;  // forms stored, plus Slovenian entries stored
        std::uint64_t verbs = 0;
        std::uint64_t rejected = 0;
        std::string first_rejection;  // "subject: message", or empty
    };

    static constexpr std::size_t kMaxWords = 20000;
    static constexpr std::size_t kMaxVerbs = 2000;

    UserLexicon();
    ~UserLexicon();

    // Reads a whole JSON text; never fails as a whole: every entry is stored or
    // rejected with a message. `report` may be null.
    static std::shared_ptr<const UserLexicon> parse(std::string_view text, Report* report);

    // True when nothing at all was stored.
    bool empty() const;

    std::vector<UserWord> words;  // in input order
    std::vector<VerbRoot> verbs;  // in input order
    slovenian::Lexicon slovenian;  // the "sl" entries, in its maps only
};

// String value of `key` inside one entry's JSON text, or "" (also for a value
// that is not a string).
std::string read_entry_field(std::string_view entry, std::string_view key);

// Counts one rejection; the first one is kept as "subject: message".
void reject_entry(UserLexicon::Report& report, const std::string& subject,
                  const std::string& message);

// The objects of the array that follows the quoted key "entries", each as its
// JSON text with both braces.
std::vector<std::string_view> find_lexicon_entries(std::string_view text);

}  // namespace tralmek::formant
