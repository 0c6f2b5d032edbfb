// Front coding of sorted readings into the packed blocks that Lexicon::Table
// reads. Shared by the build step that packs the data files and by tests that
// need a small table of their own.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tralmek::formant::slovenian {

// Packs UTF-8 entries, already in lookup order, into blocks of `per_block`
// entries. A block's first entry starts from empty; every later one opens with
// a byte n in 1..64 that keeps n-1 bytes (at most 63) of the entry before it.
// The returned strings hold no terminating NUL: c_str() supplies it.
// Every text byte must be above 64, or the entries could not be told apart.
std::vector<std::string> front_code(const std::vector<std::string>& entries,
                                    std::size_t per_block);

// The blocks of front_code, kept together with the pointer array a table view
// needs (for tables built at run time, such as test fixtures).
class PackedBlocks {
public:
    PackedBlocks(const std::vector<std::string>& entries, std::size_t per_block);
    PackedBlocks(const PackedBlocks&) = delete;
    PackedBlocks& operator=(const PackedBlocks&) = delete;

    const char* const* blocks() const { return pointers_.data(); }
    std::size_t count() const { return count_; }
    std::size_t per_block() const { return per_block_; }

private:
    std::vector<std::string> blocks_;
    std::vector<const char*> pointers_;
    std::size_t count_;
    std::size_t per_block_;
};

}  // namespace tralmek::formant::slovenian
