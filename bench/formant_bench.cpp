// The formant back end end to end through the engine object: a Croatian text
// of about 800 words and a shorter Slovenian one read by gorjan. Reports the real-time factor (seconds of
// audio per CPU second) and the time until the first clause's samples arrive
// when streaming.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/tts_engine.h"

namespace {

// Written for this benchmark: everyday prose with numbers, questions,
// exclamations, lists and long sentences, so that every stage has work.
const char* const kParagraph =
    "Split je drugi po veličini grad u Hrvatskoj i najveći grad Dalmacije. Smješten je na "
    "poluotoku između Kaštelanskog zaljeva i Splitskog kanala, a iznad njega se uzdiže brdo "
    "Marjan, zelena šuma borova u kojoj građani šeću, trče i odmaraju se od gradske vreve. "
    "Povijest grada počinje prije više od sedamnaest stoljeća, kada je rimski car Dioklecijan "
    "dao sagraditi veliku palaču u kojoj je želio provesti posljednje godine svog života. "
    "Palača je bila golema, s visokim zidinama, četiri vrata i kulama na uglovima, a u njoj su "
    "se nalazili hramovi, stanovi za vojnike i sluge te carevi raskošni odaji. Kad su stanovnici "
    "obližnje Salone u sedmom stoljeću pobjegli pred osvajačima, sklonili su se iza zidina "
    "napuštene palače i ondje započeli novi život. Tako je, malo po malo, unutar starih zidova "
    "nastao grad koji živi i danas.\n"
    "Tko danas prođe kroz Peristil, glavni trg palače, vidjet će kako se stari kamen miješa sa "
    "svakodnevnim životom. Na stepenicama sjede turisti, konobari nose kavu i sok, a djeca se "
    "igraju oko stupova koji stoje na istom mjestu već tisuću i sedamsto godina. Katedrala "
    "svetog Duje, nekada carev mauzolej, jedna je od najstarijih katedrala na svijetu koja se "
    "još uvijek koristi. Njezin zvonik visok je gotovo šezdeset metara, a s njegova vrha pruža "
    "se pogled na crvene krovove, luku, otoke i planine u daljini. Je li vrijedno popeti se "
    "uskim stepenicama do samog vrha? Svakako jest, osobito rano ujutro, prije nego što "
    "sunce postane prejako!\n"
    "Ljeti temperature često prelaze trideset stupnjeva, pa se život seli na plaže i u sjenu "
    "borova. Najpoznatija gradska plaža zove se Bačvice, a poznata je po igri koja se zove "
    "picigin. Igrači stoje u plitkom moru i dlanom dodaju malu lopticu, pazeći da ne padne u "
    "vodu, a pritom skaču, bacaju se i smiju. Pravila su jednostavna, ali igra traži spretnost, "
    "brzinu i mnogo dobre volje. Navečer se ljudi okupljaju na rivi, dugoj šetnici uz more, gdje "
    "se šeće, razgovara, jede sladoled i gleda kako trajekti isplovljavaju prema Braču, Hvaru, "
    "Visu i Šolti.\n"
    "Dalmatinska kuhinja jednostavna je i zdrava. Osnova joj je maslinovo ulje, svježa riba, "
    "povrće iz vrta i domaće vino. Na stolu se često nađu srdele s roštilja, blitva s krumpirom, "
    "brudet od nekoliko vrsta ribe i pašticada, govedina kuhana satima u gustom umaku od vina, "
    "suhih šljiva i začina. Za desert se poslužuju fritule, rožata ili kolači od badema i meda. "
    "Starije generacije kažu da se dobar ručak ne jede brzo, nego polako, uz razgovor koji "
    "ponekad traje dulje od samog obroka. Kada se netko ustane od stola prerano, domaćica će ga "
    "upitati: zar ti nije bilo ukusno?\n"
    "Grad je poznat i po sportu. Iz Splita dolaze brojni olimpijski pobjednici, svjetski "
    "prvaci u vaterpolu, košarci, tenisu i veslanju, a nogometni klub Hajduk osnovan je davne "
    "tisuću devetsto jedanaeste godine. Na utakmicama stadion na Poljudu ispune desetci tisuća "
    "navijača, koji pjevaju od prve do posljednje minute, bez obzira na rezultat. Za mnoge "
    "obitelji ljubav prema klubu prenosi se s koljena na koljeno, kao i recepti, pjesme i priče "
    "o starim vremenima.\n"
    "Glazba je ovdje posebna priča. U uskim ulicama često se čuje klapa, skupina muških ili "
    "ženskih glasova koji pjevaju bez pratnje instrumenata. Pjesme govore o moru, ribarima, "
    "ljubavi, rastancima i čežnji za domom. Kažu da prava klapa nastaje spontano, kad se "
    "nekoliko prijatelja nađe u konobi, nazdravi i zapjeva iz srca. Svakog ljeta održava se "
    "festival na kojem nastupaju desetci klapa iz cijele Dalmacije, a publika pjeva zajedno s "
    "njima do kasno u noć.\n"
    "Otoci nadomak Splita nude mir koji je u gradu teško pronaći. Na Braču se nalazi slavna "
    "plaža Zlatni rat, duga tanka prevlaka od sitnog šljunka koja mijenja oblik ovisno o vjetru "
    "i strujama. Hvar je poznat po lavandi, starim trgovima i sunčanim danima, kojih ima više od "
    "dvije tisuće sati godišnje. Vis je dugo bio zatvoren za strance, pa je sačuvao tišinu, "
    "čisto more i vinograde na kojima se uzgaja vugava i plavac. Putovanje trajektom traje od "
    "jednog do dva i pol sata, a katamaranom znatno kraće.\n"
    "Zimi Split postaje mirniji. Puše bura, hladan i suh vjetar sa sjevera, koji razbistri nebo "
    "i otkrije vrhove planina pokrivene snijegom. Ponekad puše jugo, topao i vlažan vjetar s "
    "juga, koji donosi kišu i visoke valove, a ljudi tada kažu da su umorni i bezvoljni. Ribari "
    "popravljaju mreže, kafići na rivi stavljaju staklene zidove, a stari gradski pazar i dalje "
    "radi svako jutro, s voćem, povrćem, sirom i cvijećem s okolnih brda.\n"
    "Za kraj, nekoliko savjeta putnicima. Obucite udobne cipele, jer su ulice u starom gradu "
    "popločane glatkim kamenom koji je sklizak kad pada kiša. Ponesite vodu, šešir i kremu za "
    "sunčanje. Ne žurite: sjednite na klupu, naručite kavu i promatrajte ljude oko sebe. Pitajte "
    "domaće gdje jedu oni sami, a ne gdje jedu turisti. I na kraju, naučite barem nekoliko "
    "riječi hrvatskog jezika, na primjer dobar dan, hvala, molim i doviđenja, jer će vam svaki "
    "pokušaj donijeti osmijeh i poneki savjet koji nećete pronaći ni u jednom vodiču.";

// Counts runs of characters between spaces and newlines: a word starts where a non-blank follows a
// blank or the start of the text. For example, "a  b\n" gives 2. Tabs and punctuation count as
// word characters, so "dan, kako" is 2 words.
std::size_t word_count(const char* text) {
    std::size_t words = 0;
    bool in_word = false;
    for (const char* p = text; *p; ++p) {
        const bool blank = *p == ' ' || *p == '\n';
        if (!blank && !in_word) ++words;
        in_word = !blank;
    }
    return words;
}

// Shared by the Croatian and Slovenian runs. The engine and gorjan are loaded once, outside the
// timed loop, so only synthesis of the same text is timed on each iteration.
void read_paragraph(benchmark::State& state, const char* text, tralmek::VoiceLanguage language) {
    tralmek::TTSEngine engine;
    if (!engine.initialize_formant("gorjan")) {
        state.SkipWithError("gorjan did not load");
        return;
    }
    // The language is set after the voice is loaded, so the one formant voice reads each text with
    // that language's processing.
    engine.set_language(language);
    double audio_seconds = 0.0;
    std::size_t samples = 0;
    for (auto _ : state) {
        const tralmek::SynthesisResult r = engine.synthesize(text);
        // A failure stops the benchmark with the engine's message, rather than reporting a rate
        // for no audio.
        if (!r.success) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        samples = r.audio.samples.size();
        // Length is taken at a fixed 22050 samples a second, not from the result: for example,
        // 441000 samples count as 20 s of audio.
        audio_seconds += static_cast<double>(samples) / 22050.0;
        benchmark::DoNotOptimize(r.audio.samples.data());
    }
    // Seconds of audio per CPU second: the real-time factor.
    state.counters["realtime_x"] = benchmark::Counter(audio_seconds, benchmark::Counter::kIsRate);
    // samples is overwritten on each iteration, not summed, so audio_s and words describe one
    // reading of the text. Speed can then be set against the text's size.
    state.counters["audio_s"] = static_cast<double>(samples) / 22050.0;
    state.counters["words"] = static_cast<double>(word_count(text));
}

void BM_FormantParagraph(benchmark::State& state) {
    read_paragraph(state, kParagraph, tralmek::VoiceLanguage::Croatian);
}
BENCHMARK(BM_FormantParagraph)->Unit(benchmark::kMillisecond);

// Written for this benchmark: Slovenian prose of program messages and
// everyday sentences, so that the Slovenian front end is measured beside the
// Croatian one.
const char* const kSlovenianParagraph =
    "Dober dan, kako ste? Danes je lep dan, zato gremo na izlet v hribe. Ali ste že "
    "shranili spremembe v dokumentu, preden ga zaprete? Datoteke ni bilo mogoče odpreti, "
    "ker ne obstaja ali nimate dovoljenja za branje. Povezava s strežnikom je bila "
    "prekinjena; poskusite znova čez nekaj minut. Namestitev je končana, za uporabo novih "
    "nastavitev znova zaženite računalnik. Na disku ni dovolj prostora, zato sprostite vsaj "
    "petinštirideset gigabajtov in poskusite znova. Geslo mora imeti najmanj osem znakov, "
    "vsaj eno veliko črko in eno številko! Meni pa naredi kavo, prosim, in mi povej, kdaj "
    "pride vlak iz Ljubljane. Samo je prišel domov pozno zvečer in takoj zaspal. V hiši je "
    "bilo toplo, zunaj pa je pihal močan veter in snežilo je vso noč. Zjutraj smo odprli "
    "okno in zagledali bele strehe, drevesa in ceste. Otroci so se veselili snega, odrasli "
    "pa so morali zgodaj v službo. Posodobitve so na voljo: želite, da jih namestim zdaj ali "
    "pozneje?";

void BM_FormantParagraphSlovenian(benchmark::State& state) {
    read_paragraph(state, kSlovenianParagraph, tralmek::VoiceLanguage::Slovenian);
}
BENCHMARK(BM_FormantParagraphSlovenian)->Unit(benchmark::kMillisecond);

// The same text streamed clause by clause: the back end's own throughput,
// without assembling one long result buffer.
void BM_FormantParagraphStreamed(benchmark::State& state) {
    // Set up as in read_paragraph, but no language is set here.
    tralmek::TTSEngine engine;
    if (!engine.initialize_formant("gorjan")) {
        state.SkipWithError("gorjan did not load");
        return;
    }
    double audio_seconds = 0.0;
    for (auto _ : state) {
        // Reset on each iteration because the callback adds every delivered buffer's size into it.
        std::size_t samples = 0;
        const tralmek::SynthesisResult r = engine.synthesize_streaming(
            kParagraph, [&](const tralmek::AudioBuffer& b) { samples += b.samples.size(); }, 0);
        if (!r.success) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        // Uses the same fixed 22050 rate as read_paragraph, so this realtime_x compares directly
        // with the whole-result one.
        audio_seconds += static_cast<double>(samples) / 22050.0;
    }
    state.counters["realtime_x"] = benchmark::Counter(audio_seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FormantParagraphStreamed)->Unit(benchmark::kMillisecond);

// A type of its own, thrown from the streaming callback to stop the reading at its first buffer.
struct FirstClauseArrived : std::runtime_error {
    FirstClauseArrived() : std::runtime_error("first clause") {}
};

// Time from the call until the first clause's samples reach the callback; the
// callback then stops the rest of the text.
void BM_FormantFirstClause(benchmark::State& state) {
    tralmek::TTSEngine engine;
    if (!engine.initialize_formant("gorjan")) {
        state.SkipWithError("gorjan did not load");
        return;
    }
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        // start is taken just before the call and first inside the callback. The difference is the
        // latency to the first buffer, not the cost of the whole text.
        const Clock::time_point start = Clock::now();
        // Stays default-constructed if no buffer arrives. The first_samples check below keeps that
        // value from being reported as a time.
        Clock::time_point first{};
        std::size_t first_samples = 0;
        engine.synthesize_streaming(
            kParagraph,
            [&](const tralmek::AudioBuffer& b) {
                first = Clock::now();
                first_samples = b.samples.size();
                throw FirstClauseArrived();
            },
            0);
        // A buffer with zero samples also counts as nothing delivered, since first_samples is the
        // only sign that the callback produced audio.
        if (first_samples == 0) {
            state.SkipWithError("no clause was delivered");
            return;
        }
        // The manual time replaces the loop's own timing for this iteration. For example, a first
        // buffer after 12 ms is reported as 12 ms, however long the call took to return.
        state.SetIterationTime(std::chrono::duration<double>(first - start).count());
    }
}
// UseManualTime reports the SetIterationTime values rather than the time measured around each
// iteration.
BENCHMARK(BM_FormantFirstClause)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
