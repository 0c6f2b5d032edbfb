// Slovenian agreement of a number with its noun, and ordinal endings.
#include "text/croatian_numbers.h"

namespace tralmek {

// No ending is chosen yet: the driver then reads the plain cardinal.
std::string CroatianNumbers::slovenian_ordinal_before(std::string_view, std::size_t,
                                                      std::size_t, std::size_t) const {
    return {};
}

// No agreement is made yet: the cardinal keeps its plain form.
void CroatianNumbers::slovenian_agree(std::string_view, std::size_t, std::size_t,
                                      std::string&) const {}

}  // namespace tralmek
