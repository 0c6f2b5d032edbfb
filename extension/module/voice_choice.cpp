// Voice choice and prosody of the module's requests.
#include "extension/module/voice_choice.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tralmek::sd {

namespace {

// Lowercases ASCII A–Z only. Every other byte, including each byte of a UTF-8 sequence, is copied
// unchanged, so non-ASCII names compare case-sensitively.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// "hr" of "hr-HR", "hr_hr" or "HR".
std::string primarySubtag(std::string_view code) {
    // When the code has no '-' or '_', find_first_of gives npos and substr(0, npos) keeps the
    // whole code, so "HR" becomes "hr".
    return lower(code.substr(0, code.find_first_of("-_")));
}

std::string languageOf(const platform::SpeechSynthesisProviderVoice& v) {
    // Only the first primary language counts. A voice without one gives an empty string and
    // matches no language that has a subtag.
    return v.primaryLanguages.empty() ? std::string() : v.primaryLanguages.front();
}

std::optional<int> readLevel(std::string_view value) {
    int n = 0;
    // The whole value must be a decimal integer: "40" gives 40, but "40x", " 40" and "+40" give
    // nothing. An out-of-range int also gives nothing, so apply keeps the old level.
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || p != value.data() + value.size()) return std::nullopt;
    // An accepted number is clamped, so "250" is stored as 100.
    return std::clamp(n, -100, 100);
}

// Whether the provider identifier names this engine voice: "<...>.<voice>.<lang>".
bool namesVoice(const platform::SpeechSynthesisProviderVoice& v, const std::string& voiceID) {
    const std::string& id = v.identifier;
    auto last = id.rfind('.');
    // A leading or missing last dot leaves no voice segment. The check also keeps last - 1 from
    // wrapping below zero.
    if (last == std::string::npos || last == 0) return false;
    auto before = id.rfind('.', last - 1);
    std::size_t start = before == std::string::npos ? 0 : before + 1;
    // Compares the segment between the last two dots. In "x.prevan.hr" that segment is "prevan";
    // in "prevan.hr", where before is npos, it runs from the start.
    return id.compare(start, last - start, voiceID) == 0;
}

std::string number(float value) {
    char buffer[32];
    // Fixed notation in the shortest form that reads back exactly: 1.0f prints as "1" and 0.25f as
    // "0.25". The factors here stay between 0 and 4, far below 32 characters.
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, r.ptr);
}

// Only &, < and > are escaped, which is enough for element content. Quotes are left as they are.
void escapeInto(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
}

}  // namespace

void VoiceSettings::apply(std::string_view name, std::string_view value) {
    // Only the exact, case-sensitive "NULL" resets.
    bool reset = value == "NULL";
    auto text = [&](std::optional<std::string>& field) {
        if (reset) field.reset();
        else field = std::string(value);
    };
    auto level = [&](std::optional<int>& field) {
        if (reset) field.reset();
        else if (auto n = readLevel(value)) field = n;
    };
    // Names match exactly. Any other name falls through and nothing changes.
    if (name == "synthesis_voice") text(synthesisVoice);
    else if (name == "voice") text(voiceType);
    else if (name == "language") text(language);
    else if (name == "rate") level(rate);
    else if (name == "pitch") level(pitch);
    else if (name == "volume") level(volume);
    else if (name == "spelling_mode") spelling = value == "on";
}

