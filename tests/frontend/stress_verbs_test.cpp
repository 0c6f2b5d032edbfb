// Verb forms matched against verb roots: ending classes, prefixed and negated
// forms, ije roots, and the stress each root gives its forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/frontend_test_util.h"
#include "frontend/letters_to_phones.h"
#include "frontend/stress_rules.h"
#include "frontend/verb_root.h"

namespace tralmek::formant {
namespace {

using namespace test;

VerbRoot root_of(const char* entry, bool stem_entry) {
    VerbRoot root;
    EXPECT_TRUE(parse_verb_entry(u32(entry), stem_entry, root)) << entry;
    return root;
}

struct Case {
    const char* root;
    bool stem_entry;
    const char* word;
    VoiceLanguage language;
    std::size_t offset;
    bool prefixed;
    int syllable;
    int is_long;
    int second_long;
    int accent_kind;
};

TEST(VerbForms, MatchVerbForm) {
    const Case cases[] = {
        // A present form stressed on its first syllable with a "<" root: the
        // stress cannot move back before syllable 0 and stays there.
        {"p/ogled=a<", true, "pogledam", sr, 0, false, 0, 0, -1, 3},
        {"p/ogled=a<", true, "pogledam", bs, 0, false, 0, 0, -1, 3},
        {"p/ogled=a<", true, "pogledam", hr, 0, false, 0, 0, -1, 3},
        // The same for a passive form of a "p" root stressed on syllable 0.
        {"p/is=tp", true, "pisan", sr, 0, false, 0, 0, -1, 3},
        // Croatian keeps the root's stress; Serbian and Bosnian move a present
        // form one syllable back, rising, with the old syllable long.
        {"ur'e:d=i<pn", true, "uredim", hr, 0, false, 1, 1, -1, 0},
        {"ur'e:d=i<pn", true, "uredim", sr, 0, false, 0, 0, 1, 3},
        {"ur'e:d=i<pn", true, "uredim", bs, 0, false, 0, 0, 1, 3},
        {"ur'e:d=i<pn", true, "urediti", sr, 0, false, 1, 1, -1, 0},
        // A negated passive: the prefix rule of the prefixed branch.
        {"hr/an=i", true, "nehranjen", hr, 2, true, 0, 0, -1, 3},
        // A verbal noun in -anje of a short a-verb: its a, long, rising.
        {"p/it=ap", true, "pitanje", hr, 0, false, 1, 1, -1, 3},
        // An ije root after one of its prefixes.
        {"dijel:i!:po", false, "podijeliti", hr, 2, false, 1, 1, -1, 0},
        {"dijel:i!:po", false, "podijelim", sr, 2, false, 0, 0, 1, 3},
    };
    for (const Case& k : cases) {
        const VerbRoot root = root_of(k.root, k.stem_entry);
        const Word w(k.word, k.language);
        StressChoice c;
        ASSERT_TRUE(match_verb_form(w.info, root, k.offset, c, k.prefixed)) << k.word;
        EXPECT_EQ(c.syllable, k.syllable) << k.word;
        EXPECT_EQ(c.is_long, k.is_long) << k.word;
        EXPECT_EQ(c.second_long, k.second_long) << k.word;
        EXPECT_EQ(c.accent_kind, k.accent_kind) << k.word;
    }
}

TEST(VerbForms, MismatchesDecline) {
    StressChoice c;
    const VerbRoot pogledati = root_of("p/ogled=a<", true);
    const Word other_stem("pregledam", sr);
    EXPECT_FALSE(match_verb_form(other_stem.info, pogledati, 0, c, false));
    const Word bad_ending("pogledom", sr);
    EXPECT_FALSE(match_verb_form(bad_ending.info, pogledati, 0, c, false));
    // A prefixed match takes passive forms only.
    const VerbRoot hraniti = root_of("hr/an=i", true);
    const Word negated_present("nehranim", hr);
    EXPECT_FALSE(match_verb_form(negated_present.info, hraniti, 2, c, true));
    // An offset past the end of the word.
    EXPECT_FALSE(match_verb_form(other_stem.info, pogledati, 40, c, false));
}

TEST(VerbForms, FindVerbRoot) {
    const std::vector<VerbRoot> roots{root_of("dijel:i!:po", false), root_of("hr/an=i", true),
                                      root_of("v/id=in", true)};
    StressChoice c;
    const Word prefixed("podijeliti", hr);
    ASSERT_TRUE(find_verb_root(prefixed.info, roots, c));
    EXPECT_EQ(c.syllable, 1);
    // A prefix the ije root does not list.
    const Word unlisted("razdijeliti", hr);
    EXPECT_FALSE(find_verb_root(unlisted.info, roots, c));
    // ne + a passive of a stem entry, found at offset 2.
    const Word negated("nehranjen", hr);
    ASSERT_TRUE(find_verb_root(negated.info, roots, c));
    EXPECT_EQ(c.syllable, 0);
    EXPECT_EQ(c.accent_kind, 3);
    // A bare "i" of an n root is a verb only at the start of a clause.
    const Word at_start("vidi", hr, true);
    EXPECT_TRUE(find_verb_root(at_start.info, roots, c));
    const Word inside("vidi", hr, false);
    EXPECT_FALSE(find_verb_root(inside.info, roots, c));
}

// The built-in table is searched through an index of its roots made
// once; that search finds what a plain search of the same table finds, for
// forms built on its stems (alone, after "ne", at a clause start or not) and
// for words with and without an "ije".
TEST(VerbForms, BuiltInLookupAgreesWithThePlainSearch) {
    const std::vector<VerbRoot>& table = build_verb_tables();
    std::vector<std::string> words = {"podijeliti", "razumijem", "vidjeti", "nesmijem", "dijelimo",
                                      "kuća", "a", "nehranjen", "uredim", "pogledati"};
    for (std::size_t i = 0; i < table.size(); i += 7) {
        if (!table[i].stem_entry) continue;
        const std::string stem = u8(table[i].stem);
        for (const char* ending : {"im", "a", "en", "ati", "anje"}) words.push_back(stem + ending);
        words.push_back("ne" + stem + "en");
    }
    int found = 0;
    for (const std::string& w : words) {
        for (const VoiceLanguage language : {hr, sr}) {
            for (const bool start : {false, true}) {
                const Word word(w.c_str(), language, start);
                StressChoice plain;
                const bool any = find_verb_root(word.info, table, plain);
                const StressChoice keyed = verb_stress(word.info);
                found += any ? 1 : 0;
                EXPECT_EQ(keyed.syllable, any ? plain.syllable : -1) << w;
                if (!any) continue;
                EXPECT_EQ(keyed.is_long, plain.is_long) << w;
                EXPECT_EQ(keyed.second_long, plain.second_long) << w;
                EXPECT_EQ(keyed.accent_kind, plain.accent_kind) << w;
            }
        }
    }
    EXPECT_GT(found, 200);
}

TEST(VerbForms, VerbStressTriesUserRootsFirst) {
    const std::vector<VerbRoot> user{root_of("tr/alm=a", true)};
    const Word known("tralmam", hr, false, false, &user);
    const StressChoice c = verb_stress(known.info);
    EXPECT_EQ(c.syllable, 0);
    EXPECT_EQ(c.accent_kind, 3);
    const Word unknown("tralmam", hr);
    EXPECT_EQ(verb_stress(unknown.info).syllable, -1);
    // The built-in table holds the telling row "p/ogled=a".
    ASSERT_FALSE(build_verb_tables().empty());
    const Word builtin("pogledati", hr);
    const StressChoice b = verb_stress(builtin.info);
    EXPECT_EQ(b.syllable, 0);
    EXPECT_EQ(b.accent_kind, 3);
}

}  // namespace
}  // namespace tralmek::formant
