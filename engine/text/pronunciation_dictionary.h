// Pronunciation dictionary: rewrites written forms into what is to be spoken,
// before numbers are read and before the text is cut into clauses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tralmek {

struct DictionaryEntry {
    std::string grapheme;  // what to find; never empty in a stored entry
    std::string phoneme;   // the replacement; never empty in a stored entry
    bool caseSensitive = false;
    bool wholeWord = true;
    // The languages the entry is read in, one bit per number-reader dialect
    // (bit 0 Croatian, 1 Serbian, 2 Bosnian, 3 Slovenian); 0 for every one.
    std::uint8_t languages = 0;
    // The entry reads an abbreviation that can end a sentence (a list ender
    // such as "itd."): its period, the last byte of the match or the byte
    // after it, is dropped with the abbreviation except where a sentence ends,
    // at the end of the text or before a capital letter, where it stays.
    bool mayEndSentence = false;
};

// The bit of a dialect in DictionaryEntry::languages; codes "hr", "sr", "bs"
// and "sl" (also as "hr-HR", "sr_RS" ...). 0 for anything else.
std::uint8_t dictionary_language_bit(std::string_view code);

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
// In a file, "language" names the languages of an entry ("hr bs"; an entry
// that names none the engine reads is skipped) and "mayEndSentence" sets the
// flag of that name.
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
    // For a caller that applies the dictionary to text already in Latin
    // letters: entries added from now on have the Cyrillic of their grapheme
    // and phoneme turned into Latin, so "ГБ" matches what "ГБ" becomes.
    void set_latin_script(bool on);
    void clear();
    std::size_t size() const;
    bool empty() const;

    // `dialect` is the language being read (0 Croatian ... 3 Slovenian); the
    // entries limited to other languages, or to any language when it is not
    // given, are passed over.
    std::string apply(const std::string& text, std::string* note = nullptr,
                      std::optional<std::uint32_t> dialect = std::nullopt) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tralmek
