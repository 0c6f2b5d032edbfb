// The SSML that speech clients send, turned into the parts the request loop
// speaks: text with its prosody, pauses, phrase boundaries and marks. It is a tag
// scan, not an XML parser: a few tag names act, every other tag is dropped
// and the text around it stays.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tralmek::voices {

// One stretch of text with its prosody; also one entry of the style stack.
struct SSMLSpeech {
    std::string text;     // UTF-8, entities decoded, trimmed; empty in style entries
    float rate = 1.0f;    // factor on the user's speed
    float pitch = 1.0f;   // factor on the user's pitch
    float volume = 1.0f;  // absolute, 0 to 1
    bool spellOut = false;
};

// Same text and flag, floats compared as floats (a NaN never equals itself).
bool sameStyle(const SSMLSpeech& a, const SSMLSpeech& b);

struct SSMLPart {
    enum class Kind { speech, pause, phraseBoundary, mark };

    Kind kind = Kind::phraseBoundary;
    SSMLSpeech speech;     // for speech
    double seconds = 0.0;  // for pause
    std::string name;      // for mark: the client's name, as written

    static SSMLPart makeSpeech(SSMLSpeech s) { return {Kind::speech, std::move(s), 0.0, {}}; }
    static SSMLPart makePause(double s) { return {Kind::pause, {}, s, {}}; }
    static SSMLPart makeBoundary() { return {Kind::phraseBoundary, {}, 0.0, {}}; }
    static SSMLPart makeMark(std::string n) { return {Kind::mark, {}, 0.0, std::move(n)}; }

    // "text 11 rate 1.5 pitch 1.0 volume 1.0", "pause 250 ms", "boundary",
    // "mark NAME".
    std::string logDescription() const;
};

// The open say-as elements: whether each spells. The count of spelling
// entries is kept beside the stack so asking "does any spell?" costs nothing,
// however deep a hostile text nests them.
class SpellStack {
public:
    void push(bool spells);
    void pop();  // nothing when empty
    bool empty() const { return flags_.empty(); }
    bool anySpells() const { return spelling_ > 0; }

private:
    std::vector<bool> flags_;
    std::size_t spelling_ = 0;
};

std::vector<SSMLPart> parseSSML(std::string_view ssml);

std::vector<SSMLSpeech> speechParts(const std::vector<SSMLPart>& parts);

// Every tag of the text, concatenated.
std::string ssmlTagSummary(std::string_view ssml);

// A quoted value of the attribute (case-insensitive name), or nothing.
std::optional<std::string> attributeValue(std::string_view name, std::string_view tag);

float prosodyRate(std::string_view value);
float prosodyPitch(std::string_view value);
float prosodyVolume(std::string_view value, float current);
double breakDuration(std::string_view tag);

SSMLSpeech currentStyle(const std::vector<SSMLSpeech>& styles, const SpellStack& spellStack);

void flushPendingText(std::string& pending, const SSMLSpeech& style, bool& pendingBoundary,
                      std::vector<SSMLPart>& parts);

// The parts' descriptions joined with " | ", as the request log shows them.
std::string describeParts(const std::vector<SSMLPart>& parts);

// User-perceived characters (grapheme clusters) of a UTF-8 text.
std::size_t characterCount(std::string_view text);

}  // namespace tralmek::voices
