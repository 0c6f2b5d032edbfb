/*
 * Keeps an accent lexicon in two hash maps, one for whole words and one for stems, each backed by
 * a packed sorted table that is consulted only when the map misses. Lexicon::parse validates one
 * entry and splits it into a plain spelling key and a notation reading, and add feeds each form of
 * an entry or a base|ending list through it. find_in_table binary-searches a packed table on each
 * block's first entry and then decodes that one block in sequence with decode_next.
 */
#include "frontend/slovenian/lexicon.h"

#include <algorithm>
#include <vector>

#include "frontend/slovenian/notation.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant::slovenian {

namespace {

// The four combining accents: grave, acute, circumflex and macron. parse skips these in a spelling
// rather than folding them.
bool is_combining_mark(char32_t c) {
    return c == U'\u0300' || c == U'\u0301' || c == U'\u0302' || c == U'\u0304';
}

// r counts as a syllable carrier, so an entry such as "prst" also needs a stress mark.
bool has_vowel_or_r(const std::u32string& letters) {
    return letters.find_first_of(U"aeiour") != std::u32string::npos;
}

// Reads the next entry of a packed block into `entry` (which holds the entry
// before it); false at the block's end.
bool decode_next(const char*& p, std::string& entry) {
    // With "abcd" as the previous entry, the bytes 3, 'x', 'y' keep "ab" and append "xy", giving
    // "abxy". The min caps a kept prefix that is longer than the previous entry.
    auto byte = static_cast<unsigned char>(*p);
    if (byte == 0) return false;
    if (byte <= 64) {
        entry.resize(std::min<std::size_t>(byte - 1u, entry.size()));
        ++p;
    } else {
        entry.clear();
    }
    // Reads text bytes up to the next byte of 64 or less, which is the next prefix byte or the
    // closing NUL, and leaves p on it.
    while ((byte = static_cast<unsigned char>(*p)) > 64) {
        entry.push_back(static_cast<char>(byte));
        ++p;
    }
    return true;
}

// The first entry starts from an empty string, so any prefix byte keeps nothing; a null block
// yields "".
std::string first_entry(const char* block) {
    std::string entry;
    if (block != nullptr) decode_next(block, entry);
    return entry;
}

}  // namespace

Lexicon::Lexicon() {
    // With a load factor of 1, a map rehashes once it holds more entries than buckets.
    exact_.max_load_factor(1.0f);
    stems_.max_load_factor(1.0f);
}

bool Lexicon::parse(const std::u32string& entry, std::u32string& spelling,
                    std::u32string& reading, bool& stem, std::string* error) {
    spelling.clear();
    reading.clear();
    stem = false;
    auto fail = [&](const char* text) {
        if (error != nullptr) *error = text;
        return false;
    };
    if (entry.empty()) return fail("empty entry");
    std::u32string text = entry;
    // A trailing * marks a stem and is removed before anything else is read.
    if (text.back() == U'*') {
        text.pop_back();
        stem = true;
    }
    std::u32string given;
    std::u32string notation = text;
    const std::size_t eq = text.find(U'=');
    if (eq != std::u32string::npos) {
        // The part before '=' becomes the key: spaces and combining accents are dropped, each
        // other character is folded by fold_letter, and a character it rejects fails the entry.
        for (std::size_t i = 0; i < eq; ++i) {
            const char32_t c = text[i];
            if (c == U' ' || is_combining_mark(c)) continue;
            char32_t letter = 0;
            std::uint8_t flags = 0;
            if (!fold_letter(c, letter, flags))
                return fail("the spelling has a letter that is not one");
            given.push_back(letter);
        }
        notation = text.substr(eq + 1);
    }
    if (notation.empty()) return fail("empty pronunciation");
    if (notation.find(U' ') != std::u32string::npos) return fail("space in an entry");
    std::u32string letters;
    std::vector<std::uint8_t> flags;
    const char* message = nullptr;
    if (!parse_notation(notation, letters, flags, &message)) return fail(message);
    const bool stressed = std::any_of(flags.begin(), flags.end(),
                                      [](std::uint8_t f) { return (f & kStressed) != 0; });
    // An entry whose letters hold a vowel or r must carry a stress mark unless it is a stem, so
    // "miza" without a mark fails. An entry without a vowel or r, such as "v", is accepted
    // unmarked.
    if (has_vowel_or_r(letters) && !stem && !stressed) return fail("no stressed vowel");
    reading = std::move(notation);
    // Without '=', or with only spaces and accents before it, the key is the letters that
    // parse_notation extracted from the reading.
    spelling = given.empty() ? std::move(letters) : std::move(given);
    return true;
}

