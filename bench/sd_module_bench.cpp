// The speech-dispatcher module as the server sees it: the time from SPEAK of
// a one-sentence message to its first audio block, and the module's resident
// memory over a thousand messages (which must stay flat).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#ifdef TRALMEK_SD_MODULE
#include "module_process.h"

namespace {

using namespace std::chrono;
using tralmek_test::ModuleProcess;

const std::string kSentence = "Dobar dan, danas je lijep i sunčan dan u Zagrebu.";

struct Module {
    // home is declared before process because members are initialised in declaration order, and
    // process's environment reads home.
    std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("tralmek-bench-" + std::to_string(::getpid()));
    ModuleProcess process{TRALMEK_SD_MODULE,
                          {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                           "XDG_DATA_HOME=" + (home / "data").string()}};
    // The constructor waits for the settings reply before returning, so every benchmark starts
    // with a module that has accepted audio output to the server and language hr.
    Module() {
        process.send("INIT\nAUDIO\naudio_output_method=server\n.\nSET\nlanguage=hr\n.\n");
        process.waitFor("203 OK SETTINGS RECEIVED\n");
        process.take();
    }
    // The directory that HOME and the XDG variables point to is named after this process id and is
    // deleted with the module.
    ~Module() { std::filesystem::remove_all(home); }

    // Seconds from SPEAK to the first audio block; false when it failed.
    bool speak(const std::string& text, double& firstAudio) {
        // The clock starts before the send, so the time covers writing the request and the
        // module's work until the "705-bits" reply.
        auto start = steady_clock::now();
        process.send("SPEAK\n<speak>" + text + "</speak>\n.\n");
        if (!process.waitFor("705-bits")) return false;
        firstAudio = duration<double>(steady_clock::now() - start).count();
        // Waiting for "702 END" keeps the next SPEAK from overlapping this one; the result reports
        // whether the message ended.
        bool ended = process.waitFor("702 END\n");
        process.take();
        return ended;
    }
};

void BM_TimeToFirstAudio(benchmark::State& state) {
    Module module;
    double first = 0;
    // This first message is not timed, so loading does not count toward the iterations.
    module.speak(kSentence, first);  // the voice and dictionaries load here
    for (auto _ : state) {
        if (!module.speak(kSentence, first)) {
            state.SkipWithError("the module did not speak");
            return;
        }
        // With manual time, only the first-audio delay is recorded, not the wait for the end.
        state.SetIterationTime(first);
    }
}
BENCHMARK(BM_TimeToFirstAudio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_MemoryOverAThousandRequests(benchmark::State& state) {
    for (auto _ : state) {
        Module module;
        double first = 0;
        const char* voices[] = {"gorjan", "rovek", "baba", "prevan"};
        for (int i = 1; i <= 1000; ++i) {
            // The voice changes every 50 messages: i=1 gives (1/50)%4=0, gorjan; i=51 gives rovek;
            // i=201 gives (4)%4=0, gorjan again.
            if (i % 50 == 1) {
                module.process.send(std::string("SET\nsynthesis_voice=org.tralmek.tralmek.") + voices[(i / 50) % 4] +
                                    ".hr\n.\n");
                module.process.waitFor("203 OK SETTINGS RECEIVED\n");
                module.process.take();
            }
            // Every third message is a numbered sentence with a break.
            std::string text = (i % 3 == 0) ? "<s>Broj " + std::to_string(i) + ".</s><break time=\"200ms\"/>" : kSentence;
            if (!module.speak(text, first)) {
                state.SkipWithError("the module did not speak");
                return;
            }
            // Resident memory is sampled after 10, 100, 500 and 1000 messages, so growth shows as
            // rising counters.
            if (i == 10) state.counters["rss_kB_after_10"] = double(module.process.residentKilobytes());
            if (i == 100) state.counters["rss_kB_after_100"] = double(module.process.residentKilobytes());
            if (i == 500) state.counters["rss_kB_after_500"] = double(module.process.residentKilobytes());
        }
        state.counters["rss_kB_after_1000"] = double(module.process.residentKilobytes());
    }
}
BENCHMARK(BM_MemoryOverAThousandRequests)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
#endif
