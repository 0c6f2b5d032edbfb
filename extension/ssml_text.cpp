// Text helpers of the SSML parser over ICU and the C locale.
#include "extension/ssml_text.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace tralmek::voices::text {

icu::UnicodeString toUnicode(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string toUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

std::string lowercased(std::string_view utf8) {
    icu::UnicodeString u = toUnicode(utf8);
    // The root locale keeps the result the same in every user locale, so "I" always becomes "i".
    u.toLower(icu::Locale::getRoot());
    return toUtf8(u);
}

std::string_view trimSpacesAndTabs(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

namespace {

bool isBlank(UChar32 c) {
    // White space and line breaks: the Unicode white-space property covers
    // the separators, tabs, line and paragraph breaks and U+0085.
    return u_isUWhiteSpace(c) != 0;
}

locale_t cLocale() {
    // One C locale made on first call and kept for the process, so the _l readers below take "."
    // as the decimal point whatever locale the process runs in.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// The C library reads the same syntax as the platform's number reading, but
// skips leading white space and stops early; both are refused here.
template <typename T, typename Read>
std::optional<T> readWhole(std::string_view s, Read read) {
    if (s.empty()) return std::nullopt;
    unsigned char first = static_cast<unsigned char>(s.front());
    // These bytes are the ones strtof_l skips in the C locale; refusing them makes " 1" fail as "1
    // " does.
    if (first == ' ' || (first >= '\t' && first <= '\r')) return std::nullopt;
    std::string copy(s);  // NUL-terminated; an embedded NUL stops the reading short
    char* end = nullptr;
    T value = read(copy.c_str(), &end, cLocale());
    // The whole copy must be consumed: "1.5x", "1.5 ", "-" and "" all give nothing. A value beyond
    // the type's range still reads, as infinity, so callers test isfinite.
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string_view trimWhitespace(std::string_view utf8) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    int32_t length = static_cast<int32_t>(utf8.size());
    int32_t start = 0;
    while (start < length) {
        int32_t next = start;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        // Trimming stops at the first malformed byte sequence (c is negative), so broken UTF-8 at
        // an end is kept rather than cut.
        if (c < 0 || !isBlank(c)) break;
        start = next;
    }
    int32_t end = length;
    while (end > start) {
        int32_t previous = end;
        UChar32 c;
        U8_PREV(bytes, start, previous, c);
        if (c < 0 || !isBlank(c)) break;
        end = previous;
    }
    return utf8.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

std::optional<float> readFloat(std::string_view s) {
    return readWhole<float>(s, strtof_l);
}

std::optional<double> readDouble(std::string_view s) {
    return readWhole<double>(s, strtod_l);
}

std::string formatFloat(float value) {
    char buffer[64];
    float magnitude = std::fabs(value);
    // Plain notation for zero, non-finite values and magnitudes from 1e-4 up to below 2^24;
    // to_chars with a format and no precision still writes the shortest form that reads back
    // exactly. Example: 1.0f is written "1" and becomes "1.0"; inf and nan get no ".0".
    bool plain = !std::isfinite(value) || magnitude == 0.0f ||
                 (magnitude >= 1e-4f && magnitude < 16777216.0f);
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                plain ? std::chars_format::fixed : std::chars_format::scientific);
    std::string out(buffer, result.ptr);
    if (std::isfinite(value) && plain && out.find('.') == std::string::npos) out += ".0";
    return out;
}

std::size_t graphemeCount(std::string_view utf8) {
    if (utf8.empty()) return 0;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    icu::UnicodeString u = toUnicode(utf8);
    // Without a break iterator the count falls back to code points, so "e" plus a combining accent
    // counts 2 instead of 1.
    if (U_FAILURE(status) || !it) return static_cast<std::size_t>(u.countChar32());
    it->setText(u);
    std::size_t count = 0;
    it->first();
    while (it->next() != icu::BreakIterator::DONE) ++count;
    return count;
}

bool isLetterOrNumber(UChar32 c) {
    // Marks (category M), "_" and "-" fall outside, which is why tagName tests "-", ":" and "_"
    // itself.
    return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
}

}  // namespace tralmek::voices::text
