// tralmek-joins: speaks a text with a voice (or reads a WAV file) and reports
// what a listener hears where units meet: holes of exact silence between loud
// stretches, level steps, and how the ending dies away.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "join_measure.h"
#include "synth/wav_io.h"
#include "tralmek.h"

#ifndef TRALMEK_RESOURCES_DIR
// Used when the build defines no resources folder, so the voice data is looked up in the current
// working directory unless -d names another.
#define TRALMEK_RESOURCES_DIR "."
#endif

namespace {

// Exit statuses for help (0), for audio that cannot be read, made or written (1) and for a bad
// command line (2); the status 3 for a measured failure is written out at the end of main.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Help goes to standard output for -h and --help, and to standard error after a usage mistake.
void usage(std::FILE* to) {
    std::fputs(
        "usage: tralmek-joins [options] TEXT...\n"
        "       tralmek-joins [options] --wav FILE\n"
        "  -v ID             voice to speak with (default rovek)\n"
        "  -r RATE           speaking-rate factor\n"
        "  -p PITCH          pitch factor\n"
        "  -d DIR            resources folder with the voice data\n"
        "  -o FILE           also write the spoken text as a WAV file\n"
        "  --wav FILE        measure this 16-bit mono WAV file instead\n"
        "  --min-hole MS     shortest run of zeros counted as a hole (default 5)\n"
        "  --pause MS        runs this long or longer are pauses (default 80)\n"
        "  --step DB         level change counted as a step (default 9)\n"
        "  --list            list every hole, pause and step\n"
        "Exit status 0 when there is no hole and the ending decays smoothly, 3 otherwise.\n",
        to);
}

// Returns the status it is given, so a caller can print and leave in one statement.
int fail(int status, const std::string& message) {
    std::fprintf(stderr, "tralmek-joins: %s\n", message.c_str());
    return status;
}

// Lets the unique_ptr call tralmek_destroy on every early return once the engine exists.
struct HandleCloser {
    void operator()(tralmek_handle* h) const { tralmek_destroy(h); }
};

// True only when the whole argument is a number: "12" gives 12, "12ms" stops at 'm' and fails, and
// "" fails because end stays at text.
bool number(const char* text, float& out) {
    char* end = nullptr;
    out = std::strtof(text, &end);
    return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    std::string voice = "rovek", data_dir = TRALMEK_RESOURCES_DIR, wav, out;
    std::string text;
    // Zero means not given; only positive factors reach the engine.
    float rate = 0.0f, pitch = 0.0f;
    bool list = false;
    tralmek::joins::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Checked once per argument, so "-v" given last falls through to the unknown-option branch
        // and exits with usage.
        const bool has_value = i + 1 < argc;
        // Consumes the next argument even when it is not a number; then false is returned and the
        // caller exits with usage.
        auto value_number = [&](float& to) { return has_value && number(argv[++i], to); };
        if (arg == "-h" || arg == "--help") {
            usage(stdout);
            return kExitOk;
        } else if (arg == "-v" && has_value) {
            voice = argv[++i];
        } else if (arg == "-d" && has_value) {
            data_dir = argv[++i];
        } else if (arg == "-o" && has_value) {
            out = argv[++i];
        } else if (arg == "--wav" && has_value) {
            wav = argv[++i];
        } else if (arg == "-r") {
            // The comma expression prints the usage and then returns kExitUsage.
            if (!value_number(rate)) return usage(stderr), kExitUsage;
        } else if (arg == "-p") {
            if (!value_number(pitch)) return usage(stderr), kExitUsage;
        } else if (arg == "--min-hole") {
            if (!value_number(options.min_hole_ms)) return usage(stderr), kExitUsage;
        } else if (arg == "--pause") {
            if (!value_number(options.pause_ms)) return usage(stderr), kExitUsage;
        } else if (arg == "--step") {
            if (!value_number(options.step_db)) return usage(stderr), kExitUsage;
        } else if (arg == "--list") {
            list = true;
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            usage(stderr);
            return kExitUsage;
        } else {
            // Words are joined with single spaces: "good" then "day" gives "good day".
            text += (text.empty() ? "" : " ") + arg;
        }
    }
    // Exactly one source is required: both --wav and text, or neither, is a usage error.
    if (wav.empty() == text.empty()) {
        usage(stderr);
        return kExitUsage;
    }

