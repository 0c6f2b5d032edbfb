// Slovenian numbers read in their sentence context (signs, ranges, hours
// after "ob", digit groups, units, compounds).
#include "text/croatian_numbers.h"

namespace tralmek {

// The context rules are not written yet: every run is declined and the
// driver's own steps read it.
std::size_t CroatianNumbers::slovenian_number_at(std::string_view, std::size_t,
                                                 std::string&, bool) const {
    return 0;
}

}  // namespace tralmek
