// The SSML tag scan: prosody and say-as stacks, breaks, boundary elements,
// every other tag dropped with its text kept, the five entities decoded.
#include "extension/ssml_parser.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/regex.h>

#include "extension/ssml_text.h"
#include "extension/ssml_values.h"

namespace tralmek::voices {

namespace {

// The element names that only mark a phrase edge; opening, closing and self-closing forms all
// count, and their attributes are ignored.
const std::unordered_set<std::string>& ssmlBoundaryTags() {
    static const std::unordered_set<std::string> names{"speak", "voice", "p", "s"};
    return names;
}

// The tag pattern. (A possessive loop here would keep one backtrack entry per
// character in ICU and overflow on a megabyte-long tag.)
const icu::RegexPattern* tagPattern() {
    // Compiled once on first use; a failed compile leaves a null pattern, and then parseSSML
    // returns no parts and scanTags reports no tags.
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError error;
        std::unique_ptr<icu::RegexPattern> p(
            icu::RegexPattern::compile(u"<[^>]+>", 0, error, status));
        if (U_FAILURE(status)) p.reset();
        return p;
    }();
    return pattern.get();
}

struct TagMatch {
    int32_t start;
    int32_t end;
};

// Calls found(match) for every tag, in order. The search ends at the last
// ">": past it no tag can close, and without that limit every "<" of a
// text that never closes would scan to the end again (quadratic time).
template <typename Found>
bool scanTags(const icu::UnicodeString& text, Found found) {
    const icu::RegexPattern* pattern = tagPattern();
    if (!pattern) return false;
    // Example: in "a<b>c<d" the last ">" is at 3, so the region is "a<b>" and "c<d" is left to the
    // caller as text; with no ">" at all the limit is 0 and no tag is reported.
    int32_t limit = text.lastIndexOf(u'>') + 1;
    if (limit <= 0) return true;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(text, status));
    if (U_FAILURE(status)) return false;
    matcher->region(0, limit, status);
    while (U_SUCCESS(status) && matcher->find(status)) {
        int32_t start = matcher->start(status);
        int32_t end = matcher->end(status);
        if (U_FAILURE(status)) break;
        found(TagMatch{start, end});
    }
    return true;
}

// The tag's name: after "<" or "</", the longest run of characters that are
// letters, numbers, "-", ":" or "_", lowercased. A comment or declaration
// gives the empty name.
std::string tagName(const icu::UnicodeString& tag, bool closing, icu::BreakIterator* characters) {
    int32_t from = closing ? 2 : 1;
    if (from >= tag.length()) return {};
    icu::UnicodeString rest = tag.tempSubString(from);
    int32_t end = 0;
    // Each step takes a whole grapheme cluster but tests only its first code point, so a letter
    // keeps its combining marks. Example: "</Say-As interpret-as='x'>" stops at the space and
    // gives "say-as". Without a break iterator end stays 0, every tag gets the empty name, and all
    // tags are dropped.
    if (characters) {
        characters->setText(rest);
        int32_t start = characters->first();
        for (int32_t next = characters->next(); next != icu::BreakIterator::DONE;
             start = next, next = characters->next()) {
            UChar32 c = rest.char32At(start);
            if (!(text::isLetterOrNumber(c) || c == u'-' || c == u':' || c == u'_')) break;
            end = next;
        }
    }
    icu::UnicodeString name = rest.tempSubString(0, end);
    name.toLower(icu::Locale::getRoot());
    return text::toUtf8(name);
}

void decodeEntities(std::string& s) {
    static const std::pair<std::string_view, std::string_view> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    // The five entities are replaced one after another over the whole string, "&amp;" last, so
    // each is decoded once: "&amp;lt;" becomes "&lt;", not "<". Numeric references stay as
    // written.
    for (const auto& [entity, character] : kEntities) {
        if (s.find(entity) == std::string::npos) continue;
        std::string out;
        out.reserve(s.size());
        std::size_t from = 0;
        for (std::size_t at = s.find(entity); at != std::string::npos; at = s.find(entity, from)) {
            out.append(s, from, at - from);
            out += character;
            from = at + entity.size();
        }
        out.append(s, from, std::string::npos);
        s.swap(out);
    }
}