std::optional<platform::SpeechSynthesisProviderVoice> chooseVoice(
    const VoiceSettings& settings, const std::vector<platform::SpeechSynthesisProviderVoice>& voices,
    const VoiceDefaults& defaults) {
    // Every later step relies on at least one voice, for instance inLanguage.front().
    if (voices.empty()) return std::nullopt;
    // An exact identifier match wins before any language filtering, so it can pick a voice in any
    // language.
    if (settings.synthesisVoice) {
        for (const auto& v : voices)
            if (v.identifier == *settings.synthesisVoice) return v;
    }

    // The language asked for when some voice speaks it, else the user's.
    std::string language = primarySubtag(defaults.languageCode);
    if (settings.language) {
        std::string asked = primarySubtag(*settings.language);
        // The asked language replaces the default only when some voice speaks it. Asking for "de"
        // when only hr and en voices exist keeps the user's language.
        if (std::any_of(voices.begin(), voices.end(),
                        [&](const auto& v) { return primarySubtag(languageOf(v)) == asked; }))
            language = asked;
    }
    std::vector<const platform::SpeechSynthesisProviderVoice*> inLanguage;
    for (const auto& v : voices)
        if (primarySubtag(languageOf(v)) == language) inLanguage.push_back(&v);
    // When no voice speaks the chosen language, all voices are kept, so inLanguage is never empty.
    if (inLanguage.empty())
        for (const auto& v : voices) inLanguage.push_back(&v);

    // Second reading of synthesisVoice: a name matched without regard to case, searched only among
    // the voices in the chosen language.
    if (settings.synthesisVoice) {
        std::string wanted = lower(*settings.synthesisVoice);
        for (const auto* v : inLanguage)
            if (lower(v->name) == wanted) return *v;
    }

    // The first in-language voice whose identifier names the user's engine voice, else the first
    // in-language voice.
    const platform::SpeechSynthesisProviderVoice* preferred = inLanguage.front();
    for (const auto* v : inLanguage)
        if (namesVoice(*v, defaults.voiceID)) {
            preferred = v;
            break;
        }

    if (settings.voiceType) {
        std::string type = lower(*settings.voiceType);
        // "child_female" sets child and takes "female" as the gender. Otherwise the gender is the
        // text before the first digit: "male2" gives "male", and "female" with no digit stays
        // whole.
        bool child = type.rfind("child_", 0) == 0;
        std::string gender = child ? type.substr(6) : type.substr(0, type.find_first_of("0123456789"));
        // Any other gender word gives 0, which skips the type search and returns preferred.
        int wantedGender = gender == "female" ? platform::SpeechSynthesisProviderVoice::female
                           : gender == "male" ? platform::SpeechSynthesisProviderVoice::male
                                              : 0;
        int index = 1;
        // The characters after the gender begin with a digit by construction. If from_chars fails
        // or overflows, it leaves index unchanged at 1. "male0" is raised to 1. A child type
        // always uses index 1.
        if (!child && type.size() > gender.size()) {
            std::from_chars(type.data() + gender.size(), type.data() + type.size(), index);
            if (index < 1) index = 1;
        }
        if (wantedGender) {
            // The user's voice first when it fits, then the others in order.
            auto fits = [&](const platform::SpeechSynthesisProviderVoice* v, bool mustBeChild) {
                return v->gender == wantedGender && (!mustBeChild || v->age < 18);
            };
            // A child type first looks for voices under 18, then for any voice of that gender. For
            // an adult type both passes apply the same test.
            for (bool mustBeChild : {child, false}) {
                std::vector<const platform::SpeechSynthesisProviderVoice*> list;
                if (fits(preferred, mustBeChild)) list.push_back(preferred);
                for (const auto* v : inLanguage)
                    if (v != preferred && fits(v, mustBeChild)) list.push_back(v);
                // The index wraps around the fitting voices: "female3" with two female voices
                // gives (3 - 1) % 2 = 0, the first one, which is preferred when it fits.
                if (!list.empty()) return *list[static_cast<std::size_t>(index - 1) % list.size()];
            }
        }
    }
    return *preferred;
}

// 2^(rate/50): 50 gives 2 and -50 gives 0.5.
float rateFactor(int rate) { return std::pow(2.0f, std::clamp(rate, -100, 100) / 50.0f); }

// 2^(pitch/100): 50 gives about 1.41.
float pitchFactor(int pitch) { return std::pow(2.0f, std::clamp(pitch, -100, 100) / 100.0f); }

// Linear: -100 gives 0 and 50 gives 0.75.
float volumeFactor(int volume) { return (std::clamp(volume, -100, 100) + 100) / 200.0f; }

std::string requestSSML(MessageKind kind, std::string_view data, const VoiceSettings& settings) {
    std::string body;
    switch (kind) {
        case MessageKind::text:
            // Spelled as a say-as element would have it, marks and all.
            body = settings.spelling ? "<say-as interpret-as=\"characters\">" + std::string(data) + "</say-as>"
                                     : std::string(data);
            break;
        case MessageKind::character:
            escapeInto(body, data);
            break;
        case MessageKind::key: {
            // "shift_a" is said as "shift a"; a one-character key is spelled.
            std::string name(data);
            std::replace(name.begin(), name.end(), '_', ' ');
            escapeInto(body, name);
            break;
        }
        case MessageKind::soundIcon:
            // A sound icon has no words. The prosody element below can still wrap the empty body.
            break;
    }
    std::string attributes;
    if (settings.rate) attributes += " rate=\"" + number(rateFactor(*settings.rate)) + "\"";
    if (settings.pitch) attributes += " pitch=\"" + number(pitchFactor(*settings.pitch)) + "\"";
    if (settings.volume) attributes += " volume=\"" + number(volumeFactor(*settings.volume)) + "\"";
    // With no rate, pitch or volume set, the body is returned without a prosody element.
    if (attributes.empty()) return body;
    return "<prosody" + attributes + ">" + body + "</prosody>";
}

std::string voiceListLine(const platform::SpeechSynthesisProviderVoice& voice) {
    // Tabs and line breaks become spaces, so each field stays one field and each voice one line.
    auto clean = [](std::string s) {
        for (char& c : s)
            if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        return s;
    };
    return clean(voice.identifier) + "\t" + clean(languageOf(voice)) + "\t" +
           (voice.gender == platform::SpeechSynthesisProviderVoice::female ? "female" : "male");
}

}  // namespace tralmek::sd
