// The built-in words of a language and their accents, packed in a few flat
// arrays rather than a node and a string per word, so that a front end fills
// it in a moment and touches little memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/accent.h"

namespace tralmek::formant {

class LexiconTable {
public:
    void reserve(std::size_t words);

    // Stores the accent of a word of native letters (a-z, č, ć, đ, š, ž);
    // a word already held takes the new accent. A word with any other letter
    // is not stored.
    void assign(std::u32string_view letters, const Accent& accent);
    // The same for a word already in letter codes.
    void assign_coded(std::string_view codes, const Accent& accent);

    // The one byte a native letter is kept as: a-z as themselves, ć č đ š ž
    // as 1 to 5; 0 for any other character.
    static char letter_code(char32_t c);

    // The accent of a word, null when the table does not hold it.
    const Accent* find(std::u32string_view letters) const;
    bool contains(std::u32string_view letters) const { return find(letters) != nullptr; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Every word with its accent, in no particular order.
    template <typename Visit>
    void for_each(Visit&& visit) const {
        std::u32string letters;
        for (const Entry& e : entries_) {
            decode(std::string_view(pool_).substr(e.offset, e.length), letters);
            visit(static_cast<const std::u32string&>(letters), e.accent);
        }
    }

private:
    struct Entry {
        std::uint32_t offset;
        std::uint32_t length;
        Accent accent;
    };

    // One byte a letter; false for a letter that is not native.
    static bool encode(std::u32string_view letters, std::string& out);
    static void decode(std::string_view bytes, std::u32string& out);
    static std::uint32_t hash(std::string_view bytes);
    std::string_view key(const Entry& e) const {
        return std::string_view(pool_).substr(e.offset, e.length);
    }
    // The slot that holds the word, or the empty slot where it would go.
    std::size_t slot_for(std::string_view bytes) const;
    void rehash(std::size_t slots);

    std::string pool_;                 // the words, one after another
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_;  // entry index + 1; 0 is empty
    std::string scratch_;
};

}  // namespace tralmek::formant
