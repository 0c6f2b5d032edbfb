// Typed reads and writes shared by every defaults suite, and the in-memory
// suite of the tests.
#include "tralmek/platform/defaults.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tralmek::platform {
namespace {

// The number a text starts with, after blanks and an optional "+";
// "nan", "inf" and "infinity" count. Nothing when it starts otherwise.
std::optional<double> leadingNumber(const std::string& text)
{
    std::size_t i = 0;
    // Only space, tab and newline count as blanks. from_chars takes no "+", which is why it is
    // skipped here: " +2.5kg" gives 2.5.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n'))
        ++i;
    if (i < text.size() && text[i] == '+')
        ++i;
    double value = 0;
    const char* first = text.data() + i;
    const auto result = std::from_chars(first, text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: keep the sign.
        const bool negative = i < text.size() && text[i] == '-';
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    // No digits at all, as in "abc", gives nothing rather than zero.
    if (result.ec != std::errc() || result.ptr == first)
        return std::nullopt;
    return value;
}

// Unsigned is tested first, so values above the int64 range keep their size. Booleans give 1 or 0,
// text gives its leading number or 0, and null, arrays and objects give 0.
double numberOf(const nlohmann::json& value)
{
    if (value.is_boolean())
        return value.get<bool>() ? 1.0 : 0.0;
    if (value.is_number_integer() && value.is_number_unsigned())
        return static_cast<double>(value.get<std::uint64_t>());
    if (value.is_number_integer())
        return static_cast<double>(value.get<std::int64_t>());
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return leadingNumber(value.get<std::string>()).value_or(0.0);
    return 0.0;
}

// Truncates toward zero, so -2.7 gives -2. -2^63 itself is not below the limit and converts
// exactly to the minimum.
std::int64_t saturate(double v)
{
    if (std::isnan(v))
        return 0;
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr double limit = 9223372036854775808.0;
    if (v >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (v < -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::trunc(v));
}

}  // namespace

float defaultsFloat(const nlohmann::json& value)
{
    return static_cast<float>(numberOf(value));
}

std::int64_t defaultsInteger(const nlohmann::json& value)
{
    // Whole numbers go straight through, so 64-bit values keep every digit.
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<std::int64_t>();
    // Clamped instead of wrapped: 18446744073709551615 gives 9223372036854775807.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(u);
    }
    // Everything else goes through numberOf: "12.9" gives 12, and true gives 1.
    return saturate(numberOf(value));
}

// Text counts as true when its first non-blank character is y, Y, t or T ("yes", "True"), else
// when its leading number is non-zero and not NaN. So "2" is true, while "0", "no" and "nan" are
// false. Any other kind of value is false.
bool defaultsBool(const nlohmann::json& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return numberOf(value) != 0.0;
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        const auto start = text.find_first_not_of(" \t\n");
        if (start == std::string::npos)
            return false;
        const char c = text[start];
        if (c == 'y' || c == 'Y' || c == 't' || c == 'T')
            return true;
        const auto number = leadingNumber(text);
        return number && *number != 0.0 && !std::isnan(*number);
    }
    return false;
}

std::optional<std::string> defaultsString(const nlohmann::json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    // Numbers come back as their JSON text, 3 as "3". Booleans, null, arrays and objects give
    // nothing.
    if (value.is_number())
        return value.dump();
    return std::nullopt;
}

// Each typed getter reads through object() and converts with the functions above. A missing key
// gives nothing, 0.0, 0 or false.
std::optional<std::string> DefaultsSuite::string(const std::string& key) const
{
    const auto value = object(key);
    return value ? defaultsString(*value) : std::nullopt;
}

float DefaultsSuite::floatValue(const std::string& key) const
{
    const auto value = object(key);
    return value ? defaultsFloat(*value) : 0.0f;
}

std::int64_t DefaultsSuite::integer(const std::string& key) const
{
    const auto value = object(key);
    return value ? defaultsInteger(*value) : 0;
}

bool DefaultsSuite::boolean(const std::string& key) const
{
    const auto value = object(key);
    return value ? defaultsBool(*value) : false;
}

bool DefaultsSuite::setString(const std::string& key, const std::string& value)
{
    return setObject(key, value);
}

bool DefaultsSuite::setFloat(const std::string& key, float value)
{
    // JSON has no non-finite numbers; their texts read back as the same value.
    if (std::isnan(value))
        return setObject(key, "nan");
    if (std::isinf(value))
        return setObject(key, value > 0 ? "inf" : "-inf");
    // Widened to double so the JSON holds the float's exact value: 0.1f is stored as
    // 0.10000000149011612 and reads back as 0.1f.
    return setObject(key, static_cast<double>(value));
}

bool DefaultsSuite::setInteger(const std::string& key, std::int64_t value)
{
    return setObject(key, value);
}

bool DefaultsSuite::setBool(const std::string& key, bool value)
{
    return setObject(key, value);
}

std::optional<nlohmann::json> MemoryDefaults::object(const std::string& key) const
{
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    // Returns a copy made under the lock, so the caller holds no reference into the map.
    return *it;
}

bool MemoryDefaults::setObject(const std::string& key, const nlohmann::json& value)
{
    std::lock_guard lock(mutex_);
    // values_ keeps only the last value of a key, while writes_ logs every write in order, repeats
    // included. The write always succeeds.
    values_[key] = value;
    writes_.emplace_back(key, value);
    return true;
}

std::vector<std::pair<std::string, nlohmann::json>> MemoryDefaults::writes() const
{
    std::lock_guard lock(mutex_);
    return writes_;
}

void MemoryDefaults::clearWrites()
{
    std::lock_guard lock(mutex_);
    // Empties only the write log; the stored values stay.
    writes_.clear();
}

}  // namespace tralmek::platform
