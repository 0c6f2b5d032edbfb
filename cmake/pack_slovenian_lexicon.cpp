// Build step: turns the Slovenian word files of engine/frontend/slovenian/data
// into constant tables of the engine, checked and sorted into the order their
// lookups need.
//
//   pack_slovenian_lexicon <out.cpp> <file.txt>...
//
// Each file names its table and format in a header line
//   #table <name> <format> [option=value ...]
// and is otherwise a list of rows, one a line; other lines starting with '#'
// are comments and blank lines are skipped. Several files may fill one table
// when their header lines agree, so words of different sources keep their own
// files and headers. The formats and what the build
// refuses are described in engine/frontend/slovenian/data/README.md.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/slovenian/front_coding.h"
#include "frontend/slovenian/notation.h"

namespace sl = tralmek::formant::slovenian;

namespace {

constexpr std::size_t kPerBlock = 16;

struct Line {
    std::string text;
    int number;
    std::string path;
};

struct Source {
    std::string path;
    std::string name;
    std::string format;
    std::map<std::string, std::string> options;
    std::vector<Line> lines;
};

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

std::vector<std::string> split_fields(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> fields;
    std::string field;
    while (in >> field) fields.push_back(field);
    return fields;
}

bool is_identifier(const std::string& name) {
    if (name.empty() || !(name[0] >= 'a' && name[0] <= 'z')) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool read_source(const char* path, Source& source) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << path << ": cannot open\n";
        return false;
    }
    source.path = path;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (line.rfind("#table", 0) == 0 && (line.size() == 6 || line[6] == ' ')) {
            const std::vector<std::string> fields = split_fields(line.substr(6));
            if (!source.name.empty() || fields.size() < 2 || !is_identifier(fields[0])) {
                std::cerr << path << ":" << number << ": expected one '#table <name> <format>'\n";
                return false;
            }
            source.name = fields[0];
            source.format = fields[1];
            for (std::size_t i = 2; i < fields.size(); ++i) {
                const std::size_t eq = fields[i].find('=');
                if (eq == std::string::npos) {
                    std::cerr << path << ":" << number << ": option without '=': " << fields[i]
                              << "\n";
                    return false;
                }
                source.options[fields[i].substr(0, eq)] = fields[i].substr(eq + 1);
            }
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        if (source.name.empty()) {
            std::cerr << path << ":" << number << ": a row before the '#table' line\n";
            return false;
        }
        source.lines.push_back({line, number, path});
    }
    if (source.name.empty()) {
        std::cerr << path << ": no '#table <name> <format>' line\n";
        return false;
    }
    return true;
}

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

// Collects the messages of one file; any message stops the build.
struct Report {
    const Source& source;
    bool ok = true;
    void fail(const Line& line, const std::string& why) {
        std::cerr << line.path << ":" << line.number << ": " << line.text << ": " << why << "\n";
        ok = false;
    }
};

// A reading of the packed tables: only precomposed letters, every byte above 64.
bool check_reading(const std::string& text, bool need_stress, std::u32string& letters,
                   const char*& why) {
    std::u32string reading;
    std::vector<std::uint8_t> flags;
    why = "not UTF-8";
    if (!decode_utf8(text, reading) || !sl::parse_notation(reading, letters, flags, &why))
        return false;
    for (const char ch : text) {
        if (static_cast<unsigned char>(ch) <= 64) {
            why = "a byte at or below 64 cannot be packed (only precomposed letters)";
            return false;
        }
    }
    for (const char32_t c : reading) {
        char32_t letter = 0;
        std::uint8_t f = 0;
        if (!sl::fold_letter(c, letter, f)) {
            why = "only precomposed letters belong in the tables";
            return false;
        }
    }
    const bool stressed = std::any_of(flags.begin(), flags.end(),
                                      [](std::uint8_t f) { return (f & sl::kStressed) != 0; });
    if (need_stress && !stressed && letters.find_first_of(U"aeiour") != std::u32string::npos) {
        why = "no stressed vowel";
        return false;
    }
    return true;
}

// A few loanwords keep a foreign letter in Slovenian spelling (müsli).
bool is_plain_letter(char32_t c) {
    return (c >= U'a' && c <= U'z') || c == U'č' || c == U'ć' || c == U'đ' || c == U'š' ||
           c == U'ž' || c == U'ü';
}

