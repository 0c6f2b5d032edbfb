// tralmek-say: speaks text through the engine interface, writes it as a WAV
// file, or shows what the engine makes of the text.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "core/handle.h"
#include "frontend/frontend.h"
#include "input.h"
#include "options.h"
#include "phones.h"
#include "playback.h"
#include "speech.h"
#include "tralmek.h"
#include "wav_writer.h"

#ifndef TRALMEK_RESOURCES_DIR
#define TRALMEK_RESOURCES_DIR "."
#endif

namespace {

using namespace tralmek_say;

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The engine's internal markers, noncharacters U+FDD0 to U+FDEF, never
// printed as they are: a break (U+FDD0 between spoken parts, U+FDD2 before a
// code) shown as the pause it stands for, any other marker left out.
std::string visible_breaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b1 = static_cast<unsigned char>(text[i]);
        const auto b2 = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const auto b3 = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
        // U+FDD0..U+FDEF are EF B7 90..AF.
        if (b1 != 0xEF || b2 != 0xB7 || b3 < 0x90 || b3 > 0xAF) {
            out += text[i];
            continue;
        }
        if (b3 == 0x90 || b3 == 0x92) out += '|';
        i += 2;
    }
    return out;
}

// Every error is one line on standard error.
int fail(int status, const std::string& message) {
    std::string line = message;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "tralmek-say: %s\n", line.c_str());
    return status;
}

struct HandleCloser {
    void operator()(tralmek_handle* h) const { tralmek_destroy(h); }
};
using Handle = std::unique_ptr<tralmek_handle, HandleCloser>;

void list_voices() {
    const uint32_t count = tralmek_get_voice_count();
    for (uint32_t i = 0; i < count; ++i) {
        tralmek_voice_info v{};
        if (tralmek_get_voice_info(i, &v) != TRALMEK_OK) continue;
        std::string details;
        if (v.data_file) details = v.data_file;
        if (v.base_voice) details += std::string(details.empty() ? "" : ", ") + "from " + v.base_voice;
        if (std::string(v.id) == tralmek_get_default_voice()) details += "default";
        if (!details.empty()) details = " (" + details + ")";
        // The name goes last: its UTF-8 letters would upset column widths.
        std::printf("%-17s %-6s %-6s %-6s %-8s %s%s\n", v.id, v.language_tag, v.gender, v.age,
                    v.data_file ? "recorded" : "formant", v.name, details.c_str());
    }
}

// The bundle's base dictionaries, loaded the way the bridge loads them; a
// missing file is skipped, a file that does not load is mentioned.
void load_base_dictionaries(tralmek_handle* h, const std::string& dir) {
    const struct {
        const char* file;
        tralmek_status (*load)(tralmek_handle*, const char*);
    } bases[] = {
        {"internal.json", tralmek_load_dictionary},
        {"spelling.json", tralmek_load_spelling_dictionary},
        {"emoji.json", tralmek_load_emoji_dictionary},
    };
    for (const auto& b : bases) {
        const std::filesystem::path path = std::filesystem::path(dir) / b.file;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        if (b.load(h, path.c_str()) != TRALMEK_OK)
            std::fprintf(stderr, "tralmek-say: warning: %s: %s\n", path.c_str(),
                         tralmek_get_error_message(h));
    }
}

// Writes the speech to `out` as it is made; false with a message in
// `error` when the engine or a write fails. Standard output is flushed after
// every piece, so that a reader at the other end of a pipe hears it at once.
bool write_speech(Speech& speech, std::FILE* out, bool flush_each, std::string& error,
                  const std::string& write_error) {
    WavWriter wav(out, speech.sample_rate());
    const int16_t* data = nullptr;
    std::size_t count = 0;
    while (speech.next(data, count)) {
        if (!wav.write(data, count) || (flush_each && std::fflush(out) != 0)) {
            error = wav.too_long() ? "the audio is too long for a WAV file" : write_error;
            return false;
        }
    }
    if (!speech.error().empty()) {
        error = speech.error();
        return false;
    }
    if (!wav.finish()) {
        error = write_error;
        return false;
    }
    return true;
}

bool write_speech_file(Speech& speech, const std::string& path, std::string& error,
                       const std::string& write_error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = write_error;
        return false;
    }
    const bool written = write_speech(speech, f, false, error, write_error);
    const bool closed = std::fclose(f) == 0;
    if (written && !closed) error = write_error;
    return written && closed;
}

