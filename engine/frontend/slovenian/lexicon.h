// The Slovenian accent lexicon: plain spellings to readings in the notation of
// notation.h, from hash maps (the user's entries and built-in corrections) and
// from constant packed tables (the built-in word lists).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tralmek::formant::slovenian {

class Lexicon {
public:
    // A view of a packed, sorted list of readings. Each block holds up to
    // `per_block` entries and ends with a NUL byte; an entry starts either with
    // a byte n in 1..64 that keeps the first n-1 bytes of the entry before it,
    // or directly with its first text byte (every text byte is above 64). The
    // blocks are constant program data; the view does not own them.
    struct Table {
        const char* const* blocks = nullptr;
        std::size_t count = 0;
        std::size_t per_block = 1;
    };

    using Map = std::unordered_map<std::u32string, std::u32string>;
    using EndingTest = std::function<bool(const std::u32string&)>;

    Lexicon();

    // Splits and checks one entry ("reading", "spelling=reading", either with a
    // trailing '*' for a stem). Outputs are cleared first; on failure `error`,
    // when given, receives the reason.
    static bool parse(const std::u32string& entry, std::u32string& spelling,
                      std::u32string& reading, bool& stem, std::string* error = nullptr);

    // Adds one entry, or one form list ("base|ending|ending"); true when every
    // form was accepted. A later entry for a spelling replaces the earlier one.
    bool add(const std::u32string& entry);
    void clear();

    bool find_exact(const std::u32string& word, std::u32string& reading) const;
    // Longest stem that begins the word and leaves at most five letters; when
    // `ending_test` is given, only stems whose remaining letters it accepts.
    bool find_stem(const std::u32string& word, std::size_t& stem_length,
                   std::u32string& reading, const EndingTest& ending_test = {}) const;

    void set_tables(const Table& exact, const Table& stem);

    const Map& exact_words() const { return exact_; }
    const Map& stems() const { return stems_; }
    const Table& exact_table() const { return exact_table_; }
    const Table& stem_table() const { return stem_table_; }
    // Entries held in the two maps.
    std::size_t map_entries() const { return exact_.size() + stems_.size(); }

private:
    Map exact_;
    Map stems_;
    Table exact_table_;
    Table stem_table_;
};

// Looks a plain word up in a packed table; the reading comes back in UTF-32.
bool find_in_table(const Lexicon::Table& table, const std::u32string& word,
                   std::u32string& reading);

// The built-in lexicon, created on first use.
const Lexicon& builtin_lexicon();

}  // namespace tralmek::formant::slovenian
