// Cost of the preprocessing dictionaries on ordinary and on long texts.
#include <benchmark/benchmark.h>

#include <string>

#include "text/emoji_dictionary.h"
#include "text/pronunciation_dictionary.h"

namespace {

using tralmek::EmojiDictionary;
using tralmek::PronunciationDictionary;

// Repeated by repeated() to build every text below, so both dictionaries see the same input at
// each size.
const std::string kSentence =
    "Dr. Horvat je cca. 5 km od kuće poslao e-mail i SMS, a prof. Kovač OK \xF0\x9F\x99\x82 tel. 01 234. ";

// Whole sentences are appended until the size is reached, so the text can overshoot by up to one
// sentence. A size of 0 gives an empty text.
std::string repeated(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += kSentence;
    return text;
}

// The argument is the text size in bytes. Comparing the 100-byte and 200000-byte runs shows
// whether the cost per byte grows with length.
void BM_PronunciationBundle(benchmark::State& state) {
    PronunciationDictionary d;
    d.load_from_file(std::string(TRALMEK_RESOURCES_DIR) + "/internal.json");
    const std::string text = repeated(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(d.apply(text));
    // Bytes per second, so runs of different sizes can be read on one scale.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PronunciationBundle)->Arg(100)->Arg(200000)->Unit(benchmark::kMicrosecond);

// A hostile entry on a long text: linear, no stack growth.
void BM_PronunciationHostile(benchmark::State& state) {
    PronunciationDictionary d;
    // A nested quantifier over 200000 x's, with no y anywhere to end the match, is the input that
    // would make a backtracking matcher blow up.
    d.add_entry({"(x+x+)+y", "z", false, true});
    const std::string text(200000, 'x');
    for (auto _ : state) benchmark::DoNotOptimize(d.apply(text));
}
BENCHMARK(BM_PronunciationHostile)->Unit(benchmark::kMillisecond);

// A backreference entry needs the backtracker, which stops at its budget.
void BM_PronunciationBacktrackBudget(benchmark::State& state) {
    PronunciationDictionary d;
    d.add_entry({"(a*)*\\1b", "z", false, true});
    // All 'a's and no 'b', so no match can succeed and the search runs until the budget stops it.
    const std::string text(200000, 'a');
    for (auto _ : state) benchmark::DoNotOptimize(d.apply(text));
}
BENCHMARK(BM_PronunciationBacktrackBudget)->Unit(benchmark::kMillisecond);

void BM_EmojiBundle(benchmark::State& state) {
    EmojiDictionary base, sl;
    base.load_from_file(std::string(TRALMEK_RESOURCES_DIR) + "/emoji.json");
    sl.load_from_file(std::string(TRALMEK_RESOURCES_DIR) + "/emoji_sl.json");
    const std::string text = repeated(static_cast<std::size_t>(state.range(0)));
    // Both tables are passed in one list, Slovenian first, and the text is scanned once against
    // them together.
    for (auto _ : state) benchmark::DoNotOptimize(EmojiDictionary::replace_emojis(text, {&sl, &base}));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_EmojiBundle)->Arg(100)->Arg(200000)->Unit(benchmark::kMicrosecond);

}  // namespace
