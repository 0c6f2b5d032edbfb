// Ordinal numbers with a case ending, and decimal numbers.
#include <optional>
#include <string>

#include "text/croatian_numbers.h"
#include "text/number_text.h"

namespace tralmek {

namespace {

// Because head keeps its trailing space, callers can build the ordinal as head + stem + ending
// with no extra separator.
struct SplitWords {
    std::string head;  // everything up to and including the last space
    std::string last;
};

SplitWords split_last_word(const std::string& words) {
    const std::size_t cut = words.rfind(' ');
    // A single word leaves head empty.
    if (cut == std::string::npos) return {{}, words};
    return {words.substr(0, cut + 1), words.substr(cut + 1)};
}

// The cardinal words of the digits (leading zeros dropped), split before the
// last word, which the ordinal changes; nothing when there are none.
std::optional<SplitWords> cardinal_words(const CroatianNumbers& reader, std::string_view digits) {
    const std::string_view d = CroatianNumbers::remove_leading_zeros(digits);
    if (d.empty()) return std::nullopt;
    const std::string cardinal = reader.process_number_groups(d);
    if (cardinal.empty()) return std::nullopt;
    return split_last_word(cardinal);
}

// Exact cardinal forms come first, then the hundreds endings: "dvjesta" drops its final "a" and
// gets "ot", giving "dvjestot". Words shorter than six bytes are returned as they are, so "pet"
// takes its ending directly. "tisuć" and "hiljad" are six bytes long, so the prefix tests below
// are still reached for them.
std::string hr_ordinal_stem(const std::string& w) {
    if (w == "dva" || w == "dve" || w == "dvije") return "drug";
    if (w == "tri") return "treć";
    if (w == "osam") return "osm";
    if (w == "jedan" || w == "jedna" || w == "jedno") return "prv";
    if (w == "sedam") return "sedm";
    if (w == "četiri") return "četvrt";
    // A two-digit year 00 would otherwise come out as "nulae".
    if (w == "nula") return "nult";
    if (ends_with(w, "sto")) return w + "t";
    if (ends_with(w, "sta")) return w.substr(0, w.size() - 1) + "ot";
    if (w.size() < 6) return w;
    if (starts_with(w, "tisuć")) return "tisućit";
    if (starts_with(w, "hiljad")) return "hiljadit";
    if (starts_with(w, "milijun")) return "milijunt";
    if (starts_with(w, "milion")) return "miliont";
    if (starts_with(w, "milijard")) return "milijardit";
    return w;
}

// Slovenian stems, such as "štiri" becoming "četrt" and "sto" becoming "stot". Any other word is
// used as its own stem.
std::string sl_ordinal_stem(const std::string& w) {
    if (w == "ena") return "prv";
    if (w == "dva") return "drug";
    if (w == "tri") return "tretj";
    if (w == "osem") return "osm";
    if (w == "sedem") return "sedm";
    if (w == "štiri") return "četrt";
    if (ends_with(w, "sto")) return w + "t";
    if (starts_with(w, "milijon")) return "milijont";
    if (starts_with(w, "milijard")) return "milijardt";
    return w;
}

// These are suffix tests on bytes, so each multi-byte letter is compared as its whole UTF-8
// sequence.
bool is_soft_hr_stem(std::string_view stem) {
    return ends_with(stem, "ć") || ends_with(stem, "č") || ends_with(stem, "š") ||
           ends_with(stem, "ž") || ends_with(stem, "j") || ends_with(stem, "đ");
}

bool is_soft_sl_stem(std::string_view stem) {
    return ends_with(stem, "c") || ends_with(stem, "j") || ends_with(stem, "č") ||
           ends_with(stem, "š") || ends_with(stem, "ž");
}

}  // namespace

// A soft stem turns o, og and om into e, eg and em, so "treć" + "og" gives "trećeg". This swap
// runs before the "Om" conversion, so "treć" + "Om" gives "trećom". The result is empty when the
// digits produce no cardinal words.
std::string CroatianNumbers::hr_ordinal(std::string_view digits,
                                        std::string_view ending) const {
    const std::optional<SplitWords> parts = cardinal_words(*this, digits);
    if (!parts) return {};
    const std::string stem = hr_ordinal_stem(parts->last);
    std::string e(ending);
    if (is_soft_hr_stem(stem)) {
        if (e == "o") e = "e";
        else if (e == "og") e = "eg";
        else if (e == "om") e = "em";
    }
    if (e == "Om") e = "om";
    return parts->head + stem + e;
}

// "O" always becomes "o". A plain "o" becomes "e" only after a soft stem, so "tretj" + "o" gives
// "tretje". "Om" becomes "om".
std::string CroatianNumbers::slovenian_ordinal(std::string_view digits,
                                               std::string_view ending) const {
    const std::optional<SplitWords> parts = cardinal_words(*this, digits);
    if (!parts) return {};
    const std::string stem = sl_ordinal_stem(parts->last);
    std::string e(ending);
    if (e == "O") e = "o";
    else if (e == "o" && is_soft_sl_stem(stem)) e = "e";
    else if (e == "Om") e = "om";
    return parts->head + stem + e;
}

// A one-digit fraction is read with digit_name. A longer fraction reads each leading zero as the
// zero word while keeping at least one digit. What follows is read as one digit, as one two-digit
// number, or digit by digit when three or more remain. For example, "05" is read as zero then
// five, "25" as twenty-five, and "125" as one, two, five.
std::string CroatianNumbers::hr_decimal(std::string_view integer,
                                        std::string_view fraction) const {
    std::string out = process_number_groups(integer);
    out += slovenian() ? " vejica " : " zarez ";
    const std::size_t f = fraction.size();
    if (f == 1) {
        out += digit_name(fraction[0]);
        return out;
    }
    std::size_t i = 0;
    std::string words;
    while (i + 1 < f && fraction[i] == '0') {
        if (!words.empty()) words += ' ';
        words += zero_word();
        ++i;
    }
    const std::string_view rest = fraction.substr(i);
    if (rest.size() == 1) {
        if (!words.empty()) words += ' ';
        words += digit_to_word(rest[0]);
    } else if (rest.size() == 2) {
        if (!words.empty()) words += ' ';
        words += process_number_groups(rest);
    } else {
        for (char c : rest) {
            if (!words.empty()) words += ' ';
            words += digit_to_word(c);
        }
    }
    out += words;
    return out;
}

// The word "cela" agrees with the last two digits of the integer. With a zero tens digit, 1 gives
// "cela", 2 gives "celi", and 3 or 4 give "cele". Anything else gives "celih": "11" has tens digit
// 1 and so gives "celih", while "101" gives "cela". An integer that is empty after its zeros are
// removed counts as "0" and gives "celih".
std::string CroatianNumbers::slovenian_decimal(std::string_view integer,
                                               std::string_view fraction) const {
    std::string out = process_number_groups(integer);
    feminine_two(out);
    const std::string_view d = remove_leading_zeros(integer);
    const char last = d.empty() ? '0' : d.back();
    const char tens = d.size() >= 2 ? d[d.size() - 2] : '0';
    if (tens == '0' && last == '1') out += " cela";
    else if (tens == '0' && last == '2') out += " celi";
    else if (tens == '0' && (last == '3' || last == '4')) out += " cele";
    else out += " celih";
    out += ' ';
    std::string frac = digit_group_to_words(fraction);
    feminine_two(frac);
    out += frac;
    return out;
}

}  // namespace tralmek