    tralmek::WavAudio audio;
    if (!wav.empty()) {
        if (tralmek::read_wav_file(wav, audio) != tralmek::WavStatus::Ok)
            return fail(kExitFailure, "cannot read " + wav + " as a 16-bit mono WAV file");
    } else {
        std::unique_ptr<tralmek_handle, HandleCloser> h(tralmek_create());
        if (!h) return fail(kExitFailure, "cannot create the engine");
        if (tralmek_set_voice(h.get(), voice.c_str(), data_dir.c_str()) != TRALMEK_OK)
            return fail(kExitFailure, tralmek_get_error_message(h.get()));
        if (rate > 0.0f) tralmek_set_speed(h.get(), rate);
        if (pitch > 0.0f) tralmek_set_pitch(h.get(), pitch);
        int16_t* samples = nullptr;
        tralmek_audio_format format{};
        // A negative count is an engine error whose message the handle still holds.
        const int32_t count = tralmek_synthesize(h.get(), text.c_str(), &samples, &format);
        if (count < 0) return fail(kExitFailure, tralmek_get_error_message(h.get()));
        // The engine's buffer is copied into the vector before tralmek_free_buffer releases it.
        audio.samples.assign(samples, samples + count);
        audio.sample_rate = format.sample_rate;
        tralmek_free_buffer(samples);
        // -o applies only to synthesized speech; with --wav it is ignored.
        if (!out.empty() && !tralmek::write_wav_file(out, {audio.samples.data(), audio.samples.size()},
                                                     audio.sample_rate))
            return fail(kExitFailure, "cannot write " + out);
    }

    const tralmek::joins::Report r = tralmek::joins::measure(audio.samples, audio.sample_rate, options);
    // Length in ms from samples and rate: 48000 samples at 24000 Hz print 2000 ms.
    std::printf("length %.0f ms\n", 1000.0 * static_cast<double>(audio.samples.size()) / audio.sample_rate);
    std::printf("holes %zu, longest %.1f ms\n", r.holes.size(), static_cast<double>(r.longest_hole_ms()));
    std::printf("pauses %zu\n", r.pauses.size());
    std::printf("steps %zu of %.0f dB or more, largest %.1f dB\n", r.steps.size(),
                static_cast<double>(options.step_db), static_cast<double>(r.largest_step_db));
    const tralmek::joins::Ending& e = r.ending;
    // Judged with the default 9 dB and 15 dB falls; --step does not change this test.
    const bool smooth = tralmek::joins::smooth_ending(e);
    if (e.found)
        std::printf("ending at %.0f ms: level %.1f dBFS, final 10 ms %.1f dB, final 5 ms %.1f dB, %s\n",
                    static_cast<double>(e.end_ms), static_cast<double>(e.level_db),
                    static_cast<double>(e.tail_db), static_cast<double>(e.final_db), smooth ? "smooth" : "abrupt");
    else
        std::printf("ending: no sound\n");
    // With --list, every hole, then every pause, then every step is printed in report order.
    if (list) {
        for (const auto& h : r.holes)
            std::printf("hole at %.1f ms, %.1f ms\n", static_cast<double>(h.start_ms), static_cast<double>(h.length_ms));
        for (const auto& p : r.pauses)
            std::printf("pause at %.1f ms, %.1f ms\n", static_cast<double>(p.start_ms), static_cast<double>(p.length_ms));
        for (const auto& s : r.steps)
            std::printf("step at %.1f ms, %+.1f dB\n", static_cast<double>(s.at_ms), static_cast<double>(s.db));
    }
    // Only holes and an ending that is not smooth give status 3; pauses and steps are reported but
    // do not change the status.
    return r.holes.empty() && smooth ? kExitOk : 3;
}
