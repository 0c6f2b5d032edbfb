// Voicing and place assimilation over the phones of an utterance. Inside a word
// it always applies; across words only next to a clitic, which is spoken as
// part of its neighbour. A doubled obstruent across such a boundary is one phone.
#include <algorithm>

#include "frontend/driver_steps.h"

namespace tralmek::formant {

namespace {

struct VoicingPair {
    Ph voiceless;
    Ph voiced;
};

constexpr VoicingPair kVoicingPairs[]{
    {Ph::P, Ph::B},   {Ph::T, Ph::D},    {Ph::K, Ph::G},   {Ph::C, Ph::DZ}, {Ph::CH, Ph::DZH},
    {Ph::TJ, Ph::DJ}, {Ph::S, Ph::Z},    {Ph::SH, Ph::ZH}, {Ph::SJ, Ph::ZJ}, {Ph::H, Ph::GH},
};

Ph with_voicing(Ph ph, bool voiced) {
    for (const VoicingPair& pair : kVoicingPairs)
        if (pair.voiceless == ph || pair.voiced == ph) return voiced ? pair.voiced : pair.voiceless;
    return ph;
}

bool is_palatal(Ph ph) {
    return ph == Ph::CH || ph == Ph::DZH || ph == Ph::TJ || ph == Ph::DJ || ph == Ph::SH ||
           ph == Ph::ZH;
}

// Phones of different words interact only when one of the words is a clitic.
struct Linked {
    const std::vector<bool>& clitic_flags;
    bool flag(std::uint16_t word) const {
        return word < clitic_flags.size() && clitic_flags[word];
    }
    bool operator()(const Phone& a, const Phone& b) const {
        return a.word == b.word || flag(a.word) || flag(b.word);
    }
};

void assimilate_to(Phone& a, const Phone& b) {
    if (is_obstruent(a.ph) && is_obstruent(b.ph)) a.ph = with_voicing(a.ph, ph_def(b.ph).voiced != 0);
    if ((a.ph == Ph::S || a.ph == Ph::Z) && is_palatal(b.ph)) a.ph = a.ph == Ph::S ? Ph::SH : Ph::ZH;
    if ((a.ph == Ph::SH || a.ph == Ph::ZH) && (b.ph == Ph::TJ || b.ph == Ph::DJ))
        a.ph = a.ph == Ph::SH ? Ph::SJ : Ph::ZJ;
    if (a.ph == Ph::N) {
        if (b.ph == Ph::K || b.ph == Ph::G)
            a.ph = Ph::NG;
        else if ((b.ph == Ph::P || b.ph == Ph::B) && a.word == b.word)
            a.ph = Ph::M;
    }
}

}  // namespace

void assimilate_phones(std::vector<Phone>& phones, const std::vector<bool>& clitic_flags) {
    const std::size_t n = phones.size();
    if (n < 2) return;
    const Linked linked{clitic_flags};

    // Right to left: each phone meets a neighbour that is already final.
    for (std::size_t i = n - 1; i-- > 0;)
        if (linked(phones[i], phones[i + 1])) assimilate_to(phones[i], phones[i + 1]);

    // Left to right: the left phone of a doubled obstruent goes; the right one
    // keeps the word start and the phrase break of either.
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (out > 0) {
            const Phone& left = phones[out - 1];
            Phone right = phones[i];
            if (left.ph == right.ph && is_obstruent(left.ph) && left.word != right.word &&
                linked(left, right)) {
                right.word_initial = (left.word_initial || right.word_initial) ? 1 : 0;
                if (left.break_before) {
                    right.break_kind = right.break_before ? std::max(left.break_kind, right.break_kind)
                                                          : left.break_kind;
                    right.break_before = 1;
                }
                phones[out - 1] = right;
                continue;
            }
        }
        if (out != i) phones[out] = phones[i];
        ++out;
    }
    phones.resize(out);
}

}  // namespace tralmek::formant
