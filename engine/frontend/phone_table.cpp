/*
 * Maps a phone to its acoustic row and to its name by enum value, sending any value outside the
 * inventory to index 0, the silence row and "SIL".
 */
#include "frontend/phone_table.h"

#include "frontend/phone_table_data.h"

namespace tralmek::formant {

namespace {

// Kept in enum order, because ph_name indexes it by the phone's value.
const char* const kPhoneNames[kPhoneCount] = {
    "SIL", "A",  "E",  "I",  "O",   "U",  "SCHWA", "EH", "OH", "EE", "OO",
    "AX",  "W",  "J",  "V",  "L",   "LJ", "M",     "N",  "NJ", "NG", "R",
    "P",   "B",  "T",  "D",  "K",   "G",  "C",     "DZ", "CH", "DZH", "TJ",
    "DJ",  "F",  "S",  "Z",  "SH",  "ZH", "SJ",    "ZJ", "H",  "GH",
};

}  // namespace

const PhDef& ph_def(Ph ph) {
    const auto v = static_cast<unsigned>(ph);
    return kPhoneRows[v < static_cast<unsigned>(kPhoneCount) ? v : 0];
}

const char* ph_name(Ph ph) {
    const auto v = static_cast<unsigned>(ph);
    return kPhoneNames[v < static_cast<unsigned>(kPhoneCount) ? v : 0];
}

}  // namespace tralmek::formant
