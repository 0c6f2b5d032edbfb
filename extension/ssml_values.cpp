// Attribute values of SSML tags and what the prosody and break values mean.
#include "extension/ssml_parser.h"
#include "extension/ssml_values.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include <unicode/regex.h>

#include "extension/ssml_text.h"

namespace tralmek::voices {

namespace {

// White space written as the set [\s]: ICU runs a starred set as one loop,
// while a starred \s keeps one backtrack entry per character and overflows
// its stack on a megabyte of blanks.
constexpr const char16_t* kAttributeTail = u"[\\s]*=[\\s]*(?:\"([^\"]*)\"|'([^']*)')";

// The pattern of one attribute name, compiled once per name for the process.
const icu::RegexPattern* attributePattern(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<icu::RegexPattern>, std::less<>> cache;
    // The cache is shared by every thread that parses, so lookup and insertion run under one lock.
    std::lock_guard lock(mutex);
    auto found = cache.find(name);
    if (found != cache.end()) return found->second.get();
    // The lookbehind keeps the name from matching at the end of a longer name, so "rate" does not
    // match inside "speech-rate" or "xrate"; "RATE" matches too. Example: name "time" on <break
    // time = '500ms'/> captures 500ms in the second group.
    icu::UnicodeString source(u"(?<![-\\w])");
    source += text::toUnicode(name);
    source += icu::UnicodeString(kAttributeTail);
    UErrorCode status = U_ZERO_ERROR;
    UParseError error;
    std::unique_ptr<icu::RegexPattern> pattern(
        icu::RegexPattern::compile(source, UREGEX_CASE_INSENSITIVE, error, status));
    // A failed compile is cached as null, so the name is not compiled again and attributeValue
    // returns nothing for it.
    if (U_FAILURE(status)) pattern.reset();
    // Only the parser's own names are cached; others are few and rare.
    if (cache.size() >= 32) cache.clear();
    return cache.emplace(std::string(name), std::move(pattern)).first->second.get();
}

float clampRate(float r) {
    // Written so that a NaN passes both bounds unchanged.
    if (r < 0.25f) r = 0.25f;
    if (r > 4.0f) r = 4.0f;
    return r;
}

struct Named {
    const char* word;
    float value;
};

const Named kRateWords[] = {{"x-slow", 0.5f}, {"slow", 0.75f},   {"medium", 1.0f},
                            {"default", 1.0f}, {"fast", 1.5f},   {"x-fast", 2.0f}};
const Named kPitchWords[] = {{"x-low", 0.5f},   {"low", 0.75f},   {"medium", 1.0f},
                             {"default", 1.0f}, {"high", 1.5f},   {"x-high", 2.0f}};
const Named kVolumeWords[] = {{"silent", 0.0f}, {"x-soft", 0.2f},  {"soft", 0.4f},
                              {"medium", 0.7f}, {"loud", 0.9f},    {"x-loud", 1.0f},
                              {"default", 1.0f}};

template <std::size_t N>
std::optional<float> named(const Named (&table)[N], std::string_view v) {
    for (const Named& row : table)
        if (v == row.word) return row.value;
    return std::nullopt;
}

bool signedText(std::string_view v) {
    return !v.empty() && (v.front() == '+' || v.front() == '-');
}

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

template <std::size_t N>
float factor(const Named (&words)[N], std::string_view value) {
    std::string lower = text::lowercased(value);
    std::string_view v = text::trimSpacesAndTabs(lower);
    // Words must match exactly after lowercasing and trimming spaces and tabs: "Fast" works, "very
    // fast" falls to the number reading and gives 1.0.
    if (auto word = named(words, v)) return *word;
    float r;
    if (endsWith(v, "%")) {
        std::string_view n = v.substr(0, v.size() - 1);
        auto number = text::readFloat(n);
        if (!number) return 1.0f;
        // A signed percentage is a change, an unsigned one a plain factor: "+20%" gives 1.2,
        // "-20%" gives 0.8, "50%" gives 0.5, and "1000%" ends as 4.0. Text that does not read as a
        // number gives the neutral 1.0.
        r = signedText(n) ? *number / 100.0f + 1.0f : *number / 100.0f;
    } else {
        auto number = text::readFloat(v);
        if (!number) return 1.0f;
        r = *number;
    }
    return clampRate(r);
}

}  // namespace

std::optional<std::string> attributeValue(std::string_view name, const icu::UnicodeString& tag) {
    const icu::RegexPattern* pattern = attributePattern(name);
    if (!pattern) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(tag, status));
    if (U_FAILURE(status) || !matcher->find(status) || U_FAILURE(status)) return std::nullopt;
    // Group 1 holds a double-quoted value and group 2 a single-quoted one; start(1) is negative
    // when single quotes were used. Only the first match counts, and the value comes back as
    // written, untrimmed and with entities left in.
    int group = matcher->start(1, status) >= 0 ? 1 : 2;
    icu::UnicodeString value = matcher->group(group, status);
    if (U_FAILURE(status)) return std::nullopt;
    return text::toUtf8(value);
}

