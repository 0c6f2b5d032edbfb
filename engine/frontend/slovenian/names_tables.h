// Data tables of the Slovenian names; stored order matters (first match wins).
#pragma once

namespace tralmek::formant::slovenian::tables {

// A UTF-32 key and its spoken name; letter_name compares the whole key.
struct U32Row {
    const char32_t* key;
    const char32_t* name;
};

struct SymbolRow {
    char32_t key;
    const char32_t* name;
};

struct U8Row {
    const char* key;
    const char* name;
};

// Keys are lower case, so letter_name finds no row for "B". The rows for lj, nj and dž match only
// when the whole input is that digraph.
inline constexpr U32Row kLetterNames[] = {
    {U"a", U"a"},   {U"b", U"be"},  {U"c", U"ce"},  {U"č", U"če"},  {U"d", U"de"},
    {U"e", U"e"},   {U"f", U"ef"},  {U"g", U"ge"},  {U"h", U"ha"},  {U"i", U"i"},
    {U"j", U"je"},  {U"k", U"ka"},  {U"l", U"el"},  {U"m", U"em"},  {U"n", U"en"},
    {U"o", U"o"},   {U"p", U"pe"},  {U"r", U"er"},  {U"s", U"es"},  {U"š", U"eš"},
    {U"t", U"te"},  {U"u", U"u"},   {U"v", U"ve"},  {U"z", U"ze"},  {U"ž", U"že"},
    {U"q", U"ku"},  {U"w", U"dvojni ve"}, {U"x", U"iks"}, {U"y", U"ipsilon"},
    {U"ć", U"mehki če"}, {U"đ", U"mehki dže"}, {U"lj", U"el je"}, {U"nj", U"en je"},
    {U"dž", U"trdi dže"},
};

// Several names are genitive plurals ("odstotkov", "evrov", "dolarjev", "stopinj"), where
// kSpelledNames holds base forms. U+2024 is read like the full stop.
inline constexpr SymbolRow kSymbolNames[] = {
    {U'\u002E', U"pika"},     {U'\u2024', U"pika"},    {U':', U"dvopičje"},
    {U'!', U"klicaj"},        {U'%', U"odstotkov"},    {U'&', U"in"},
    {U'+', U"plus"},          {U'=', U"enako"},        {U'\u0040', U"afna"},
    {U'\u20AC', U"evrov"},    {U'$', U"dolarjev"},     {U'\u00B0', U"stopinj"},
};

// Each key is one character as a whole UTF-8 string, compared byte for byte by spelled_name.
// Several quotation marks and apostrophes share one name.
inline constexpr U8Row kSpelledNames[] = {
    {"0", "nič"}, {"1", "ena"}, {"2", "dve"}, {"3", "tri"}, {"4", "štiri"}, {"5", "pet"},
    {"6", "šest"}, {"7", "sedem"}, {"8", "osem"}, {"9", "devet"}, {" ", "presledek"},
    {".", "pika"}, {",", "vejica"}, {"!", "klicaj"}, {"?", "vprašaj"}, {";", "podpičje"},
    {":", "dvopičje"}, {"-", "vezaj"}, {"_", "podčrtaj"}, {"'", "opuščaj"},
    {"\"", "narekovaj"}, {"(", "oklepaj"}, {")", "zaklepaj"}, {"[", "oglati oklepaj"},
    {"]", "oglati zaklepaj"}, {"{", "zaviti oklepaj"}, {"}", "zaviti zaklepaj"},
    {"/", "poševnica"}, {"\\", "leva poševnica"}, {"@", "afna"}, {"#", "lojtra"},
    {"$", "dolar"}, {"%", "odstotek"}, {"^", "strešica"}, {"&", "in"}, {"*", "zvezdica"},
    {"+", "plus"}, {"=", "enačaj"}, {"<", "manjše"}, {">", "večje"}, {"|", "navpičnica"},
    {"~", "tilda"}, {"`", "krativec"}, {"€", "evro"}, {"£", "funt"}, {"°", "stopinja"},
    {"§", "paragraf"}, {"\u2013", "pomišljaj"}, {"\u2014", "dolgi pomišljaj"},
    {"\u2026", "tripičje"}, {"\u201E", "narekovaj"}, {"\u201C", "narekovaj"},
    {"\u201D", "narekovaj"}, {"\u00AB", "narekovaj"}, {"\u00BB", "narekovaj"},
    {"\u201A", "opuščaj"}, {"\u2018", "opuščaj"}, {"\u2019", "opuščaj"},
    {"\u00A9", "avtorske pravice"}, {"\u00AE", "registrirana znamka"},
    {"\u2122", "blagovna znamka"}, {"\u00B7", "pika na sredini"}, {"\u2022", "krogec"},
    {"×", "krat"}, {"÷", "deljeno"}, {"±", "plus minus"}, {"‰", "promil"}, {"¼", "četrt"},
    {"½", "pol"}, {"¾", "tri četrt"},
};

// Each unit is tried in this order, with "in" appended, as a prefix of the word.
inline constexpr const char32_t* kNumeralUnits[] = {
    U"ena", U"dva", U"tri", U"štiri", U"pet", U"šest", U"sedem", U"osem", U"devet"};

// Tens are matched as a prefix of what follows the unit and "in". A plain "deset" is not listed,
// so a word with it after "in" is not split.
inline constexpr const char32_t* kNumeralTens[] = {
    U"dvajset", U"trideset", U"štirideset", U"petdeset", U"šestdeset", U"sedemdeset",
    U"osemdeset", U"devetdeset"};

}  // namespace tralmek::formant::slovenian::tables
