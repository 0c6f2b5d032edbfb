// Suffix rule functions: each recognises one ending and names the syllable that
// carries the stress, relative to the letters before the ending.
#include "frontend/stress_rule_tables.h"
#include "frontend/stress_rules.h"

namespace tralmek::formant {

namespace st = stress_tables;
using View = std::u32string_view;

namespace {

// The syllable at stem + offset, provided some syllable comes before the stem.
bool answer_at(const WordInfo& info, std::size_t stem, std::size_t offset, StressChoice& out) {
    // With no syllable before the stem there is no answer, so a word that opens with the base gets
    // nothing from this rule. A negative index from syllable_at fails the same way.
    if (!nucleus_before(info, stem)) return false;
    const int k = syllable_at(info, stem + offset);
    if (k < 0) return false;
    // Resetting the whole choice drops fields left by an earlier rule's attempt. Callers add
    // is_long only after a fit.
    out = StressChoice{};
    out.syllable = k;
    return true;
}

// The last syllable before the stem's end.
bool answer_before(const WordInfo& info, std::size_t stem, StressChoice& out) {
    const int k = syllable_before(info, stem);
    if (k < 0) return false;
    out = StressChoice{};
    out.syllable = k;
    return true;
}

}  // namespace

bool ending_syllable_at(const WordInfo& info, View base, EndingList endings,
                        std::size_t offset, StressChoice& out) {
    std::size_t stem = 0;
    // stem is read only when ending_stem succeeded, because && stops at the first false.
    return ending_stem(info.letters, base, endings, stem) && answer_at(info, stem, offset, out);
}

bool ending_syllable_before(const WordInfo& info, View base, EndingList endings,
                            StressChoice& out) {
    std::size_t stem = 0;
    return ending_stem(info.letters, base, endings, stem) && answer_before(info, stem, out);
}

bool ir_verb_rule(const WordInfo& info, StressChoice& out) {
    if (info.syllables() < 3) return false;
    if (!ending_syllable_at(info, U"ir", st::kIrEndings, 0, out)) return false;
    // Set after the shared answer, since answer_at resets out.
    out.is_long = 1;
    return true;
}

bool izam_rule(const WordInfo& info, StressChoice& out) {
    if (info.syllables() < 3) return false;
    return ending_syllable_at(info, U"iz", st::kIzamEndings, 0, out);
}

bool av_iv_present_rule(const WordInfo& info, View base, StressChoice& out) {
    return ending_syllable_at(info, base, st::kAvIvPresentEndings, 0, out);
}

bool ava_rule(const WordInfo& info, StressChoice& out) {
    return ending_syllable_at(info, U"av", st::kAvaEndings, 0, out);
}

bool ovic_rule(const WordInfo& info, View base, StressChoice& out) {
    return ending_syllable_before(info, base, st::kOvicEndings, out);
}

bool av_iv_past_rule(const WordInfo& info, View base, EndingList endings, StressChoice& out) {
    return ending_syllable_at(info, base, endings, 0, out);
}

bool ij_rule(const WordInfo& info, StressChoice& out) {
    return ending_syllable_before(info, U"ij", st::kIjEndings, out);
}

bool ic_rule(const WordInfo& info, StressChoice& out) {
    return ending_syllable_before(info, U"ič", st::kIcEndings, out);
}

bool anj_rule(const WordInfo& info, StressChoice& out) {
    return ending_syllable_before(info, U"anj", st::kAnjEndings, out);
}

bool enj_rule(const WordInfo& info, StressChoice& out) {
    return ending_syllable_at(info, U"enj", st::kAnjEndings, 0, out);
}

bool ant_ent_rule(const WordInfo& info, View base, StressChoice& out) {
    return ending_syllable_at(info, base, st::kAntEntEndings, 0, out);
}

bool izan_rule(const WordInfo& info, View base, StressChoice& out) {
    return ending_syllable_at(info, base, st::kIzanEndings, 0, out);
}

bool iz_oz_rule(const WordInfo& info, StressChoice& out) {
    // "iz" is tried first and stays short; only a fit on "oz" is marked long.
    if (izan_rule(info, U"iz", out)) return true;
    if (!izan_rule(info, U"oz", out)) return false;
    out.is_long = 1;
    return true;
}

bool telj_ica_rule(const WordInfo& info, StressChoice& out) {
    if (info.syllables() < 4) return false;
    std::size_t stem = 0;
    if (!ending_stem(info.letters, U"", st::kIcaEndings, stem)) return false;
    if (!ends_with_one_of(info.letters.substr(0, stem), st::kTeljIcaStems)) return false;
    StressChoice answer;
    // A local answer leaves out untouched when the stress would fall on the first syllable, which
    // this rule refuses.
    if (!answer_before(info, stem, answer) || answer.syllable == 0) return false;
    out = answer;
    return true;
}

bool anin_rule(const WordInfo& info, StressChoice& out) {
    std::size_t stem = 0;
    // The stem == 0 check keeps letters[stem - 1] in range.
    if (!ending_stem(info.letters, U"an", st::kAninEndings, stem) || stem == 0) return false;
    // Only these letters may stand before "an". "građanin" passes on đ and is stressed on "gra".
    switch (info.letters[stem - 1]) {
        case U'ž': case U'š': case U'ć': case U'č': case U'đ': case U'j':
            break;
        default:
            return false;
    }
    return answer_before(info, stem, out);
}

}  // namespace tralmek::formant
