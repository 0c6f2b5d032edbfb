// Croatian, Serbian and Bosnian unit records: percent, euro, dollar, degree.
// Croatian and Bosnian share the euro; Serbian and Bosnian share the degree.
#include "text/number_units.h"

namespace tralmek {

namespace {

// symbol, feminine, one, few, plural, accusative plural, many, after decimal.
constexpr SlUnit kPercent{"%", 0, "posto", "posto", "posto", "posto", "posto", "posto",
                          {}, {}, {}, {}, {}, {}, {}};
constexpr SlUnit kEuroHr{"\xE2\x82\xAC", 0, "euro", "eura", "eura", "eura", "eura", "eura",
                         {}, {}, {}, {}, {}, {}, {}};
constexpr SlUnit kEuroSr{"\xE2\x82\xAC", 0, "evro", "evra", "evra", "evra", "evra", "evra",
                         {}, {}, {}, {}, {}, {}, {}};
constexpr SlUnit kDollar{"$", 0, "dolar", "dolara", "dolara", "dolara", "dolara", "dolara",
                         {}, {}, {}, {}, {}, {}, {}};
constexpr SlUnit kDegreeHr{"\xC2\xB0", 0, "stupanj", "stupnja", "stupnja", "stupnja",
                           "stupnjeva", "stupnja", {}, {}, {}, {}, {}, {}, {}};
constexpr SlUnit kDegreeSr{"\xC2\xB0", 0, "stepen", "stepena", "stepena", "stepena",
                           "stepeni", "stepena", {}, {}, {}, {}, {}, {}, {}};

constexpr UnitTable kCroatian{kPercent, kEuroHr, kDollar, kDegreeHr};
constexpr UnitTable kSerbian{kPercent, kEuroSr, kDollar, kDegreeSr};
constexpr UnitTable kBosnian{kPercent, kEuroHr, kDollar, kDegreeSr};

}  // namespace

const UnitTable& hr_unit_table(std::uint32_t dialect) {
    switch (dialect) {
        case 1: return kSerbian;
        case 2: return kBosnian;
        default: return kCroatian;
    }
}

}  // namespace tralmek
