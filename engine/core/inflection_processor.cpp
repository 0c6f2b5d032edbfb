/*
 * Cuts UTF-8 text into clause segments and maps punctuation to inflections and pause lengths.
 * analyze_text converts the text to UTF-32 and walks it once, keeping the start of the open
 * clause. A line break or a run of marks closes that clause when the character predicates and the
 * period rules from clause_periods.h allow it. Pause lengths come from the settings stored by
 * set_pause_settings, and segmentation never reads them.
 */
#include "core/inflection_processor.h"

#include "core/clause_periods.h"
#include "text/phoneme_mapper.h"

namespace tralmek {

// Covers tab to carriage return, space, next line, no-break space, U+2000 to U+200B (zero-width
// space included), both separators and ideographic space.
bool is_unicode_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 ||
           (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x3000;
}

// The vertical subset of is_unicode_space: tab and the horizontal spaces are left out.
bool is_line_break(char32_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Openers and closers alike; a mark run followed by any of them ends a clause.
bool is_closing_mark(char32_t c) {
    switch (c) {
        case U'"': case U'\'': case U'(': case U')': case U'<': case U'>':
        case U'[': case U']': case U'{': case U'}':
        case 0x2018: case 0x2019: case 0x201A: case 0x201C: case 0x201D:
        case 0x201E: case 0x2039: case 0x203A: case 0x00AB: case 0x00BB:
            return true;
        default:
            return false;
    }
}

namespace {

// An empty range counts as blank.
bool all_space(const std::u32string& t, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k)
        if (!is_unicode_space(t[k])) return false;
    return true;
}

}  // namespace

// pause_settings() then returns the clamped copy, not the caller's values.
void InflectionProcessor::set_pause_settings(const PauseSettings& settings) {
    pauses_ = settings;
    pauses_.clamp();
}

Inflection InflectionProcessor::punct_to_inflection(Punctuation p) {
    switch (p) {
        case Punctuation::Comma: return Inflection::Continuation;
        case Punctuation::Period: return Inflection::Final;
        case Punctuation::Question: return Inflection::Question;
        case Punctuation::Exclamation: return Inflection::Exclamation;
        case Punctuation::Semicolon: return Inflection::Continuation;
        case Punctuation::Ellipsis: return Inflection::Final;
        default: return Inflection::None;
    }
}

std::uint32_t InflectionProcessor::get_pause_duration(Punctuation p) const {
    switch (p) {
        case Punctuation::Comma:
        case Punctuation::Semicolon:
        case Punctuation::Colon:
            return pauses_.comma;
        case Punctuation::Period:
        case Punctuation::Question:
        case Punctuation::Exclamation:
        case Punctuation::Ellipsis:
            return pauses_.sentence;
        case Punctuation::LineBreak:
            return pauses_.newline;
        default:
            return 0;
    }
}

// Underlying values 1 through 8 give 100 ms and every other value gives 0; the stored settings are
// not read.
std::uint32_t InflectionProcessor::get_default_pause_duration(Punctuation p) {
    const auto v = static_cast<std::uint8_t>(p);
    return (v >= 1 && v <= 8) ? 100 : 0;
}

std::vector<TextSegment> InflectionProcessor::analyze_text(const std::string& text) const {
    std::vector<TextSegment> out;
    const std::u32string t = PhonemeMapper::utf8_to_utf32(text);
    const std::size_t n = t.size();
    if (n == 0) return out;

    // The segment text stops before the closing marks; sentence_end stays false for Ellipsis,
    // Comma and LineBreak.
    auto emit = [&](std::size_t from, std::size_t to, Punctuation p) {
        TextSegment seg;
        seg.text = t.substr(from, to - from);
        seg.punctuation = p;
        seg.inflection = punct_to_inflection(p);
        seg.sentence_end = p == Punctuation::Period || p == Punctuation::Question ||
                           p == Punctuation::Exclamation;
        out.push_back(std::move(seg));
    };

    std::size_t start = 0;
    std::size_t i = 0;
    while (i < n) {
        const char32_t c = t[i];
        // Following spaces and further line breaks are skipped too, so a blank line makes one cut
        // and the next clause starts at its first visible character; a blank clause is not
        // emitted.
        if (is_line_break(c)) {
            std::size_t next = i + 1;
            while (next < n && is_unicode_space(t[next])) ++next;
            if (i > start && !all_space(t, start, i)) {
                emit(start, i, Punctuation::LineBreak);
                out.back().inflection = Inflection::None;
            }
            start = next;
            i = next;
            continue;
        }
        if (PhonemeMapper::detect_punctuation(c) != Punctuation::None) {
            std::size_t j = i;
            std::size_t periods = 0;
            bool has_q = false, has_x = false, has_ell = false;
            // Priority: an ellipsis character or three periods anywhere in the run give Ellipsis,
            // then any question mark, then any exclamation mark, else the first mark's kind; "?!"
            // gives Question and ",." gives Comma.
            while (j < n && PhonemeMapper::detect_punctuation(t[j]) != Punctuation::None) {
                if (t[j] == U'.') ++periods;
                if (t[j] == U'?') has_q = true;
                if (t[j] == U'!') has_x = true;
                if (t[j] == 0x2026) has_ell = true;
                ++j;
            }
            Punctuation p;
            if (has_ell || periods >= 3) p = Punctuation::Ellipsis;
            else if (has_q) p = Punctuation::Question;
            else if (has_x) p = Punctuation::Exclamation;
            else p = PhonemeMapper::detect_punctuation(c);

            // A run glued to the next character cuts only as a lone period that
            // glued_period_stays_inside rejects, so "3.14" and "a,b" stay whole; three ASCII dots
            // glued to a word stay inside, while an ellipsis character always cuts.
            bool ends = has_ell || j == n || is_unicode_space(t[j]) || is_closing_mark(t[j]);
            if (!ends) {
                if (j - i > 1 || c != U'.' || glued_period_stays_inside(t, i, j)) {
                    i = j;
                    continue;
                }
            } else if (j - i == 1 && c == U'.' && j < n && is_unicode_space(t[j]) &&
                       spaced_period_stays_inside(t, start, i)) {
                i = j;
                continue;
            }
            // Trace "He left (why?) early": "He left " is emitted as Comma, "(why" as Question,
            // and ") early" opens the next clause.
            if (p == Punctuation::Question && j < n && t[j] == U')') {
                // A question in brackets asks only itself: what comes before
                // the bracket is read on as a clause of its own.
                std::size_t open = i;
                while (open > start && t[open - 1] != U'(' && t[open - 1] != U')') --open;
                if (open > start && t[--open] == U'(' && !all_space(t, start, open)) {
                    emit(start, open, Punctuation::Comma);
                    start = open;
                }
            }
            // Marks at the very start of a clause emit no segment.
            if (i > start) emit(start, i, p);
            start = j;
            i = j;
            continue;
        }
        ++i;
    }
    // Whatever follows the last cut is emitted with no punctuation and no inflection.
    if (start < n) emit(start, n, Punctuation::None);
    return out;
}

}  // namespace tralmek
