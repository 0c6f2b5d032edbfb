/*
 * Keeps each word as one byte a letter in a single pool, with entries giving each word's offset,
 * length and accent, and a slot array used as an open-addressing hash table whose slots hold entry
 * index plus one. A lookup hashes the coded bytes and probes slots one by one until it meets the
 * word or an empty slot. A table built on packed arrays reads them in place until the first
 * reserve or store, when own() copies them into its own vectors. Growth keeps at most half the
 * slots in use, so every probe run reaches an empty slot.
 */
#include "frontend/lexicon_table.h"

#include <array>
#include <limits>

namespace tralmek::formant {

namespace {

// The native letters beyond a-z, stored as the bytes 1 to 5.
constexpr std::array<char32_t, 5> kExtraLetters = {U'\u0107', U'\u010D', U'\u0111', U'\u0161',
                                                   U'\u017E'};

// Up to this many letters a lookup encodes its word on the stack.
constexpr std::size_t kShortWord = 64;

}  // namespace

char LexiconTable::letter_code(char32_t c) {
    if (c >= U'a' && c <= U'z') return static_cast<char>(c);
    for (std::size_t i = 0; i < kExtraLetters.size(); ++i)
        if (c == kExtraLetters[i]) return static_cast<char>(i + 1);
    return 0;
}

bool LexiconTable::encode(std::u32string_view letters, std::string& out) {
    out.resize(letters.size());
    for (std::size_t i = 0; i < letters.size(); ++i) {
        out[i] = letter_code(letters[i]);
        if (out[i] == 0) return false;
    }
    return true;
}

void LexiconTable::decode(std::string_view bytes, std::u32string& out) {
    out.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Codes 1 to 5 index kExtraLetters from 0, so byte 4 gives š; any other byte is an a-z
        // letter kept as its own code point.
        out[i] = b <= kExtraLetters.size() ? kExtraLetters[b - 1] : char32_t{b};
    }
}

std::uint32_t LexiconTable::hash(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

std::size_t LexiconTable::slot_for(std::string_view bytes) const {
    const std::span<const std::uint32_t> slots = this->slots();
    const std::span<const Entry> entries = this->entries();
    // The mask works only because the slot count is a power of two, as rehash always makes it.
    const std::size_t mask = slots.size() - 1;
    for (std::size_t s = hash(bytes) & mask;; s = (s + 1) & mask) {
        const std::uint32_t held = slots[s];
        // An empty slot (0) ends the probe: the word is not held, and that slot is where it would
        // go.
        if (held == 0 || key(entries[held - 1]) == bytes) return s;
    }
}

void LexiconTable::own() {
    if (packed_ == nullptr) return;
    pool_.assign(packed_->pool);
    entries_.assign(packed_->entries.begin(), packed_->entries.end());
    slots_.assign(packed_->slots.begin(), packed_->slots.end());
    packed_ = nullptr;
}

void LexiconTable::rehash(std::size_t slots) {
    // Rounds up to a power of two no smaller than 16; rehash(40) gives 64 slots.
    std::size_t size = 16;
    while (size < slots) size *= 2;
    slots_.assign(size, 0);
    // Entries are reinserted in stored order; since no two keys are equal, each probe ends at an
    // empty slot.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        slots_[slot_for(key(entries_[i]))] = static_cast<std::uint32_t>(i + 1);
}

void LexiconTable::reserve(std::size_t words) {
    own();
    entries_.reserve(words);
    pool_.reserve(words * 8);
    // At most half the slots in use keeps the runs short.
    if (2 * words > slots_.size()) rehash(2 * words);
}

void LexiconTable::assign(std::u32string_view letters, const Accent& accent) {
    if (encode(letters, scratch_)) assign_coded(scratch_, accent);
}

void LexiconTable::assign_coded(std::string_view codes, const Accent& accent) {
    own();
    // Offsets, lengths and slot values are 32-bit, so a word that would overflow any of them is
    // dropped without a store.
    if (codes.size() > std::numeric_limits<std::uint32_t>::max() ||
        pool_.size() > std::numeric_limits<std::uint32_t>::max() - codes.size() ||
        entries_.size() >= std::numeric_limits<std::uint32_t>::max() - 1)
        return;
    // Growing before the probe keeps the slot found valid for the array actually written.
    if (2 * (entries_.size() + 1) > slots_.size()) rehash(2 * (entries_.size() + 1));
    const std::size_t s = slot_for(codes);
    // A word already held keeps its pool bytes and entry and only takes the new accent.
    if (slots_[s] != 0) {
        entries_[slots_[s] - 1].accent = accent;
        return;
    }
    entries_.push_back({static_cast<std::uint32_t>(pool_.size()),
                        static_cast<std::uint32_t>(codes.size()), accent});
    pool_ += codes;
    slots_[s] = static_cast<std::uint32_t>(entries_.size());
}

const Accent* LexiconTable::find(std::u32string_view letters) const {
    if (empty()) return nullptr;
    // Words of up to 64 letters are coded into this stack buffer and need no heap allocation.
    std::array<char, kShortWord> on_stack;
    std::string long_word;
    std::string_view bytes;
    if (letters.size() <= kShortWord) {
        for (std::size_t i = 0; i < letters.size(); ++i) {
            on_stack[i] = letter_code(letters[i]);
            // A letter with no code cannot be in any stored word, so the search stops here.
            if (on_stack[i] == 0) return nullptr;
        }
        bytes = std::string_view(on_stack.data(), letters.size());
    } else {
        if (!encode(letters, long_word)) return nullptr;
        bytes = long_word;
    }
    const std::uint32_t held = slots()[slot_for(bytes)];
    return held == 0 ? nullptr : &entries()[held - 1].accent;
}

}  // namespace tralmek::formant
