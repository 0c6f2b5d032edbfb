/*
 * Exercises a small key-based reader for dictionary JSON. One function cuts the "entries" array
 * into the text of each of its objects, and the field readers then take one string, bool or number
 * from such a text, as the large-input test does. No reader reports an error: a missing key or a
 * malformed value gives an empty string or the caller's fallback. Keys are matched only where a
 * key can stand, so the same word used as a value is passed over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/json_fields.h"

namespace tralmek {
namespace {

TEST(JsonFields, ReadString) {
    const struct {
        std::string text;
        std::string key;
        std::string expected;
    } cases[] = {
        {R"({"grapheme": "km"})", "grapheme", "km"},
        {R"({"grapheme":"km"})", "grapheme", "km"},
        {"{\"grapheme\" \t\r\n: \n \"km\"}", "grapheme", "km"},
        // The key name inside a value is skipped; the real key is read.
        {R"({"phoneme": "grapheme", "grapheme": "x"})", "grapheme", "x"},
        // A comment whose text is "phoneme" must not be taken for the key.
        {R"({"comment": "phoneme", "grapheme": "g", "phoneme": "p"})", "phoneme", "p"},
        {R"({"comment": "phoneme", "grapheme": "g"})", "phoneme", ""},
        {R"({"a": "x\"b"})", "a", "x\"b"},
        {R"({"a": "t\tr\rn\nq\"s\\l\/"})", "a", "t\tr\rn\nq\"s\\l/"},
        {R"({"a": "\u00e9"})", "a", "u00e9"},
        {"{\"a\": \"\xC5\xA1\xF0\x9F\x99\x82\"}", "a", "\xC5\xA1\xF0\x9F\x99\x82"},
        {R"({"a": "unterminated)", "a", ""},
        {R"({"a": "ends in backslash\)", "a", ""},
        {R"({"a": 5})", "a", ""},
        {R"({"a": )", "a", ""},
        {R"({"a")", "a", ""},
        {R"({"b": "x"})", "a", ""},
        {"", "a", ""},
        {R"({"a": ""})", "a", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_json_string(c.text, c.key), c.expected) << c.text;
}

// Only lowercase true and false are read, and they are matched as prefixes. So "trueish" reads as
// true, while "fals", "FALSE" or a quoted "false" give the fallback.
TEST(JsonFields, ReadBool) {
    const struct {
        std::string text;
        bool fallback;
        bool expected;
    } cases[] = {
        {R"({"wholeWord": false})", true, false},
        {R"({"wholeWord":true})", false, true},
        {R"({"wholeWord": "false"})", true, true},
        {R"({"wholeWord": FALSE})", true, true},
        {R"({"wholeWord": trueish})", false, true},
        {R"({"wholeWord": fals})", true, true},
        {R"({"other": false})", true, true},
        {R"({"note": "wholeWord", "x": false})", true, true},
        {R"({"wholeWord": )", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_json_bool(c.text, "wholeWord", c.fallback), c.expected) << c.text;
}

// A number is a sign, digits and at most one point. Reading stops at a second point or at an
// exponent, so 1.2.3 gives 1.2 and 1e3 gives 1. A value with no digit gives the fallback 42.
TEST(JsonFields, ReadNumber) {
    const struct {
        std::string text;
        double expected;
    } cases[] = {
        {R"({"n": 1.5})", 1.5},
        {R"({"n": -.5})", -0.5},
        {R"({"n": +2})", 2.0},
        {R"({"n": 1.2.3})", 1.2},
        {R"({"n": 1e3})", 1.0},
        {R"({"n": 7.})", 7.0},
        {R"({"n": "1.5"})", 42.0},
        {R"({"n": -})", 42.0},
        {R"({"n": .})", 42.0},
        {R"({"n": })", 42.0},
        {R"({"m": 3})", 42.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(read_json_number(c.text, "n", 42.0), c.expected) << c.text;
}

// Unlike read_json_string, this reader honours no escapes: the value ends at the next quote, so "a
// \"b\" c" gives "a" and a single backslash. Text before the opening quote is skipped.
TEST(JsonFields, ReadPlainString) {
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {R"({"text": "smiješak"})", "smiješak"},
        {R"({"text": "a \"b\" c"})", "a \\"},
        {R"({"text": xx "y"})", "y"},
        {R"({"text": "open)", ""},
        {R"({"text": )", ""},
        {R"({"emoji": "text", "text": "t"})", "t"},
        {R"({"emoji": "x"})", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(read_json_plain_string(c.text, "text"), c.expected);
}

// Each returned string is a whole object with its nested braces included. Items that are not
// objects are skipped, and braces inside strings or after escaped quotes are not counted as
// structure.
TEST(JsonFields, CollectEntryObjects) {
    const struct {
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {R"({"version": 1, "entries": [{"a": 1}, {"b": {"c": [2]}}]})",
         {R"({"a": 1})", R"({"b": {"c": [2]}})"}},
        {R"({"entries": []})", {}},
        {R"({"entries": [1, 2, "x"]})", {}},
        {R"({"version": 1})", {}},
        {R"({"entries": 5})", {}},
        // Braces and brackets inside strings are not structure.
        {R"({"entries": [{"character": "{", "pronunciation": "vitičasta"}, {"character": "]"}]})",
         {R"({"character": "{", "pronunciation": "vitičasta"})", R"({"character": "]"})"}},
        {R"({"entries": [{"g": "a\"}b"}, {"g": "c"}]})", {R"({"g": "a\"}b"})", R"({"g": "c"})"}},
        // Truncated text: the unclosed object is dropped.
        {R"({"entries": [{"a": 1}, {"b": 2)", {R"({"a": 1})"}},
        {R"({"entries": [{"a": "unterminated}])", {}},
        // The word "entries" as a value is not the array's key.
        {R"({"note": "entries", "list": [{"x": 1}], "entries": [{"y": 2}]})", {R"({"y": 2})"}},
        // Objects after the array has closed are not entries.
        {R"({"entries": [{"a": 1}], "more": [{"b": 2}]})", {R"({"a": 1})"}},
    };
    for (const auto& c : cases) EXPECT_EQ(collect_entry_objects(c.text), c.expected) << c.text;
}

TEST(JsonFields, LargeAndBinaryInput) {
    std::string text = R"({"entries": [)";
    for (int i = 0; i < 200000; ++i) text += R"({"grapheme": "ab", "phoneme": "cd"},)";
    text += "]}";
    // Each entry is 36 bytes, so 200000 of them come to just over 7.2 million bytes.
    ASSERT_GT(text.size(), 7u * 1000 * 1000);
    const auto objects = collect_entry_objects(text);
    ASSERT_EQ(objects.size(), 200000u);
    EXPECT_EQ(read_json_string(objects.back(), "phoneme"), "cd");

    // The explicit length of 14 keeps the NUL inside the string. The NUL, 0xFF and the lone 0xC5
    // all come back unchanged.
    const std::string binary("{\"a\": \"x\0y\xFF\xC5\"}", 14);
    EXPECT_EQ(read_json_string(binary, "a"), std::string("x\0y\xFF\xC5", 5));
}

}  // namespace
}  // namespace tralmek
