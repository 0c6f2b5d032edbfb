/*
 * Answers closed-class questions about Slovenian words and clause texts: proclitic, enclitic,
 * function word, question word and complementizer membership, plus given names from a table. Each
 * set is built once, inside a function-local static, on the first call to its accessor. Set
 * lookups compare words exactly, while opens_complement_clause folds case itself first. The clause
 * tests read raw clause text or a chosen reading and return a plain yes or no.
 */
#include "frontend/slovenian/word_classes.h"

#include "frontend/slovenian/word_table_data.h"
#include "frontend/slovenian/word_set.h"

namespace tralmek::formant::slovenian {

namespace {

// Built on first use and shared by every later call to is_proclitic.
const WordSet& proclitics() {
    static const WordSet s = make_set({
        U"v", U"na", U"za", U"pri", U"po", U"s", U"z", U"k", U"h", U"o", U"ob", U"od",
        U"do", U"iz", U"brez", U"čez", U"med", U"nad", U"pod", U"pred", U"skozi", U"proti",
        U"zoper", U"u", U"in", U"pa", U"ter", U"ali", U"da", U"ki", U"ko", U"ker", U"če",
        U"a", U"ne", U"naj", U"saj", U"le", U"še", U"že", U"ni", U"niti"});
    return s;
}

// Built on first use. Some forms, such as "mi" and "ti", are also in function_words, so which test
// a caller runs first decides how they are treated.
const WordSet& enclitics() {
    static const WordSet s = make_set({
        U"sem", U"si", U"je", U"sva", U"sta", U"smo", U"ste", U"so", U"bom", U"boš", U"bo",
        U"bova", U"bosta", U"bomo", U"boste", U"bodo", U"bi", U"me", U"te", U"se", U"ga",
        U"jo", U"ju", U"jih", U"mi", U"ti", U"mu", U"ji", U"jim", U"nam", U"vam", U"nas",
        U"vas", U"nju", U"nam"});
    return s;
}

const WordSet& function_words() {
    static const WordSet s = make_set({
        U"jaz", U"ti", U"on", U"ona", U"ono", U"mi", U"vi", U"oni", U"one", U"midva",
        U"vidva", U"onadva", U"ta", U"to", U"tisti", U"tista", U"tisto", U"oni", U"ta",
        U"tega", U"temu", U"tem", U"teh", U"tej", U"tisto", U"moj", U"moja", U"moje",
        U"tvoj", U"tvoja", U"tvoje", U"njegov", U"njegova", U"njen", U"njena", U"naš",
        U"naša", U"vaš", U"vaša", U"svoj", U"svoja", U"svoje", U"njihov", U"njihova", U"vse",
        U"vsi", U"ves", U"vsa", U"vsak", U"vsaka", U"vsako", U"nekaj", U"nekdo", U"nič",
        U"nihče", U"nekateri", U"neki", U"neka", U"neko", U"tudi", U"samo", U"le", U"zelo",
        U"prav", U"tako", U"tam", U"tu", U"tukaj", U"zdaj", U"sedaj", U"potem", U"nato",
        U"zato", U"torej", U"pa", U"sicer", U"ampak", U"vendar", U"toda", U"kajti", U"zakaj",
        U"bil", U"biti", U"bodi", U"bodite", U"nisem", U"nisi", U"ni", U"nismo", U"niste",
        U"niso", U"nisva", U"nista", U"bova", U"bosta", U"ima", U"imam", U"imaš", U"imamo",
        U"imate", U"imajo", U"nima", U"nimam", U"lahko", U"mora", U"moram", U"treba",
        U"more", U"morem", U"mene", U"tebe", U"sebe", U"njega", U"nje", U"njih", U"njo",
        U"njim", U"njemu", U"njej", U"nama", U"vama", U"naju", U"vaju", U"okoli", U"okrog",
        U"poleg", U"zraven", U"mimo", U"blizu", U"zaradi", U"glede", U"namesto", U"razen",
        U"kljub", U"preko", U"prek", U"izza", U"izpod", U"iznad", U"izpred", U"ampak", U"kot",
        U"kakor", U"kadar", U"dokler", U"preden", U"potem", U"medtem", U"čeprav", U"četudi",
        U"sicer", U"zato", U"ja", U"da", U"ne", U"seveda", U"morda", U"mogoče",
        U"verjetno"});
    return s;
}

// Used only by opens_complement_clause.
const WordSet& complementizers() {
    static const WordSet s = make_set({U"da", U"naj", U"kdaj", U"kako", U"kje", U"zakaj",
                                       U"ali", U"kaj", U"kdo", U"koliko", U"kam", U"če"});
    return s;
}

bool is_upper_letter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || c == U'Ć' || c == U'Č' || c == U'Đ' || c == U'Š' ||
           c == U'Ž';
}

bool is_lower_letter(char32_t c) {
    return (c >= U'a' && c <= U'z') || c == U'ć' || c == U'č' || c == U'đ' || c == U'š' ||
           c == U'ž';
}

}  // namespace

