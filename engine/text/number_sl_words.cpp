// Slovenian numeral kinds and case forms, the unit records, the hours in the
// genitive and the word lists of reading in context.
#include "text/number_sl_tables.h"
#include "text/number_slovenian.h"

namespace tralmek {

// Returns the text after the last space, or the whole string when there is none: "dvajset ena" →
// "ena".
std::string_view last_word_of(std::string_view words) {
    const std::size_t cut = words.rfind(' ');
    return cut == std::string_view::npos ? words : words.substr(cut + 1);
}

// Replaces everything after the last space, or the whole string when there is no space.
void replace_last_word(std::string& words, std::string_view replacement) {
    const std::size_t cut = words.rfind(' ');
    const std::size_t from = cut == std::string::npos ? 0 : cut + 1;
    words.replace(from, std::string::npos, replacement);
}

bool is_five_plus(std::string_view w) {
    if (w == "pet" || w == "šest" || w == "sedem" || w == "osem" || w == "devet" ||
        w == "deset")
        return true;
    // Sizes are in bytes. These cover teens (enajst), tens (trideset) and compounds such as
    // "enaindvajset".
    return (w.size() >= 5 && (ends_with(w, "najst") || ends_with(w, "deset"))) ||
           (w.size() >= 7 && ends_with(w, "dvajset"));
}

// Only exact words map to One through Four; any other word that is not five-plus, such as "sto",
// is Other.
SlNumeral slovenian_numeral_kind(std::string_view w) {
    if (w == "ena") return SlNumeral::One;
    if (w == "dva") return SlNumeral::Two;
    if (w == "tri") return SlNumeral::Three;
    if (w == "štiri") return SlNumeral::Four;
    if (is_five_plus(w)) return SlNumeral::FivePlus;
    return SlNumeral::Other;
}

// Drops the fleeting e so endings attach: "osem" → "osm" + "ih" = "osmih". Other words stay as
// given: "pet" + "ih" = "petih".
std::string five_plus_stem(std::string_view w) {
    if (w == "osem") return "osm";
    if (w == "sedem") return "sedm";
    return std::string(w);
}

// Only genitive, locative, dative and instrumental have table forms. Other cases and other numeral
// kinds give an empty view.
std::string_view two_to_four_case_form(SlNumeral kind, SlCase c) {
    std::size_t i = 0;
    switch (kind) {
        case SlNumeral::Two: i = 0; break;
        case SlNumeral::Three: i = 1; break;
        case SlNumeral::Four: i = 2; break;
        default: return {};
    }
    switch (c) {
        case SlCase::Genitive:
        case SlCase::Locative: return tables::kSlGenitiveLocativeTwoToFour[i];
        case SlCase::Dative: return tables::kSlDativeTwoToFour[i];
        case SlCase::Instrumental: return tables::kSlInstrumentalTwoToFour[i];
        default: return {};
    }
}

// Appended to five_plus_stem: "sedm" + "imi" = "sedmimi".
std::string_view five_plus_case_ending(SlCase c) {
    switch (c) {
        case SlCase::Genitive:
        case SlCase::Locative: return "ih";
        case SlCase::Dative: return "im";
        case SlCase::Instrumental: return "imi";
        default: return {};
    }
}

const SlovenianWordSets& slovenian_word_sets() {
    using namespace tables;
    // Aggregate initialisation is positional, so this order must match the member order of
    // SlovenianWordSets. The sets are built once on first call.
    static const SlovenianWordSets sets{
        WordSet(kSlovenianNumberingWords),  WordSet(kSlovenianLabelWords),
        WordSet(kSlovenianTwoMasculineNouns), WordSet(kSlovenianJePlurals),
        WordSet(kSlovenianOLoanwords),      WordSet(kCountLocativePrepositions),
        WordSet(kCountClitics),             WordSet(kCountAccusativeWords),
        WordSet(kSlovenianMonthGenitives),  WordSet(kOrdinalAContextWords),
        WordSet(kSlovenianTimeWordsBefore), WordSet(kSlovenianTimeWordsAfter),
        WordSet(kSlovenianRangeJoiners),    WordSet(kSlovenianDateJoiners),
        WordSet(kSlovenianPhoneContextWords), WordSet(kSlovenianHourWordsAfter),
    };
    return sets;
}

const UnitTable& slovenian_unit_table() { return tables::kSlovenianUnitRecords; }

std::string_view slovenian_hours_genitive(unsigned hour) {
    // The table is indexed directly by the hour. Hours above 24 give an empty view instead of
    // reading past the table.
    return hour <= 24 ? tables::kSlovenianHoursGenitive[hour] : std::string_view{};
}

}  // namespace tralmek
