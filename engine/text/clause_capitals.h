// Whether the clause around a Roman numeral is written in capitals, found
// once per stretch of text between clause marks so that a clause full of
// capitals is read in time proportional to its length.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tralmek {

class ClauseCapitals {
public:
    // Whether the clause around text[start, end) has letters besides these and
    // all of them are capitals; the numeral's own period does not end the
    // clause. Calls are expected in text order, on one text.
    bool in_capitals(std::string_view text, std::size_t start, std::size_t end);

private:
    // Letters of a maximal stretch without a clause mark.
    struct Stretch {
        bool valid = false;
        std::size_t begin = 0;
        std::size_t end = 0;
        std::size_t capitals = 0;
        bool lower = false;
    };

    const Stretch& stretch_at(std::string_view text, std::size_t pos);

    // The stretch of a numeral and the one after its period.
    std::array<Stretch, 2> stretches_{};
    std::size_t last_used_ = 0;
};

}  // namespace tralmek
