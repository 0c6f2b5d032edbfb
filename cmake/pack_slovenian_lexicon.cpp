// Build step: turns the Slovenian word list into the packed, front-coded
// tables of the built-in lexicon, and the list of corrections into an array.
//
//   pack_slovenian_lexicon <lexicon_words.txt> <lexicon_additions.txt> <out.cpp>
//
// Word list: one reading a line in the precomposed notation, a trailing '*' for
// a stem; '#' starts a comment line; blank lines are skipped. Every reading is
// checked, and two readings with the same spelling in one table stop the build.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/slovenian/notation.h"

namespace sl = tralmek::formant::slovenian;

namespace {

constexpr std::size_t kPerBlock = 16;

struct Line {
    std::string text;
    int number;
};

bool read_lines(const char* path, std::vector<Line>& lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        lines.push_back({line, number});
    }
    return true;
}

// Strict decoder: false for anything that is not well-formed UTF-8.
bool decode_utf8(const std::string& text, std::u32string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t c = lead;
        if (lead >= 0xC2 && lead < 0xE0) {
            extra = 1;
            c = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2;
            c = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            extra = 3;
            c = lead & 0x07u;
        } else if (lead >= 0x80) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            if (i + k >= text.size()) return false;
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0u) != 0x80u) return false;
            c = (c << 6) | (b & 0x3Fu);
        }
        out.push_back(c);
        i += extra + 1;
    }
    return true;
}

struct Reading {
    std::u32string key;  // folded spelling
    std::string text;    // the reading, UTF-8
    int line;
};

std::string escape_bytes(const std::string& bytes) {
    std::string out;
    char buf[8];
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '?') {
            out.push_back(ch);
        } else {
            std::snprintf(buf, sizeof buf, "\\%03o", b);
            out += buf;
        }
    }
    return out;
}

std::vector<std::string> pack(const std::vector<Reading>& readings) {
    std::vector<std::string> blocks;
    std::string previous;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const std::string& text = readings[i].text;
        if (i % kPerBlock == 0) {
            blocks.emplace_back();
            blocks.back() += text;  // the first entry of a block starts afresh
        } else {
            std::size_t shared = 0;
            const std::size_t most = std::min<std::size_t>({previous.size(), text.size() - 1, 63});
            while (shared < most && previous[shared] == text[shared]) ++shared;
            // Every entry after a block's first opens with its prefix byte: the
            // entry before it ends only at a byte of 64 or below.
            blocks.back().push_back(static_cast<char>(shared + 1));
            blocks.back() += text.substr(shared);
        }
        previous = text;
    }
    return blocks;
}

std::string emit_table(const char* name, const std::vector<Reading>& readings) {
    std::ostringstream out;
    const std::vector<std::string> blocks = pack(readings);
    out << "const char* const " << name << "_blocks[] = {\n";
    for (const std::string& block : blocks) out << "    \"" << escape_bytes(block) << "\",\n";
    out << "    nullptr,\n};\n\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: pack_slovenian_lexicon WORDS ADDITIONS OUTPUT\n";
        return 2;
    }
    std::vector<Line> words;
    std::vector<Line> additions;
    if (!read_lines(argv[1], words)) {
        std::cerr << argv[1] << ": cannot open\n";
        return 1;
    }
    if (!read_lines(argv[2], additions)) {
        std::cerr << argv[2] << ": cannot open\n";
        return 1;
    }

    std::vector<Reading> exact;
    std::vector<Reading> stems;
    bool ok = true;
    for (const Line& line : words) {
        std::string text = line.text;
        const bool stem = text.back() == '*';
        if (stem) text.pop_back();
        std::u32string reading;
        std::u32string letters;
        std::vector<std::uint8_t> flags;
        const char* message = "not UTF-8";
        auto fail = [&](const char* why) {
            std::cerr << argv[1] << ":" << line.number << ": " << line.text << ": " << why << "\n";
            ok = false;
        };
        if (!decode_utf8(text, reading) || !sl::parse_notation(reading, letters, flags, &message)) {
            fail(message);
            continue;
        }
        // Only precomposed letters: the marks sort below the prefix bytes.
        bool precomposed = !reading.empty();
        for (const char32_t c : reading) {
            char32_t letter = 0;
            std::uint8_t f = 0;
            if (!sl::fold_letter(c, letter, f)) precomposed = false;
        }
        if (!precomposed) {
            fail("only precomposed letters belong in the tables");
            continue;
        }
        const bool stressed = std::any_of(flags.begin(), flags.end(),
                                          [](std::uint8_t f) { return (f & sl::kStressed) != 0; });
        if (!stem && !stressed && letters.find_first_of(U"aeiour") != std::u32string::npos) {
            fail("no stressed vowel");
            continue;
        }
        (stem ? stems : exact).push_back({letters, text, line.number});
    }
    for (std::vector<Reading>* table : {&exact, &stems}) {
        std::stable_sort(table->begin(), table->end(),
                         [](const Reading& a, const Reading& b) { return a.key < b.key; });
        for (std::size_t i = 1; i < table->size(); ++i) {
            if ((*table)[i].key == (*table)[i - 1].key) {
                std::cerr << argv[1] << ":" << (*table)[i].line << ": " << (*table)[i].text
                          << ": same spelling as line " << (*table)[i - 1].line << "\n";
                ok = false;
            }
        }
    }
    if (!ok) return 1;

    std::ostringstream out;
    out << "// Generated from engine/frontend/slovenian/data at build time; do not edit.\n"
           "#include <cstddef>\n\n"
           "#include \"frontend/slovenian/lexicon_data.h\"\n\n"
           "namespace tralmek::formant::slovenian {\n\n"
           "namespace {\n\n";
    out << emit_table("exact", exact) << emit_table("stem", stems);
    out << "const char* const additions[] = {\n";
    for (const Line& line : additions) out << "    \"" << escape_bytes(line.text) << "\",\n";
    out << "    nullptr,\n};\n\n}  // namespace\n\n";
    out << "Lexicon::Table builtin_exact_table() {\n    return {exact_blocks, " << exact.size()
        << ", " << kPerBlock << "};\n}\n\n";
    out << "Lexicon::Table builtin_stem_table() {\n    return {stem_blocks, " << stems.size()
        << ", " << kPerBlock << "};\n}\n\n";
    out << "const char* const* builtin_lexicon_additions(std::size_t& count) {\n    count = "
        << additions.size() << ";\n    return additions;\n}\n\n"
           "}  // namespace tralmek::formant::slovenian\n";

    const std::string text = out.str();
    std::ofstream file(argv[3], std::ios::binary | std::ios::trunc);
    file << text;
    return file ? 0 : 1;
}
