// Ending lists of the suffix rules and of the stress cascade for words outside
// the lexicons. Order matters wherever a rule takes the first ending that fits.
#pragma once

#include <string_view>

namespace tralmek::formant::stress_tables {

using View = std::u32string_view;

// --- Rule functions -------------------------------------------------------------

inline constexpr View kIrEndings[]{
    // Read by ir_verb_rule after the base "ir", with stress on the i of "ir" marked long.
    // "studirati" splits as stud + ir + ati: it has four syllables and is stressed on "di".
    U"ati", U"am",  U"aš",  U"a",   U"amo",  U"ate",  U"aju",  U"ao",    U"ala",
    U"alo", U"ali", U"ale", U"an",  U"ana",  U"ano",  U"ani",  U"ane",   U"anu",
    U"anje", U"anja", U"anju", U"anjem", U"ajući", U"aj", U"ajte"};

// Read by izam_rule after the base "iz". "realizam" is real + iz + am and is stressed on "li"; the
// three-syllable floor keeps shorter words out.
inline constexpr View kIzamEndings[]{U"am", U"ma", U"mu", U"mom",
                                                  U"me", U"mi", U"mima"};

// Read by av_iv_present_rule after the caller's base, "av" or "iv". The stress goes on the base's
// own syllable, at offset 0.
inline constexpr View kAvIvPresentEndings[]{U"am",  U"aš", U"amo",  U"ate",
                                                         U"aju", U"aj", U"ajmo", U"ajte"};

// The one ending that ava_rule accepts after "av". As a one-entry list it still goes through the
// same stem search as every other rule.
inline constexpr View kAvaEndings[]{U"a"};

// Read by ovic_rule, which puts the stress on the last syllable before "ov" or "ev". "Petrović"
// (Petr + ov + ić) is therefore stressed on "Pe".
inline constexpr View kOvicEndings[]{
    U"ić",   U"ića",   U"iću",   U"ićem",  U"ići",   U"ićima",  U"ićev",
    U"ićeva", U"ićevu", U"ićevo", U"ićevi", U"ićeve", U"ićevim", U"ićevih"};

// Read by ij_rule after "ij", with the stress on the syllable before the base. "biologija" is
// biolog + ij + a and is stressed on "lo".
inline constexpr View kIjEndings[]{
    U"a",    U"e",    U"i",    U"u",    U"o",    U"om",    U"ama",   U"em",    U"eg",
    U"ega",  U"emu",  U"ih",   U"im",   U"ima",  U"oj",    U"in",    U"ina",   U"ine",
    U"ini",  U"inu",  U"inom", U"ski",  U"ska",  U"sko",   U"ske",   U"sku",   U"skog",
    U"skom", U"skoj", U"skih", U"skim", U"skoga", U"skome", U"skomu", U"skima"};

// Read by ic_rule after "ič", with the stress on the syllable before the base. "logički" is log +
// ič + ki and is stressed on "lo".
inline constexpr View kIcEndings[]{
    U"an",  U"na",  U"no",  U"ni",  U"ne",  U"nu",  U"nog", U"nom",  U"nih",
    U"nim", U"noj", U"ki",  U"ka",  U"ko",  U"ke",  U"ku",  U"kog",  U"kom",
    U"kih", U"kim", U"koj", U"koga", U"kome", U"nima", U"kima"};

// Shared by two rules. anj_rule stresses the syllable before "anj", while enj_rule stresses the
// syllable of "enj" itself.
inline constexpr View kAnjEndings[]{U"e", U"a", U"u", U"em", U"ima"};

// Read by ant_ent_rule, with the stress on the base's own syllable. With the base "ant",
// "elegantan" is eleg + ant + an and is stressed on "gan".
inline constexpr View kAntEntEndings[]{
    U"an",   U"na",   U"no",   U"ni",   U"ne",   U"nu",    U"nog",
    U"nom",  U"noj",  U"nih",  U"nim",  U"noga", U"nome",  U"nomu",
    U"nima", U"nost", U"nosti", U"nošću", U"nostima"};

// Read by izan_rule and by iz_oz_rule, which tries "iz" before "oz". "precizan" is stressed on
// "ci", and "religiozan" on the o of "oz", which is marked long.
inline constexpr View kIzanEndings[]{
    U"an",  U"na",  U"no",   U"ni",   U"ne",   U"nu",   U"nog",  U"nom",  U"nih",
    U"nim", U"noj", U"noga", U"nome", U"nomu", U"nima", U"nija", U"nije", U"niji"};

// Read by telj_ica_rule with an empty base, so the stem index falls where the ending itself
// begins.
inline constexpr View kIcaEndings[]{U"ica", U"ice", U"ici",  U"icu",
                                                 U"icom", U"ico", U"icama"};
// The letters before the "ica" ending must end with one of these. "učiteljica" ends its stem in
// "telj" and is stressed on "te", the last syllable before "ica".
inline constexpr View kTeljIcaStems[]{U"ar",  U"on",  U"un",  U"ovn",
                                                   U"ern", U"arn", U"telj"};

// Read by anin_rule after "an". The letter just before "an" must be ž, š, ć, č, đ or j.
inline constexpr View kAninEndings[]{U"in", U"ina", U"inu", U"inom", U"ine", U"ini"};

struct VerbEndingRow {
    View ending;
    bool a_only;
};
inline constexpr VerbEndingRow kVerbEndingRows[]{
    {U"jući", true}, {U"vši", false}, {U"smo", false}, {U"ste", false}, {U"še", false},
    {U"hu", false},  {U"ti", false},  {U"t", false},   {U"la", false},  {U"lo", false},
    {U"li", false},  {U"le", false},  {U"o", false},   {U"m", true},    {U"š", true},
    {U"mo", true},   {U"te", true},
};

// Runs from four-letter endings down to the empty one. Where the first fitting ending is taken,
// "ovom" is therefore not read as "om", and the final "" lets the bare base match.
inline constexpr View kAgentEndings[]{
    U"ovom", U"ovog", U"ovoj", U"ovih", U"ovim", U"evom", U"evog", U"evoj",
    U"evih", U"evim", U"ima",  U"ama",  U"ova",  U"ovo",  U"ovi",  U"ove",
    U"ovu",  U"eva",  U"evo",  U"evi",  U"eve",  U"evu",  U"om",   U"em",
    U"ov",   U"ev",   U"a",    U"e",    U"i",    U"u",    U"o",    U""};

// --- Cascade: English words -----------------------------------------------------

inline constexpr View kEnglishCaseEndings[]{
    // Endings that may follow an English stem. The empty ending stands for the uninflected word.
    U"", U"s", U"a", U"u", U"e", U"i", U"om", U"em", U"ima", U"ama", U"ov", U"ova"};
// Suffixes stressed on the syllable before them.
inline constexpr View kEnglishBeforeSuffixes[]{
    // Each specific suffix comes before a shorter one it ends with: "cious" before "ious",
    // "ically" before "ical" and "ic", and "ian" before "ia".
    U"tion", U"sion", U"cian", U"tian",   U"sian", U"cial", U"tial", U"cious",
    U"tious", U"gious", U"geous", U"ious", U"ian", U"ial",  U"ium",  U"ia",
    U"ically", U"ical", U"ics",  U"ic",   U"ity",  U"ety",  U"ify"};
// Suffixes that carry the stress themselves.
inline constexpr View kEnglishOwnSuffixes[]{
    U"ography", U"ology", U"ometer", U"onomy", U"eer",
    U"ese",     U"ette",  U"esque",  U"oon",   U"ique"};

// --- Cascade: native words ------------------------------------------------------

inline constexpr View kSuperlativeEndings[]{
    U"ima", U"ega", U"emu", U"eg", U"em", U"oj", U"om",
    U"ih",  U"im",  U"i",   U"a",  U"e",  U"o",  U"u"};

inline constexpr View kAdjectiveEndings[]{
    U"i",  U"a",   U"e",  U"o",   U"u",   U"eg",  U"ega", U"em", U"emu",
    U"og", U"oga", U"om", U"ome", U"omu", U"oj",  U"ih",  U"im", U"ima"};
inline constexpr View kGodisnjakEndings[]{
    U"ak",  U"aka", U"aku", U"akom", U"ače", U"aci",  U"acima", U"ake",
    U"ica", U"ice", U"ici", U"icu",  U"ico", U"icom", U"icama"};
inline constexpr View kAkinjEndings[]{U"a", U"e", U"i", U"u", U"o", U"om", U"ama"};
inline constexpr View kGodistEndings[]{U"e", U"a", U"u", U"em", U"ima"};

// Endings after the stem of a number compound: rows marked long, and the others.
inline constexpr View kCompoundLongEndings[]{
    // The endings of kCompoundEndings, with the "-nost" forms and the "-nik"/"-nica" forms added.
    U"an",    U"na",    U"no",    U"ni",    U"ne",   U"nu",   U"nog",  U"noga",  U"nom",
    U"nome",  U"nomu",  U"noj",   U"nih",   U"nim",  U"nima", U"nost", U"nosti", U"nošću",
    U"nostima", U"nik", U"nika",  U"niku",  U"nikom", U"niče", U"nici", U"nicima", U"nike",
    U"nica",  U"nice",  U"nicu",  U"nico",  U"nicom", U"nicama"};
inline constexpr View kCompoundEndings[]{
    U"an",  U"na",   U"no",  U"ni",   U"ne",   U"nu",  U"nog", U"noga",
    U"nom", U"nome", U"nomu", U"noj", U"nih",  U"nim", U"nima"};

struct CompoundRow {
    View stem;
    int offset1;
    int offset2;
    int minimum;
    bool long_endings;
};
// The spellings with "je" are each followed by their spelling with "e", and the two of a pair
// share the same minimum and endings flag. "dnevn" and "tjedn" stand alone.
inline constexpr CompoundRow kCompoundRows[]{
    {U"mjeseč", 2, 0, 2, false},
    {U"meseč", 1, 0, 2, false},
    {U"nedjeljn", 1, 4, 1, false},
    {U"nedeljn", 1, 3, 1, false},
    {U"dnevn", 2, 2, 0, false},
    {U"tjedn", 2, 0, 0, false},
    {U"ljet", 2, 0, 0, true},
    {U"let", 1, 0, 0, true},
};

inline constexpr View kNameEnds[]{U"mir", U"dar", U"zar"};
// The empty first ending stands for the bare form.
inline constexpr View kNameEndings[]{
    U"",    U"a",    U"u",    U"om",   U"e",    U"ov",   U"ova",
    U"ovo", U"ovi",  U"ove",  U"ovu",  U"ovog", U"ovom", U"ovoj",
    U"ovih", U"ovim", U"ka",  U"ke",   U"ki",   U"ku",   U"kom"};

inline constexpr View kLazEndings[]{
    U"iti", U"it",  U"io",   U"ila",  U"ilo",  U"ili",  U"ile",  U"im",
    U"iš",  U"imo", U"ite",  U"eći",  U"ih",   U"ismo", U"iste", U"iše",
    U"ivši", U"iću", U"ićeš", U"iće", U"ićemo", U"ićete", U"i",  U"e"};
inline constexpr View kLazhEndings[]{U"enje", U"enja", U"enju", U"enjem",
                                                   U"enjima", U"ah",  U"aše",  U"asmo",
                                                   U"aste",  U"ahu"};
// Prefixes with which "-lazi" and "-laze" are not stressed on the first syllable.
inline constexpr View kLazRefusedPrefixes[]{U"pro", U"iz", U"u",   U"na",
                                                         U"pri", U"za", U"raz", U"pre"};

inline constexpr View kTeljstvoEndings[]{U"vo", U"va", U"vu", U"vom", U"vima",
                                                      U"ava"};

inline constexpr View kLjivEndings[]{
    U"",    U"a",   U"o",   U"i",   U"e",   U"u",   U"og",   U"om",   U"oj",    U"ih",
    U"im",  U"ima", U"oga", U"ome", U"omu", U"ost", U"osti", U"ošću", U"ostima"};

inline constexpr View kUjEndings[]{U"em", U"eš", U"e", U"emo", U"ete",
                                                 U"u",  U"ući", U"", U"mo",  U"te"};

inline constexpr View kBinaEnds[]{U"bina", U"bine",  U"bini",
                                               U"binu", U"binom", U"binama"};
inline constexpr View kInEndings[]{U"a", U"e", U"i", U"u", U"om", U"ama"};
inline constexpr View kInRefusedBefore[]{U"ič",  U"ic",  U"k",   U"j",   U"čan",
                                                       U"ćan", U"đan", U"šan", U"žan", U"jan"};
inline constexpr View kInBeforeEnds[]{U"et", U"ur", U"št", U"av", U"č"};

inline constexpr View kAvIvPastEndings[]{
    U"ati",  U"at",   U"ao",   U"ala",  U"alo",  U"ali", U"ale",  U"ah",   U"aše",
    U"asmo", U"aste", U"ahu",  U"anje", U"anja", U"anju", U"anjem", U"ajući"};

inline constexpr View kLearnedEndings[]{U"", U"a", U"u", U"om", U"e", U"i", U"ima"};
inline constexpr View kLearnedBases[]{U"ent", U"ant", U"ist",  U"log", U"graf",
                                                   U"fon", U"gram", U"skop", U"tor"};
inline constexpr View kUrEndings[]{U"a", U"e", U"i", U"u", U"om", U"ama"};

inline constexpr View kOvPastEndings[]{
    U"ati",  U"at",   U"ao",  U"ala",  U"alo", U"ali",  U"ale",   U"avši", U"asmo",
    U"aste", U"aše",  U"ahu", U"aću",  U"aćeš", U"aće", U"aćemo", U"aćete"};

// Whole words, not endings. The list includes the comparatives "više" and "manje".
inline constexpr View kQuantityWords[]{U"koliko", U"nekoliko", U"toliko",
                                                    U"puno",   U"mnogo",    U"malo",
                                                    U"više",   U"manje",    U"dosta"};

}  // namespace tralmek::formant::stress_tables
