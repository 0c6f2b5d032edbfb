#include "input.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace tralmek_say {

namespace {

std::optional<std::string> read_stream(std::istream& in) {
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace

std::optional<std::string> read_text(const Options& options, std::string& error) {
    if (!options.file && !options.words.empty()) {
        std::string text;
        for (const std::string& w : options.words) {
            if (!text.empty()) text += ' ';
            text += w;
        }
        return text;
    }
    if (!options.file || *options.file == "-") {
        auto text = read_stream(std::cin);
        if (!text) error = "cannot read standard input";
        return text;
    }
    std::error_code ec;
    std::ifstream in;
    if (!std::filesystem::is_directory(*options.file, ec)) in.open(*options.file, std::ios::binary);
    if (!in.is_open()) {
        error = "cannot read " + *options.file;
        return std::nullopt;
    }
    auto text = read_stream(in);
    if (!text) error = "cannot read " + *options.file;
    return text;
}

}  // namespace tralmek_say
