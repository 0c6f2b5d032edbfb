// Reading the text to speak.
#pragma once

#include <optional>
#include <string>

#include "options.h"

namespace tralmek_say {

// The text of the command line, the file given with -f, or standard input;
// none when the file or standard input cannot be read.
std::optional<std::string> read_text(const Options& options, std::string& error);

}  // namespace tralmek_say
