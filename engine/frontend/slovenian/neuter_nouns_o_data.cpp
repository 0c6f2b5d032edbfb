// Slovenian neuter nouns in -o (nominative singular), sorted by UTF-8 bytes.
//
// Where the words come from: written by hand for this project from the
// authors' knowledge of Slovenian, by one criterion only: the word is a
// common noun of neuter gender whose base form ends in -o (mostly nouns in
// -stvo, -ilo/-alo and -ivo, which are always neuter, plus everyday nouns
// such as mesto, leto, okno). Every word was spell-checked against a
// Slovenian spelling dictionary; words the checker did not know were left
// out, and so were words more often read as an adverb. The list is far from
// complete: an unlisted word simply counts as not neuter.
#include "frontend/slovenian/neuter_nouns_o_tables.h"

namespace tralmek::formant::slovenian::tables {

// Entries are ordered by the bytes of their UTF-8 text, so words starting with č, š or ž come
// after every z word: "zrno" precedes "čarovništvo", and within a word "krzno" precedes
// "krščanstvo". A new word placed out of that order would go unfound by any lookup that halves the
// range by comparing bytes. Every entry is lower case and in the nominative singular, so a
// capitalised or inflected form is not matched by an exact byte comparison. The string_view
// elements point at string literals with static storage, so they stay valid for the whole run.
const std::string_view kNeuterNounsO[] = {
    "apostolstvo", "avtorstvo", "babištvo", "bančništvo", "barbarstvo", "barvilo", "bedro",
    "belilo", "berilo", "besedilo", "blago", "blato", "bodalo", "bogastvo", "bogokletstvo",
    "botrstvo", "božanstvo", "bralstvo", "bratstvo", "brenkalo", "brisalo", "brodarstvo",
    "cedilo", "cepivo", "cesarstvo", "cvetličarstvo", "darilo", "deblo", "delavstvo",
    "delo", "denarništvo", "devištvo", "dijaštvo", "dimnikarstvo", "divjaštvo", "dleto",
    "dno", "doplačilo", "dostojanstvo", "drevo", "društvo", "držalo", "državljanstvo",
    "duhovništvo", "dvigalo", "frizerstvo", "gasilstvo", "geslo", "gibalo", "glasilo",
    "glavarstvo", "gledalstvo", "gnezdo", "gnojilo", "godalo", "gorivo", "gospodarstvo",
    "gospodinjstvo", "gospostvo", "gostinstvo", "gozdarstvo", "gradbeništvo", "gradivo",
    "grlo", "gumno", "gusarstvo", "hinavstvo", "hladilo", "hlapčevstvo", "hmeljarstvo",
    "hotelirstvo", "hranilo", "hudodelstvo", "igo", "igralo", "igralstvo", "inženirstvo",
    "izdajstvo", "izobraženstvo", "izplačilo", "jabolko", "jadralstvo", "jadro", "jamstvo",
    "jedilo", "jedro", "jeklo", "jezero", "judovstvo", "junaštvo", "jutro", "kadilo",
    "kamnoseštvo", "katolištvo", "kazalo", "kiparstvo", "kladivo", "kleparstvo",
    "ključavničarstvo", "kmetijstvo", "kmetstvo", "knjigotrštvo", "knjigoveštvo",
    "knjigovodstvo", "knjižničarstvo", "kolarstvo", "koleno", "kolesarstvo", "kolo",
    "kopito", "kopno", "korito", "kosilo", "kovaštvo", "kovinarstvo", "kraljestvo",
    "krdelo", "kresilo", "krilo", "krivoverstvo", "krmilo", "krojaštvo", "kropilo", "krzno",
    "krščanstvo", "kuhalo", "kuharstvo", "kurivo", "ladjarstvo", "lastništvo", "lepilo",
    "lesarstvo", "letalo", "letalstvo", "leto", "likalo", "ljudstvo", "lokostrelstvo",
    "lončarstvo", "lovstvo", "mamilo", "maslo", "materinstvo", "mazilo", "mazivo",
    "mecenstvo", "meništvo", "merilo", "mesarstvo", "meso", "mesto", "mešalo", "meščanstvo",
    "milo", "ministrstvo", "misijonarstvo", "mizarstvo", "mlekarstvo", "mleko",
    "mojstrstvo", "moštvo", "mrtvilo", "muzejstvo", "mučeništvo", "mučilo", "nadomestilo",
    "nakazilo", "nakovalo", "namestništvo", "napotilo", "naročilo", "nasilništvo",
    "nasledstvo", "navodilo", "naznanilo", "načelo", "nebo", "nosilo", "novinarstvo",
    "obešalo", "oblačilo", "oblikovalstvo", "obrtništvo", "obuvalo", "obvestilo",
    "občinstvo", "oderuštvo", "odpiralo", "odplačilo", "odvajalo", "odvetništvo",
    "oglasilo", "ogledalo", "ogrinjalo", "okno", "oko", "okrepčilo", "opozorilo",
    "opravilo", "opravičilo", "oskrbništvo", "otroštvo", "oznanilo", "očetovstvo",
    "papeštvo", "papirništvo", "partnerstvo", "pecivo", "pekarstvo", "perilo", "pero",
    "perutninarstvo", "pesništvo", "pečarstvo", "pihalo", "pijanstvo", "piratstvo",
    "pisalo", "pismo", "pivo", "planinstvo", "platno", "plačilo", "plemstvo", "pletarstvo",
    "pletivo", "plezalo", "plovilo", "podjetništvo", "podložništvo", "poganstvo",
    "poglavarstvo", "pohištvo", "pojasnilo", "pokrivalo", "pokroviteljstvo", "poljedelstvo",
    "polnilo", "pomagalo", "pomirjevalo", "pomorstvo", "pooblastilo", "poročilo",
    "poroštvo", "poslanstvo", "poslušalstvo", "posojilo", "posredništvo", "potomstvo",
    "potrdilo", "povabilo", "poveljništvo", "poveljstvo", "povečevalo", "povračilo",
    "poživilo", "pravilo", "pravo", "prebivalstvo", "predivo", "predplačilo", "predsedstvo",
    "predstavništvo", "pregrinjalo", "prekrivalo", "preroštvo", "prevajalstvo",
    "prevozništvo", "prijateljstvo", "priporočilo", "proso", "prostovoljstvo", "prvenstvo",
    "pšeno", "ramo", "rastlinstvo", "ravnalo", "ravnateljstvo", "ravnilo", "razbojništvo",
    "razkužilo", "razpelo", "razredčilo", "razumništvo", "računalništvo", "računovodstvo",
    "rebro", "redovništvo", "rezilo", "rešeto", "ribištvo", "ribogojstvo", "risalo",
    "rokodelstvo", "roparstvo", "rudarstvo", "sadjarstvo", "sedalo", "sedlarstvo", "sedlo",
    "selo", "seno", "sesalo", "sestrstvo", "sidro", "sirarstvo", "siromaštvo", "sito",
    "skrbništvo", "sladilo", "slaščičarstvo", "sleparstvo", "slikarstvo", "slovstvo",
    "soavtorstvo", "sodarstvo", "sodstvo", "solastništvo", "sorodstvo", "sovraštvo",
    "splavarstvo", "sponzorstvo", "sporočilo", "spričevalo", "srebro", "sredstvo",
    "starševstvo", "steblo", "stegno", "steklarstvo", "steklo", "stojalo", "stopalo",
    "strašilo", "strelivo", "strelstvo", "strgalo", "strojništvo", "sukno", "sušilo",
    "suženjstvo", "svarilo", "svaštvo", "svetilo", "svetništvo", "taborništvo", "tajništvo",
    "telo", "tesarstvo", "tesnilo", "testo", "tihotapstvo", "tiskarstvo", "tkalstvo",
    "tkivo", "tlačanstvo", "tnalo", "tolkalo", "topilo", "tovarištvo", "tožilstvo",
    "trobilo", "truplo", "uboštvo", "uho", "uradništvo", "urarstvo", "uredništvo",
    "usnjarstvo", "uspavalo", "učenjaštvo", "učilo", "učiteljstvo", "vabilo", "vajeništvo",
    "vdovstvo", "vedro", "veleposlaništvo", "verstvo", "veslo", "veterinarstvo",
    "vinarstvo", "vino", "vinogradništvo", "vlakno", "vodilo", "vodstvo", "vohunstvo",
    "vojaštvo", "vojvodstvo", "vozilo", "vplačilo", "vrelo", "vreteno", "vrtnarstvo",
    "zadružništvo", "zagotovilo", "zagrinjalo", "založništvo", "zastopništvo", "zastopstvo",
    "zavarovalništvo", "zavezništvo", "zdravilo", "zdravništvo", "zdravstvo", "zidarstvo",
    "zlatarstvo", "zlato", "zlo", "zobozdravstvo", "zrcalo", "zrno", "čarovništvo",
    "časnikarstvo", "čebelarstvo", "čelo", "čevljarstvo", "čipkarstvo", "čistilo",
    "članstvo", "človeštvo", "črevo", "črnilo", "črtalo", "čtivo", "čudo", "šestilo",
    "šilo", "šiviljstvo", "škropilo", "škropivo", "šolstvo", "število", "železo", "želo",
    "žito", "živalstvo", "živilo", "žrelo", "županstvo",
};

// The number of elements, not of characters: the array's size divided by one string_view's size.
// It follows any word added or removed without being edited.
const std::size_t kNeuterNounsOCount = sizeof(kNeuterNounsO) / sizeof(kNeuterNounsO[0]);

}  // namespace tralmek::formant::slovenian::tables
