// Writing and reading the text of settings.json.
#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "core/settings_file_text.h"
#include "core/user_config.h"
#include "text/json_fields.h"

namespace tralmek {

namespace {

const char* flag(bool b) { return b ? "true" : "false"; }

// Escapes only tab, newline, carriage return, quote and backslash; every other byte, UTF-8
// included, is copied as it is.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default: out.push_back(c);
        }
    }
    return out + "\"";
}

// Number-to-integer conversions are defined for every value: NaN gives 0,
// everything else saturates to the 32-bit range before converting.
std::int32_t saturate_trunc(double v) {
    if (std::isnan(v)) return 0;
    v = std::trunc(v);
    // The bounds are exact doubles, so -7.9 gives -7 and 3e9 gives 2147483647.
    if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

// std::round takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
std::int32_t saturate_round(double v) {
    if (std::isnan(v)) return 0;
    return saturate_trunc(std::round(v));
}

// A pause is read truncated and then compared as an unsigned number, so a
// negative value ends up at the upper bound.
std::uint32_t read_pause(const std::string& text, const char* key, double fallback) {
    const std::int32_t v = saturate_trunc(read_json_number(text, key, fallback));
    // 3e9 saturates to INT32_MAX and is then capped to max_ms as well.
    return std::min(static_cast<std::uint32_t>(v), PauseSettings::max_ms);
}

// A double outside the float range would be undefined to convert.
float to_float(double v) {
    // NaN stays NaN, and infinities become the largest finite float of their sign.
    if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
    const double m = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(v, -m, m));
}

// The bounds are inclusive and compared as doubles before narrowing, so 1e300 gives hi with no
// overflowing conversion.
float clamp_float(double v, float lo, float hi, float fallback) {
    if (std::isnan(v)) return fallback;
    if (v < lo) return lo;
    if (v > hi) return hi;
    return static_cast<float>(v);
}

// The text between the first "{" after `from` and the first "}" after it;
// npos-safe: empty when either brace is missing.
std::string block_after(const std::string& text, std::size_t from) {
    // The close is the first '}' after the open, so a nested object ends the block early; both
    // braces are kept in the result.
    const std::size_t open = text.find('{', from);
    if (open == std::string::npos) return {};
    const std::size_t close = text.find('}', open);
    if (close == std::string::npos) return {};
    return text.substr(open, close - open + 1);
}

}  // namespace

// Writes every field in a fixed section order, help first; numbers go through the stream's default
// formatting, so 1.0f appears as 1.
std::string compose_settings_text(const UserSettings& s) {
    std::ostringstream o;
    o << "{\n";
    o << "    \"version\": \"2.0\",\n";
    o << "    \"description\": \"TralmekTTS user settings\",\n";
    o << "\n    \"_help\": {\n";
    const std::size_t n = std::size(settings_text::kHelp);
    for (std::size_t i = 0; i < n; ++i) {
        o << "        " << quoted(settings_text::kHelp[i].key) << ": "
          << quoted(settings_text::kHelp[i].text) << (i + 1 < n ? ",\n" : "\n");
    }
    o << "    },\n";
    o << "\n    \"voice\": {\n";
    o << "        \"default\": " << quoted(s.default_voice) << "\n";
    o << "    },\n";
    o << "\n    \"speech\": {\n";
    o << "        \"speed\": " << s.speed << ",\n";
    o << "        \"pitch\": " << s.pitch << ",\n";
    o << "        \"volume\": " << s.volume << ",\n";
    o << "        \"volume_boost\": " << flag(s.volume_boost) << ",\n";
    o << "        \"inflection_level\": " << s.inflection_level << ",\n";
    o << "        \"acceleration\": " << s.acceleration << ",\n";
    o << "        \"head_size\": " << s.head_size << ",\n";
    o << "        \"breathiness\": " << s.breathiness << ",\n";
    o << "        \"roughness\": " << s.roughness << ",\n";
    o << "        \"brightness\": " << s.brightness << ",\n";
    o << "        \"emoji\": " << flag(s.emoji) << "\n";
    o << "    },\n";
    o << "\n    \"numbers\": {\n";
    // Any mode other than Digits is written as "words".
    o << "        \"mode\": \"" << (s.number_mode == NumberMode::Digits ? "digits" : "words")
      << "\"\n";
    o << "    },\n";
    o << "\n    \"pauses\": {\n";
    o << "        \"sentence\": " << s.pauses.sentence << ",\n";
    o << "        \"comma\": " << s.pauses.comma << ",\n";
    o << "        \"newline\": " << s.pauses.newline << ",\n";
    o << "        \"spelling\": " << s.pauses.spelling << "\n";
    o << "    },\n";
    o << "\n    \"spelling\": {\n";
    o << "        \"speed\": " << s.spelling_speed << ",\n";
    // Any mode other than Sounds is written as "names".
    o << "        \"mode\": \"" << (s.spelling_mode == SpellingMode::Sounds ? "sounds" : "names")
      << "\"\n";
    o << "    },\n";
    o << "\n    \"force\": {\n";
    o << "        \"speed\": " << flag(s.force_speed) << ",\n";
    o << "        \"pitch\": " << flag(s.force_pitch) << ",\n";
    o << "        \"volume\": " << flag(s.force_volume) << "\n";
    o << "    },\n";
    o << "\n    \"dictionaries\": {\n";
    o << "        \"user_enabled\": " << flag(s.user_dictionaries_enabled) << "\n";
    o << "    }\n";
    o << "}\n";
    return o.str();
}