std::optional<std::string> attributeValue(std::string_view name, std::string_view tag) {
    return attributeValue(name, text::toUnicode(tag));
}

float prosodyRate(std::string_view value) { return factor(kRateWords, value); }

float prosodyPitch(std::string_view value) { return factor(kPitchWords, value); }

float prosodyVolume(std::string_view value, float current) {
    std::string lower = text::lowercased(value);
    std::string_view v = text::trimSpacesAndTabs(lower);
    if (auto word = named(kVolumeWords, v)) return *word;
    bool isSigned = signedText(v);
    float r;
    if (endsWith(v, "db")) {
        auto n = text::readFloat(v.substr(0, v.size() - 2));
        if (!n || !std::isfinite(*n)) return current;
        // Decibels scale the enclosing volume: "-6dB" gives about half of it, "+6dB" about double,
        // before the clamp below.
        r = current * std::pow(10.0f, *n / 20.0f);
    } else if (endsWith(v, "%")) {
        auto n = text::readFloat(v.substr(0, v.size() - 1));
        if (!n || !std::isfinite(*n)) return current;
        r = *n / 100.0f;
        // Unsigned "50%" sets 0.5 outright; signed "+50%" gives 1.5 times and "-50%" half the
        // enclosing volume.
        if (isSigned) r = (r + 1.0f) * current;
    } else {
        auto n = text::readFloat(v);
        if (!n || !std::isfinite(*n)) return current;
        if (isSigned) r = current + *n / 100.0f;
        else r = *n > 1.0f ? *n / 100.0f : *n;
    }
    // An infinite or NaN result, as from 0 times an infinite decibel gain, gives 1.0 rather than a
    // clamped value.
    if (!std::isfinite(r)) return 1.0f;
    return std::min(1.0f, std::max(0.0f, r));
}

double breakDuration(const icu::UnicodeString& tag) {
    if (auto time = attributeValue("time", tag)) {
        std::string lower = text::lowercased(*time);
        std::string_view v = text::trimSpacesAndTabs(lower);
        // "ms" is tested before "s" because "500ms" also ends in "s" and would leave "500m", which
        // does not read. Times stay in 0 to 10 seconds: "20s" gives 10, "-1s" gives 0.
        if (endsWith(v, "ms")) {
            if (auto n = text::readDouble(v.substr(0, v.size() - 2))) {
                double t = *n / 1000.0;
                if (std::isfinite(t)) return std::clamp(t, 0.0, 10.0);
            }
        } else if (endsWith(v, "s")) {
            auto n = text::readDouble(v.substr(0, v.size() - 1));
            if (n && std::isfinite(*n)) return std::clamp(*n, 0.0, 10.0);
        }
    }
    // A time that does not read falls through to strength; strength is compared lowercased but
    // untrimmed, and a missing or unknown one, such as "medium", gives 0.25 seconds.
    auto strength = attributeValue("strength", tag);
    if (!strength) return 0.25;
    std::string s = text::lowercased(*strength);
    if (s == "none") return 0.0;
    if (s == "x-weak") return 0.05;
    if (s == "weak") return 0.1;
    if (s == "strong") return 0.5;
    if (s == "x-strong") return 1.0;
    return 0.25;
}

double breakDuration(std::string_view tag) { return breakDuration(text::toUnicode(tag)); }

}  // namespace tralmek::voices
