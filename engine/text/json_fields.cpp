/*
 * Reads single fields from small JSON texts by searching rather than parsing. find_json_key finds
 * a quoted key followed by a colon. Each reader starts from the position it returns, so the first
 * such key anywhere in the text wins, whatever its nesting. The two string readers differ only in
 * escape handling. collect_entry_objects splits the "entries" array into object texts, tracking
 * string state and nesting depth.
 */
#include "text/json_fields.h"

#include <charconv>
#include <system_error>

namespace tralmek {

namespace {

bool is_json_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t skip_spaces(std::string_view text, std::size_t pos) {
    while (pos < text.size() && is_json_space(text[pos])) ++pos;
    return pos;
}

// Start of the value after the key's colon, or npos when there is none.
std::size_t locate_value(std::string_view text, std::string_view key) {
    std::size_t pos = find_json_key(text, key);
    if (pos == std::string_view::npos) return pos;
    pos = skip_spaces(text, pos);
    // npos also when the colon ends the text, so callers may read text[start] without a bounds
    // check.
    return pos < text.size() ? pos : std::string_view::npos;
}

}  // namespace

std::size_t find_json_key(std::string_view text, std::string_view key) {
    std::string needle;
    needle.reserve(key.size() + 2);
    needle.push_back('"');
    needle.append(key);
    needle.push_back('"');
    // The quotes in the needle keep "text" from matching inside "subtext".
    std::size_t pos = text.find(needle);
    while (pos != std::string_view::npos) {
        // A value or comment that happens to spell the key is not followed by
        // a colon; only the real key is.
        const std::size_t after = skip_spaces(text, pos + needle.size());
        if (after < text.size() && text[after] == ':') return after + 1;
        // Resuming one byte on lets a real key still be found after a false hit.
        pos = text.find(needle, pos + 1);
    }
    return std::string_view::npos;
}

std::string read_json_string(std::string_view text, std::string_view key) {
    const std::size_t start = locate_value(text, key);
    if (start == std::string_view::npos || text[start] != '"') return {};
    std::size_t end = start + 1;
    // This pass only finds the closing quote; a backslash skips the next byte, so an escaped quote
    // does not end the string.
    while (end < text.size() && text[end] != '"') {
        if (text[end] == '\\' && end + 1 < text.size()) ++end;
        ++end;
    }
    // An unclosed string gives an empty result.
    if (end >= text.size()) return {};
    std::string out;
    out.reserve(end - start - 1);
    for (std::size_t i = start + 1; i < end; ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < end) {
            c = text[++i];
            if (c == 't') c = '\t';
            else if (c == 'r') c = '\r';
            else if (c == 'n') c = '\n';
        }
        out.push_back(c);
    }
    return out;
}

double read_json_number(std::string_view text, std::string_view key, double fallback) {
    const std::size_t start = locate_value(text, key);
    if (start == std::string_view::npos) return fallback;
    std::size_t pos = start;
    bool negative = false;
    // The sign is taken here and applied afterwards, since from_chars does not accept a leading
    // '+'.
    if (text[pos] == '-' || text[pos] == '+') {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t body = pos;
    bool digit = false;
    bool dot = false;
    // Example: "-12.5e3" scans "12.5", stops at 'e' and returns -12.5; an exponent is never read.
    while (pos < text.size()) {
        const char c = text[pos];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !dot) {
            dot = true;
        } else {
            break;
        }
        ++pos;
    }
    if (!digit) return fallback;
    double value = 0.0;
    const auto res = std::from_chars(text.data() + body, text.data() + pos, value,
                                     std::chars_format::fixed);
    // A lone "." never reaches here, since digit stays false.
    if (res.ec != std::errc{} || res.ptr != text.data() + pos) return fallback;
    return negative ? -value : value;
}

bool read_json_bool(std::string_view text, std::string_view key, bool fallback) {
    const std::size_t start = locate_value(text, key);
    if (start == std::string_view::npos) return fallback;
    const std::string_view rest = text.substr(start);
    if (rest.substr(0, 4) == "true") return true;
    if (rest.substr(0, 5) == "false") return false;
    return fallback;
}

std::string read_json_plain_string(std::string_view text, std::string_view key) {
    const std::size_t colon_end = find_json_key(text, key);
    if (colon_end == std::string_view::npos) return {};
    // The first quote after the colon opens the value and the next quote closes it, backslashes
    // included; empty when no such pair follows.
    const std::size_t open = text.find('"', colon_end);
    if (open == std::string_view::npos) return {};
    const std::size_t close = text.find('"', open + 1);
    if (close == std::string_view::npos) return {};
    return std::string(text.substr(open + 1, close - open - 1));
}

std::vector<std::string> collect_entry_objects(std::string_view text) {
    std::vector<std::string> objects;
    const std::size_t key_end = find_json_key(text, "entries");
    if (key_end == std::string_view::npos) return objects;
    const std::size_t open = text.find('[', key_end);
    if (open == std::string_view::npos) return objects;

    // The array's own '[' raises depth to 1, so objects directly in the array open at depth 1.
    int depth = 0;
    std::size_t mark = std::string_view::npos;
    bool in_string = false;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            // The extra ++i, with the loop's own, steps over the escaped character.
            if (c == '\\') ++i;  // the escaped character cannot end the string
            else if (c == '"') in_string = false;
            continue;
        }
        switch (c) {
            case '"':
                in_string = true;
                break;
            case '[':
                ++depth;
                break;
            case ']':
                // The ']' that closes the array ends the scan.
                if (depth == 1) return objects;
                --depth;
                break;
            case '{':
                // mark is set only for objects directly in the array; nested ones just raise
                // depth.
                if (depth == 1) mark = i;
                ++depth;
                break;
            case '}':
                // Example: in [{"a":{"b":1}}] the inner '}' meets depth 3 and lowers it to 2, and
                // the outer '}' meets depth 2 and emits the whole object.
                if (depth == 2 && mark != std::string_view::npos) {
                    objects.emplace_back(text.substr(mark, i - mark + 1));
                    mark = std::string_view::npos;
                    depth = 1;
                } else {
                    --depth;
                }
                break;
            default:
                break;
        }
    }
    // Reached only when the array is never closed; the objects completed so far are returned.
    return objects;
}

}  // namespace tralmek
