// Assembling the phones of a clause's tokens into an utterance, and cutting an
// utterance into phrase-sized pieces at its breaks.
#include "frontend/utterance.h"

#include <algorithm>
#include <limits>

#include "frontend/frontend.h"
#include "frontend/token.h"

namespace tralmek::formant {

namespace {

// Word and syllable indices are 16-bit; an overlong clause saturates at the last
// index instead of wrapping round to the start of the utterance.
constexpr std::size_t kMaxWord = std::numeric_limits<std::uint16_t>::max();
constexpr std::int64_t kMaxSyllable = std::numeric_limits<std::int16_t>::max();

// Clamps at 32767 so that the narrowing cast never wraps a large count to a negative index.
std::int16_t syllable_index(std::int64_t value) {
    return static_cast<std::int16_t>(std::min(value, kMaxSyllable));
}

// The codes follow Utterance::sentence_type. A question starts as yes/no (2) and may be raised to
// 3 by assemble_tokens.
std::uint8_t sentence_type_of(Punctuation punctuation) {
    switch (punctuation) {
        case Punctuation::Comma:
        case Punctuation::Semicolon:
        case Punctuation::Colon:
            return 1;
        case Punctuation::Exclamation:
            return 4;
        case Punctuation::Question:
            return 2;
        default:
            return 0;
    }
}

// Sets u's sentence type, focus word and syllable count, and appends one Phone per token phone to
// u.phones. It also refills clitic_flags with one entry per token and may make the "li" host token
// stressed.
void assemble_tokens(std::vector<Token>& tokens, Punctuation punctuation,
                     const std::unordered_set<std::u32string>& question_words, bool li_rule,
                     Utterance& u, std::vector<bool>& clitic_flags) {
    const std::size_t n = tokens.size();
    u.sentence_type = sentence_type_of(punctuation);

    if (punctuation == Punctuation::Question && n > 0) {
        int counted = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (question_words.count(tokens[i].letters)) {
                u.sentence_type = 3;
                break;
            }
            // "Ima li koga?": after "li" the question is already a yes/no one.
            if (i + 1 == n || (li_rule && i > 0 && tokens[i].letters == U"li")) break;
            // The stressed token that ends the scan has already been checked, so a question word
            // counts up to the second stressed token. For "Ti si gdje?" it reaches "gdje" and
            // gives type 3.
            if (!tokens[i].unstressed && ++counted == 2) break;
        }
    }

    // Word index of each token: joined tokens share the index of their first token.
    std::vector<std::uint16_t> word(n, 0);
    // Word indices are token positions, so they can have gaps. For tokens 0, 1 (joined) and 2 the
    // words are 0, 0 and 2; beyond token 65535 every word shares index 65535.
    for (std::size_t i = 1; i < n; ++i)
        word[i] = tokens[i].gave_stress ? word[i - 1]
                                        : static_cast<std::uint16_t>(std::min(i, kMaxWord));

    std::ptrdiff_t li_token = -1;
    // In a yes/no question, the first token with nuclei that is directly followed by "li" gets at
    // least normal stress and becomes the focus.
    if (li_rule && u.sentence_type == 2 && n >= 2) {
        for (std::size_t k = 0; k + 1 < n; ++k) {
            if (tokens[k + 1].letters == U"li" && !tokens[k].nuclei.empty()) {
                li_token = static_cast<std::ptrdiff_t>(k);
                break;
            }
        }
    }
    if (li_token >= 0) {
        Token& t = tokens[static_cast<std::size_t>(li_token)];
        t.unstressed = 0;
        if (t.stress_level < 2) t.stress_level = 2;
        // The focus names the word the token belongs to, so that it is the word of
        // some phone even when the token was joined to the one before it.
        u.focus_word = word[static_cast<std::size_t>(li_token)];
    }

    // Word indices never exceed min(n-1, 65535), so this size covers every index. Each entry sums
    // the nuclei of all tokens sharing that word.
    std::vector<std::size_t> word_syllables(kMaxWord + 1 > n ? n : kMaxWord + 1, 0);
    for (std::size_t i = 0; i < n; ++i) word_syllables[word[i]] += tokens[i].nuclei.size();

