/*
 * Checks the value helpers the SSML parser builds its parts from, each as a table of inputs walked
 * by one loop that streams the failing input. Attribute lookup on a raw tag comes first, then the
 * prosody conversions to factors (volume alone also takes the current volume), then pause lengths
 * from a break tag, then user-perceived character counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "extension/ssml_parser.h"

namespace {

using namespace tralmek::voices;

struct AttributeCase {
    const char* name;
    const char* tag;
    std::optional<std::string> value;
};

TEST(SSMLValues, AttributeValue) {
    // Names match whole and in any case, so baserate never matches and x-rate is passed over for
    // the rate after it; a value runs to its own kind of quote; an unquoted or unclosed value
    // gives nullopt, and empty quotes give an empty string.
    const AttributeCase cases[] = {
        {"rate", "<prosody rate=\"fast\">", "fast"},
        {"rate", "<prosody rate='slow'>", "slow"},
        {"rate", "<prosody RATE \t=\n \"X-Fast\">", "X-Fast"},
        {"rate", "<prosody rate=\"\">", ""},
        {"rate", "<prosody rate=\"a'b\" pitch='c\"d'>", "a'b"},
        {"pitch", "<prosody rate=\"a'b\" pitch='c\"d'>", "c\"d"},
        {"rate", "<prosody rate=fast>", std::nullopt},
        {"rate", "<prosody baserate=\"2\">", std::nullopt},
        {"rate", "<prosody x-rate=\"2\" rate=\"3\">", "3"},
        {"rate", "<prosody pitch=\"high\">", std::nullopt},
        {"rate", "<prosody rate=\"unclosed>", std::nullopt},
        {"interpret-as", "<say-as Interpret-As=\"characters\"/>", "characters"},
    };
    for (const AttributeCase& c : cases)
        EXPECT_EQ(attributeValue(c.name, c.tag), c.value) << c.name << " in " << c.tag;
}

struct FactorCase {
    const char* value;
    float expected;
};

TEST(SSMLValues, ProsodyRate) {
    // Rates stay in 0.25 to 4 (10% gives 0.25, 5 gives 4); a signed percentage changes 1 (-50%
    // gives 0.5), an unsigned one stands alone (150% gives 1.5); unreadable text gives 1.
    const FactorCase cases[] = {
        {"x-slow", 0.5f}, {"slow", 0.75f},  {"medium", 1.0f}, {"default", 1.0f},
        {"fast", 1.5f},   {"x-fast", 2.0f}, {" FAST\t", 1.5f}, {"-50%", 0.5f},
        {"+100%", 2.0f},  {"150%", 1.5f},   {"10%", 0.25f},   {"0.1", 0.25f},
        {"3", 3.0f},      {"5", 4.0f},      {"inf", 4.0f},    {"1e1", 4.0f},
        {"zippy", 1.0f},  {"+abc%", 1.0f},  {"\n2", 1.0f},    {"2 ", 2.0f},
        {"", 1.0f},       {"%", 1.0f},      {"+-5", 1.0f},
    };
    for (const FactorCase& c : cases) EXPECT_FLOAT_EQ(prosodyRate(c.value), c.expected) << c.value;
    EXPECT_TRUE(std::isnan(prosodyRate("NaN")));
}

TEST(SSMLValues, ProsodyPitch) {
    const FactorCase cases[] = {
        {"x-low", 0.5f}, {"low", 0.75f}, {"high", 1.5f}, {"x-high", 2.0f}, {"+2st", 1.0f},
        {"200Hz", 1.0f}, {"-20%", 0.8f}, {"fast", 1.0f}, {"0.3", 0.3f},
    };
    for (const FactorCase& c : cases)
        EXPECT_FLOAT_EQ(prosodyPitch(c.value), c.expected) << c.value;
}

struct VolumeCase {
    const char* value;
    float current;
    float expected;
};

TEST(SSMLValues, ProsodyVolume) {
    // Decibels scale the current volume (-6dB at 1.0 gives 10^(-6/20), about 0.501), as do signed
    // percentages (+10% at 0.5 gives 0.55), while a signed number adds hundredths (+10 at 0.5
    // gives 0.6); results stay in 0 to 1, and unreadable values keep the current volume.
    const VolumeCase cases[] = {
        {"-6dB", 1.0f, 0.50118723f}, {"+10%", 0.5f, 0.55f},   {"+10", 0.5f, 0.6f},
        {"-10", 0.5f, 0.4f},         {"loud", 0.2f, 0.9f},    {"medium", 1.0f, 0.7f},
        {"silent", 1.0f, 0.0f},      {"0.8", 1.0f, 0.8f},     {"80", 1.0f, 0.8f},
        {"1.5", 1.0f, 0.015f},       {"50%", 0.2f, 0.5f},     {"200%", 1.0f, 1.0f},
        {"-200%", 1.0f, 0.0f},       {"+6dB", 1.0f, 1.0f},    {"quietdB", 0.3f, 0.3f},
        {"infdB", 0.3f, 0.3f},       {"nan%", 0.3f, 0.3f},    {"whisper", 0.3f, 0.3f},
        {"100dB", 0.0f, 0.0f},       {"1000dB", 0.0f, 1.0f},  // 0 × infinity is not finite
    };
    for (const VolumeCase& c : cases)
        EXPECT_NEAR(prosodyVolume(c.value, c.current), c.expected, 1e-6f)
            << c.value << " at " << c.current;
}

struct BreakCase {
    const char* tag;
    double seconds;
};

TEST(SSMLValues, BreakDuration) {
    // A readable time wins, capped at 10 s and floored at 0; a time without a unit, unreadable or
    // overflowing falls back to the strength, then to 0.25 s, and the strength is matched in any
    // case but untrimmed.
    const BreakCase cases[] = {
        {"<break/>", 0.25},
        {"<break time=\"500ms\"/>", 0.5},
        {"<break time=\"20s\"/>", 10.0},
        {"<break time=\"-1s\"/>", 0.0},
        {"<break time=\"2.5S\"/>", 2.5},
        {"<break time=\"300\"/>", 0.25},
        {"<break time=\"300\" strength=\"weak\"/>", 0.1},
        {"<break time=\"xms\" strength=\"x-weak\"/>", 0.05},
        {"<break time=\"1e400s\"/>", 0.25},
        {"<break time=\"0.5 s\"/>", 0.25},
        {"<break strength=\"medium\"/>", 0.25},
        {"<break strength=\"none\"/>", 0.0},
        {"<break strength=\"STRONG\"/>", 0.5},
        {"<break strength=\"x-strong\"/>", 1.0},
        {"<break strength=\" none\"/>", 0.25},
    };
    for (const BreakCase& c : cases) EXPECT_DOUBLE_EQ(breakDuration(c.tag), c.seconds) << c.tag;
}

TEST(SSMLValues, CharacterCount) {
    EXPECT_EQ(characterCount(""), 0u);
    EXPECT_EQ(characterCount("Ž"), 1u);
    EXPECT_EQ(characterCount("c\u030C"), 1u);
    EXPECT_EQ(characterCount("\U0001F44D\U0001F3FD"), 1u);
    EXPECT_EQ(characterCount("ab"), 2u);
}

}  // namespace