// Parser state of one call.
struct Scan {
    // The prosody stack; its first, default entry is never popped, so a stray closing tag cannot
    // empty it.
    std::vector<SSMLSpeech> styles{SSMLSpeech{}};
    SpellStack spells;
    // Text collected since the last flush, all of one style; the text on both sides of a dropped
    // tag joins here, so an entity split by such a tag is still decoded.
    std::string pending;
    SSMLSpeech pendingStyle;
    bool pendingBoundary = false;
    std::vector<SSMLPart> parts;

    void segment(const icu::UnicodeString& text, int32_t start, int32_t end) {
        if (end <= start) return;
        // A change of style, from prosody or say-as, closes the collected text as its own part
        // before the new text starts.
        SSMLSpeech s = currentStyle(styles, spells);
        if (!sameStyle(s, pendingStyle)) {
            flushPendingText(pending, pendingStyle, pendingBoundary, parts);
            pendingStyle = std::move(s);
        }
        text.tempSubString(start, end - start).toUTF8String(pending);
    }

    void prosody(const icu::UnicodeString& tag, bool closing, bool selfClosing) {
        if (closing) {
            if (styles.size() >= 2) styles.pop_back();
            return;
        }
        if (selfClosing) return;
        // Rate and pitch multiply the enclosing entry's value and stay in 0.25 to 4: "fast" (1.5)
        // inside "200%" (2.0) gives 3.0, and an "x-fast" inside that gives 4.0, not 6.0. A
        // self-closing tag pushes nothing, so no pop is owed for it.
        SSMLSpeech next = styles.back();
        if (auto v = attributeValue("rate", tag)) {
            float r = next.rate * prosodyRate(*v);
            next.rate = r < 0.25f ? 0.25f : (r > 4.0f ? 4.0f : r);
        }
        if (auto v = attributeValue("pitch", tag)) {
            float p = next.pitch * prosodyPitch(*v);
            next.pitch = p < 0.25f ? 0.25f : (p > 4.0f ? 4.0f : p);
        }
        if (auto v = attributeValue("volume", tag)) next.volume = prosodyVolume(*v, next.volume);
        styles.push_back(std::move(next));
    }

    void sayAs(const icu::UnicodeString& tag, bool closing, bool selfClosing) {
        if (closing) {
            spells.pop();
            return;
        }
        if (selfClosing) return;
        auto how = attributeValue("interpret-as", tag);
        // Every opening say-as is pushed, spelling or not, so each closing tag pops its own entry;
        // only interpret-as "characters", in any case and with no spaces around it, spells.
        spells.push(how && text::lowercased(*how) == "characters");
    }

    void tag(const icu::UnicodeString& tag, icu::BreakIterator* characters) {
        bool closing = tag.startsWith(u"</");
        bool selfClosing = tag.endsWith(u"/>");
        // Only the name decides; an unknown name, including the empty name of a comment or
        // declaration, leaves the text on both sides collecting as if the tag were absent.
        std::string name = tagName(tag, closing, characters);
        if (name == "prosody") {
            prosody(tag, closing, selfClosing);
        } else if (name == "say-as") {
            sayAs(tag, closing, selfClosing);
        } else if (name == "break") {
            if (closing) return;
            // The collected text is flushed first so the pause falls between the speech before and
            // after it.
            flushPendingText(pending, pendingStyle, pendingBoundary, parts);
            parts.push_back(SSMLPart::makePause(breakDuration(tag)));
        } else if (name == "mark") {
            // The text on either side is spoken apart, so that the mark
            // falls between the audio of the two.
            if (closing) return;
            auto markName = attributeValue("name", tag);
            // A mark without a name attribute is dropped and does not split the text.
            if (!markName) return;
            flushPendingText(pending, pendingStyle, pendingBoundary, parts);
            parts.push_back(SSMLPart::makeMark(std::move(*markName)));
        } else if (ssmlBoundaryTags().count(name)) {
            flushPendingText(pending, pendingStyle, pendingBoundary, parts);
            pendingBoundary = true;
        }
    }
};

}  // namespace

bool sameStyle(const SSMLSpeech& a, const SSMLSpeech& b) {
    return a.text == b.text && a.rate == b.rate && a.pitch == b.pitch && a.volume == b.volume &&
           a.spellOut == b.spellOut;
}

void SpellStack::push(bool spells) {
    flags_.push_back(spells);
    // spelling_ counts the true entries, so anySpells holds while any open say-as spells, however
    // many non-spelling ones lie above it.
    if (spells) ++spelling_;
}

void SpellStack::pop() {
    if (flags_.empty()) return;
    if (flags_.back()) --spelling_;
    flags_.pop_back();
}