    clitic_flags.clear();
    clitic_flags.reserve(n);
    // Uses the unstressed flag after the "li" rule, so the promoted host token is not marked as a
    // clitic.
    for (const Token& t : tokens) clitic_flags.push_back(t.unstressed && !t.gave_stress);

    // Syllables of earlier tokens, which keeps syllable indices counting across the whole
    // utterance.
    std::int64_t base = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Token& t = tokens[i];
        const bool joined = i > 0 && t.gave_stress;
        const std::size_t count = t.phones.size();

        // Position of each phone in the token's nucleus list, -1 for the others.
        std::vector<std::int32_t> nucleus_pos(count, -1);
        for (std::size_t k = 0; k < t.nuclei.size(); ++k) {
            const std::int32_t p = t.nuclei[k];
            if (p >= 0 && static_cast<std::size_t>(p) < count)
                nucleus_pos[static_cast<std::size_t>(p)] = static_cast<std::int32_t>(k);
        }
        // First nucleus at or after each phone.
        std::vector<std::int32_t> next_nucleus(count + 1, -1);
        // Backward scan with a -1 sentinel at `count`. For consonant, vowel, consonant with
        // nucleus 1, nucleus_pos is [-1,0,-1] and next_nucleus is [0,0,-1,-1].
        for (std::size_t k = count; k-- > 0;)
            next_nucleus[k] = nucleus_pos[k] >= 0 ? nucleus_pos[k] : next_nucleus[k + 1];

        const std::uint8_t syllables =
            static_cast<std::uint8_t>(std::min<std::size_t>(word_syllables[word[i]], 255));
        const std::size_t first_phone = u.phones.size();
        for (std::size_t k = 0; k < count; ++k) {
            Phone p = t.phones[k];
            p.word = word[i];
            p.word_syllables = syllables;
            p.stress_level = t.stress_level;
            if (k == 0) {
                p.word_initial = joined ? 0 : 1;
                // A break is not marked on the utterance's very first phone or inside a joined
                // word.
                const bool brk = t.break_before && !joined && !u.phones.empty();
                p.break_before = brk ? 1 : 0;
                p.break_kind = brk ? t.break_kind : 0;
            } else {
                p.word_initial = 0;
                p.break_before = 0;
                p.break_kind = 0;
            }

            // A token without nuclei takes the index its next syllable would have. An onset
            // consonant joins the following nucleus, while a syllabic phone or a final consonant
            // copies the phone before it. In CVC, the first C and the V get base and the last C
            // copies the V.
            const bool has_before = k > 0;
            if (t.nuclei.empty()) {
                p.syllable = syllable_index(base);
            } else if (nucleus_pos[k] >= 0) {
                p.syllable = syllable_index(base + nucleus_pos[k]);
                if (!t.unstressed && nucleus_pos[k] == t.stress_syllable) {
                    p.stressed = 1;
                    p.accent = t.accent_kind;
                }
            } else if (p.syllabic && has_before) {
                p.syllable = u.phones[first_phone + k - 1].syllable;
            } else if (next_nucleus[k + 1] >= 0) {
                p.syllable = syllable_index(base + next_nucleus[k + 1]);
            } else if (has_before) {
                p.syllable = u.phones[first_phone + k - 1].syllable;
            } else {
                p.syllable = syllable_index(base);
            }

            // Marks a one-phone token that is an unstressed vowel nucleus and stands as its own
            // word.
            p.vowel_word = (count == 1 && nucleus_pos[k] >= 0 &&
                            ph_def(p.ph).manner == kMannerVowel && !p.stressed && !joined)
                               ? 1
                               : 0;
            u.phones.push_back(p);
        }
        base += static_cast<std::int64_t>(t.nuclei.size());
    }
    // Capped at 32768, one more than the largest index syllable_index can give.
    u.syllable_count = static_cast<std::int32_t>(std::min(base, kMaxSyllable + 1));

    // A syllabic r continues its nucleus: it shares the nucleus's stress and length.
    for (std::size_t i = 1; i < u.phones.size(); ++i) {
        const Phone& nucleus = u.phones[i - 1];
        if (!nucleus.nucleus) continue;
        for (std::size_t k = i; k < u.phones.size() && u.phones[k].syllabic; ++k) {
            u.phones[k].stressed = nucleus.stressed;
            u.phones[k].is_long = nucleus.is_long;
        }
    }
}

}  // namespace