// Lookups are exact and case-sensitive, so callers must pass lower-case words.
bool is_proclitic(const std::u32string& word) { return proclitics().count(word) != 0; }
bool is_enclitic(const std::u32string& word) { return enclitics().count(word) != 0; }
bool is_function_word(const std::u32string& word) { return function_words().count(word) != 0; }

// Exposes the set itself for callers that need more than membership tests.
const std::unordered_set<std::u32string>& question_word_set() {
    static const WordSet s = make_set({
        U"kdo", U"kaj", U"kje", U"kam", U"kod", U"kdaj", U"kako", U"zakaj", U"koliko",
        U"kateri", U"katera", U"katero", U"katerega", U"kateremu", U"katerem", U"katerih",
        U"katerim", U"katere", U"čigav", U"čigava", U"čigavo", U"kakšen", U"kakšna",
        U"kakšno", U"kakšni", U"kakšne", U"kolikšen", U"kolikšna", U"odkod", U"odkje",
        U"doklej", U"komu", U"koga", U"kom", U"čemu", U"česa", U"čim", U"kolikokrat",
        U"kolikšen"});
    return s;
}

bool is_question_word(const std::u32string& word) { return question_word_set().count(word) != 0; }

// Leading non-letters are skipped. The first run of letters is lower-cased (A–Z, Č, Š, Ž) and ends
// at the next non-letter. For example, "Da, pridem." yields "da", which returns true. Text without
// letters returns false.
bool opens_complement_clause(const std::u32string& text) {
    std::u32string word;
    for (char32_t c : text) {
        if (c >= U'A' && c <= U'Z') c = c - U'A' + U'a';
        else if (c == U'Č') c = U'č';
        else if (c == U'Š') c = U'š';
        else if (c == U'Ž') c = U'ž';
        const bool letter = (c >= U'a' && c <= U'z') || c == U'č' || c == U'ć' || c == U'đ' ||
                            c == U'š' || c == U'ž';
        if (letter) {
            word.push_back(c);
        } else if (!word.empty()) {
            break;
        }
    }
    return !word.empty() && complementizers().count(word) != 0;
}

// Spaces, tabs and code points U+E000 to U+E00F are skipped, but only a space or tab ends the
// word. So "Marko " is true, "Marko Novak" is false at N, and "A" is false because it has fewer
// than two letters.
bool is_address(const std::u32string& text) {
    std::size_t letters = 0;
    bool word_done = false;
    for (char32_t c : text) {
        if (c == U' ' || c == U'\t' || (c >= 0xE000 && c <= 0xE00F)) {
            if (letters > 0 && (c == U' ' || c == U'\t')) word_done = true;
            continue;
        }
        if (word_done) return false;  // a second word
        if (letters == 0) {
            if (!is_upper_letter(c)) return false;
        } else if (!is_lower_letter(c)) {
            return false;
        }
        ++letters;
    }
    return letters >= 2;
}

// A null reading is never a content reading. Only "samo", "je" and "lahko" can ever return true,
// and only when the reading is their accented form.
bool clause_reading_is_content(const std::u32string& word, const char32_t* reading) {
    if (reading == nullptr) return false;
    const std::u32string r(reading);
    if (word == U"samo") return r == U"sámo";
    if (word == U"je") return r == U"jé";
    if (word == U"lahko") return r == U"láhko";
    return false;
}

// The table is loaded once, and a word counts as a name unless find_folded returns kNotFound.
bool is_given_name(const std::u32string& word) {
    static const WordList names = given_names_table();
    return find_folded(names, word) != kNotFound;
}

}  // namespace tralmek::formant::slovenian
