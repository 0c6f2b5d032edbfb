// The raw rows of the phone table (one per phone, in phone order).
#pragma once

#include "frontend/phone_table.h"

namespace tralmek::formant {

extern const PhDef kPhoneRows[kPhoneCount];

}  // namespace tralmek::formant