// Built once on first call and shared by every later caller.
const std::unordered_set<std::u32string>& interrogative_set() {
    static const std::unordered_set<std::u32string> set{
        U"tko",     U"ko",      U"\u0161to",  U"\u0161ta",  U"gdje",    U"gde",
        U"kada",    U"kad",     U"kako",      U"za\u0161to", U"koliko", U"koji",
        U"koja",    U"koje",    U"kojeg",     U"kojem",     U"koju",    U"\u010Diji",
        U"\u010Dija", U"\u010Dije", U"kamo",  U"kuda",      U"odakle",  U"otkud",
        U"\u010Dime", U"\u010Dega", U"\u010Demu", U"kome",  U"koga",    U"kim",
        U"kakav",   U"kakva",   U"kakvo"};
    return set;
}

void Frontend::assemble_utterance(std::vector<Token>& tokens, Punctuation punctuation,
                                  const std::unordered_set<std::u32string>& question_words,
                                  bool li_rule, Utterance& utterance,
                                  std::vector<bool>& clitic_flags) const {
    // Forwards to assemble_tokens and reads no member of Frontend.
    assemble_tokens(tokens, punctuation, question_words, li_rule, utterance, clitic_flags);
}

std::vector<Utterance> split_at_breaks(const Utterance& utterance) {
    std::vector<Utterance> pieces;
    const std::vector<Phone>& phones = utterance.phones;
    if (phones.empty()) return pieces;

    // Phone 0's own break is ignored, since a piece always starts there.
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 1; i < phones.size(); ++i)
        if (phones[i].break_before) starts.push_back(i);
    if (starts.size() == 1) {
        // Without inner breaks the utterance is returned as it is, with its break flags and
        // letter_sound kept.
        pieces.push_back(utterance);
        return pieces;
    }

    for (std::size_t p = 0; p < starts.size(); ++p) {
        const bool last = p + 1 == starts.size();
        const std::size_t from = starts[p];
        const std::size_t to = last ? phones.size() : starts[p + 1];

        Utterance piece;
        const int first_word = phones[from].word;
        const int last_word = phones[to - 1].word;
        int low = -1;
        int high = -1;
        for (std::size_t i = from; i < to; ++i) {
            const int s = phones[i].syllable;
            if (s < 0) continue;
            if (low < 0 || s < low) low = s;
            if (s > high) high = s;
        }
        piece.phones.reserve(to - from);
        for (std::size_t i = from; i < to; ++i) {
            Phone ph = phones[i];
            // Numbers are made relative to the piece. Words 3 to 5 with syllables 7 to 10 become
            // words 0 to 2 and syllables 0 to 3, giving a count of 4. Phones with syllable -1 stay
            // -1 and do not count.
            ph.word = static_cast<std::uint16_t>(ph.word - first_word);
            if (ph.syllable >= 0) ph.syllable = static_cast<std::int16_t>(ph.syllable - low);
            ph.break_before = 0;
            ph.break_kind = 0;
            piece.phones.push_back(ph);
        }
        piece.syllable_count = low < 0 ? 0 : high - low + 1;
        const int focus = utterance.focus_word;
        // The focus survives only in the piece whose word range holds it.
        piece.focus_word =
            (focus >= first_word && focus <= last_word && focus >= 0) ? focus - first_word : -1;
        // Every piece but the last is a continuation that ends at the break starting the next
        // piece and takes that phone's break kind. Only the first piece inherits first_piece, and
        // letter_sound is cleared in every piece.
        piece.sentence_type = last ? utterance.sentence_type : 1;
        piece.ends_at_break = last ? 0 : 1;
        piece.break_kind = last ? 0 : phones[to].break_kind;
        piece.first_piece = p == 0 ? utterance.first_piece : 0;
        piece.continued = p == 0 ? 0 : 1;
        piece.slovenian = utterance.slovenian;
        piece.letter_sound = 0;
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

}  // namespace tralmek::formant
