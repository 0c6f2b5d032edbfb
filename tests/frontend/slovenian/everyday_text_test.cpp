// Slovenian sentence tables read through the whole engine: each sentence of
// everyday_sentences.txt (everyday text), catalogue_sentences.txt (software
// messages) and accent_corrections.txt (corrected readings and their
// neighbours) goes through the text stage, the clause split and the Slovenian
// front end, and every accented word of the table must come out with its
// standard stressed syllable, vowel length and e/o quality. Words marked '~'
// are the ones the engine still reads wrong; they are counted, not failed, and
// their number may not grow past what it was when the table was last measured.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/tts_engine.h"
#include "frontend/frontend.h"
#include "frontend/phone_table.h"
#include "frontend/slovenian/notation.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant {
namespace {

namespace sl = slovenian;

struct SentenceTable {
    const char* name;
    const char* file;  // in tests/frontend/slovenian
    std::size_t min_sentences;
    int min_scored;
    int marked_words;  // words marked '~' when the table was last measured
};

const SentenceTable kTables[] = {
    {"Everyday", "everyday_sentences.txt", 100, 400, 0},
    {"Catalogue", "catalogue_sentences.txt", 300, 1250, 2},
    {"Corrections", "accent_corrections.txt", 20, 40, 0},
};

enum class Quality { None, Closed, Open, Schwa };

struct Expected {
    std::string text;  // as written in the table
    bool scored = false;
    bool known_wrong = false;
    int syllables = 0;
    int stressed = -1;
    bool is_long = false;
    Quality quality = Quality::None;
};

struct Heard {
    int syllables = 0;
    int stressed = -1;
    bool is_long = false;
    Quality quality = Quality::None;
};

bool is_vowel(char32_t c) {
    return c == U'a' || c == U'e' || c == U'i' || c == U'o' || c == U'u';
}

char32_t lower(char32_t c) {
    static const std::u32string upper = U"ABCČĆDĐEFGHIJKLMNOPRSŠTUVZŽÁÉÍÓÚÀÈÌÒÙÊÔ";
    static const std::u32string lowers = U"abcčćdđefghijklmnoprsštuvzžáéíóúàèìòùêô";
    const std::size_t at = upper.find(c);
    return at == std::u32string::npos ? c : lowers[at];
}

char32_t upper(char32_t c) {
    static const std::u32string lowers = U"abcčćdđefghijklmnoprsštuvzž";
    static const std::u32string uppers = U"ABCČĆDĐEFGHIJKLMNOPRSŠTUVZŽ";
    const std::size_t at = lowers.find(c);
    return at == std::u32string::npos ? c : uppers[at];
}

// Splits a table word into its plain spelling (capital kept) and what it
// expects. Syllables are the vowels and every r with no vowel beside it.
bool parse_word(std::u32string word, std::u32string& plain, Expected& e, std::string& error) {
    e.known_wrong = !word.empty() && word[0] == U'~';
    if (e.known_wrong) word.erase(0, 1);
    const bool capital = !word.empty() && lower(word[0]) != word[0];
    if (capital) word[0] = lower(word[0]);
    std::u32string letters;
    std::vector<std::uint8_t> flags;
    const char* message = nullptr;
    if (!sl::parse_notation(word, letters, flags, &message)) {
        error = message;
        return false;
    }
    for (const std::uint8_t f : flags) e.scored = e.scored || (f & sl::kStressed) != 0;
    plain = letters;
    if (capital) plain[0] = upper(plain[0]);
    const std::size_t n = letters.size();
    for (std::size_t i = 0; i < n; ++i) {
        bool nucleus = is_vowel(letters[i]);
        if (letters[i] == U'r') {
            const bool vowel_before = i > 0 && is_vowel(letters[i - 1]);
            const bool vowel_after = i + 1 < n && is_vowel(letters[i + 1]);
            nucleus = n > 1 && !vowel_before && !vowel_after;
        }
        if (!nucleus) continue;
        if ((flags[i] & sl::kStressed) != 0) {
            e.stressed = e.syllables;
            // A syllabic r is spoken short whatever its reading says.
            e.is_long = (flags[i] & sl::kLong) != 0 && letters[i] != U'r';
            if (letters[i] == U'e' || letters[i] == U'o') {
                if ((flags[i] & sl::kSchwa) != 0) e.quality = Quality::Schwa;
                else if ((flags[i] & sl::kClosed) != 0) e.quality = Quality::Closed;
                else e.quality = Quality::Open;
            }
        }
        ++e.syllables;
    }
    return true;
}

Quality quality_of(Ph ph) {
    switch (ph) {
        case Ph::EE: case Ph::OO: return Quality::Closed;
        case Ph::EH: case Ph::OH: return Quality::Open;
        case Ph::SCHWA: return Quality::Schwa;
        default: return Quality::None;
    }
}

// The words of a sentence as the engine speaks them, across its clauses. A
// word that keeps no phones (s before a word that starts with s) still has
// its place.
std::vector<Heard> hear(const std::string& text) {
    TTSEngine engine;
    engine.set_language(VoiceLanguage::Slovenian);
    const Frontend frontend(VoiceLanguage::Slovenian);
    std::vector<Heard> words;
    for (const auto& clause : engine.segment_text(engine.preprocess_text(text))) {
        if (clause.text.empty()) continue;
        const Utterance u = frontend.process(clause.text, clause.punctuation, false);
        const std::size_t first = words.size();
        for (const Phone& p : u.phones) {
            if (first + p.word >= words.size()) words.resize(first + p.word + 1);
            Heard& w = words[first + p.word];
            if (!p.nucleus) continue;
            if (p.stressed && p.stress_level > 0) {
                w.stressed = w.syllables;
                w.is_long = p.is_long != 0;
                w.quality = quality_of(p.ph);
            }
            ++w.syllables;
        }
    }
    return words;
}

std::string describe(const Heard& h) {
    const char* q[] = {"", ", closed", ", open", ", schwa"};
    if (h.stressed < 0) return "no stress";
    return "syllable " + std::to_string(h.stressed + 1) + " of " + std::to_string(h.syllables) +
           (h.is_long ? " long" : " short") + q[static_cast<int>(h.quality)];
}

struct Sentence {
    int line = 0;
    std::string plain;
    std::vector<Expected> words;
};

std::vector<Sentence> load_table(const std::string& file) {
    std::ifstream in(std::string(TRALMEK_SOURCE_DIR) + "/tests/frontend/slovenian/" + file);
    std::vector<Sentence> table;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        Sentence s;
        s.line = number;
        std::u32string text = PhonemeMapper::utf8_to_utf32(line);
        std::u32string plain;
        std::size_t i = 0;
        while (i < text.size()) {
            std::size_t end = i;
            while (end < text.size() && text[end] != U' ' && text[end] != U',' && text[end] != U'.' &&
                   text[end] != U'?' && text[end] != U'!')
                ++end;
            if (end == i) {
                plain += text[i++];
                continue;
            }
            Expected e;
            e.text = PhonemeMapper::utf32_to_utf8(text.substr(i, end - i));
            std::u32string word;
            std::string error;
            if (!parse_word(text.substr(i, end - i), word, e, error)) {
                ADD_FAILURE() << "line " << number << ": " << e.text << ": " << error;
                return {};
            }
            plain += word;
            s.words.push_back(e);
            i = end;
        }
        s.plain = PhonemeMapper::utf32_to_utf8(plain);
        table.push_back(s);
    }
    return table;
}

