// The level stage run in order: high shelf, de-esser, pre-gain, limiter.
#include "synth/level/level_chain.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tralmek {

namespace {

// The samples the shelf and de-esser take at a time on their way to the limiter.
constexpr std::size_t kPiece = 1024;

// A zero rate is read as 22050, as the limiter reads it, so the shelf and de-esser run at the
// limiter's rate.
float rate_of(std::uint32_t sample_rate) {
    return sample_rate == 0 ? 22050.0f : static_cast<float>(sample_rate);
}

}  // namespace

// With on_ false nothing but the limiter is built, and push never calls it: the samples are copied
// through.
LevelChain::LevelChain(const LevelSettings& s)
    : settings_(s),
      on_(s.ceiling > 0.0f && s.pre_gain > 0.0f),
      pre_gain_(s.pre_gain),
      limiter_(s.sample_rate, on_ ? s.ceiling : 1.0f, s.knee, s.rise_db) {
    if (!on_) return;
    if (s.shelf_db < 0.0f) shelf_ = high_shelf(4000.0, rate_of(s.sample_rate), s.shelf_db);
    if (s.deess_db < 0.0f) de_esser_.emplace(rate_of(s.sample_rate), s.deess_db);
    // piece_ is sized only when some stage before the limiter changes samples; push reads an empty
    // piece_ as the limiter alone.
    if (shelf_ || de_esser_ || pre_gain_ != 1.0f) piece_.resize(kPiece);
}

void LevelChain::restart() {
    if (shelf_) shelf_->clear();
    if (de_esser_) de_esser_->restart();
    limiter_.restart();
}

// Settings are compared field by field as floats, so any NaN setting never compares equal and a
// fresh chain is built on every call.
LevelChain& thread_level_chain(const LevelSettings& settings) {
    thread_local std::optional<LevelChain> chain;
    if (chain && chain->settings() == settings)
        chain->restart();
    else
        chain.emplace(settings);
    return *chain;
}

std::size_t LevelChain::pending() const {
    return (de_esser_ ? de_esser_->pending() : 0) + limiter_.pending();
}

// Samples go through in pieces of kPiece. For example, n = 2500 runs as pieces of 1024, 1024 and
// 452.
std::size_t LevelChain::push(const float* in, std::size_t n, float* out) {
    if (!on_) {
        if (out != in) std::memmove(out, in, n * sizeof(float));
        return n;
    }
    if (piece_.empty()) return limiter_.push(in, n, out);
    std::size_t made = 0;
    for (std::size_t from = 0; from < n; from += kPiece) {
        const std::size_t count = std::min(kPiece, n - from);
        float* x = piece_.data();
        for (std::size_t k = 0; k < count; ++k)
            x[k] = shelf_ ? static_cast<float>(shelf_->tick(in[from + k])) : in[from + k];
        std::size_t ready = count;
        if (de_esser_) {
            // The de-esser's push needs room for count plus what it already holds.
            de_essed_.resize(count + de_esser_->pending());
            ready = de_esser_->push(x, count, de_essed_.data());
            x = de_essed_.data();
        }
        if (pre_gain_ != 1.0f)
            for (std::size_t k = 0; k < ready; ++k) x[k] *= pre_gain_;
        // The limiter may return fewer samples than it took. It keeps the rest until a later push
        // or finish, so out advances by made only.
        made += limiter_.push(x, ready, out + made);
    }
    return made;
}

std::size_t LevelChain::finish(float* out) {
    if (!on_) return 0;
    std::size_t made = 0;
    // The de-esser's held samples must pass the pre-gain and the limiter before the limiter is
    // finished, or they would never reach the output.
    if (de_esser_) {
        de_essed_.resize(de_esser_->pending());
        const std::size_t ready = de_esser_->finish(de_essed_.data());
        if (pre_gain_ != 1.0f)
            for (std::size_t k = 0; k < ready; ++k) de_essed_[k] *= pre_gain_;
        made = limiter_.push(de_essed_.data(), ready, out);
    }
    return made + limiter_.finish(out + made);
}

void level_chain(std::vector<float>& x, std::uint32_t sample_rate, float pre_gain, float ceiling,
                 float knee, float rise_db, float shelf_db, float deess_db) {
    if (x.empty()) return;
    // A plain limiter over a block that never comes near the ceiling has
    // nothing to do.
    const bool plain = pre_gain == 1.0f && !(knee > 0.0f && knee < 1.0f) && !(shelf_db < 0.0f) && !(deess_db < 0.0f);
    if (plain && ceiling > 0.0f && !level::may_reach(x.data(), x.size(), ceiling)) return;
    LevelChain& chain =
        thread_level_chain({sample_rate, pre_gain, ceiling, knee, rise_db, shelf_db, deess_db});
    // Writing in place works because a restarted chain holds nothing. finish then writes the held
    // rest right after the made samples.
    const std::size_t made = chain.push(x.data(), x.size(), x.data());
    chain.finish(x.data() + made);
}

level::DeEsser& thread_de_esser(float sample_rate, float threshold_db) {
    thread_local std::optional<std::pair<float, float>> made_for;
    thread_local std::optional<level::DeEsser> kept;
    // A kept de-esser is reused only for the same rate and threshold pair. Any other pair replaces
    // it.
    if (kept && made_for == std::pair{sample_rate, threshold_db}) {
        kept->restart();
    } else {
        kept.emplace(sample_rate, threshold_db);
        made_for = std::pair{sample_rate, threshold_db};
    }
    return *kept;
}

void de_ess(std::vector<float>& x, float sample_rate, float threshold_db) {
    if (x.empty()) return;
    level::DeEsser& de_esser = thread_de_esser(sample_rate, threshold_db);
    const std::size_t made = de_esser.push(x.data(), x.size(), x.data());
    de_esser.finish(x.data() + made);
}

}  // namespace tralmek