int speak(const Options& o, tralmek_handle* h, std::string text) {
    std::string error;
    if (o.output) {
        Speech speech(h, std::move(text), o.spell);
        if (!speech.start(error)) return fail(kExitFailure, error);
        const bool written =
            *o.output == "-"
                ? write_speech(speech, stdout, true, error,
                               "cannot write the WAV data to standard output")
                : write_speech_file(speech, *o.output, error, "cannot write " + *o.output);
        return written ? kExitOk : fail(kExitFailure, error);
    }

    // Played as it is made; a player that quits (no sound device) gets
    // nothing more, and the speech goes to a file instead. The first stream
    // must be gone before the second starts, or it would make all the rest.
    if (std::unique_ptr<Player> player = Player::start()) {
        // A copy: the text is still needed if the player gives up.
        Speech speech(h, text, o.spell);
        if (!speech.start(error)) return fail(kExitFailure, error);
        std::signal(SIGPIPE, SIG_IGN);
        const bool sent = write_speech(speech, player->input(), true, error, "");
        const bool played = player->finish();
        if (sent && played) return kExitOk;
        if (!error.empty()) return fail(kExitFailure, error);
    }
    const std::string temp = make_temp_wav();
    if (temp.empty()) return fail(kExitFailure, "cannot write a temporary WAV file");
    Speech speech(h, std::move(text), o.spell);
    if (!speech.start(error) ||
        !write_speech_file(speech, temp, error, "cannot write a temporary WAV file")) {
        std::remove(temp.c_str());
        return fail(kExitFailure, error);
    }
    std::fprintf(stderr, "tralmek-say: no sound player or device; wrote %s\n", temp.c_str());
    return kExitOk;
}

int run(const Options& o) {
    if (o.help) {
        std::fputs(usage_text(), stdout);
        return kExitOk;
    }
    if (o.list_voices) {
        list_voices();
        return kExitOk;
    }

    tralmek_voice_info voice{};
    if (tralmek_get_voice_info_by_id(o.voice.c_str(), &voice) != TRALMEK_OK)
        return fail(kExitUsage, "unknown voice: " + o.voice);

    std::string read_error;
    auto text = read_text(o, read_error);
    if (!text) return fail(kExitUsage, read_error);

    Handle handle(tralmek_create());
    if (!handle) return fail(kExitFailure, "cannot create an engine");
    tralmek_handle* h = handle.get();
    if (o.language && tralmek_set_language(h, o.language->c_str()) != TRALMEK_OK)
        return fail(kExitUsage, "unknown language: " + *o.language);

    if (o.lexicon) {
        // The report says what was stored and rejected; a file that cannot be
        // read stops here, a lexicon with problems is still used as far as it goes.
        const tralmek_status status = tralmek_load_accent_lexicon(h, o.lexicon->c_str());
        const std::string report = tralmek_get_accent_lexicon_report(h);
        if (status != TRALMEK_OK && report.rfind("cannot open ", 0) == 0)
            return fail(kExitFailure, "accent lexicon: " + report);
        std::fprintf(stderr, "tralmek-say: accent lexicon: %s\n", report.c_str());
    }

    if (o.phones) {
        // The clauses the engine would speak, through a front end of the
        // language the voice would speak, with the user's accent lexicon.
        if (!o.language) tralmek_set_language(h, voice.language_tag);
        if (o.dictionaries) load_base_dictionaries(h, o.data_dir);
        if (o.user_config && tralmek_load_user_config(h) != TRALMEK_OK)
            return fail(kExitFailure, tralmek_get_error_message(h));
        tralmek::TTSEngine& engine = h->engine;
        tralmek::formant::Frontend frontend(engine.current_language());
        frontend.set_user_lexicon(engine.user_lexicon());
        const bool sounds = engine.spelling_mode() == tralmek::SpellingMode::Sounds;
        for (const auto& clause : engine.segment_text(engine.preprocess_text(*text))) {
            if (clause.text.empty()) continue;
            const auto u = frontend.process(clause.text, clause.punctuation, sounds);
            const std::string line = describe_utterance(u) + "\n";
            std::fwrite(line.data(), 1, line.size(), stdout);
        }
        return std::fflush(stdout) == 0 ? kExitOk : fail(kExitFailure, "cannot write the text");
    }

    if (o.normalize) {
        // Only the text stage runs, so no voice needs to load; the language
        // is the one the voice would speak.
        if (!o.language) tralmek_set_language(h, voice.language_tag);
        if (o.dictionaries) load_base_dictionaries(h, o.data_dir);
        if (o.user_config && tralmek_load_user_config(h) != TRALMEK_OK)
            return fail(kExitFailure, tralmek_get_error_message(h));
        const std::string prepared = visible_breaks(h->engine.preprocess_text(*text));
        std::fwrite(prepared.data(), 1, prepared.size(), stdout);
        return std::fflush(stdout) == 0 ? kExitOk : fail(kExitFailure, "cannot write the text");
    }

    if (tralmek_set_voice(h, o.voice.c_str(), o.data_dir.c_str()) != TRALMEK_OK)
        return fail(kExitFailure, tralmek_get_error_message(h));
    // Like the bridge: the voice first, then the base dictionaries, then the settings.
    if (o.dictionaries) load_base_dictionaries(h, o.data_dir);
    // The user's own settings and dictionaries come after the bundle's; the
    // options given on the command line still win.
    if (o.user_config && tralmek_load_user_config(h) != TRALMEK_OK)
        return fail(kExitFailure, tralmek_get_error_message(h));
    if (o.rate) tralmek_set_speed(h, *o.rate);
    if (o.pitch) tralmek_set_pitch(h, *o.pitch);

    return speak(o, h, std::move(*text));
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const ParseResult parsed = parse_options(argc, argv, TRALMEK_RESOURCES_DIR);
        if (!parsed.error.empty()) return fail(kExitUsage, parsed.error);
        return run(parsed.options);
    } catch (const std::exception& e) {
        return fail(kExitFailure, e.what());
    }
}
