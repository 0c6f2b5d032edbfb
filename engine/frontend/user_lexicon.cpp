/*
 * Reads a user lexicon from JSON-like text without a full JSON parser. find_lexicon_entries cuts
 * each object out of the "entries" array, and read_entry_field pulls one string field from an
 * object by key. EntryReader routes each entry by its language and its "word" or "verb" field into
 * the word list, the verb list or the Slovenian lexicon. Limits on stem length and on counts
 * reject whole entries. Every accepted word form and verb is counted in the Report; every rejected
 * entry is counted too, but only the first rejection's text is kept.
 */
#include "frontend/user_lexicon.h"

#include <algorithm>

#include "frontend/accent_entry.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant {

namespace {

// Long subjects are cut to this many bytes, and "..." is added, in rejection messages.
constexpr std::size_t kSubjectBytes = 60;
// No word is this long. The part before a form list's first bar is copied into
// every form of the list, so without a bound one megabyte entry of a long stem
// and many bars would take gigabytes and minutes.
constexpr std::size_t kMaxStemLetters = 200;

// Letters before the first bar (the whole entry without one).
std::size_t stem_length(const std::u32string& text) { return std::min(text.find(U'|'), text.size()); }

// Forms an entry stands for: one per ending of a list, else one.
std::size_t form_count(const std::u32string& text) {
    const auto bars = static_cast<std::size_t>(std::count(text.begin(), text.end(), U'|'));
    // Each bar opens one ending, so "kuć|a|e" has two bars and stands for two forms.
    return bars == 0 ? 1 : bars;
}

bool is_json_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A 16-bit value as UTF-8 in one to three bytes; a lone surrogate is encoded
// as it is, like any other value.
void append_utf16_unit(std::string& out, unsigned value) {
    // Example: 0x0161 (š) becomes 0xC5 0xA1, since 0x161 >> 6 is 5 and 0x161 & 0x3F is 0x21.
    if (value < 0x80) {
        out.push_back(static_cast<char>(value));
    } else if (value < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (value >> 6)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (value >> 12)));
        out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
}