bool parse_int(const std::string& text, long& value) {
    if (text.empty()) return false;
    std::size_t used = 0;
    try {
        value = std::stol(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size();
}

template <typename Row>
void sort_and_check_repeats(std::vector<Row>& rows, Report& report) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.key < b.key; });
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].key == rows[i - 1].key)
            report.fail(rows[i].line,
                        "the same word as " +
                            (rows[i].line.path == rows[i - 1].line.path ? "" : rows[i - 1].line.path + " ") +
                            "line " + std::to_string(rows[i - 1].line.number));
}

struct Output {
    std::ostringstream source;
};

// --- readings: packed front-coded tables of a Lexicon --------------------------

struct ReadingRow {
    std::u32string key;
    std::string text;
    Line line;
};

void emit_blocks(Output& out, const std::string& name, const std::vector<ReadingRow>& rows) {
    std::vector<std::string> texts;
    for (const ReadingRow& row : rows) texts.push_back(row.text);
    const std::vector<std::string> blocks = sl::front_code(texts, kPerBlock);
    if (blocks.empty()) {
        out.source << "Lexicon::Table " << name << "() {\n    return {nullptr, 0, " << kPerBlock
                   << "};\n}\n\n";
    } else {
        out.source << "namespace {\nconst char* const " << name << "_blocks[] = {\n";
        for (const std::string& block : blocks)
            out.source << "    \"" << escape_bytes(block) << "\",\n";
        out.source << "    nullptr,\n};\n}  // namespace\n\n";
        out.source << "Lexicon::Table " << name << "() {\n    return {" << name << "_blocks, "
                   << rows.size() << ", " << kPerBlock << "};\n}\n\n";
    }
}

bool pack_readings(const Source& source, Output& out) {
    Report report{source};
    const bool stems_allowed = source.options.count("stems") && source.options.at("stems") == "yes";
    std::vector<ReadingRow> exact;
    std::vector<ReadingRow> stems;
    for (const Line& line : source.lines) {
        std::string text = line.text;
        const bool stem = text.back() == '*';
        if (stem) text.pop_back();
        if (stem && !stems_allowed) {
            report.fail(line, "this table holds whole words only");
            continue;
        }
        std::u32string letters;
        const char* why = nullptr;
        if (!check_reading(text, !stem, letters, why)) {
            report.fail(line, why);
            continue;
        }
        (stem ? stems : exact).push_back({letters, text, line});
    }
    sort_and_check_repeats(exact, report);
    sort_and_check_repeats(stems, report);
    if (!report.ok) return false;
    emit_blocks(out, source.name + "_exact_table", exact);
    emit_blocks(out, source.name + "_stem_table", stems);
    return true;
}

// --- words: a sorted list of plain words, optionally with a value byte ----------

struct WordRow {
    std::u32string key;  // code points: the folded order of a list without w
    std::string text;
    std::uint8_t value;
    Line line;
};

