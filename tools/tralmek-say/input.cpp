#include "input.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace tralmek_say {

namespace {

// Far more than the engine can speak in one call (its audio ends at 2^31
// samples, about a day); a device such as /dev/zero would otherwise be read
// until memory runs out.
constexpr std::size_t kMaxTextBytes = std::size_t{64} << 20;

// The whole stream; none when reading fails or the text passes the limit.
std::optional<std::string> read_stream(std::istream& in, bool& too_long,
                                       std::size_t expected = 0) {
    std::string text;
    // A file's own size saves growing (and copying) the text step by step.
    text.reserve(std::min(expected, kMaxTextBytes) + 1);
    char chunk[1 << 16];
    while (in) {
        in.read(chunk, sizeof chunk);
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got > kMaxTextBytes - text.size()) {
            too_long = true;
            return std::nullopt;
        }
        text.append(chunk, got);
    }
    if (in.bad()) return std::nullopt;
    return text;
}

std::string failure(const std::string& source, bool too_long) {
    return too_long ? source + " holds more than 64 MiB of text" : "cannot read " + source;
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
    bool too_long = false;
    if (!options.file || *options.file == "-") {
        auto text = read_stream(std::cin, too_long);
        if (!text) error = failure("standard input", too_long);
        return text;
    }
    std::error_code ec;
    std::ifstream in;
    if (!std::filesystem::is_directory(*options.file, ec)) in.open(*options.file, std::ios::binary);
    if (!in.is_open()) {
        error = "cannot read " + *options.file;
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(*options.file, ec);
    auto text = read_stream(in, too_long, ec ? 0 : static_cast<std::size_t>(size));
    if (!text) error = failure(*options.file, too_long);
    return text;
}

}  // namespace tralmek_say
