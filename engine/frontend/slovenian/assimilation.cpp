/*
 * Rewrites a clause's phones in place in three passes: devoicing at word ends, then voicing and
 * place assimilation between neighbours, then merging of equal obstruents across a boundary. Words
 * gives every pass the same test of whether a boundary is open. Final devoicing leaves a phone
 * that stands before a voiced obstruent to the second pass. Merging runs last, so a phone that has
 * already been assimilated to its neighbour can join it.
 */
#include "frontend/slovenian/assimilation.h"

#include "frontend/phone_table.h"

namespace tralmek::formant::slovenian {

namespace {

bool voiced(Ph ph) { return ph_def(ph).voiced == 1; }

Ph devoiced(Ph ph) {
    switch (ph) {
        case Ph::B: return Ph::P;
        case Ph::D: return Ph::T;
        case Ph::G: return Ph::K;
        case Ph::DZ: return Ph::C;
        case Ph::DZH: return Ph::CH;
        case Ph::DJ: return Ph::TJ;
        case Ph::Z: return Ph::S;
        case Ph::ZH: return Ph::SH;
        case Ph::ZJ: return Ph::SJ;
        case Ph::GH: return Ph::H;
        default: return ph;
    }
}

Ph voiced_counterpart(Ph ph) {
    switch (ph) {
        case Ph::P: return Ph::B;
        case Ph::T: return Ph::D;
        case Ph::K: return Ph::G;
        case Ph::C: return Ph::DZ;
        case Ph::CH: return Ph::DZH;
        case Ph::TJ: return Ph::DJ;
        case Ph::S: return Ph::Z;
        case Ph::SH: return Ph::ZH;
        case Ph::SJ: return Ph::ZJ;
        case Ph::H: return Ph::GH;
        default: return ph;  // f has no voiced partner here
    }
}

class Words {
public:
    // Keeps a reference, so the flags must outlive this object; a word index past their end is not
    // a clitic.
    explicit Words(const std::vector<bool>& clitic) : clitic_(clitic) {}
    bool clitic(std::uint16_t word) const { return word < clitic_.size() && clitic_[word]; }
    // Same word, or a boundary with a clitic on one side.
    bool open(const Phone& a, const Phone& b) const {
        return a.word == b.word || clitic(a.word) || clitic(b.word);
    }

private:
    const std::vector<bool>& clitic_;
};

void final_devoicing(std::vector<Phone>& phones, const Words& words) {
    for (std::size_t i = 0; i < phones.size(); ++i) {
        const bool last_of_word = i + 1 == phones.size() || phones[i + 1].word != phones[i].word;
        if (!last_of_word || !is_obstruent(phones[i].ph) || !voiced(phones[i].ph)) continue;
        if (i + 1 < phones.size()) {
            const Phone& next = phones[i + 1];
            // A voiced obstruent next keeps the voice, whatever word it belongs to and whether or
            // not the boundary is open.
            if (is_obstruent(next.ph) && voiced(next.ph)) continue;
            // A proclitic keeps its voice before a vowel or sonorant (z očetom).
            if (words.clitic(phones[i].word) && !words.clitic(next.word) && !is_obstruent(next.ph))
                continue;
        }
        // Devoices the whole obstruent cluster at the end of the word, walking left from i.
        for (std::size_t k = i + 1; k-- > 0;) {
            if (phones[k].word != phones[i].word || !is_obstruent(phones[k].ph)) break;
            phones[k].ph = devoiced(phones[k].ph);
        }
    }
}

void voicing_and_place(std::vector<Phone>& phones, const Words& words) {
    // Runs right to left, so each phone sees its right neighbour already changed and a whole
    // cluster takes the voicing of its last obstruent; size() - 1 needs a non-empty vector.
    for (std::size_t k = phones.size() - 1; k-- > 0;) {
        Phone& a = phones[k];
        const Phone& b = phones[k + 1];
        if (!words.open(a, b)) continue;
        if (is_obstruent(a.ph) && is_obstruent(b.ph))
            a.ph = voiced(b.ph) ? voiced_counterpart(a.ph) : devoiced(a.ph);
        const bool postalveolar = b.ph == Ph::CH || b.ph == Ph::DZH || b.ph == Ph::SH ||
                                  b.ph == Ph::ZH;
        // Runs on the phone that the voicing step has just set, so an s already voiced to Z
        // becomes ZH.
        if ((a.ph == Ph::S || a.ph == Ph::Z) && postalveolar) {
            a.ph = a.ph == Ph::S ? Ph::SH : Ph::ZH;
        } else if (a.ph == Ph::N &&
                   (b.ph == Ph::K || b.ph == Ph::G || b.ph == Ph::H || b.ph == Ph::GH)) {
            a.ph = Ph::NG;
        }
    }
}

void merge_equal(std::vector<Phone>& phones, const Words& words) {
    for (std::size_t k = 0; k + 1 < phones.size();) {
        Phone& a = phones[k];
        Phone& b = phones[k + 1];
        // A double inside one word stays. The first phone is erased, and the second keeps the
        // later word index and takes a word start from either phone.
        if (a.ph == b.ph && is_obstruent(a.ph) && a.word != b.word && words.open(a, b)) {
            b.word_initial = (a.word_initial != 0 || b.word_initial != 0) ? 1 : 0;
            phones.erase(phones.begin() + static_cast<std::ptrdiff_t>(k));
            continue;  // look at the same position again
        }
        ++k;
    }
}

}  // namespace

void assimilate(std::vector<Phone>& phones, const std::vector<bool>& clitic) {
    const Words words(clitic);
    final_devoicing(phones, words);
    // Keeps voicing_and_place off an empty vector; a lone phone still gets final devoicing.
    if (phones.size() < 2) return;
    voicing_and_place(phones, words);
    merge_equal(phones, words);
}

}  // namespace tralmek::formant::slovenian