bool pack_words(const Source& source, Output& out) {
    Report report{source};
    const std::string order = source.options.count("order") ? source.options.at("order") : "";
    if (order != "bytes" && order != "folded") {
        std::cerr << source.path << ": words need order=bytes or order=folded\n";
        return false;
    }
    // value=mask:M (flags: non-zero, no bit outside M) or value=range:A-B (a kind).
    long mask = -1, low = 0, high = -1;
    if (source.options.count("value")) {
        const std::string& v = source.options.at("value");
        const std::size_t dash = v.find('-');
        bool good = false;
        if (v.rfind("mask:", 0) == 0) good = parse_int(v.substr(5), mask) && mask > 0 && mask < 256;
        else if (v.rfind("range:", 0) == 0 && dash != std::string::npos)
            good = parse_int(v.substr(6, dash - 6), low) && parse_int(v.substr(dash + 1), high) &&
                   low <= high && low >= 0 && high < 256;
        if (!good) {
            std::cerr << source.path << ": value must be mask:<1..255> or range:<a>-<b>\n";
            return false;
        }
    }
    const bool has_value = mask > 0 || high >= 0;
    std::vector<WordRow> rows;
    for (const Line& line : source.lines) {
        const std::vector<std::string> fields = split_fields(line.text);
        if (fields.size() != (has_value ? 2u : 1u)) {
            report.fail(line, has_value ? "expected a word and its value" : "expected one word");
            continue;
        }
        std::u32string word;
        if (!decode_utf8(fields[0], word) ||
            !std::all_of(word.begin(), word.end(), is_plain_letter)) {
            report.fail(line, "a word of lower-case letters a-z, č, ć, đ, š, ž, ü only");
            continue;
        }
        if (order == "folded" && word.find(U'w') != std::u32string::npos) {
            report.fail(line, "w folds to l, so a list searched by folded spelling cannot hold it");
            continue;
        }
        long value = 0;
        if (has_value) {
            const bool in_range = parse_int(fields[1], value) &&
                                  (mask > 0 ? value > 0 && (value & ~mask) == 0
                                            : value >= low && value <= high);
            if (!in_range) {
                report.fail(line, "value out of range");
                continue;
            }
        }
        // Byte order of UTF-8 is code-point order, so one key serves both orders.
        rows.push_back({word, fields[0], static_cast<std::uint8_t>(value), line});
    }
    sort_and_check_repeats(rows, report);
    if (!report.ok) return false;

    const std::string& n = source.name;
    if (rows.empty()) {
        out.source << "WordList " << n << "_table() {\n    return {};\n}\n\n";
    } else {
        out.source << "namespace {\nconst char " << n << "_pool[] =\n";
        std::uint32_t offset = 0;
        std::vector<std::uint32_t> offsets;
        for (const WordRow& row : rows) {
            offsets.push_back(offset);
            offset += static_cast<std::uint32_t>(row.text.size() + 1);
            out.source << "    \"" << escape_bytes(row.text + '\0') << "\"\n";
        }
        out.source << "    ;\nconst std::uint32_t " << n << "_offsets[] = {";
        for (std::size_t i = 0; i < offsets.size(); ++i)
            out.source << (i % 12 == 0 ? "\n    " : " ") << offsets[i] << ",";
        out.source << "\n};\n";
        if (has_value) {
            out.source << "const std::uint8_t " << n << "_values[] = {";
            for (std::size_t i = 0; i < rows.size(); ++i)
                out.source << (i % 20 == 0 ? "\n    " : " ") << int(rows[i].value) << ",";
            out.source << "\n};\n";
        }
        out.source << "}  // namespace\n\nWordList " << n << "_table() {\n    return {" << n
                   << "_pool, " << n << "_offsets, " << (has_value ? n + "_values" : "nullptr")
                   << ", " << rows.size() << "};\n}\n\n";
    }
    return true;
}

// --- homographs: verb reading, noun reading, participle flag, weight ------------

struct HomographLine {
    std::u32string key;
    std::string first, second;
    long participle, weight;
    Line line;
};

bool pack_homographs(const Source& source, Output& out) {
    Report report{source};
    std::vector<HomographLine> rows;
    for (const Line& line : source.lines) {
        const std::vector<std::string> f = split_fields(line.text);
        if (f.size() != 4) {
            report.fail(line, "expected: verb-reading noun-reading participle weight");
            continue;
        }
        std::u32string a, b;
        const char* why = nullptr;
        if (!check_reading(f[0], true, a, why) || !check_reading(f[1], true, b, why)) {
            report.fail(line, why);
            continue;
        }
        if (a != b) {
            report.fail(line, "the two readings spell different words");
            continue;
        }
        long participle = 0, weight = 0;
        if (!parse_int(f[2], participle) || (participle != 0 && participle != 1)) {
            report.fail(line, "participle must be 0 or 1");
            continue;
        }
        // Only participle rows carry a weight; -1 leaves the choice to later rules.
        const bool weight_ok = parse_int(f[3], weight) &&
                               (weight == -1 || (participle == 1 && weight >= 1 && weight <= 98));
        if (!weight_ok) {
            report.fail(line, participle == 1 ? "weight must be -1 or 1..98"
                                              : "a row that is not a participle has weight -1");
            continue;
        }
        rows.push_back({a, f[0], f[1], participle, weight, line});
    }
    sort_and_check_repeats(rows, report);
    if (!report.ok) return false;
    const std::string& n = source.name;
    if (rows.empty()) {
        out.source << "HomographTable " << n << "_table() {\n    return {};\n}\n\n";
    } else {
        out.source << "namespace {\nconst HomographRow " << n << "_rows[] = {\n";
        for (const HomographLine& row : rows)
            out.source << "    {\"" << escape_bytes(row.first) << "\", \"" << escape_bytes(row.second)
                       << "\", " << row.participle << ", " << row.weight << "},\n";
        out.source << "};\n}  // namespace\n\nHomographTable " << n << "_table() {\n    return {"
                   << n << "_rows, " << rows.size() << "};\n}\n\n";
    }
    return true;
}

