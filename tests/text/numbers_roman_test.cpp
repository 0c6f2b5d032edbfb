// Roman numerals read as ordinals where the words around them show one, and
// left as letters everywhere else.
#include <gtest/gtest.h>

#include <string>

#include "text/croatian_numbers.h"
#include "text/numbers_test_util.h"

namespace tralmek {
namespace {

using namespace testing;

TEST(NumbersRoman, ReadAsOrdinals) {
    const TextCase cases[] = {
        // A period and a lower-case word: the noun gives the case.
        {kHr, "II. svjetski rat", "drugi svjetski rat"},
        {kHr, "XX. stoljeće", "dvadeseto stoljeće"},
        {kHr, "u XIX. stoljeću", "u devetnaestom stoljeću"},
        {kHr, "od XIX. i XX. stoljeća", "od devetnaestog i dvadesetog stoljeća"},
        {kHr, "MMXX. godina", "dvije tisuće dvadeseta godina"},
        // Without a period before a lower-case noun (Serbian, Bosnian).
        {kSr, "u XX veku", "u dvadesetom veku"},
        {kBs, "u XXI vijeku", "u dvadeset prvom vijeku"},
        // After a name inside a sentence the name gives the case.
        {kHr, "Ivan Pavao II.", "Ivan Pavao drugi."},
        {kHr, "Ivan Pavao II. je umro", "Ivan Pavao drugi je umro"},
        {kHr, "Posjet Ivana Pavla II.", "Posjet Ivana Pavla drugog."},
        {kHr, "s Ivanom Pavlom II.", "s Ivanom Pavlom drugim."},
        {kHr, "Ivanu Pavlu II. je", "Ivanu Pavlu drugom je"},
        {kHr, "kraljica Elizabeta II.", "kraljica Elizabeta druga."},
        {kHr, "s Elizabetom II. i", "s Elizabetom drugom i"},
        {kHr, "kraljici Elizabeti II. je", "kraljici Elizabeti drugoj je"},
        {kSr, "kralj Petar II", "kralj Petar drugi"},
        {kSr, "Kralj Petar II Karađorđević", "Kralj Petar drugi Karađorđević"},
        {kHr, "car Karlo V.", "car Karlo peti."},
        {kHr, "papa Pio X. je", "papa Pio deseti je"},
        {kHr, "kralj Luj XIV", "kralj Luj četrnaesti"},
        // The first word of a clause is a name only when the numeral has its
        // period and the sentence goes on in lower case.
        {kHr, "Luj XIV. bio je kralj.", "Luj četrnaesti bio je kralj."},
        {kHr, "Elizabeta II. je vladala", "Elizabeta druga je vladala"},
        {kBs, "Karlo V. je bio car", "Karlo peti je bio car"},
        {kSr, "Petar II. je bio kralj", "Petar drugi je bio kralj"},
        {kHr, "Luj XIV", "Luj XIV"},
        {kHr, "Luj XIV bio je kralj", "Luj XIV bio je kralj"},
        {kHr, "Luj XIV. Bio je kralj", "Luj XIV. Bio je kralj"},
        {kHr, "LUJ XIV. BIO JE KRALJ", "LUJ XIV. BIO JE KRALJ"},
        {kHr, "Ivan V. Horvat je došao", "Ivan V. Horvat je došao"},
        // A period before a capital stays and ends the sentence.
        {kHr, "Posjet Ivana Pavla II. Hrvatskoj", "Posjet Ivana Pavla drugog. Hrvatskoj"},
    };
    expect_words(cases);
}

TEST(NumbersRoman, LeftAsLetters) {
    const TextCase cases[] = {
        {kHr, "I tada je došao.", "I tada je došao."},
        {kHr, "Umetnite CD.", "Umetnite CD."},
        {kHr, "Pošaljite CV.", "Pošaljite CV."},
        {kHr, "Umetnite CD. disk", "Umetnite CD. disk"},
        {kHr, "veličina XL majice", "veličina XL majice"},
        {kHr, "Ivan V. Horvat", "Ivan V. Horvat"},
        {kHr, "I. Horvat", "I. Horvat"},
        {kHr, "X koordinatu", "X koordinatu"},
        {kHr, "rabi System V algoritam", "rabi System V algoritam"},
        {kSr, "algoritam zbira Sistema V, koristi", "algoritam zbira Sistema V, koristi"},
        {kHr, "Acer AirKey V", "Acer AirKey V"},
        {kHr, "Acer AirKey II", "Acer AirKey II"},
        {kHr, "Mac OS X", "Mac OS X"},
        {kSr, "CDX datoteci", "CDX datoteci"},
        {kSr, "MDI vrednost", "MDI vrednost"},
        {kHr, "CLI naredbe", "CLI naredbe"},
        {kHr, "Verzija AppStream CLI alata", "Verzija AppStream CLI alata"},
        {kHr, "UPOZORENJE: II SVJETSKI RAT", "UPOZORENJE: II SVJETSKI RAT"},
        {kHr, "ŠTO MI SADA", "ŠTO MI SADA"},
        {kHr, "II. SVJETSKI RAT", "II. SVJETSKI RAT"},
        {kHr, "XVIIII. stoljeće", "XVIIII. stoljeće"},
        {kHr, "Poglavlje II opisuje", "Poglavlje II opisuje"},
        {kHr, "Dio II. i III.", "Dio II. i III."},
        {kHr, "X-Men", "X-Men"},
        {kHr, "IIa", "IIa"},
        // Slovenian reads no Roman numerals here.
        {kSl, "V Ljubljani", "V Ljubljani"},
        {kSl, "II. svetovna vojna", "II. svetovna vojna"},
    };
    expect_words(cases);
}

}  // namespace
}  // namespace tralmek
