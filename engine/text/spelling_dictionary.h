// Spelling dictionary: the words spoken for a character when text is spelled
// out. Keys fold ASCII letters and č ć đ š ž to upper case, nothing else.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace tralmek {

// Upper-cases ASCII letters and č ć đ š ž; copies every other byte or
// sequence as it is (stray or truncated bytes one by one).
std::string normalize_spelling_key(const std::string& key);

class SpellingDictionary {
public:
    SpellingDictionary();
    ~SpellingDictionary();
    SpellingDictionary(SpellingDictionary&&) noexcept;
    SpellingDictionary& operator=(SpellingDictionary&&) noexcept;
    SpellingDictionary(const SpellingDictionary&) = delete;
    SpellingDictionary& operator=(const SpellingDictionary&) = delete;

    // As the pronunciation dictionary's loaders: false for a file that cannot
    // be opened or a null pointer, else whether a key is held afterwards.
    bool load_from_file(const std::string& path);
    bool load_from_memory(const char* data, std::size_t length);
    bool append_from_file(const std::string& path);
    bool append_from_memory(const char* data, std::size_t length);
    bool parse_entries(const char* data, std::size_t length);

    // The spoken form, or the character itself when it has none ("" for "").
    std::string get_pronunciation(const std::string& character) const;
    // The stored spoken form, or null.
    const std::string* find(const std::string& key) const;
    // Each character's spoken form (or the character), joined by single spaces.
    std::string spell_text(const std::string& text) const;

    // Ignored when either is empty; replaces an earlier value.
    void add_entry(const std::string& character, const std::string& pronunciation);
    void clear();
    std::size_t size() const;
    bool empty() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tralmek