// --- entries: lexicon entries kept in their stored order ------------------------

bool check_entry(const std::string& text, const char*& why) {
    // A form list is checked form by form: the base with each ending.
    const std::size_t bar = text.find('|');
    std::vector<std::string> forms;
    if (bar == std::string::npos) {
        forms.push_back(text);
    } else {
        const std::string base = text.substr(0, bar);
        std::size_t start = bar + 1;
        while (true) {
            const std::size_t next = text.find('|', start);
            forms.push_back(base + text.substr(start, next - start));
            if (next == std::string::npos) break;
            start = next + 1;
        }
    }
    for (std::string form : forms) {
        const bool stem = !form.empty() && form.back() == '*';
        if (stem) form.pop_back();
        const std::size_t eq = form.find('=');
        const std::string reading = eq == std::string::npos ? form : form.substr(eq + 1);
        std::u32string text32, letters;
        std::vector<std::uint8_t> flags;
        why = "not UTF-8";
        if (reading.empty() || reading.find(' ') != std::string::npos) {
            why = "empty reading or a space in it";
            return false;
        }
        if (!decode_utf8(reading, text32) || !sl::parse_notation(text32, letters, flags, &why))
            return false;
        const bool stressed = std::any_of(flags.begin(), flags.end(),
                                          [](std::uint8_t f) { return (f & sl::kStressed) != 0; });
        if (!stem && !stressed && letters.find_first_of(U"aeiour") != std::u32string::npos) {
            why = "no stressed vowel";
            return false;
        }
    }
    return true;
}

bool pack_entries(const Source& source, Output& out) {
    Report report{source};
    for (const Line& line : source.lines) {
        const char* why = nullptr;
        if (!check_entry(line.text, why)) report.fail(line, why);
    }
    if (!report.ok) return false;
    const std::string& n = source.name;
    out.source << "namespace {\nconst char* const " << n << "_entries[] = {\n";
    for (const Line& line : source.lines) out.source << "    \"" << escape_bytes(line.text) << "\",\n";
    out.source << "    nullptr,\n};\n}  // namespace\n\nEntryList " << n << "_table() {\n    return {"
               << n << "_entries, " << source.lines.size() << "};\n}\n\n";
    return true;
}

bool write_file(const char* path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: pack_slovenian_lexicon OUT.cpp FILE...\n";
        return 2;
    }
    std::vector<Source> sources(static_cast<std::size_t>(argc - 2));
    bool ok = true;
    for (int i = 2; i < argc; ++i) ok = read_source(argv[i], sources[i - 2]) && ok;
    if (!ok) return 1;
    std::stable_sort(sources.begin(), sources.end(),
              [](const Source& a, const Source& b) { return a.name < b.name; });
    // Files that name the same table fill it together; their headers must agree.
    std::vector<Source> tables;
    for (Source& source : sources) {
        if (tables.empty() || tables.back().name != source.name) {
            tables.push_back(std::move(source));
            continue;
        }
        Source& table = tables.back();
        if (table.format != source.format || table.options != source.options) {
            std::cerr << source.path << ": table " << source.name << " is defined otherwise in "
                      << table.path << "\n";
            return 1;
        }
        table.lines.insert(table.lines.end(), source.lines.begin(), source.lines.end());
    }

    Output out;
    for (const Source& source : tables) {
        bool packed = false;
        if (source.format == "readings") packed = pack_readings(source, out);
        else if (source.format == "words") packed = pack_words(source, out);
        else if (source.format == "homographs") packed = pack_homographs(source, out);
        else if (source.format == "entries") packed = pack_entries(source, out);
        else std::cerr << source.path << ": unknown format " << source.format << "\n";
        ok = packed && ok;
    }
    if (!ok) return 1;

    const std::string source =
        "// Generated from engine/frontend/slovenian/data at build time; do not edit.\n"
        "#include <cstdint>\n\n"
        "#include \"frontend/slovenian/word_table_data.h\"\n\n"
        "namespace tralmek::formant::slovenian {\n\n" +
        out.source.str() + "}  // namespace tralmek::formant::slovenian\n";
    if (!write_file(argv[1], source)) {
        std::cerr << "cannot write the generated tables\n";
        return 1;
    }
    return 0;
}
