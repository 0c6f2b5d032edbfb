// Pronunciation dictionary: rewrites written forms into what is to be spoken,
// before numbers are read and before the text is cut into clauses.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace tralmek {

struct DictionaryEntry {
    std::string grapheme;  // what to find; never empty in a stored entry
    std::string phoneme;   // the replacement; never empty in a stored entry
    bool caseSensitive = false;
    bool wholeWord = true;
};

// Entries apply in insertion order, each to the output of the ones before.
// A whole-word entry is the ECMAScript pattern \b grapheme \b on bytes (only
// ASCII letters, digits and _ are word characters; only ASCII letters fold),
// with the phoneme as replacement format ($&, $1 ... $99, $`, $', $$). A
// substring entry replaces plain occurrences without rescanning what it
// inserted. A pattern that does not compile disables its entry. The patterns
// of one apply share one work allowance in proportion to the text: the entry
// that spends it (only hostile patterns do) leaves the text as it was, the
// patterns after it are skipped and `note` says so. An entry that would take
// the text past text_growth_limit of its size before apply leaves it as it was.
class PronunciationDictionary {
public:
    PronunciationDictionary();
    ~PronunciationDictionary();
    PronunciationDictionary(PronunciationDictionary&&) noexcept;
    PronunciationDictionary& operator=(PronunciationDictionary&&) noexcept;
    PronunciationDictionary(const PronunciationDictionary&) = delete;
    PronunciationDictionary& operator=(const PronunciationDictionary&) = delete;

    // Loaders: false for a file that cannot be opened or a null pointer (the
    // contents stay); otherwise whether the dictionary then holds an entry.
    // Length 0 means a NUL-terminated text; a file's text ends at a NUL byte.
    bool load_from_file(const std::string& path);
    bool load_from_memory(const char* data, std::size_t length);
    bool append_from_file(const std::string& path);
    bool append_from_memory(const char* data, std::size_t length);
    // Appends the entries of a JSON text; returns whether the dictionary is non-empty.
    bool parse_entries(const char* data, std::size_t length);

    // Ignored when the grapheme or the phoneme is empty.
    void add_entry(const DictionaryEntry& entry);
    void clear();
    std::size_t size() const;
    bool empty() const;

    std::string apply(const std::string& text, std::string* note = nullptr) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tralmek