// The first `limit` bytes of a text, moved back so that no character is cut.
std::string cut_at_character(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::uint8_t language_mask(const std::string& code, bool& known) {
    known = true;
    // An empty code gives mask 0, which read_word treats as a word for every language.
    if (code.empty()) return 0;
    if (code == "hr") return 1;
    if (code == "sr") return 2;
    if (code == "bs") return 4;
    if (code == "sl") return 8;
    known = false;
    return 0;
}

class EntryReader {
public:
    EntryReader(UserLexicon& lexicon, UserLexicon::Report& report)
        : lexicon_(lexicon), report_(report) {}

    void read(std::string_view entry) {
        const std::string language = read_entry_field(entry, "language");
        bool known = false;
        const std::uint8_t mask = language_mask(language, known);
        // The language is checked first, so an entry with an unknown language is rejected whatever
        // else it holds.
        if (!known) return reject(language, "unknown language (hr, sr, bs, sl)");
        const std::string word = read_entry_field(entry, "word");
        const std::string verb = read_entry_field(entry, "verb");
        if (!word.empty() && !verb.empty()) return reject(word, "both word and verb");
        // Slovenian is routed before the word and verb checks, so a Slovenian verb entry is
        // rejected rather than read as a verb.
        if (mask == 8) return read_slovenian(word, verb);
        if (!word.empty()) return read_word(word, mask);
        if (!verb.empty()) return read_verb(verb, mask);
        reject(cut_at_character(entry, kSubjectBytes), "neither word nor verb");
    }

private:
    void reject(const std::string& subject, const std::string& message) {
        reject_entry(report_, subject, message);
    }

    void read_slovenian(const std::string& word, const std::string& verb) {
        if (word.empty()) return reject(verb, "Slovenian has word entries only");
        const std::u32string text = PhonemeMapper::utf8_to_utf32(word);
        if (stem_length(text) > kMaxStemLetters)
            return reject(cut_at_character(word, kSubjectBytes), "word too long");
        // The count includes every form of a list, so a list that would pass the limit is rejected
        // whole.
        if (lexicon_.slovenian.map_entries() + form_count(text) > UserLexicon::kMaxWords)
            return reject(word, "too many words");
        // Only a single entry is parsed here, to get an error message; its outputs are discarded.
        // A form list relies on add instead.
        if (text.find(U'|') == std::u32string::npos) {
            std::u32string spelling;
            std::u32string reading;
            bool stem = false;
            std::string error;
            if (!slovenian::Lexicon::parse(text, spelling, reading, stem, &error))
                return reject(word, error);
        }
        // A form list with a bad form keeps its good forms but is reported.
        if (!lexicon_.slovenian.add(text)) return reject(word, "malformed form list");
        // Counts the entry once, even for a form list.
        ++report_.words;
    }

    void read_word(const std::string& word, std::uint8_t mask) {
        const std::u32string text = PhonemeMapper::utf8_to_utf32(word);
        if (stem_length(text) > kMaxStemLetters)
            return reject(cut_at_character(word, kSubjectBytes), "word too long");
        // A word for every language is also a Slovenian entry when it reads as one.
        if (mask == 0 &&
            lexicon_.slovenian.map_entries() + form_count(text) <= UserLexicon::kMaxWords)
            lexicon_.slovenian.add(text);
        std::vector<UserWord> forms;
        std::size_t parsed_forms = 0;
        const char* message = nullptr;
        bool failed = false;
        expand_word_list_entry(text, [&](const std::u32string& form) {
            // After the first failed form the rest are skipped, and message keeps that form's
            // error.
            if (failed) return;
            UserWord parsed;
            bool stem = false;
            if (!parse_accent_entry(form, parsed.letters, parsed.accent, stem, &message)) {
                failed = true;
                return;
            }
            parsed.stem = stem ? 1 : 0;
            parsed.languages = mask;
            // Every form is still checked, but none is kept past the limit:
            // the entry is then rejected whole anyway.
            if (lexicon_.words.size() + ++parsed_forms <= UserLexicon::kMaxWords)
                forms.push_back(std::move(parsed));
        });
        if (failed) return reject(word, message != nullptr ? message : "");
        // Nothing is added when the total would pass the limit, so the lexicon is never partly
        // filled by one entry.
        if (lexicon_.words.size() + parsed_forms > UserLexicon::kMaxWords)
            return reject(word, "too many words");
        for (UserWord& form : forms) lexicon_.words.push_back(std::move(form));
        report_.words += forms.size();
    }

    void read_verb(const std::string& verb, std::uint8_t mask) {
        const std::u32string text = PhonemeMapper::utf8_to_utf32(verb);
        // An "=" selects the stem syntax, which also decides which format message is shown.
        const bool stem_entry = text.find(U'=') != std::u32string::npos;
        VerbRoot root;
        if (!parse_verb_entry(text, stem_entry, root)) {
            return reject(verb, stem_entry
                                    ? "expected st'e:m=classes (i a t u e n < p P)"
                                    : "expected root:classes[:prefixes] with a long ije (i a t e)");
        }
        // The limit is checked after parsing, so a malformed verb reports its format error even
        // when the list is full.
        if (lexicon_.verbs.size() >= UserLexicon::kMaxVerbs) return reject(verb, "too many verbs");
        root.languages = mask;
        lexicon_.verbs.push_back(std::move(root));
        ++report_.verbs;
    }

    UserLexicon& lexicon_;
    UserLexicon::Report& report_;
};

}  // namespace

UserLexicon::UserLexicon() = default;
UserLexicon::~UserLexicon() = default;

bool UserLexicon::empty() const {
    return words.empty() && verbs.empty() && slovenian.map_entries() == 0;
}

