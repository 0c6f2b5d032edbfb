#include "text/pronunciation_dictionary.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "text/cyrillic.h"
#include "text/dictionary_io.h"
#include "text/growth_limit.h"
#include "text/json_fields.h"
#include "text/number_text.h"
#include "text/regex_program.h"
#include "text/regex_search.h"

namespace tralmek {

namespace {

// Work allowed to all whole-word patterns of a dictionary on one text;
// ordinary patterns use a few steps per byte each, so only pathological ones
// ever reach it. Shared, because a dictionary of a thousand hostile patterns
// would otherwise take a thousand allowances.
constexpr std::uint64_t kPatternBudgetBase = 4'000'000;
constexpr std::uint64_t kPatternBudgetPerByte = 256;

char fold_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

std::string folded(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = fold_ascii(c);
    return out;
}

bool is_ascii_alnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The literal bytes a grapheme stands for when it holds no regular-expression
// syntax beyond escaped punctuation ("dr\. " is the text "dr. ").
std::optional<std::string> literal_of(std::string_view g) {
    static constexpr std::string_view kMeta = "^$\\.*+?()[]{}|";
    std::string out;
    for (std::size_t i = 0; i < g.size(); ++i) {
        const char c = g[i];
        if (c == '\\') {
            // A final backslash would escape the closing \b; escapes of letters
            // and digits have meanings of their own.
            if (i + 1 == g.size() || is_ascii_alnum(g[i + 1])) return std::nullopt;
            out.push_back(g[++i]);
        } else if (kMeta.find(c) != std::string_view::npos) {
            return std::nullopt;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool is_space_byte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Spaces, brackets and quotation marks: what may stand between the end of a
// sentence and the first letter of the next one. Its length in bytes, or 0.
std::size_t between_sentences(std::string_view text, std::size_t at) {
    if (is_space_byte(text[at])) return 1;
    switch (utf8_code_point_at(text, at)) {
        case U'(': case U')': case U'[': case U']': case U'"': case U'\'':
            return 1;
        case U'\u00AB': case U'\u00BB':
            return 2;
        case U'\u2018': case U'\u2019': case U'\u201A': case U'\u201C': case U'\u201D': case U'\u201E':
            return 3;
        default:
            return 0;
    }
}

// The period of an abbreviation that can end a sentence, after one match of
// its entry: the match's last byte, or else the byte right after the match,
// which is then taken too. Where a sentence ends, at the end of the text or
// before a capital letter (brackets, quotes and spaces between), the period
// is written again; elsewhere it goes, and a word glued to it is set apart by
// a space.
std::size_t close_abbreviation(std::string& out, std::string_view text, std::size_t start,
                               std::size_t end) {
    const bool own = end > start && text[end - 1] == '.';
    if (!own && (end == text.size() || text[end] != '.')) return 0;
    const std::size_t taken = own ? 0 : 1;
    const std::size_t next = end + taken;
    std::size_t word = next;
    while (word < text.size()) {
        const std::size_t skip = between_sentences(text, word);
        if (skip == 0) break;
        word += skip;
    }
    const bool glued = word == next && word < text.size();
    if (word >= text.size() || is_upper_letter(utf8_code_point_at(text, word))) {
        out += glued ? ". " : ".";
    } else if (glued && is_word_byte(static_cast<unsigned char>(text[word]))) {
        out += ' ';
    }
    return taken;
}

const RegexAfterMatch kCloseAbbreviation = close_abbreviation;

// How one entry is matched, prepared when the entry is added.
struct CompiledEntry {
    enum class Kind : std::uint8_t { Invalid, Substring, WordLiteral, WordPattern };
    Kind kind = Kind::Invalid;
    std::string needle;  // folded when case-insensitive
    std::optional<RegexProgram> program;
};

CompiledEntry compile_entry(const DictionaryEntry& e) {
    CompiledEntry c;
    const bool icase = !e.caseSensitive;
    if (!e.wholeWord) {
        c.kind = CompiledEntry::Kind::Substring;
        c.needle = icase ? folded(e.grapheme) : e.grapheme;
        return c;
    }
    if (auto lit = literal_of(e.grapheme)) {
        c.kind = CompiledEntry::Kind::WordLiteral;
        c.needle = icase ? folded(*lit) : *lit;
        return c;
    }
    c.program = compile_regex("\\b" + e.grapheme + "\\b", icase);
    c.kind = c.program ? CompiledEntry::Kind::WordPattern : CompiledEntry::Kind::Invalid;
    return c;
}

// The replacers give false, leaving `out` unusable, when the text would grow
// past `max_size` bytes; the entry then leaves the text as it was.
bool apply_substring(const std::string& text, const CompiledEntry& c, const std::string& phoneme,
                     bool icase, std::size_t max_size, const RegexAfterMatch* after_match,
                     std::string& out) {
    const std::string hay = icase ? folded(text) : std::string();
    const std::string_view search = icase ? std::string_view(hay) : std::string_view(text);
    out.clear();
    out.reserve(std::min(text.size(), max_size));
    std::size_t last = 0;
    std::size_t hit = search.find(c.needle);
    while (hit != std::string_view::npos) {
        out.append(text, last, hit - last);
        if (out.size() > max_size || phoneme.size() > max_size - out.size()) return false;
        out.append(phoneme);
        last = hit + c.needle.size();
        if (after_match) last += (*after_match)(out, text, hit, last);
        hit = search.find(c.needle, last);
    }
    out.append(text, last, std::string::npos);
    return out.size() <= max_size;
}

bool apply_word_literal(const std::string& text, const CompiledEntry& c, const std::string& phoneme,
                        bool icase, std::size_t max_size, const RegexAfterMatch* after_match,
                        std::string& out) {
    const std::string hay = icase ? folded(text) : std::string();
    const std::string_view search = icase ? std::string_view(hay) : std::string_view(text);
    out.clear();
    std::size_t last = 0;
    RegexSlots slots(2);
    std::size_t hit = search.find(c.needle);
    while (hit != std::string_view::npos) {
        const std::size_t end = hit + c.needle.size();
        if (regex_assert_holds(RegexAssert::WordBoundary, text, hit) &&
            regex_assert_holds(RegexAssert::WordBoundary, text, end)) {
            out.append(text, last, hit - last);
            slots[0] = hit;
            slots[1] = end;
            if (!append_regex_format(out, phoneme, text, slots, last, max_size)) return false;
            last = end;
            if (after_match) last += (*after_match)(out, text, hit, end);
            hit = search.find(c.needle, last);
        } else {
            hit = search.find(c.needle, hit + 1);
        }
    }
    out.append(text, last, std::string::npos);
    return out.size() <= max_size;
}

// The languages of a "language" member: codes apart by spaces or commas.
// Nullopt when it names none the engine reads.
std::optional<std::uint8_t> parse_languages(std::string_view list) {
    std::uint8_t bits = 0;
    std::size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && (is_space_byte(list[i]) || list[i] == ',')) ++i;
        std::size_t end = i;
        while (end < list.size() && !is_space_byte(list[end]) && list[end] != ',') ++end;
        if (end > i) bits |= dictionary_language_bit(list.substr(i, end - i));
        i = end;
    }
    if (bits == 0) return std::nullopt;
    return bits;
}

}  // namespace

std::uint8_t dictionary_language_bit(std::string_view code) {
    const std::size_t cut = code.find_first_of("-_");
    const std::string base = folded(code.substr(0, cut));
    static constexpr std::string_view kCodes[] = {"hr", "sr", "bs", "sl"};
    for (std::size_t d = 0; d < std::size(kCodes); ++d)
        if (base == kCodes[d]) return static_cast<std::uint8_t>(1u << d);
    return 0;
}

struct PronunciationDictionary::Impl {
    std::vector<DictionaryEntry> entries;
    std::vector<CompiledEntry> compiled;
    bool latin_script = false;

