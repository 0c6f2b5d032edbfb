/*
 * Holds the word lists the stress rules consult and the test of whether a word is a verb form
 * agreeing with a pronoun. Each list is a function-local static, built on the first call and
 * shared by reference afterwards.
 */
#include "frontend/clitics.h"

#include <string_view>

namespace tralmek::formant {

namespace {

// Counts only a, e, i, o and u, so r and other letters add nothing: "radiš" gives 2.
int plain_vowel_count(const std::u32string& w) {
    int n = 0;
    for (char32_t c : w)
        if (c == U'a' || c == U'e' || c == U'i' || c == U'o' || c == U'u') ++n;
    return n;
}

// Compares whole code points; an ending longer than the word never matches.
bool ends_with(const std::u32string& w, std::u32string_view end) {
    return w.size() >= end.size() && std::u32string_view(w).substr(w.size() - end.size()) == end;
}

}  // namespace

const WordSet& proclitic_set() {
    static const WordSet set{
        U"u",   U"na",  U"o",   U"po",  U"za",   U"iz",  U"od",  U"do",  U"sa",   U"s",
        U"k",   U"ka",  U"uz",  U"niz", U"bez",  U"kod", U"pod", U"nad", U"pred", U"pri",
        U"kroz", U"i",  U"a",   U"ni",  U"da",   U"pa",  U"te",  U"no",  U"ne",   U"al"};
    return set;
}

const WordSet& enclitic_set() {
    static const WordSet set{
        U"sam",  U"si",   U"je",   U"smo",       U"ste",       U"su",       U"\u0107u",
        U"\u0107e\u0161", U"\u0107e", U"\u0107emo", U"\u0107ete", U"bih", U"bi", U"bismo",
        U"biste", U"me",  U"te",   U"se",        U"ga",        U"ju",       U"ih",
        U"mi",   U"ti",   U"mu",   U"joj",       U"im",        U"nam",      U"vam",
        U"li"};
    return set;
}

// Only numbers from five upward are listed.
const WordSet& number_word_set() {
    static const WordSet set{
        U"pet",        U"\u0161est",      U"sedam",      U"osam",        U"devet",
        U"deset",      U"jedanaest",      U"dvanaest",   U"trinaest",    U"\u010Detrnaest",
        U"petnaest",   U"\u0161esnaest",  U"sedamnaest", U"osamnaest",   U"devetnaest",
        U"dvadeset",   U"trideset",       U"\u010Detrdeset", U"pedeset", U"\u0161ezdeset",
        U"sedamdeset", U"osamdeset",      U"devedeset",  U"sto",         U"stotinu",
        U"dvjesto",    U"dvjesta",        U"dvesta",     U"tristo",      U"trista",
        U"\u010Detiristo", U"petsto",     U"\u0161eststo", U"sedamsto",  U"osamsto",
        U"devetsto"};
    return set;
}

bool agrees_with_pronoun(const std::u32string& pronoun, const Token& token) {
    static const WordSet second_singular{U"si",         U"jesi",        U"nisi",
                                         U"\u0107e\u0161", U"ne\u0107e\u0161",
                                         U"ho\u0107e\u0161", U"zna\u0161", U"da\u0161"};
    static const WordSet first_plural{U"smo",        U"jesmo",       U"nismo",
                                      U"\u0107emo",  U"ne\u0107emo", U"ho\u0107emo",
                                      U"bismo"};
    static const WordSet adverbs{U"samo",  U"tamo",   U"ovamo",   U"onamo", U"kamo",
                                 U"nekamo", U"nikamo", U"svakamo", U"mimo"};
    const std::u32string& w = token.letters;
    // For "ti": a listed second-person-singular form, or a word with two or more plain vowels
    // ending in -aš, -eš or -iš ("radiš"); "daš" has a single vowel and so is listed.
    if (pronoun == U"ti") {
        if (second_singular.count(w)) return true;
        return plain_vowel_count(w) >= 2 &&
               (ends_with(w, U"a\u0161") || ends_with(w, U"e\u0161") || ends_with(w, U"i\u0161"));
    }
    // Any other pronoun is treated as "mi": a listed first-person-plural form, or a word with at
    // least two plain vowels ending in -amo, -emo or -imo that is not an adverb ("radimo" agrees,
    // "samo" is excluded).
    if (first_plural.count(w)) return true;
    return plain_vowel_count(w) >= 2 &&
           (ends_with(w, U"amo") || ends_with(w, U"emo") || ends_with(w, U"imo")) &&
           adverbs.count(w) == 0;
}

}  // namespace tralmek::formant
