// Command line of tralmek-say.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tralmek_say {

struct Options {
    std::string voice = "gorjan";
    std::optional<std::string> language;  // fixes the language over the voice's own
    std::optional<float> rate;            // speaking-rate factor
    std::optional<float> pitch;           // pitch factor
    std::optional<std::string> output;    // WAV file, "-" for standard output
    std::optional<std::string> file;      // text file, "-" for standard input
    std::string data_dir;                 // resources folder (voice data, dictionaries)
    std::optional<std::string> lexicon;   // user accent lexicon (JSON)
    bool spell = false;                   // spell the text character by character
    bool user_config = false;             // apply the per-user settings file and dictionaries
    bool dictionaries = true;
    bool list_voices = false;
    bool normalize = false;
    bool phones = false;
    bool help = false;
    std::vector<std::string> words;       // the text given on the command line
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult parse_options(int argc, const char* const* argv, const std::string& default_data_dir);

const char* usage_text();

}  // namespace tralmek_say