bool Lexicon::add(const std::u32string& entry) {
    auto add_one = [this](const std::u32string& form) {
        std::u32string spelling;
        std::u32string reading;
        bool stem = false;
        if (!parse(form, spelling, reading, stem)) return false;
        (stem ? stems_ : exact_).insert_or_assign(std::move(spelling), std::move(reading));
        return true;
    };
    // "del|o|a|u" adds "delo", "dela" and "delu", each parsed on its own. The base alone is added
    // only for an empty ending, as in "del||o".
    const std::size_t bar = entry.find(U'|');
    if (bar == std::u32string::npos) return add_one(entry);
    const std::u32string base = entry.substr(0, bar);
    bool all = true;
    std::size_t start = bar + 1;
    while (true) {
        const std::size_t next = entry.find(U'|', start);
        const std::size_t end = next == std::u32string::npos ? entry.size() : next;
        // A failed form does not stop the others; the result only reports that at least one form
        // failed.
        if (!add_one(base + entry.substr(start, end - start))) all = false;
        if (next == std::u32string::npos) break;
        start = next + 1;
    }
    return all;
}

void Lexicon::clear() {
    exact_.clear();
    stems_.clear();
}

bool Lexicon::find_exact(const std::u32string& word, std::u32string& reading) const {
    // The map is searched before the packed table, so an added entry overrides a built-in reading.
    if (const auto it = exact_.find(word); it != exact_.end()) {
        reading = it->second;
        return true;
    }
    return find_in_table(exact_table_, word, reading);
}

bool Lexicon::find_stem(const std::u32string& word, std::size_t& stem_length,
                        std::u32string& reading, const EndingTest& ending_test) const {
    if (stems_.empty() && stem_table_.count == 0) return false;
    const std::size_t n = word.size();
    // A stem has at least two letters and leaves at most five as ending. For a 9-letter word k
    // runs from 9 down to 4; for a 4-letter word it runs from 4 down to 2.
    const std::size_t shortest = std::max<std::size_t>(n > 5 ? n - 5 : 0, 2);
    for (std::size_t k = n; k >= shortest && k > 0; --k) {
        // The ending test runs first, even for the empty ending when k equals n; a rejected split
        // skips both lookups.
        if (ending_test && !ending_test(word.substr(k))) continue;
        const std::u32string prefix = word.substr(0, k);
        // At each length the map wins over the table, and the first length that hits gives the
        // longest stem.
        if (const auto it = stems_.find(prefix); it != stems_.end()) {
            stem_length = k;
            reading = it->second;
            return true;
        }
        if (find_in_table(stem_table_, prefix, reading)) {
            stem_length = k;
            return true;
        }
    }
    return false;
}

void Lexicon::set_tables(const Table& exact, const Table& stem) {
    exact_table_ = exact;
    stem_table_ = stem;
}

bool find_in_table(const Lexicon::Table& table, const std::u32string& word,
                   std::u32string& reading) {
    if (table.count == 0 || table.blocks == nullptr || table.per_block == 0) return false;
    // The count rounds up: 40 entries at 16 a block make 3 blocks.
    const std::size_t blocks =
        table.count / table.per_block + (table.count % table.per_block != 0 ? 1 : 0);
    // L = the number of blocks whose first entry is not above the word.
    std::size_t lo = 0;
    std::size_t hi = blocks;
    // When the loop ends, block lo - 1 is the last one whose first entry is not above the word,
    // and it is the only block that can hold the word.
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (compare_folded(word, first_entry(table.blocks[mid])) >= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    // A lo of 0 means the word sorts before every block.
    if (lo == 0) return false;
    const char* p = table.blocks[lo - 1];
    if (p == nullptr) return false;
    std::string entry;
    while (decode_next(p, entry)) {
        const int order = compare_folded(word, entry);
        if (order == 0) {
            // The stored entry is itself the reading: compare_folded matched the plain word
            // against it, and it is converted from UTF-8.
            reading = PhonemeMapper::utf8_to_utf32(entry);
            return true;
        }
        // Entries are sorted, so once the scan passes the word's place it stops without a match.
        if (order < 0) return false;
    }
    return false;
}

}  // namespace tralmek::formant::slovenian
