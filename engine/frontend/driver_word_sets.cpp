/*
 * Holds the fixed word lists of the front-end driver and the Croatian homograph rules, each
 * returned as a const reference to a function-local static, whose initialization C++ makes
 * thread-safe. Several lists share words, such as prepositions found in both preposition_set and
 * stress_preposition_set, so a word's role depends on which accessor the caller consults. Entries
 * are lowercase and often list both ijekavian and ekavian spellings (prije/pre, uvijek/uvek,
 * smijem/smem).
 */
#include "frontend/driver_word_sets.h"

namespace tralmek::formant {

const WordSet& start_word_set() {
    // Both sad and sada are listed, because only exact forms match.
    static const WordSet set{U"ne",   U"i",    U"a",     U"pa",    U"te",   U"ili",
                             U"ali",  U"da",   U"zatim", U"onda",  U"sada", U"sad",
                             U"molim", U"molimo", U"odmah", U"prvo", U"nemoj"};
    return set;
}

const WordSet& weak_word_set() {
    // Holds conjunctions, relative and demonstrative pronouns, possessives, forms of biti
    // including negated ones, modal forms, and many prepositions and adverbs.
    static const WordSet set{
        U"ali",   U"ili",    U"ako",    U"kad",    U"kada",   U"dok",    U"jer",
        U"nego",  U"kao",    U"koji",   U"koja",   U"koje",   U"kojeg",  U"kojem",
        U"kojoj", U"koju",   U"ovaj",   U"ova",    U"ovo",    U"taj",    U"ta",
        U"to",    U"onaj",   U"ona",    U"ono",    U"on",     U"oni",    U"one",
        U"ja",    U"vi",     U"moj",    U"moja",   U"moje",   U"tvoj",   U"tvoja",
        U"tvoje", U"njegov", U"njen",   U"naš",    U"vaš",    U"svoj",   U"svoja",
        U"svoje", U"sve",    U"svi",    U"još",    U"već",    U"samo",   U"bio",
        U"bila",  U"bilo",   U"bili",   U"biti",   U"jesam",  U"jesi",   U"jest",
        U"jeste", U"jesmo",  U"jesu",   U"nije",   U"nisam",  U"nisi",   U"nismo",
        U"niste", U"nisu",   U"neće",   U"neću",   U"hoću",   U"hoće",   U"može",
        U"mogu",  U"treba",  U"ima",    U"nema",   U"zato",   U"tako",   U"tu",
        U"oko",   U"preko",  U"prema",  U"poslije", U"posle", U"prije",  U"pre",
        U"nakon", U"između", U"među",   U"protiv", U"zbog",   U"radi",   U"osim",
        U"iznad", U"ispod",  U"ispred", U"iza",    U"pokraj", U"pored",  U"blizu",
        U"mene",  U"tebe",   U"sebe",   U"njega",  U"nje",    U"njih",   U"nas",
        U"vas",   U"što",    U"šta",    U"neki",   U"neka",   U"neko",   U"vrlo",
        U"jako",  U"tež"};
    return set;
}

const WordSet& pronoun_stay_set() {
    // Holds only three words.
    static const WordSet set{U"a", U"i", U"ni"};
    return set;
}

const WordSet& novi_set() {
    // Lists inflected forms of novi, including both genitive variants novog and novoga.
    static const WordSet set{U"novi", U"novog", U"novoga", U"novom", U"novome", U"novim"};
    return set;
}

const WordSet& sad_set() {
    // Holds the adverb sada alongside case forms that share the spelling sad.
    static const WordSet set{U"sad", U"sada", U"sadu", U"sadom"};
    return set;
}

const WordSet& pronoun_clitic_set() {
    // Holds seven short accusative and seven short dative pronoun forms; te is also in
    // start_word_set.
    static const WordSet set{U"me", U"te", U"ga",  U"ju",  U"nas", U"vas", U"ih",
                             U"mi", U"ti", U"mu",  U"joj", U"nam", U"vam", U"im"};
    return set;
}

const WordSet& intensifier_set() {
    // Besides degree and time adverbs, it holds ne and i. Several entries (ne, jako, tako, još)
    // also appear in start_word_set or weak_word_set.
    static const WordSet set{U"ne",     U"jako",  U"tako",   U"još",   U"stvarno", U"užasno",
                             U"strašno", U"baš",  U"uvijek", U"uvek",  U"opet",    U"stalno",
                             U"isto",   U"sad",   U"sada",   U"često", U"i",       U"dalje",
                             U"nimalo", U"uopće", U"uopšte"};
    return set;
}

const WordSet& pain_context_set() {
    // Holds question and subordinating words, stressed object pronouns, and body parts in singular
    // and plural forms.
    static const WordSet set{
        U"gdje",   U"gde",    U"kako",    U"što",         U"šta",     U"ako",
        U"kad",    U"kada",   U"dok",     U"jer",         U"čim",     U"mene",
        U"tebe",   U"njega",  U"nju",     U"njih",        U"glava",   U"srce",
        U"noga",   U"ruka",   U"zub",     U"grlo",        U"trbuh",   U"želudac",
        U"stomak", U"uho",    U"duša",    U"koljeno",     U"rame",    U"vrat",
        U"leđa",   U"noge",   U"ruke",    U"zubi",        U"oči",     U"uši",
        U"koljena", U"ramena", U"prsa",   U"prst",        U"prsti",   U"kičma",
        U"kralježnica", U"bubreg", U"bubrezi", U"mišići", U"zglobovi"};
    return set;
}

const WordSet& preposition_set() {
    // Holds 26 prepositions. niz and kod appear only in stress_preposition_set, while poput,
    // unatoč and usprkos appear only here.
    static const WordSet set{U"u",    U"na",     U"o",      U"po",     U"pri",    U"bez",
                             U"od",   U"do",     U"zbog",   U"iz",     U"s",      U"sa",
                             U"za",   U"nakon",  U"protiv", U"kroz",   U"pod",    U"nad",
                             U"pred", U"među",   U"između", U"uz",     U"prema",  U"usprkos",
                             U"unatoč", U"poput"};
    return set;
}

const WordSet& thousand_set() {
    static const WordSet set{U"tisuća", U"hiljada"};
    return set;
}

const WordSet& million_set() {
    // Holds genitive plural forms of the larger number words, in both spellings.
    static const WordSet set{U"milijuna", U"miliona", U"milijardi", U"bilijuna", U"biliona"};
    return set;
}

const WordSet& stress_preposition_set() {
    static const WordSet set{U"u",   U"na",  U"za",  U"o",   U"po",   U"od",
                             U"do",  U"iz",  U"uz",  U"niz", U"pod",  U"nad",
                             U"pred", U"kroz", U"bez", U"kod", U"pri"};
    return set;
}

const WordSet& stress_noun_set() {
    // Lists spelled forms such as kuću rather than base words, plus the pronouns mene, tebe and
    // sebe.
    static const WordSet set{
        U"grad",  U"kuću",  U"vodu",  U"more",  U"zemlju", U"glavu", U"ruku",  U"nogu",
        U"stranu", U"zimu", U"dušu",  U"goru",  U"polje",  U"brdo",  U"nebo",  U"ime",
        U"sunce", U"srce",  U"oko",   U"uho",   U"dan",    U"noć",   U"put",   U"most",
        U"brod",  U"zid",   U"rad",   U"red",   U"led",    U"dom",   U"rod",   U"pamet",
        U"jesen", U"večer", U"kraj",  U"vrat",  U"zrak",   U"zub",   U"sud",   U"sat",
        U"mene",  U"tebe",  U"sebe",  U"sto",   U"stol",   U"lice"};
    return set;
}

const WordSet& znati_set() {
    // Holds three present forms and the present adverbial participle of znati; znamo, znate and
    // znaju are also in negated_verb_set.
    static const WordSet set{U"znamo", U"znate", U"znaju", U"znajući"};
    return set;
}

const WordSet& negated_verb_set() {
    // Holds present-tense forms and a few imperatives such as brini, diraj and pitaj.
    static const WordSet set{
        U"mogu",  U"može",  U"možeš", U"znamo", U"znate", U"znaju", U"želim", U"želi",
        U"volim", U"voli",  U"vidim", U"vidi",  U"radim", U"radi",  U"treba", U"smijem",
        U"smije", U"smem",  U"sme",   U"dajem", U"daje",  U"kažem", U"kaže",  U"mislim",
        U"misli", U"idem",  U"ide",   U"čujem", U"čuje",  U"piše",  U"čita",  U"pada",
        U"boli",  U"valja", U"mari",  U"brini", U"diraj", U"pitaj"};
    return set;
}

const WordSet& locative_preposition_set() {
    // Holds the five prepositions of preposition_set that can take the locative.
    static const WordSet set{U"u", U"na", U"o", U"po", U"pri"};
    return set;
}

const WordSet& genitive_preposition_set() {
    // Shares bez, do, od, iz, s, sa and zbog with time_preposition_set; radi, poput, unutar and
    // izvan are found only here.
    static const WordSet set{U"bez",  U"do",   U"od",    U"iz",     U"s",     U"sa",
                             U"zbog", U"radi", U"poput", U"unutar", U"izvan"};
    return set;
}

const WordSet& time_preposition_set() {
    // Adds nakon, prije, poslije, uslijed, protiv and tijekom to the shared genitive prepositions.
    static const WordSet set{U"bez",   U"do",      U"od",      U"iz",     U"s",
                             U"sa",    U"zbog",    U"nakon",   U"prije",  U"poslije",
                             U"uslijed", U"protiv", U"tijekom"};
    return set;
}

const WordSet& quantity_word_set() {
    // Mixes quantity words with prepositions and the nouns broj and raspored, so membership alone
    // does not make a word a quantity.
    static const WordSet set{
        U"nula",  U"koliko", U"nekoliko", U"toliko", U"puno",  U"mnogo",   U"malo", U"više",
        U"manje", U"dosta",  U"par",      U"bez",    U"do",    U"od",      U"između",
        U"poslije", U"prije", U"nakon",   U"oko",    U"usred", U"tijekom", U"broj",
        U"raspored"};
    return set;
}

}  // namespace tralmek::formant
