// Which texts count as blank for the Speak button and the model.
#include "blank_text.h"

#include <gtest/gtest.h>

namespace tralmek::app {
namespace {

TEST(BlankText, OnlyWhiteSpaceAndLineBreaksAreBlank) {
    const struct {
        const char* text;
        bool blank;
    } cases[] = {
        {"", true},
        {" \t\n\r\v\f", true},
        {"\xC2\x85\xC2\xA0", true},                      // next line, no-break space
        {"\xE2\x80\x80\xE2\x80\x8A\xE3\x80\x80", true},  // en quad, hair space, ideographic space
        {"\xE2\x80\xA8\xE2\x80\xA9", true},              // line and paragraph separators
        {" a ", false},
        {"\xE2\x80\x8B", false},  // zero-width space is not white space
        {"\xE2\x9D\xA4", false},
        {" \xC2", false},  // cut sequence
        {"\xFF", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isBlank(c.text), c.blank) << c.text;
}

TEST(BlankText, TrimmingRemovesWhiteSpaceAtBothEndsOnly) {
    const struct {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {"", ""},
        {" \t\n", ""},
        {"  a b \r\n", "a b"},
        {"\xC2\xA0\xE3\x80\x80" "ab\xE2\x80\xA8", "ab"},  // no-break, ideographic, line separator
        {"\xE2\x80\x8Bx\xE2\x80\x8B", "\xE2\x80\x8Bx\xE2\x80\x8B"},  // zero-width space stays
        {" \xFF ", "\xFF"},
        {" \xC2", "\xC2"},  // a cut sequence is kept whole
        {"\xC5\xA1 ", "\xC5\xA1"},
    };
    for (const auto& c : cases) EXPECT_EQ(trimmedText(c.text), c.trimmed) << c.text;
}

}  // namespace
}  // namespace tralmek::app
