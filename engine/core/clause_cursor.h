// Where the making of one clause stands, between the groups of its words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/inflection_processor.h"
#include "synth/clause_groups.h"

namespace tralmek {

// Its audio comes a group of words at a time (the groups both back ends read a clause in), so that however long
// the clause, neither its phones nor its audio exist whole.
struct ClauseCursor {
    const TextSegment* segment = nullptr;
    std::vector<formant::ClauseGroup> groups;
    std::size_t next = 0;  // the next group to make
    bool sentence_start = true;
    // The text is a later part of its clause (no group of it starts the
    // clause), or the clause goes on past it (its last group is an inner one).
    bool continued = false;
    bool continues = false;
    bool heard = false;  // a group of the clause gave samples
    std::uint32_t sample_rate = 22050;

    bool done() const { return next >= groups.size(); }
};

}  // namespace tralmek
