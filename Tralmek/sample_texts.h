// The greeting the main text box holds until the user types, by the short
// code of the chosen language.
#pragma once

#include <string>
#include <string_view>

namespace tralmek::app {

// "sl" and "sr" have their own; every other code gets the Croatian text,
// which Bosnian shares. Each ends with a line feed.
const std::string& sampleText(std::string_view shortCode);

}  // namespace tralmek::app