    void add(DictionaryEntry e) {
        if (e.grapheme.empty() || e.phoneme.empty()) return;
        if (latin_script) {
            e.grapheme = cyrillic::to_latin_utf8(e.grapheme);
            e.phoneme = cyrillic::to_latin_utf8(e.phoneme);
        }
        compiled.push_back(compile_entry(e));
        entries.push_back(std::move(e));
    }
};

PronunciationDictionary::PronunciationDictionary() : impl_(std::make_unique<Impl>()) {}
PronunciationDictionary::~PronunciationDictionary() = default;
PronunciationDictionary::PronunciationDictionary(PronunciationDictionary&&) noexcept = default;
PronunciationDictionary& PronunciationDictionary::operator=(PronunciationDictionary&&) noexcept = default;

bool PronunciationDictionary::load_from_file(const std::string& path) {
    return load_dictionary_file(*this, &PronunciationDictionary::load_from_memory, path);
}

bool PronunciationDictionary::load_from_memory(const char* data, std::size_t length) {
    if (data == nullptr) return false;
    clear();
    return parse_entries(data, length);
}

bool PronunciationDictionary::append_from_file(const std::string& path) {
    return load_dictionary_file(*this, &PronunciationDictionary::append_from_memory, path);
}

bool PronunciationDictionary::append_from_memory(const char* data, std::size_t length) {
    if (data == nullptr) return false;
    return parse_entries(data, length);
}

bool PronunciationDictionary::parse_entries(const char* data, std::size_t length) {
    if (!impl_) impl_ = std::make_unique<Impl>();
    if (data != nullptr) {
        for (const std::string& object : collect_entry_objects(dictionary_text(data, length))) {
            DictionaryEntry e;
            e.grapheme = read_json_string(object, "grapheme");
            e.phoneme = read_json_string(object, "phoneme");
            e.caseSensitive = read_json_bool(object, "caseSensitive", false);
            e.wholeWord = read_json_bool(object, "wholeWord", true);
            e.mayEndSentence = read_json_bool(object, "mayEndSentence", false);
            const std::string languages = read_json_string(object, "language");
            if (!languages.empty()) {
                const auto bits = parse_languages(languages);
                if (!bits) continue;
                e.languages = *bits;
            }
            impl_->add(e);
        }
    }
    return !impl_->entries.empty();
}

void PronunciationDictionary::add_entry(const DictionaryEntry& entry) {
    if (!impl_) impl_ = std::make_unique<Impl>();
    impl_->add(entry);
}

void PronunciationDictionary::set_latin_script(bool on) {
    if (!impl_) impl_ = std::make_unique<Impl>();
    impl_->latin_script = on;
}

void PronunciationDictionary::clear() {
    if (!impl_) impl_ = std::make_unique<Impl>();
    impl_->entries.clear();
    impl_->compiled.clear();
}

std::size_t PronunciationDictionary::size() const { return impl_ ? impl_->entries.size() : 0; }
bool PronunciationDictionary::empty() const { return size() == 0; }

std::string PronunciationDictionary::apply(const std::string& text, std::string* note,
                                           std::optional<std::uint32_t> dialect) const {
    if (note) note->clear();
    if (empty() || text.empty()) return text;
    std::string result = text;
    std::string scratch;
    // Entries apply one after another, so without a bound a few entries that
    // each double a letter would grow the text exponentially.
    const std::size_t max_size = text_growth_limit(text.size());
    RegexBudget budget{kPatternBudgetBase + kPatternBudgetPerByte * text.size()};
    std::size_t skipped = 0;
    for (std::size_t i = 0; i < impl_->entries.size(); ++i) {
        const DictionaryEntry& e = impl_->entries[i];
        const CompiledEntry& c = impl_->compiled[i];
        if (e.languages != 0 && (!dialect || *dialect >= 8 || (e.languages & (1u << *dialect)) == 0))
            continue;
        const bool icase = !e.caseSensitive;
        const RegexAfterMatch* after_match = e.mayEndSentence ? &kCloseAbbreviation : nullptr;
        bool replaced = false;
        switch (c.kind) {
            case CompiledEntry::Kind::Invalid:
                break;
            case CompiledEntry::Kind::Substring:
                replaced = apply_substring(result, c, e.phoneme, icase, max_size, after_match, scratch);
                break;
            case CompiledEntry::Kind::WordLiteral:
                replaced =
                    apply_word_literal(result, c, e.phoneme, icase, max_size, after_match, scratch);
                break;
            case CompiledEntry::Kind::WordPattern:
                if (budget.steps == 0) {
                    ++skipped;
                    break;
                }
                replaced = regex_replace_all(*c.program, result, e.phoneme, scratch, budget,
                                             max_size, after_match) == RegexStatus::Found;
                break;
        }
        if (replaced) result.swap(scratch);
    }
    if (note && budget.steps == 0)
        *note = "Pronunciation dictionary: pattern work limit reached, " +
                std::to_string(skipped) + " later pattern entries skipped";
    return result;
}

}  // namespace tralmek