// The report is reset, or a scratch one is used when report is null. A lexicon is returned even
// when every entry is rejected.
std::shared_ptr<const UserLexicon> UserLexicon::parse(std::string_view text, Report* report) {
    Report scratch;
    Report& out = report != nullptr ? *report : scratch;
    out = Report{};
    auto lexicon = std::make_shared<UserLexicon>();
    EntryReader reader(*lexicon, out);
    for (const std::string_view entry : find_lexicon_entries(text)) reader.read(entry);
    return lexicon;
}

// Scans from the first "[" after the first "entries" key, skipping the insides of strings and
// their escapes. Each object that opens at depth 1 is sliced out whole when its closing brace
// brings the depth back to 1. For {"entries":[{"word":"a"},{"verb":"b"}]} two slices are returned.
// Unclosed text returns the entries found so far.
std::vector<std::string_view> find_lexicon_entries(std::string_view text) {
    std::vector<std::string_view> entries;
    const std::size_t key = text.find("\"entries\"");
    if (key == std::string_view::npos) return entries;
    const std::size_t open = text.find('[', key);
    if (open == std::string_view::npos) return entries;
    long depth = 0;
    bool in_string = false;
    std::size_t start = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '"')
                in_string = false;
            else if (c == '\\')
                ++i;
            continue;
        }
        switch (c) {
            case '"':
                in_string = true;
                break;
            case '[':
                ++depth;
                break;
            case ']':
                // A "]" at depth 1 closes the entries array and ends the scan.
                if (depth < 2) return entries;
                --depth;
                break;
            case '{':
                if (depth == 1) start = i;
                ++depth;
                break;
            case '}':
                --depth;
                if (depth == 1) entries.push_back(text.substr(start, i - start + 1));
                break;
            default:
                break;
        }
    }
    return entries;
}

// Takes the quoted key only where a colon follows, so a value that equals the key, as in
// {"word":"verb","verb":"x"}, is skipped and "x" is found. The search does not look at nesting. A
// missing key or a non-string value gives an empty string.
std::string read_entry_field(std::string_view entry, std::string_view key) {
    const std::string quoted = "\"" + std::string(key) + "\"";
    std::size_t from = 0;
    std::size_t pos = 0;
    while (true) {
        const std::size_t found = entry.find(quoted, from);
        if (found == std::string_view::npos) return {};
        pos = found + quoted.size();
        while (pos < entry.size() && is_json_space(entry[pos])) ++pos;
        if (pos < entry.size() && entry[pos] == ':') break;
        from = pos;  // not a key: look for the next occurrence from here
    }
    ++pos;
    while (pos < entry.size() && is_json_space(entry[pos])) ++pos;
    if (pos >= entry.size() || entry[pos] != '"') return {};
    ++pos;
    std::string value;
    while (pos < entry.size() && entry[pos] != '"') {
        const char c = entry[pos++];
        if (c != '\\') {
            value.push_back(c);
            continue;
        }
        if (pos >= entry.size()) {  // a backslash that ends the text is kept
            value.push_back(c);
            break;
        }
        const char e = entry[pos++];
        switch (e) {
            case 'n': value.push_back('\n'); break;
            case 'r': value.push_back('\r'); break;
            case 't': value.push_back('\t'); break;
            case 'u': {
                if (entry.size() - pos < 4) return value;
                unsigned unit = 0;
                for (std::size_t k = 0; k < 4; ++k) {
                    const int digit = hex_value(entry[pos + k]);
                    if (digit < 0) return value;
                    unit = unit * 16 + static_cast<unsigned>(digit);
                }
                pos += 4;
                append_utf16_unit(value, unit);
                break;
            }
            default: value.push_back(e); break;
        }
    }
    return value;
}

void reject_entry(UserLexicon::Report& report, const std::string& subject,
                  const std::string& message) {
    ++report.rejected;
    // Later rejections are counted but not described.
    if (report.first_rejection.empty()) report.first_rejection = subject + ": " + message;
}

}  // namespace tralmek::formant
