/*
 * Both whole-text conversions return the text unchanged; no digit is turned into words here.
 */
#include "text/croatian_numbers.h"

namespace tralmek {

std::string CroatianNumbers::convert_numbers_in_text(const std::string& text) const { return text; }
std::string CroatianNumbers::convert_digits_in_text(const std::string& text) const { return text; }

}  // namespace tralmek
