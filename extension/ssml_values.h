// The value readers of the SSML parser over a tag already in ICU's form, so a
// tag is converted once however many attributes are read from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <unicode/unistr.h>

namespace tralmek::voices {

std::optional<std::string> attributeValue(std::string_view name, const icu::UnicodeString& tag);
double breakDuration(const icu::UnicodeString& tag);

}  // namespace tralmek::voices
