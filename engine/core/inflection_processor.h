// Clause segmenter: cuts a preprocessed text into clauses and maps
// punctuation to pause lengths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/voice_params.h"
#include "text/punctuation.h"

namespace tralmek {

// The contour a clause ends on, set from its punctuation by punct_to_inflection; colon and
// line-break clauses get None.
enum class Inflection : std::uint8_t {
    None = 0,
    Continuation = 1,
    Final = 2,
    Question = 3,
    Exclamation = 4,
};

// One clause from analyze_text, in UTF-32 and without the marks that closed it.
struct TextSegment {
    std::u32string text;
    Punctuation punctuation = Punctuation::None;
    Inflection inflection = Inflection::None;
    bool sentence_end = false;
};

bool is_unicode_space(char32_t c);
bool is_line_break(char32_t c);
bool is_closing_mark(char32_t c);

// Its only state is pauses_, and analyze_text is const, so one processor can segment many texts.
class InflectionProcessor {
public:
    InflectionProcessor() = default;

    void set_pause_settings(const PauseSettings& settings);
    PauseSettings pause_settings() const { return pauses_; }

    std::vector<TextSegment> analyze_text(const std::string& text) const;

    static Inflection punct_to_inflection(Punctuation p);
    std::uint32_t get_pause_duration(Punctuation p) const;
    static std::uint32_t get_default_pause_duration(Punctuation p);

private:
    // Kept clamped by set_pause_settings; until that is called it holds PauseSettings' own
    // defaults.
    PauseSettings pauses_;
};

}  // namespace tralmek
