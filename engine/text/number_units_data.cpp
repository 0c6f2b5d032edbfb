// Croatian, Serbian and Bosnian unit records: the signs percent, euro,
// dollar and degree, then the unit abbreviations that are read as nouns.
// Croatian and Bosnian share the euro; Serbian and Bosnian share the degree
// and the masculine litre (litar), where Croatian has the feminine litra.
//
// The abbreviations are the usual SI, data and currency symbols as written
// in Croatian, Serbian and Bosnian text (Cyrillic text reaches the number
// reader in Latin letters); the noun forms are the standard ones of the
// three languages, written for Tralmek by its developers. Not here: dpi, fps
// and KM, which are spelled, and the words bit, bajt, cent, lipa and dinar,
// which need no record.
#include <array>
#include <cstddef>

#include "text/number_units.h"

namespace tralmek {

namespace {

// symbol, feminine, one, few, many, after a decimal number; the plural
// fields repeat `few`, the Slovenian case fields stay empty.
constexpr SlUnit rec(std::string_view symbol, std::uint8_t feminine, std::string_view one,
                     std::string_view few, std::string_view many,
                     std::string_view after_decimal) {
    return SlUnit{symbol, feminine, one, few, few, few, many, after_decimal,
                  {},     {},       {},  {},  {},  {},  {}};
}

constexpr SlUnit kPercent = rec("%", 0, "posto", "posto", "posto", "posto");
constexpr SlUnit kEuroHr = rec("\xE2\x82\xAC", 0, "euro", "eura", "eura", "eura");
constexpr SlUnit kEuroSr = rec("\xE2\x82\xAC", 0, "evro", "evra", "evra", "evra");
constexpr SlUnit kDollar = rec("$", 0, "dolar", "dolara", "dolara", "dolara");
constexpr SlUnit kDegreeHr = rec("\xC2\xB0", 0, "stupanj", "stupnja", "stupnjeva", "stupnja");
constexpr SlUnit kDegreeSr = rec("\xC2\xB0", 0, "stepen", "stepena", "stepeni", "stepena");

// The abbreviations every dialect reads alike.
constexpr SlUnit kWords[] = {
    rec("m", 0, "metar", "metra", "metara", "metra"),
    rec("cm", 0, "centimetar", "centimetra", "centimetara", "centimetra"),
    rec("mm", 0, "milimetar", "milimetra", "milimetara", "milimetra"),
    rec("dm", 0, "decimetar", "decimetra", "decimetara", "decimetra"),
    rec("km", 0, "kilometar", "kilometra", "kilometara", "kilometra"),
    rec("km/h", 0, "kilometar na sat", "kilometra na sat", "kilometara na sat",
        "kilometra na sat"),
    rec("m/s", 0, "metar u sekundi", "metra u sekundi", "metara u sekundi",
        "metra u sekundi"),
    rec("m\xC2\xB2", 0, "kvadratni metar", "kvadratna metra", "kvadratnih metara",
        "kvadratnog metra"),
    rec("m2", 0, "kvadratni metar", "kvadratna metra", "kvadratnih metara",
        "kvadratnog metra"),
    rec("km\xC2\xB2", 0, "kvadratni kilometar", "kvadratna kilometra",
        "kvadratnih kilometara", "kvadratnog kilometra"),
    rec("km2", 0, "kvadratni kilometar", "kvadratna kilometra", "kvadratnih kilometara",
        "kvadratnog kilometra"),
    rec("m\xC2\xB3", 0, "kubni metar", "kubna metra", "kubnih metara", "kubnog metra"),
    rec("m3", 0, "kubni metar", "kubna metra", "kubnih metara", "kubnog metra"),
    rec("cm\xC2\xB3", 0, "kubni centimetar", "kubna centimetra", "kubnih centimetara",
        "kubnog centimetra"),
    rec("cm3", 0, "kubni centimetar", "kubna centimetra", "kubnih centimetara",
        "kubnog centimetra"),
    rec("kg", 0, "kilogram", "kilograma", "kilograma", "kilograma"),
    rec("g", 0, "gram", "grama", "grama", "grama"),
    rec("dag", 0, "dekagram", "dekagrama", "dekagrama", "dekagrama"),
    rec("dkg", 0, "dekagram", "dekagrama", "dekagrama", "dekagrama"),
    rec("mg", 0, "miligram", "miligrama", "miligrama", "miligrama"),
    rec("t", 1, "tona", "tone", "tona", "tone"),
    rec("kB", 0, "kilobajt", "kilobajta", "kilobajta", "kilobajta"),
    rec("KB", 0, "kilobajt", "kilobajta", "kilobajta", "kilobajta"),
    rec("MB", 0, "megabajt", "megabajta", "megabajta", "megabajta"),
    rec("GB", 0, "gigabajt", "gigabajta", "gigabajta", "gigabajta"),
    rec("TB", 0, "terabajt", "terabajta", "terabajta", "terabajta"),
    rec("PB", 0, "petabajt", "petabajta", "petabajta", "petabajta"),
    rec("Hz", 0, "herc", "herca", "herca", "herca"),
    rec("kHz", 0, "kiloherc", "kiloherca", "kiloherca", "kiloherca"),
    rec("MHz", 0, "megaherc", "megaherca", "megaherca", "megaherca"),
    rec("GHz", 0, "gigaherc", "gigaherca", "gigaherca", "gigaherca"),
    rec("W", 0, "vat", "vata", "vata", "vata"),
    rec("kW", 0, "kilovat", "kilovata", "kilovata", "kilovata"),
    rec("MW", 0, "megavat", "megavata", "megavata", "megavata"),
    rec("kWh", 0, "kilovatsat", "kilovatsata", "kilovatsati", "kilovatsata"),
    rec("MWh", 0, "megavatsat", "megavatsata", "megavatsati", "megavatsata"),
    rec("mbar", 0, "milibar", "milibara", "milibara", "milibara"),
    rec("px", 0, "piksel", "piksela", "piksela", "piksela"),
    rec("h", 0, "sat", "sata", "sati", "sata"),
    rec("min", 1, "minuta", "minute", "minuta", "minute"),
    rec("s", 1, "sekunda", "sekunde", "sekundi", "sekunde"),
    rec("sek", 1, "sekunda", "sekunde", "sekundi", "sekunde"),
    rec("ms", 1, "milisekunda", "milisekunde", "milisekundi", "milisekunde"),
    rec("kn", 1, "kuna", "kune", "kuna", "kune"),
    rec("din", 0, "dinar", "dinara", "dinara", "dinara"),
};

constexpr SlUnit kLitresHr[] = {
    rec("l", 1, "litra", "litre", "litara", "litre"),
    rec("L", 1, "litra", "litre", "litara", "litre"),
    rec("dl", 1, "decilitra", "decilitre", "decilitara", "decilitre"),
    rec("cl", 1, "centilitra", "centilitre", "centilitara", "centilitre"),
    rec("ml", 1, "mililitra", "mililitre", "mililitara", "mililitre"),
    rec("hl", 1, "hektolitra", "hektolitre", "hektolitara", "hektolitre"),
};

constexpr SlUnit kLitresSr[] = {
    rec("l", 0, "litar", "litra", "litara", "litra"),
    rec("L", 0, "litar", "litra", "litara", "litra"),
    rec("dl", 0, "decilitar", "decilitra", "decilitara", "decilitra"),
    rec("cl", 0, "centilitar", "centilitra", "centilitara", "centilitra"),
    rec("ml", 0, "mililitar", "mililitra", "mililitara", "mililitra"),
    rec("hl", 0, "hektolitar", "hektolitra", "hektolitara", "hektolitra"),
};

template <std::size_t W, std::size_t L>
constexpr auto table(const SlUnit& euro, const SlUnit& degree, const SlUnit (&words)[W],
                     const SlUnit (&litres)[L]) {
    std::array<SlUnit, 4 + W + L> t{kPercent, euro, kDollar, degree};
    for (std::size_t i = 0; i < W; ++i) t[4 + i] = words[i];
    for (std::size_t i = 0; i < L; ++i) t[4 + W + i] = litres[i];
    return t;
}

constexpr auto kCroatian = table(kEuroHr, kDegreeHr, kWords, kLitresHr);
constexpr auto kSerbian = table(kEuroSr, kDegreeSr, kWords, kLitresSr);
constexpr auto kBosnian = table(kEuroHr, kDegreeSr, kWords, kLitresSr);

}  // namespace

UnitRecords hr_unit_table(std::uint32_t dialect) {
    switch (dialect) {
        case 1: return kSerbian;
        case 2: return kBosnian;
        default: return kCroatian;
    }
}

}  // namespace tralmek
