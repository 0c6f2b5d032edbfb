// The scoring shared by the accent tables of frequent words: each word spoken
// alone, its stressed syllable and length compared with the standard's. At
// least 95 % of the syllables must be right, and 85 % of those with the right
// length (the rules give post-accent length only roughly).
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "frontend/frontend_test_util.h"

namespace tralmek::formant::test {

struct AccentRow {
    const char* word;  // a capital letter marks a name
    int syllable;      // the stressed syllable, from 0
    int is_long;       // the stressed vowel is long
};

// `speak` gives the stress of a word spoken alone.
inline void expect_standard_accents(const char* name, const std::vector<AccentRow>& rows,
                                    const std::function<Stress(const char*)>& speak) {
    ASSERT_GE(rows.size(), 100u) << name;
    std::size_t syllables = 0;
    std::size_t lengths = 0;
    std::string misses;
    for (const AccentRow& r : rows) {
        const Stress got = speak(r.word);
        if (got.syllable != r.syllable) {
            misses += std::string(" ") + r.word + "(" + std::to_string(got.syllable) + ")";
        } else if (got.is_long == r.is_long) {
            ++syllables;
            ++lengths;
        } else {
            ++syllables;
            misses += std::string(" ") + r.word + "(length)";
        }
    }
    const std::size_t n = rows.size();
    std::printf("%s: %zu of %zu stressed syllables right, %zu of them with the right length;%s\n", name,
                syllables, n, lengths, misses.c_str());
    EXPECT_GE(syllables * 100, n * 95) << name << " misses:" << misses;
    EXPECT_GE(lengths * 100, syllables * 85) << name << " misses:" << misses;
}

}  // namespace tralmek::formant::test
