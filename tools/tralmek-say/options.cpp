/*
 * Turns the command line into Options. Each argument is either text or an option; an option that
 * takes a value reads it from the next argument or, in its long form, from after '='. The first
 * problem stops parsing and comes back in ParseResult.error together with whatever was set so far,
 * and after the loop a few combinations are rejected. parse_factor checks the rate and pitch
 * values, and usage_text is the help printed for -h.
 */
#include "options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace tralmek_say {

namespace {

// The whole string must be one finite positive number: "1.5" passes, while "", "0", "-1", "1x" and
// "inf" fail; out is left unchanged on failure.
bool parse_factor(const std::string& text, float& out) {
    if (text.empty()) return false;
    // strtof sets errno only on an error such as the overflow of "1e99", so an old value must be
    // cleared first.
    errno = 0;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v) || v <= 0.0f)
        return false;
    out = v;
    return true;
}

}  // namespace

// A string literal, so the pointer stays valid for the whole program.
const char* usage_text() {
    return "usage: tralmek-say [-v VOICE] [-l LANG] [-r RATE] [-p PITCH] [-o out.wav]\n"
           "                   [--data-dir DIR] [--no-dictionaries] [--lexicon FILE]\n"
           "                   [--spell] [--user-config] [-f FILE | [--] TEXT...]\n"
           "       tralmek-say --list-voices\n"
           "       tralmek-say --normalize [-v VOICE] [-l LANG] [-f FILE | TEXT...]\n"
           "\n"
           "Speaks TEXT (or FILE, or standard input when neither is given). After --\n"
           "every argument is text, also one that begins with '-'.\n"
           "  -v, --voice VOICE     voice identifier or alias (default gorjan)\n"
           "  -l, --language LANG   language tag or name (hr-HR, sr, slovenian, ...)\n"
           "  -r, --rate RATE       speaking-rate factor, 1 is normal (0.25 to 4)\n"
           "  -p, --pitch PITCH     pitch factor, 1 is the voice's own (0.25 to 4)\n"
           "  -o, --output FILE     write a 16-bit mono WAV file; '-' for standard output\n"
           "  -f, --file FILE       read the text from FILE; '-' for standard input\n"
           "      --data-dir DIR    resources folder with voice data and dictionaries\n"
           "      --no-dictionaries leave out the bundled dictionaries\n"
           "      --lexicon FILE    user accent lexicon (JSON); its report goes to stderr\n"
           "      --spell           spell the text character by character\n"
           "      --user-config     apply settings.json and the user dictionaries of the\n"
           "                        per-user configuration directory\n"
           "      --list-voices     print the voice catalogue\n"
           "      --normalize       print the text as the engine prepares it, do not speak\n"
           "      --phones          print the phones of each clause\n"
           "  -h, --help            print this help\n"
           "Without -o the speech is played (aplay) as it is made, or written to a temporary\n"
           "WAV file when there is no player or sound device.\n";
}

ParseResult parse_options(int argc, const char* const* argv, const std::string& default_data_dir) {
    ParseResult r;
    Options& o = r.options;
    // Set before the loop so that --data-dir, wherever it appears, overrides it.
    o.data_dir = default_data_dir;
    bool only_words = false;

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // After "--", or for "-", an empty argument or one not starting with '-', the argument is
        // a word of the text.
        if (only_words || arg == "-" || arg.empty() || arg[0] != '-') {
            o.words.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            only_words = true;
            continue;
        }
        // Options that take a value: "-v gorjan", "--voice gorjan" or "--voice=gorjan".
        std::string_view name = arg;
        std::optional<std::string> inline_value;
        // Only long options split at '=': "--voice=gorjan" gives the name "--voice", but
        // "-v=gorjan" stays whole and is reported as unknown.
        if (arg.starts_with("--")) {
            if (const auto eq = arg.find('='); eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                inline_value = std::string(arg.substr(eq + 1));
            }
        }
        // An inline value wins; otherwise the next argument is consumed, so "-r" given last is an
        // error.
        auto value = [&](std::string& out) -> bool {
            if (inline_value) {
                out = *inline_value;
                return true;
            }
            if (i + 1 >= argc) {
                r.error = "option " + std::string(name) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // Switches reject an inline value: "--spell=yes" is an error.
        auto flag = [&](bool& out) -> bool {
            if (inline_value) {
                r.error = "option " + std::string(name) + " takes no value";
                return false;
            }
            out = true;
            return true;
        };

        std::string v;
        if (name == "-v" || name == "--voice") {
            // Every failure returns at once, leaving the options parsed so far in r.
            if (!value(o.voice)) return r;
        } else if (name == "-l" || name == "--language") {
            if (!value(v)) return r;
            o.language = v;
        } else if (name == "-r" || name == "--rate" || name == "-p" || name == "--pitch") {
            if (!value(v)) return r;
            float f = 0.0f;
            if (!parse_factor(v, f)) {
                r.error = "invalid " + std::string(name) + " value: " + v;
                return r;
            }
            (name == "-r" || name == "--rate" ? o.rate : o.pitch) = f;
        } else if (name == "-o" || name == "--output") {
            if (!value(v)) return r;
            o.output = v;
        } else if (name == "-f" || name == "--file") {
            if (!value(v)) return r;
            o.file = v;
        } else if (name == "--data-dir") {
            if (!value(o.data_dir)) return r;
        } else if (name == "--no-dictionaries") {
            // The flag call only rejects "--no-dictionaries=..."; its result is not used.
            bool on = false;
            if (!flag(on)) return r;
            o.dictionaries = false;
        } else if (name == "--lexicon") {
            if (!value(v)) return r;
            o.lexicon = v;
        } else if (name == "--spell") {
            if (!flag(o.spell)) return r;
        } else if (name == "--user-config") {
            if (!flag(o.user_config)) return r;
        } else if (name == "--list-voices") {
            if (!flag(o.list_voices)) return r;
        } else if (name == "--normalize") {
            if (!flag(o.normalize)) return r;
        } else if (name == "--phones") {
            if (!flag(o.phones)) return r;
        } else if (name == "-h" || name == "--help") {
            if (!flag(o.help)) return r;
        } else {
            // The message quotes the whole argument, "=value" included.
            r.error = "unknown option: " + std::string(arg);
            return r;
        }
    }

    // The checks run in order, so only the first conflict that applies is reported.
    if (o.file && !o.words.empty()) {
        r.error = "give the text either with -f or on the command line, not both";
    } else if (o.normalize && o.phones) {
        r.error = "--normalize and --phones cannot be combined";
    } else if (o.spell && (o.normalize || o.phones)) {
        r.error = std::string("--spell and ") + (o.normalize ? "--normalize" : "--phones") +
                  " cannot be combined";
    } else if (o.lexicon && o.lexicon->empty()) {
        r.error = "empty lexicon file name";
    } else if (o.voice.empty()) {
        r.error = "empty voice name";
    } else if (o.output && o.output->empty()) {
        r.error = "empty output file name";
    }
    // An empty error means the options are ready to use.
    return r;
}

}  // namespace tralmek_say
