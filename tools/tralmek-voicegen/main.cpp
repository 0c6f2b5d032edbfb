// tralmek-voicegen: renders the units of the recorded voices Rovek and Tebor
// with the formant synthesiser and writes their packed voice-data files.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "speakers.h"
#include "synth/phoneme_data_writer.h"
#include "text/phoneme_mapper.h"
#include "unit_renderer.h"

namespace {

using tralmek::voicegen::Speaker;

// Code 2 is for command-line mistakes (a missing value, an unknown option or voice, no --out) and
// code 1 for a file that cannot be written.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

void usage(std::FILE* to) {
    std::fputs(
        "usage: tralmek-voicegen --out DIR [--voice ID]... [--wav-dir DIR] [--report]\n"
        "  --out DIR      write Rovek.bin and Tebor.bin (or the chosen voices) into DIR\n"
        "  --voice ID     only this voice (rovek or tebor); may be repeated\n"
        "  --wav-dir DIR  also write each voice's units as DIR/<id>/PHONEME_*.wav\n"
        "  --report       print the length, peak and RMS level of every unit\n",
        to);
}

// Adds a slash only when dir lacks a trailing one; an empty dir gives the bare name, relative to
// the working directory.
std::string join_path(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// Each slot's index is taken as its Phoneme value. Empty slots are skipped, so the RMS never
// divides by zero.
void report(const Speaker& speaker, const tralmek::VoiceRecordings& voice) {
    std::printf("%s (%s): F0 %.0f Hz, formant scale %.2f\n", speaker.id.c_str(),
                speaker.file_name.c_str(), speaker.f0, speaker.formant_scale);
    for (std::size_t i = 0; i < voice.slots.size(); ++i) {
        const auto& s = voice.slots[i];
        if (s.empty()) continue;
        double sum = 0.0;
        int peak = 0;
        for (std::int16_t x : s) {
            sum += double(x) * x;
            peak = std::max(peak, std::abs(int(x)));
        }
        // The printed length is 1000 times the sample count over the rate; 11025 samples at 22050
        // Hz print 500 ms.
        const double rms = std::sqrt(sum / double(s.size()));
        std::printf("  %-8s %5.0f ms  peak %6d  rms %8.1f\n",
                    tralmek::PhonemeMapper::phoneme_name(static_cast<tralmek::Phoneme>(i)),
                    1000.0 * double(s.size()) / voice.sample_rate, peak, rms);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string out_dir;
    std::string wav_dir;
    bool want_report = false;
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and advances i past it; returns false when
        // the option is the last argument.
        auto value = [&](std::string& to) {
            if (i + 1 >= argc) return false;
            to = argv[++i];
            return true;
        };
        if (arg == "--out") {
            // The comma expression prints usage to stderr, then returns the usage code.
            if (!value(out_dir)) return usage(stderr), kExitUsage;
        } else if (arg == "--wav-dir") {
            if (!value(wav_dir)) return usage(stderr), kExitUsage;
        } else if (arg == "--voice") {
            std::string id;
            if (!value(id)) return usage(stderr), kExitUsage;
            // Repeated ids are kept, but each voice is still rendered once, because the render
            // loop walks the speakers rather than the ids.
            wanted.push_back(id);
        } else if (arg == "--report") {
            want_report = true;
        } else if (arg == "-h" || arg == "--help") {
            usage(stdout);
            return kExitOk;
        } else {
            std::fprintf(stderr, "tralmek-voicegen: unknown option %s\n", arg.c_str());
            usage(stderr);
            return kExitUsage;
        }
    }
    // An explicit empty --out counts as missing.
    if (out_dir.empty()) {
        usage(stderr);
        return kExitUsage;
    }

    const Speaker speakers[] = {tralmek::voicegen::rovek_speaker(), tralmek::voicegen::tebor_speaker()};
    // Every id is checked before any rendering, so an unknown voice leaves no files written.
    for (const std::string& id : wanted) {
        bool known = false;
        for (const Speaker& s : speakers) known = known || s.id == id;
        if (!known) {
            std::fprintf(stderr, "tralmek-voicegen: unknown voice %s\n", id.c_str());
            return kExitUsage;
        }
    }

    for (const Speaker& speaker : speakers) {
        // With no --voice, every speaker is chosen.
        bool chosen = wanted.empty();
        for (const std::string& id : wanted) chosen = chosen || id == speaker.id;
        if (!chosen) continue;
        const tralmek::VoiceRecordings voice = tralmek::voicegen::render_voice(speaker);
        const std::string path = join_path(out_dir, speaker.file_name);
        // The first write failure stops the run, and files already written for earlier voices
        // remain.
        if (!tralmek::write_packed_file(path, voice)) {
            std::fprintf(stderr, "tralmek-voicegen: cannot write %s\n", path.c_str());
            return kExitFailure;
        }
        if (!wav_dir.empty() && !tralmek::write_wav_folder(join_path(wav_dir, speaker.id), voice)) {
            std::fprintf(stderr, "tralmek-voicegen: cannot write the WAV files of %s\n",
                         speaker.id.c_str());
            return kExitFailure;
        }
        // The report for a voice comes only after both of its outputs were written.
        if (want_report) report(speaker, voice);
    }
    return kExitOk;
}
