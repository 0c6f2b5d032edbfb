/*
 * Front-codes sorted UTF-8 entries into blocks and keeps them with the pointer array a table view
 * needs. front_code writes each block's first entry whole and each later one as a byte of
 * shared-prefix length plus one, followed by the rest. PackedBlocks builds blocks_ first and then
 * takes c_str() pointers ending in a null, which stay valid because blocks_ is not changed
 * afterwards and copying is deleted.
 */
#include "frontend/slovenian/front_coding.h"

#include <algorithm>

namespace tralmek::formant::slovenian {

std::vector<std::string> front_code(const std::vector<std::string>& entries,
                                    std::size_t per_block) {
    if (per_block == 0) per_block = 1;
    std::vector<std::string> blocks;
    const std::string* previous = nullptr;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& text = entries[i];
        if (i % per_block == 0) {
            blocks.emplace_back(text);
        } else {
            // Keep at least one byte of the entry itself, so it is never empty
            // and the next prefix byte cannot be mistaken for its text.
            const std::size_t most = std::min<std::size_t>(
                {previous->size(), text.empty() ? 0 : text.size() - 1, 63});
            std::size_t shared = 0;
            while (shared < most && (*previous)[shared] == text[shared]) ++shared;
            // For "miru" followed by "mirú", the first three bytes match, so byte 4 is written,
            // then the UTF-8 bytes of "ú".
            blocks.back().push_back(static_cast<char>(shared + 1));
            blocks.back().append(text, shared, std::string::npos);
        }
        previous = &text;
    }
    return blocks;
}

PackedBlocks::PackedBlocks(const std::vector<std::string>& entries, std::size_t per_block)
    : blocks_(front_code(entries, per_block)),
      count_(entries.size()),
      per_block_(per_block == 0 ? 1 : per_block) {
    for (const std::string& block : blocks_) pointers_.push_back(block.c_str());
    pointers_.push_back(nullptr);
}

}  // namespace tralmek::formant::slovenian
