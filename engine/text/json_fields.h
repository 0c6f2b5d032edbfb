// Small JSON field readers for the engine's dictionaries and settings file.
// They search one object's text (or a whole small file) for a quoted key and
// read the value after its colon; they never fail and never read past the end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tralmek {

// Position just after the colon of the first occurrence of "key" that stands
// as a key (the quoted name followed, after white space, by ':'), or npos.
std::size_t find_json_key(std::string_view text, std::string_view key);

// Unescaped string value (\t \r \n decoded, "\x" gives x, \u not decoded);
// empty when absent, not a string or not closed.
std::string read_json_string(std::string_view text, std::string_view key);

// Decimal number (optional sign, digits, at most one '.'), or the fallback.
double read_json_number(std::string_view text, std::string_view key, double fallback);

// Bare true / false (prefix compared), or the fallback.
bool read_json_bool(std::string_view text, std::string_view key, bool fallback);

// The raw characters between the two quotes after the key's colon; no escapes.
std::string read_json_plain_string(std::string_view text, std::string_view key);

// The texts of the objects standing directly in the "entries" array, each
// from its '{' to its '}'. Brackets and braces inside string values are not
// counted, so a dictionary entry for "{" or "]" reads like any other.
std::vector<std::string> collect_entry_objects(std::string_view text);

}  // namespace tralmek
