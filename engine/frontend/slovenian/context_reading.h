// Which reading of a verb/noun homograph its neighbouring words call for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tralmek::formant::slovenian {

// 1 for the first (verb) reading of the homograph at words[i], 2 for the second
// (noun or adjective) reading, 0 for no decision. `participle` and `weight`
// come from the homograph's row (weight -1 when the row has none).
int context_reading(const std::vector<std::u32string>& words, std::size_t i, bool participle,
                    std::int32_t weight, bool complement, bool exclamation);

}  // namespace tralmek::formant::slovenian
