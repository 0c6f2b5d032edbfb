// The built-in words of a language and their accents, packed in a few flat
// arrays rather than a node and a string per word, so that the build can write
// them into the program and a front end touches little memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/accent.h"

namespace tralmek::formant {

class LexiconTable {
public:
    struct Entry {
        std::uint32_t offset;
        std::uint32_t length;
        Accent accent;
    };

    // A table as the build packs it into the program: its words, entries and
    // slots as they would be held after the same words were stored one by one.
    struct Packed {
        std::string_view pool;
        std::span<const Entry> entries;
        std::span<const std::uint32_t> slots;
    };

    LexiconTable() = default;
    // Looks words up in the packed arrays themselves, which must outlive the
    // table; they are copied only when a word is stored.
    explicit LexiconTable(const Packed* packed) : packed_(packed) {}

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

    std::size_t size() const { return entries().size(); }
    bool empty() const { return entries().empty(); }

    // Every word with its accent, in no particular order.
    template <typename Visit>
    void for_each(Visit&& visit) const {
        std::u32string letters;
        for (const Entry& e : entries()) {
            decode(key(e), letters);
            visit(static_cast<const std::u32string&>(letters), e.accent);
        }
    }

    // What the table holds, in the form Packed takes it: the words one after
    // another, the entries in the order stored, and the slots (entry index + 1;
    // 0 is empty).
    std::string_view pool() const { return packed_ ? packed_->pool : std::string_view(pool_); }
    std::span<const Entry> entries() const {
        return packed_ ? packed_->entries : std::span<const Entry>(entries_);
    }
    std::span<const std::uint32_t> slots() const {
        return packed_ ? packed_->slots : std::span<const std::uint32_t>(slots_);
    }

private:
    // One byte a letter; false for a letter that is not native.
    static bool encode(std::u32string_view letters, std::string& out);
    static void decode(std::string_view bytes, std::u32string& out);
    static std::uint32_t hash(std::string_view bytes);
    std::string_view key(const Entry& e) const { return pool().substr(e.offset, e.length); }
    // The slot that holds the word, or the empty slot where it would go.
    std::size_t slot_for(std::string_view bytes) const;
    void rehash(std::size_t slots);
    // Copies packed arrays into the table's own before a change.
    void own();

    const Packed* packed_ = nullptr;
    std::string pool_;                 // the words, one after another
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_;  // entry index + 1; 0 is empty
    std::string scratch_;
};

}  // namespace tralmek::formant
