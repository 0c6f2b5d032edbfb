#include <gtest/gtest.h>

// The standard library's matcher is the reference here; its headers warn
// under the sanitizer build's optimisation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <string>
#include <vector>

#include "text/regex_program.h"
#include "text/regex_search.h"

namespace tralmek {
namespace {

std::string replace_all(const RegexProgram& prog, const std::string& text, const std::string& format,
                        RegexStatus* status = nullptr) {
    RegexBudget budget{50'000'000};
    std::string out;
    const RegexStatus st = regex_replace_all(prog, text, format, out, budget);
    if (status) *status = st;
    return st == RegexStatus::OutOfBudget ? std::string("<budget>") : out;
}

const std::vector<std::string> patterns = {
    "\\bkm\\b", "\\bdr\\. \\b", "\\bdr\\.\\b", "a", "a|b", "ab|a", "a|ab", "(a)(b)?",
    "(a|b)*", "(a|b)*?c", "a+?", "a{2}", "a{1,2}", "a{2,}", "a{0}", "x*",
    "[a-c]+", "[^a-c ]+", "[\\d.]+", "\\w+", "\\W", "\\s+", "\\S+", "\\D",
    "[[:alpha:]]+", "[[:digit:][:space:]]+", "[]a]", "[^]", "a.c", ".", "^a", "a$", "^$",
    "\\Bb", "b\\B", "\\b", "\\b(\\w+) \\1\\b", "(a)\\1", "(?:ab)+", "a(?=b)", "a(?!b)",
    "(?=(a+))a*b\\1", "\\x41", "\\t", "[\\x41-\\x43]", "\\u0041", "a\\.b", "\\/",
    "}", "]", "a}", "\\b(\\d+)h\\b", "\\bKM\\b", "č+", "[čć]", "\\bkuć\\b", "(x+x+)+y",
    "((a)|b)+", "(a)|b", "(?:a|(b))+", "a{,2}", "*a", "a(", "a)", "(?<a>x)", "[b-a]",
    "\\1(a)", "(a\\1)", "\\", "a{2,1}", "[\\d-z]", "x{1", "\\k", "\\q",
};
const std::vector<std::string> texts = {
    "",
    "5 km, kmh, KM i Km.",
    "dr. Horvat i dr.Novak, Dr. Kos",
    "banana abab aab ba c",
    "xxxxy xx y",
    "aaab abcab a.c abc a\nc",
    "2024. 12h 5 h ab ab cd cd x y",
    "kuća kuć čćč \xC5\xA1",
    "}]a}] a]b",
    "A\tB\nC  d_e-f",
};
const std::vector<std::string> formats = {"<$&>", "[$1|$2]", "$$-$`-$'", "$0$10$9x$", "-"};

// On short texts the standard library's matcher is safe; ours must give the
// same replacement for every pattern it accepts.
TEST(Regex, AgreesWithStandardLibrary) {
    for (const auto& pattern : patterns) {
        for (const bool icase : {false, true}) {
            auto flags = std::regex::ECMAScript;
            if (icase) flags |= std::regex::icase;
            bool std_ok = true;
            std::regex re;
            try {
                re = std::regex(pattern, flags);
            } catch (const std::regex_error&) {
                std_ok = false;
            }
            const auto prog = compile_regex(pattern, icase);
            if (!std_ok) {
                // A pattern the standard library refuses is an error for us too,
                // except where we read it as ECMAScript does.
                EXPECT_FALSE(prog.has_value()) << pattern;
                continue;
            }
            if (!prog) {
                ADD_FAILURE() << "refused: " << pattern;
                continue;
            }
            for (const auto& text : texts) {
                for (const auto& format : formats) {
                    const std::string expected = std::regex_replace(text, re, format);
                    EXPECT_EQ(replace_all(*prog, text, format), expected)
                        << "pattern " << pattern << (icase ? " (icase)" : "") << " text " << text
                        << " format " << format;
                }
            }
        }
    }
}

// Where the standard library departs from ECMAScript we follow ECMAScript:
// an iteration that matches nothing ends a loop and keeps the earlier capture,
// \cJ is a line feed, a backreference to a group that did not take part
// matches nothing, and a quantifier cannot be quantified again.
TEST(Regex, EcmaScriptWhereTheStandardLibraryDiffers) {
    const struct {
        std::string pattern;
        std::string text;
        std::string format;
        std::string expected;
    } cases[] = {
        {"(a*)+b", "aaab", "[$1]", "[aaa]"},
        {"(x*)*", "xxxxy", "[$1]", "[xxxx][]y[]"},
        {"\\cJ", "a\nb", "|", "a|b"},
        // A backreference to a group that took no part matches the empty string.
        {"(a)|\\1x", "xa", "[$&$1]", "[x][aa]"},
    };
    for (const auto& c : cases) {
        auto prog = compile_regex(c.pattern, false);
        ASSERT_TRUE(prog.has_value()) << c.pattern;
        EXPECT_EQ(replace_all(*prog, c.text, c.format), c.expected) << c.pattern;
        prog->needs_backtracking = true;
        EXPECT_EQ(replace_all(*prog, c.text, c.format), c.expected) << c.pattern << " (backtracking)";
    }
    EXPECT_FALSE(compile_regex("a**", false).has_value());
    EXPECT_FALSE(compile_regex("a+*", false).has_value());
}

// The backtracker must agree with the linear matcher wherever both can run.
TEST(Regex, BacktrackerAgreesWithLinearMatcher) {
    for (const auto& pattern : patterns) {
        auto prog = compile_regex(pattern, true);
        if (!prog || prog->needs_backtracking) continue;
        RegexProgram back = *prog;
        back.needs_backtracking = true;
        for (const auto& text : texts)
            for (const auto& format : formats)
                EXPECT_EQ(replace_all(back, text, format), replace_all(*prog, text, format))
                    << pattern << " on " << text;
    }
}

TEST(Regex, RefusesPatternsBeyondTheLimits) {
    const std::string deep = std::string(kRegexMaxDepth + 5, '(') + "a" +
                             std::string(kRegexMaxDepth + 5, ')');
    const std::vector<std::string> refused = {
        deep, "(a{1000}){1000}", "a{100001}", "((?:){100000}){100000}", "\\u0101", "[[:nope:]]",
        "[[.ab.]]", "a{2}{3}",
    };
    for (const auto& p : refused) EXPECT_FALSE(compile_regex(p, false).has_value()) << p.substr(0, 40);
    EXPECT_TRUE(compile_regex("(a{100}){10}", false).has_value());
}

// Patterns that overflow the stack or run for hours in a recursive matcher
// finish on a long text, with the right answer or a spent budget.
TEST(Regex, HostilePatternsOnLongText) {
    const std::size_t n = 200000;
    const struct {
        std::string pattern;
        std::string text;
        std::string format;
        std::size_t expected_size;  // 0: only require that it returns
    } cases[] = {
        {"\\b(a|b)*\\b", std::string(n, 'a'), "x", 2},  // the run, then the empty match at the end
        {"\\b(x+x+)+y\\b", std::string(n, 'x'), "z", n},
        {"(a|b)*c", std::string(n, 'a'), "z", n},
        {"\\b[ab]*\\b", std::string(n, 'b') + " a", "-", 5},
        {"(?:a|b)*?$", std::string(n, 'a'), "", 0},
        {"\\b(a*)*\\b", std::string(n, 'a'), "q", 2},
        {"\\b(a|b)*\\1\\b", std::string(n, 'a'), "q", 0},
        {"(?=(a+))(a|b)*x", std::string(n, 'a'), "q", 0},
    };
    for (const auto& c : cases) {
        const auto prog = compile_regex(c.pattern, true);
        ASSERT_TRUE(prog.has_value()) << c.pattern;
        RegexStatus st = RegexStatus::NotFound;
        const std::string out = replace_all(*prog, c.text, c.format, &st);
        if (c.expected_size != 0) {
            EXPECT_EQ(st, RegexStatus::Found) << c.pattern;
            EXPECT_EQ(out.size(), c.expected_size) << c.pattern;
        }
    }
}

// Like the linear matcher, the backtracker tries a match only where its first
// byte can stand, so a long text without one costs it no steps.
TEST(Regex, BacktrackerStartsOnlyWhereAMatchCanBegin) {
    const std::string text = std::string(100000, 'x') + " 19. st.";
    for (const char* pattern : {"\\b(\\d+\\.) ?st(?=\\.)", "[^\\s\\S]|(\\d+\\.) ?st(?!\\w)"}) {
        const auto prog = compile_regex(pattern, false);
        ASSERT_TRUE(prog.has_value()) << pattern;
        EXPECT_TRUE(prog->needs_backtracking) << pattern;
        RegexBudget budget{1000};
        std::string out;
        EXPECT_EQ(regex_replace_all(*prog, text, "<$&>", out, budget), RegexStatus::Found) << pattern;
        EXPECT_EQ(out.substr(100000), " <19. st>.") << pattern;
    }
}

// The bytes every match contains in a row: a text without them is not searched.
TEST(Regex, RequiredBytes) {
    const struct {
        const char* pattern;
        bool icase;
        const char* required;
    } cases[] = {
        {"\\bdr\\. \\b", false, "dr. "},
        {"\\b(\\d+\\.) ?god(?=\\.)\\b", false, "god"},
        {"\\b[^\\s\\S]|(^|\\W)(a|b)oc\\. ?x|[^\\s\\S]\\b", false, "oc."},
        {"(ab){2}c", false, "ab"},
        {"x(?:yz)+w", false, "yz"},
        {"km", true, ""},  // a letter of either case is no single byte
        {"5 km", true, "5 "},
        {"a|b", false, ""},
        {"x*", false, ""},
        {"(a)\\1", false, "a"},
    };
    for (const auto& c : cases) {
        const auto prog = compile_regex(c.pattern, c.icase);
        ASSERT_TRUE(prog.has_value()) << c.pattern;
        EXPECT_EQ(prog->required, c.required) << c.pattern;
    }
    // Without them even a pattern that would spend its budget on the text
    // finds it unchanged at once.
    const auto prog = compile_regex("\\b(a|b)*\\1c\\b", false);
    ASSERT_TRUE(prog.has_value());
    const std::string text(100000, 'a');
    RegexBudget budget{10};
    std::string out;
    EXPECT_EQ(regex_replace_all(*prog, text, "z", out, budget), RegexStatus::Found);
    EXPECT_EQ(out, text);
}

TEST(Regex, FormatMaxGroup) {
    const struct {
        std::string format;
        std::uint32_t expected;
    } cases[] = {{"", 0}, {"$&", 0}, {"$1", 1}, {"$12x$3", 12}, {"$$9", 0}, {"a$", 0}, {"$9$", 9}};
    for (const auto& c : cases) EXPECT_EQ(regex_format_max_group(c.format), c.expected) << c.format;
}

}  // namespace
}  // namespace tralmek