// Voice, speech, number and pause fields are always replaced, whether or not the file has them.
// previous survives only for force and dictionary flags whose block is missing, and for fields
// this function does not touch.
UserSettings parse_settings_text(const std::string& text, const UserSettings& previous) {
    UserSettings s = previous;
    // No fallback is passed, so a file without the key still replaces the previous voice.
    s.default_voice = read_json_string(text, "default");
    // Out-of-range values snap to the bound and NaN takes the default: a speed of 10 gives 4.0.
    s.speed = clamp_float(read_json_number(text, "speed", 1.0), 0.25f, 4.0f, 1.0f);
    s.pitch = clamp_float(read_json_number(text, "pitch", 1.0), 0.25f, 4.0f, 1.0f);
    s.volume = clamp_float(read_json_number(text, "volume", 1.0), 0.0f, 1.0f, 1.0f);
    s.volume_boost = read_json_bool(text, "volume_boost", false);
    // Stored unclamped: the engine clamps these when they are applied.
    s.inflection_level = to_float(read_json_number(text, "inflection_level", 0.5));
    s.acceleration = to_float(read_json_number(text, "acceleration", 1.0));
    s.head_size = saturate_round(read_json_number(text, "head_size", 50));
    s.breathiness = saturate_round(read_json_number(text, "breathiness", 50));
    s.roughness = saturate_round(read_json_number(text, "roughness", 50));
    s.brightness = saturate_round(read_json_number(text, "brightness", 50));
    s.emoji = read_json_bool(text, "emoji", false);
    // Only the exact value "digits" selects digits; a missing or different value gives words.
    s.number_mode =
        read_json_string(text, "mode") == "digits" ? NumberMode::Digits : NumberMode::Words;
    s.pauses.sentence = read_pause(text, "sentence", 100);
    s.pauses.comma = read_pause(text, "comma", 100);
    s.pauses.newline = read_pause(text, "newline", 100);
    s.pauses.spelling = read_pause(text, "spelling", 200);

    // Reset before the lookup, so a file without a spelling block gets these defaults rather than
    // the previous values.
    s.spelling_speed = 50;
    s.spelling_mode = SpellingMode::Sounds;
    // The brace in the pattern keeps it off the pauses entry "spelling": 200; a key followed by
    // any other spacing is not found.
    std::size_t at = text.find("\"spelling\": {");
    if (at == std::string::npos) at = text.find("\"spelling\":{");
    if (at != std::string::npos) {
        const std::string block = block_after(text, at);
        if (!block.empty()) {
            // Searched inside the block only, so the speed of the speech section and the mode of
            // the numbers section are not picked up here.
            const std::int32_t speed = saturate_trunc(read_json_number(block, "speed", 50));
            // 150 becomes 100 and -3 becomes 0.
            s.spelling_speed = std::clamp<std::int32_t>(speed, 0, 100);
            if (read_json_string(block, "mode") == "names") s.spelling_mode = SpellingMode::Names;
        }
    }

    // The help key "force.speed" does not match, since the closing quote must follow the word
    // directly.
    at = text.find("\"force\"");
    if (at != std::string::npos) {
        const std::string block = block_after(text, at);
        if (!block.empty()) {
            s.force_speed = read_json_bool(block, "speed", false);
            s.force_pitch = read_json_bool(block, "pitch", false);
            s.force_volume = read_json_bool(block, "volume", false);
        }
    }

    at = text.find("\"dictionaries\"");
    if (at != std::string::npos) {
        const std::string block = block_after(text, at);
        // Inside the block a missing key gives true; without the block the previous flag stays.
        if (!block.empty()) s.user_dictionaries_enabled = read_json_bool(block, "user_enabled", true);
    }

    // The dotted help key "speech.inflection_level" does not contain this quoted name, so only a
    // real speech entry counts; without one, speed and pitch return to 1.0 unless forced.
    if (text.find("\"inflection_level\"") == std::string::npos) {
        if (!s.force_speed) s.speed = 1.0f;
        if (!s.force_pitch) s.pitch = 1.0f;
    }
    return s;
}

}  // namespace tralmek
