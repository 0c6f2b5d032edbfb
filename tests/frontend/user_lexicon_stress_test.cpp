// A user word, stem or verb moves the stress of a clause in the language its
// entry names, and in no other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/frontend.h"
#include "frontend/user_lexicon.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant {
namespace {

// Ordinal of the stressed nucleus among the utterance's nuclei, or -1.
int stressed_nucleus(const Utterance& u) {
    int ordinal = 0;
    for (const Phone& p : u.phones) {
        if (p.nucleus == 0) continue;
        if (p.stressed != 0) return ordinal;
        ++ordinal;
    }
    return -1;
}

int stress_of(const Frontend& frontend, const char* text) {
    return stressed_nucleus(frontend.process(PhonemeMapper::utf8_to_utf32(text), Punctuation::Period,
                                             false));
}

struct StressCase {
    const char* name;
    const char* text;                // the clause
    const char* field;               // "word" or "verb"
    std::vector<std::string> marks;  // entry stressing nucleus 0, 1, ...
};

// An entry for each nucleus the stress can be put on.
const StressCase kCases[] = {
    {"word", "televizor", "word",
     {"t'elevizor", "tel'evizor", "telev'izor", "televiz'or"}},
    {"stem", "televizorom", "word",
     {"t'elevizor*", "tel'evizor*", "telev'izor*", "televiz'or*"}},
    {"verb", "prošetam", "verb", {"pr'ošet=a", "proš'et=a"}},
};

TEST(UserLexiconStress, EntryMovesTheStressInItsLanguageOnly) {
    Frontend probe(VoiceLanguage::Croatian);
    ASSERT_FALSE(probe.process(U"televizor", Punctuation::Period, false).phones.empty())
        << "the front-end driver gives no phones";
    for (const StressCase& c : kCases) {
        Frontend croatian(VoiceLanguage::Croatian);
        Frontend serbian(VoiceLanguage::Serbian);
        const int croatian_default = stress_of(croatian, c.text);
        const int serbian_default = stress_of(serbian, c.text);
        ASSERT_GE(croatian_default, 0) << c.name;
        // Put the stress on a nucleus the rules did not choose.
        const std::size_t target = croatian_default == 0 ? 1 : 0;
        const std::string json = std::string(R"({"entries": [{")") + c.field + R"(": ")" +
                                 c.marks[target] + R"(", "language": "hr"}]})";
        UserLexicon::Report report;
        const auto lexicon = UserLexicon::parse(json, &report);
        ASSERT_EQ(report.rejected, 0u) << c.name << ": " << report.first_rejection;
        croatian.set_user_lexicon(lexicon);
        serbian.set_user_lexicon(lexicon);
        EXPECT_EQ(stress_of(croatian, c.text), static_cast<int>(target)) << c.name;
        EXPECT_EQ(stress_of(serbian, c.text), serbian_default) << c.name;
        croatian.set_user_lexicon(nullptr);
        EXPECT_EQ(stress_of(croatian, c.text), croatian_default) << c.name;
    }
}

}  // namespace
}  // namespace tralmek::formant