class SlovenianSentenceTable : public ::testing::TestWithParam<SentenceTable> {};

TEST_P(SlovenianSentenceTable, StandardStressOfEveryContentWord) {
    const SentenceTable& t = GetParam();
    const std::vector<Sentence> table = load_table(t.file);
    ASSERT_GE(table.size(), t.min_sentences);
    int scored = 0;
    int right = 0;
    int marked = 0;
    std::string still_wrong;
    std::string now_right;
    for (const Sentence& s : table) {
        const std::vector<Heard> heard = hear(s.plain);
        ASSERT_EQ(heard.size(), s.words.size())
            << "line " << s.line << ": the engine reads " << heard.size() << " words in \""
            << s.plain << "\"";
        for (std::size_t k = 0; k < heard.size(); ++k) {
            const Expected& e = s.words[k];
            if (!e.scored) continue;
            const Heard& h = heard[k];
            ++scored;
            marked += e.known_wrong ? 1 : 0;
            // Counted from the end: a word-initial v before a consonant may be
            // spoken as a syllable of its own ([u]), which moves nothing else.
            const bool ok = h.stressed >= 0 &&
                            h.syllables - h.stressed == e.syllables - e.stressed &&
                            h.is_long == e.is_long &&
                            (e.quality == Quality::None || h.quality == e.quality);
            if (ok) ++right;
            if (ok && e.known_wrong) now_right += " " + e.text;
            if (!ok && e.known_wrong) still_wrong += " " + e.text + " (" + describe(h) + ")";
            if (!ok && !e.known_wrong) {
                ADD_FAILURE() << "line " << s.line << ": " << e.text << " is read with "
                              << describe(h);
            }
        }
    }
    std::printf("%s: %d of %d content words right (%.1f %%)\n", t.file, right, scored,
                100.0 * right / scored);
    if (!still_wrong.empty()) std::printf("still wrong:%s\n", still_wrong.c_str());
    if (!now_right.empty()) std::printf("now right, the mark can go:%s\n", now_right.c_str());
    EXPECT_GE(scored, t.min_scored);
    // Every word without the mark is asserted above; marks may not be added
    // to hide a word the engine used to read right.
    EXPECT_LE(marked, t.marked_words);
}

INSTANTIATE_TEST_SUITE_P(Tables, SlovenianSentenceTable, ::testing::ValuesIn(kTables),
                         [](const ::testing::TestParamInfo<SentenceTable>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tralmek::formant