SSMLSpeech currentStyle(const std::vector<SSMLSpeech>& styles, const SpellStack& spellStack) {
    SSMLSpeech s = styles.empty() ? SSMLSpeech{} : styles.back();
    // The flag comes from the whole say-as stack, so a non-spelling say-as nested in a spelling
    // one still spells.
    s.spellOut = spellStack.anySpells();
    return s;
}

void flushPendingText(std::string& pending, const SSMLSpeech& style, bool& pendingBoundary,
                      std::vector<SSMLPart>& parts) {
    // Entities are decoded before trimming; text empty after trimming makes no part and leaves
    // pendingBoundary set for the next text.
    decodeEntities(pending);
    std::string trimmed(text::trimWhitespace(pending));
    pending.clear();
    if (trimmed.empty()) return;
    // Marks stand aside: a boundary still follows speech that a mark follows.
    auto last = std::find_if(parts.rbegin(), parts.rend(),
                             [](const SSMLPart& p) { return p.kind != SSMLPart::Kind::mark; });
    // Example: "<s>a</s><s>b</s>" gives speech a, boundary, speech b; a leading boundary element
    // adds nothing since no speech precedes it, and after a pause the boundary is dropped because
    // the last non-mark part is not speech.
    if (pendingBoundary && last != parts.rend() && last->kind == SSMLPart::Kind::speech)
        parts.push_back(SSMLPart::makeBoundary());
    // Cleared whether or not a boundary part was added, so one boundary element never reaches past
    // the text that follows it.
    pendingBoundary = false;
    SSMLSpeech speech{std::move(trimmed), style.rate, style.pitch, style.volume, style.spellOut};
    parts.push_back(SSMLPart::makeSpeech(std::move(speech)));
}

std::vector<SSMLPart> parseSSML(std::string_view ssml) {
    if (!tagPattern()) return {};
    icu::UnicodeString text = text::toUnicode(ssml);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) characters.reset();

    Scan scan;
    int32_t cursor = 0;
    // The cursor walks from tag to tag: the text before each tag joins the current style first,
    // then the tag changes the state for the text after it.
    scanTags(text, [&](TagMatch m) {
        scan.segment(text, cursor, m.start);
        scan.tag(text.tempSubString(m.start, m.end - m.start), characters.get());
        cursor = m.end;
    });
    // Text after the last tag, including an unclosed "<...", is spoken as text.
    scan.segment(text, cursor, text.length());
    scan.styles.clear();
    // The final flush emits the last run; a boundary pending from a trailing closing tag is left
    // unused.
    flushPendingText(scan.pending, scan.pendingStyle, scan.pendingBoundary, scan.parts);
    return std::move(scan.parts);
}

std::vector<SSMLSpeech> speechParts(const std::vector<SSMLPart>& parts) {
    std::vector<SSMLSpeech> out;
    for (const SSMLPart& part : parts)
        if (part.kind == SSMLPart::Kind::speech) out.push_back(part.speech);
    return out;
}

std::string ssmlTagSummary(std::string_view ssml) {
    icu::UnicodeString text = text::toUnicode(ssml);
    icu::UnicodeString summary;
    scanTags(text, [&](TagMatch m) { summary.append(text, m.start, m.end - m.start); });
    return text::toUtf8(summary);
}

std::string SSMLPart::logDescription() const {
    switch (kind) {
        case Kind::speech:
            // The count is in grapheme clusters, not bytes, so "e" with a combining accent counts
            // as 1.
            return std::string(speech.spellOut ? "spell " : "text ") +
                   std::to_string(characterCount(speech.text)) + " rate " +
                   text::formatFloat(speech.rate) + " pitch " + text::formatFloat(speech.pitch) +
                   " volume " + text::formatFloat(speech.volume);
        case Kind::pause:
            // Seconds shown as rounded whole milliseconds: 0.25 prints "pause 250 ms".
            return "pause " + std::to_string(std::llround(seconds * 1000.0)) + " ms";
        case Kind::mark:
            return "mark " + name;
        case Kind::phraseBoundary:
            break;
    }
    return "boundary";
}

std::string describeParts(const std::vector<SSMLPart>& parts) {
    std::string out;
    for (const SSMLPart& part : parts) {
        if (!out.empty()) out += " | ";
        out += part.logDescription();
    }
    return out;
}

std::size_t characterCount(std::string_view text) { return text::graphemeCount(text); }

}  // namespace tralmek::voices
