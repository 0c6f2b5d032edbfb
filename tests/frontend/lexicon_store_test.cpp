// The Frontend's built-in tables: load order, '|' lists, '=' names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "frontend/accent_entry.h"
#include "frontend/frontend.h"
#include "frontend/lexicon_data.h"
#include "frontend/verb_root.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant {
namespace {

// Two accents count as the same when stressed letter, kind and length mask all match; no other
// field of Accent is compared.
bool same_accent(const Accent& a, const Accent& b) {
    return a.stressed_letter == b.stressed_letter && a.kind == b.kind &&
           a.length_mask == b.length_mask;
}

// A missing key makes ASSERT_NE return from this helper only, so the three field checks are
// skipped but the calling test goes on; the key is printed as UTF-8 in every failure message.
void expect_accent(const AccentMap& map, const std::u32string& key, int stressed, int kind,
                   std::uint32_t mask) {
    const auto it = map.find(key);
    ASSERT_NE(it, map.end()) << PhonemeMapper::utf32_to_utf8(key);
    EXPECT_EQ(it->second.stressed_letter, stressed) << PhonemeMapper::utf32_to_utf8(key);
    EXPECT_EQ(it->second.kind, kind) << PhonemeMapper::utf32_to_utf8(key);
    EXPECT_EQ(it->second.length_mask, mask) << PhonemeMapper::utf32_to_utf8(key);
}

// Worked values: "dva" has stressed letter 1, kind 2 and mask 4 (bit 2), while "jedan" has kind 3
// and mask 0.
TEST(LexiconStore, BuiltInTellingEntries) {
    const Frontend hr(VoiceLanguage::Croatian);
    expect_accent(hr.words(), U"dva", 1, 2, 1u << 2);
    expect_accent(hr.words(), U"jedan", 1, 3, 0);
    // "nul" is kept only as a stem, so it must not also show up among whole words.
    expect_accent(hr.stems(), U"nul", 1, 2, 0);
    EXPECT_EQ(hr.words().count(U"nul"), 0u);
    // Each of the 13 endings is expected as a full word of its own, with the same accent as its
    // stem.
    for (const char32_t* ending : {U"a", U"i", U"e", U"u", U"og", U"oga", U"om", U"ome", U"omu",
                                   U"oj", U"ih", U"im", U"ima"}) {
        expect_accent(hr.words(), std::u32string(U"detaljn") + ending, 1, 3, 0);
        expect_accent(hr.words(), std::u32string(U"raspoloživ") + ending, 6, 3, 0);
    }
    EXPECT_EQ(hr.words().count(U"detaljn"), 0u);  // one bar: no bare stem
    // Unlike "detaljn", "raspoloživ" is also stored bare, with the same accent as its inflected
    // forms.
    expect_accent(hr.words(), U"raspoloživ", 6, 3, 0);
    // These names come from '=' entries, so each is both a proper name and a common-word name;
    // their mask is 1 (bit 0).
    for (const char32_t* name : {U"alpe", U"alpa", U"alpama"}) {
        expect_accent(hr.proper_names(), name, 0, 2, 1u << 0);
        EXPECT_EQ(hr.common_word_names().count(name), 1u);
    }
    // A stem is never stored in the proper-name table.
    EXPECT_EQ(hr.proper_names().count(U"alp"), 0u);
    // The forms of "adamovec" have no '=', so they are names only and stay out of
    // common_word_names.
    for (const char32_t* name : {U"adamovec", U"adamovca", U"adamovcu", U"adamovcem"})
        expect_accent(hr.proper_names(), name, 2, 3, 1u << 2);
    EXPECT_EQ(hr.common_word_names().count(U"adamovec"), 0u);
    // A fresh front end has no user data: both user maps are empty and both user pointers are
    // null.
    EXPECT_TRUE(hr.user_words().empty());
    EXPECT_TRUE(hr.user_stems().empty());
    EXPECT_EQ(hr.user_verb_roots(), nullptr);
    EXPECT_EQ(hr.slovenian_user_lexicon(), nullptr);

    const Frontend sr(VoiceLanguage::Serbian);
    // For Serbian, "jedanaest" is a stem with kind 0 and mask 64 (bit 6).
    expect_accent(sr.stems(), U"jedanaest", 3, 0, 1u << 6);
    EXPECT_EQ(sr.proper_names().count(U"adamovec"), 0u);  // a Croatian place only
}

// Slovenian loads no built-in list, so every table starts empty; the tests below that add entries
// rely on this blank start.
TEST(LexiconStore, SlovenianLoadsNothing) {
    const Frontend sl(VoiceLanguage::Slovenian);
    EXPECT_EQ(sl.language(), VoiceLanguage::Slovenian);
    EXPECT_TRUE(sl.words().empty());
    EXPECT_TRUE(sl.stems().empty());
    EXPECT_TRUE(sl.proper_names().empty());
    EXPECT_TRUE(sl.common_word_names().empty());
}

TEST(LexiconStore, LaterEntryWinsAndMalformedAreSkipped) {
    Frontend fe(VoiceLanguage::Slovenian);  // starts with empty tables
    // Traced: "m^ama" gives mama with kind 2, and the later "m/ama" replaces it with kind 3,
    // letter 1. "st/ol||a" yields stol and stola. "nema" has no mark and "x y" has a space, so
    // both are dropped. "ra:d*" is a stem with no stressed letter (255) and mask bit 1 from the
    // colon after 'a'. "k/uć*a" is dropped because its star is not at the end.
    const char* const words[] = {"m^ama", "st/ol||a", "m/ama", "nema", "ra:d*", "x y", "k/uć*a"};
    fe.add_entries(words, std::size(words));
    EXPECT_EQ(fe.words().size(), 3u);  // mama, stol, stola
    expect_accent(fe.words(), U"mama", 1, 3, 0);
    expect_accent(fe.words(), U"stol", 2, 3, 0);
    expect_accent(fe.words(), U"stola", 2, 3, 0);
    EXPECT_EQ(fe.stems().size(), 1u);
    expect_accent(fe.stems(), U"rad", 255, 0, 1u << 1);

    // Traced: "=P/ula" gives pula, lowercased and marked common. "p^ul*" is a stem and is skipped.
    // "V^is" is replaced by "=v/is". "Spl^it|" gives only split, stressed letter 3, kind 2.
    // "Zad|ar" has no mark and is dropped, which leaves three names.
    const char* const names[] = {"=P/ula", "p^ul*", "V^is", "=v/is", "Spl^it|", "Zad|ar"};
    fe.add_proper_entries(names, std::size(names));
    EXPECT_EQ(fe.proper_names().size(), 3u);  // pula, vis, split
    expect_accent(fe.proper_names(), U"pula", 1, 3, 0);
    expect_accent(fe.proper_names(), U"vis", 1, 3, 0);  // the later entry wins
    expect_accent(fe.proper_names(), U"split", 3, 2, 0);
    EXPECT_EQ(fe.common_word_names(), (std::unordered_set<std::u32string>{U"pula", U"vis"}));
    EXPECT_EQ(fe.stems().count(U"pul"), 0u);  // a stem in a name list is ignored

    // Null and empty lists add nothing.
    fe.add_entries(nullptr, 3);
    // A count of zero adds nothing, even though the list pointer is valid.
    fe.add_proper_entries(names, 0);
    EXPECT_EQ(fe.proper_names().size(), 3u);
}

// A second front end of a language takes the tables the first one built; an
// entry added to one of them stays its own, also in a later front end.
TEST(LexiconStore, FrontEndsOfALanguageShareTheirTablesUntilOneChanges) {
    const Frontend first(VoiceLanguage::Croatian);
    Frontend second(VoiceLanguage::Croatian);
    // Front ends of the same language share their tables by address, while another language gets
    // tables of its own.
    EXPECT_EQ(&first.words(), &second.words());
    EXPECT_EQ(&first.proper_names(), &second.proper_names());
    const Frontend bosnian(VoiceLanguage::Bosnian);
    EXPECT_NE(&first.words(), &bosnian.words());

    // The size is recorded before the additions, so the check after them shows the shared tables
    // did not grow.
    const std::size_t words = first.words().size();
    const char* const added[] = {"zz/ujk"};
    second.add_entries(added, std::size(added));
    const char* const names[] = {"=Zz/ujkovo"};
    second.add_proper_entries(names, std::size(names));
    expect_accent(second.words(), U"zzujk", 2, 3, 0);
    expect_accent(second.proper_names(), U"zzujkovo", 2, 3, 0);
    // Adding entries gives the second front end private copies; the first keeps its address and
    // contents.
    EXPECT_NE(&first.words(), &second.words());
    EXPECT_EQ(first.words().size(), words);
    EXPECT_EQ(first.words().count(U"zzujk"), 0u);
    EXPECT_EQ(first.proper_names().count(U"zzujkovo"), 0u);
    EXPECT_EQ(first.common_word_names().count(U"zzujkovo"), 0u);

    // A later front end of the language takes the unchanged shared tables, not the copy the second
    // one changed.
    const Frontend third(VoiceLanguage::Croatian);
    EXPECT_EQ(&third.words(), &first.words());
    EXPECT_EQ(third.words().count(U"zzujk"), 0u);
}

// The tables must be exactly what the lists give when loaded in order: common
// list, language list, common places, language places, common persons,
// language persons, a later entry replacing an earlier one.
struct Expected {
    // Expected mirrors the four tables a front end exposes, so replay's result can be compared
    // field by field.
    AccentMap words, stems, names;
    std::unordered_set<std::u32string> common_names;
};

// Rebuilds the load rules independently. Each entry is converted to UTF-32 and split into its '|'
// forms. A leading '=' is looked for on each expanded form, and only in proper lists. Forms that
// fail to parse are skipped. In proper lists stems are dropped. Every store goes through
// operator[], so a later entry overwrites an earlier one.
void replay(const char* const* entries, std::size_t count, bool proper, Expected& out) {
    for (std::size_t i = 0; i < count; ++i) {
        expand_word_list_entry(PhonemeMapper::utf8_to_utf32(entries[i], std::strlen(entries[i])),
                               [&](const std::u32string& form) {
                                   const bool eq = proper && !form.empty() && form[0] == U'=';
                                   std::u32string letters;
                                   Accent accent;
                                   bool stem = false;
                                   if (!parse_accent_entry(eq ? form.substr(1) : form, letters,
                                                           accent, stem))
                                       return;
                                   if (proper) {
                                       if (stem) return;
                                       if (eq) out.common_names.insert(letters);
                                       out.names[letters] = accent;
                                   } else {
                                       (stem ? out.stems : out.words)[letters] = accent;
                                   }
                               });
    }
}

// Equal sizes plus every wanted key present with the same accent make the two key sets identical;
// ASSERT_NE stops at the first missing key.
void expect_same(const AccentMap& got, const AccentMap& want) {
    EXPECT_EQ(got.size(), want.size());
    for (const auto& [key, accent] : want) {
        const auto it = got.find(key);
        ASSERT_NE(it, got.end()) << PhonemeMapper::utf32_to_utf8(key);
        EXPECT_TRUE(same_accent(it->second, accent)) << PhonemeMapper::utf32_to_utf8(key);
    }
}

using Accessor = const char* const* (*)(std::size_t&);

TEST(LexiconStore, LoadOrderPerLanguage) {
    struct Row {
        VoiceLanguage language;
        Accessor words, places, persons;
    };
    const Row rows[] = {
        {VoiceLanguage::Croatian, lexicon_croatian, lexicon_places_croatian,
         lexicon_persons_croatian},
        {VoiceLanguage::Serbian, lexicon_serbian, lexicon_places_serbian,
         lexicon_persons_serbian},
        {VoiceLanguage::Bosnian, lexicon_bosnian, lexicon_places_bosnian,
         lexicon_persons_bosnian},
        {static_cast<VoiceLanguage>(9), lexicon_croatian, lexicon_places_croatian,
         lexicon_persons_croatian},
    };
    for (const Row& row : rows) {
        Expected want;
        std::size_t n = 0;
        // n is reused; each accessor overwrites it before its replay.
        const char* const* list = lexicon_common(n);
        replay(list, n, false, want);
        list = row.words(n);
        replay(list, n, false, want);
        list = lexicon_places_common(n);
        replay(list, n, true, want);
        list = row.places(n);
        replay(list, n, true, want);
        list = lexicon_persons_common(n);
        replay(list, n, true, want);
        list = row.persons(n);
        replay(list, n, true, want);

        const Frontend fe(row.language);
        expect_same(fe.words(), want.words);
        expect_same(fe.stems(), want.stems);
        expect_same(fe.proper_names(), want.names);
        EXPECT_EQ(fe.common_word_names(), want.common_names);
    }
}

// Entries read straight from their bytes and entries the byte reading leaves
// to the UTF-32 one end up in the tables just as the notation says.
TEST(LexiconStore, AddedListsMatchTheNotationEntryByEntry) {
    // The entries mix ASCII, non-ASCII letters and raw byte escapes. The expected tables come from
    // replay rather than fixed values, so the test checks that both paths agree on every entry.
    const char* const words[] = {
        "D^VA:",          "Č/a:š|a|e|om",  "^Đak|ovo|",     "n^ul*|a|",     "n^ul|*|a*",
        "d^va^|a|e",      "da:|a|^e|'u",    "r|:|^a:",      "|m/ama|t/ata", "m^ama||",
        "x y",            "m/üller",       "=P/ula",        "š^ta\xC4",    "k/uc\xC4|a",
        "\xC1\x81" "b/a", "sl^ova|\xC4\x8D", "st/ol||a",  "m^ama",        "ra:d*",
    };
    const char* const names[] = {"=Spl^it|a|u", "|=V/is", "=", "Zagr/eb*|a", "=z/agreb",
                                 "V^is", "=v/is", "Zad|ar", "=^Ad|a|\xC4", "Ó/sijek"};
    Expected want;
    replay(words, std::size(words), false, want);
    replay(names, std::size(names), true, want);
    // Both checks keep the comparison from passing trivially with two empty sides.
    ASSERT_FALSE(want.words.empty());
    ASSERT_FALSE(want.names.empty());

    Frontend fe(VoiceLanguage::Slovenian);  // starts with empty tables
    fe.add_entries(words, std::size(words));
    fe.add_proper_entries(names, std::size(names));
    expect_same(fe.words(), want.words);
    expect_same(fe.stems(), want.stems);
    expect_same(fe.proper_names(), want.names);
    EXPECT_EQ(fe.common_word_names(), want.common_names);
}

TEST(LexiconStore, UserStemsEmptyMatchNothing) {
    const Frontend fe(VoiceLanguage::Croatian);
    // With no user stems loaded, neither a word nor the empty string matches.
    EXPECT_FALSE(fe.user_stem_matches(U"kuća"));
    EXPECT_FALSE(fe.user_stem_matches(U""));
}

}  // namespace
}  // namespace tralmek::formant
