/*
 * Turns text into 16-bit audio behind a pointer to Impl, which holds either a recorded back end
 * built over loaded phoneme data or a formant back end, never both, and both share the user
 * lexicon and one cancel state. Public calls go through claim(), which first lets any stream still
 * reading from the engine make the rest of its audio with the old settings. Text runs through
 * preprocess (emoji, Cyrillic to Latin, dictionary, numbers), then segment (clauses, with marker
 * characters added for Slovenian), then synthesize_segments, which cuts each clause into word
 * groups with start_clause and make_group. Each group's audio goes either to an AudioSink or,
 * while streaming, to the stored callback in slices. A capital-letter phrase takes its own path
 * and skips this pipeline.
 */
#include "core/tts_engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/capital_phrase.h"
#include "core/tts_engine_impl.h"
#include "frontend/slovenian/word_classes.h"
#include "synth/clause_groups.h"
#include "text/cyrillic.h"

namespace tralmek {

// A moved-from engine has a null impl_, which is why the methods below check it.
TTSEngine::TTSEngine() : impl_(std::make_unique<Impl>()) {}
// The back ends are still whole here, so a stream reading from the engine can
// make the rest of its audio.
TTSEngine::Impl::~Impl() { release_reader(); }
// Destroying Impl runs release_reader before the back ends go.
TTSEngine::~TTSEngine() = default;
TTSEngine::TTSEngine(TTSEngine&&) noexcept = default;
TTSEngine& TTSEngine::operator=(TTSEngine&&) noexcept = default;

VoiceLanguage TTSEngine::Impl::effective_language() const {
    // With a formant voice loaded its own language decides; otherwise the language last set does.
    return formant_synthesizer ? formant_synthesizer->voice.language : language;
}

void TTSEngine::Impl::release_reader() noexcept {
    if (!reader) return;
    // The link is taken out of reader first, so the engine holds no reader from here on, whatever
    // make_rest does.
    const std::shared_ptr<StreamLink> link = std::move(reader);
    reader.reset();
    const std::lock_guard<std::mutex> lock(link->mutex);
    // The stream makes its remaining audio under the link's lock while this engine is still whole;
    // nulling engine afterwards unties the link.
    if (link->stream && link->engine) link->stream->make_rest(*this);
    link->engine = nullptr;
}

TTSEngine::Impl* TTSEngine::claim() {
    // Every call that changes engine state goes through here, so a pending stream finishes with
    // the settings it started with; returns null for a moved-from engine.
    if (impl_) impl_->release_reader();
    return impl_.get();
}

bool TTSEngine::Impl::rate_limit_is_formant() const { return formant_synthesizer != nullptr; }

AudioBuffer TTSEngine::Impl::synthesize_clause(const TextSegment& segment, bool sentence_start,
                                               std::uint32_t break_pause_ms,
                                               std::uint32_t comma_ms) {
    // The formant back end wins when present; with neither back end the clause gives an empty
    // buffer.
    if (formant_synthesizer)
        return formant_synthesizer->synthesize_clause(segment.text, segment.punctuation, params,
                                                      sentence_start, break_pause_ms, comma_ms);
    if (synthesizer)
        return synthesizer->synthesize_clause(segment.text, segment.punctuation, sentence_start,
                                              params.spelling_mode == SpellingMode::Sounds,
                                              break_pause_ms, comma_ms);
    return AudioBuffer{};
}

// Loads into a fresh store first, so that a failed load leaves the units of
// the voice in use untouched.
bool TTSEngine::Impl::load_recorded(const std::function<bool(PhonemeData&)>& load,
                                    VoiceLanguage lang, const VoiceParams& voice) {
    // With no formant voice, a failed load leaves the engine reported uninitialized even though an
    // older recorded synthesizer is kept; with a formant voice, that voice stays usable.
    if (!formant_synthesizer) initialized = false;
    PhonemeData loaded;
    if (!load(loaded)) return false;
    // The old synthesizer is dropped before the store it was built over is replaced.
    synthesizer.reset();
    phoneme_data = std::move(loaded);
    formant_synthesizer.reset();
    // The dialect follows the stored language, not `lang`; the initialize taking a language calls
    // set_language afterwards to line them up.
    numbers.dialect = number_dialect(language);
    synthesizer = std::make_unique<AudioSynthesizer>(phoneme_data, lang, voice);
    synthesizer->set_user_lexicon(user_lexicon);
    synthesizer->cancel = cancel.get();
    initialized = true;
    return true;
}

namespace {

// Loads a folder of recordings or a packed voice-data file.
std::function<bool(PhonemeData&)> load_path(const std::string& path, span<const std::uint8_t> key) {
    // path is captured by reference, so this loader must run before initialize returns, as
    // load_recorded does at once.
    return [&path, key](PhonemeData& data) {
        std::error_code ec;
        // Errors go into ec and are dropped: a missing or unreadable path counts as not existing
        // and goes to load_from_directory, while an existing file goes to load_from_file with the
        // key.
        const bool folder = std::filesystem::is_directory(path, ec);
        const bool exists = std::filesystem::exists(path, ec);
        return folder || !exists ? data.load_from_directory(path) : data.load_from_file(path, key);
    };
}

}  // namespace

bool TTSEngine::initialize(const std::string& path, span<const std::uint8_t> key) {
    if (!impl_) impl_ = std::make_unique<Impl>();
    claim();
    // The voice is made with the language and parameters already stored.
    return impl_->load_recorded(load_path(path, key), impl_->language, impl_->params);
}

bool TTSEngine::initialize(const std::string& path, VoiceLanguage language, const VoiceParams& params) {
    if (!impl_) impl_ = std::make_unique<Impl>();
    claim();
    // The back end is built from a validated copy; set_voice_params below still gets the caller's
    // params.
    VoiceParams checked = params;
    checked.validate();
    if (!impl_->load_recorded(load_path(path, {}), language, checked)) return false;
    // Both are what the back end was made with, so setting them costs nothing.
    set_language(language);
    set_voice_params(params);
    return true;
}

bool TTSEngine::initialize_from_memory(const std::uint8_t* data, std::size_t size,
                                       span<const std::uint8_t> key) {
    if (!impl_) impl_ = std::make_unique<Impl>();
    claim();
    return impl_->load_recorded([&](PhonemeData& store) {
        // Checking inside the loader means bad input still goes through load_recorded and clears
        // initialized as any failed load does.
        return data != nullptr && size != 0 && store.load_from_memory(data, size, key);
    }, impl_->language, impl_->params);
}

bool TTSEngine::initialize_formant(const char* voice_id) {
    if (!impl_) impl_ = std::make_unique<Impl>();
    claim();
    // An unknown id returns false with the current back end untouched, though a reader has already
    // been released.
    const formant::FormantVoice* voice = formant::find_formant_voice(voice_id);
    if (voice == nullptr) return false;
    auto synthesizer = std::make_unique<formant::FormantSynthesizer>(*voice);
    // The synthesizer keeps its share of the accent lexicon; so does its front end.
    synthesizer->user_lexicon = impl_->user_lexicon;
    synthesizer->frontend.set_user_lexicon(impl_->user_lexicon);
    synthesizer->cancel = impl_->cancel.get();
    impl_->formant_synthesizer = std::move(synthesizer);
    // The recorded back end and its data are dropped only after the formant one is in place.
    impl_->synthesizer.reset();
    impl_->phoneme_data.clear();
    impl_->numbers.dialect = number_dialect(voice->language);
    impl_->initialized = true;
    return true;
}

std::uint32_t TTSEngine::number_dialect(VoiceLanguage lang) {
    const auto v = static_cast<std::uint32_t>(lang);
    // Enumerator values 1, 2 and 3 pass through as the dialect; any other value gives 0.
    return (v >= 1 && v <= 3) ? v : 0;
}

void TTSEngine::set_language(VoiceLanguage lang) {
    // A moved-from engine ignores the call.
    if (!claim()) return;
    impl_->language = lang;
    if (impl_->formant_synthesizer) impl_->formant_synthesizer->set_language(lang);
    if (impl_->synthesizer) impl_->synthesizer->set_language(lang);
    impl_->numbers.dialect = number_dialect(lang);
}

VoiceLanguage TTSEngine::current_language() const {
    // A moved-from engine reports Croatian.
    return impl_ ? impl_->effective_language() : VoiceLanguage::Croatian;
}

bool TTSEngine::is_initialized() const { return impl_ && impl_->initialized; }
bool TTSEngine::is_formant() const { return impl_ && impl_->formant_synthesizer; }
void TTSEngine::begin_utterance() {
    // Only the formant back end has state to rewind per utterance.
    if (claim() && impl_->formant_synthesizer) impl_->formant_synthesizer->rewind_song();
}
// Formant voices run at 22050 Hz; recorded voices at the rate of their data.
std::uint32_t TTSEngine::sample_rate() const {
    // A formant voice, or no loaded data, gives 22050.
    if (impl_ && !impl_->formant_synthesizer && impl_->phoneme_data.is_loaded())
        return impl_->phoneme_data.sample_rate();
    return 22050;
}
void TTSEngine::set_result_sample_limit(std::size_t samples) {
    // Capped at kMaxResultSamples however large the request.
    if (claim()) impl_->max_result_samples = std::min(samples, kMaxResultSamples);
}

std::size_t TTSEngine::memory_usage() const {
    // Counts only phoneme data, which a formant voice clears.
    return impl_ ? static_cast<std::size_t>(impl_->phoneme_data.memory_usage()) : 0;
}

namespace {

// Keeps the samples in a buffer of the engine's own.
class BufferSink final : public TTSEngine::AudioSink {
public:
    // Holds a reference, so the vector must outlive the sink.
    explicit BufferSink(std::vector<std::int16_t>& out) : out_(out) {}
    void expect(std::size_t samples) override { out_.reserve(samples); }
    bool append(const std::vector<std::int16_t>& samples) override {
        out_.insert(out_.end(), samples.begin(), samples.end());
        // Always accepts; running out of memory throws from insert instead.
        return true;
    }

private:
    std::vector<std::int16_t>& out_;
};

}  // namespace

SynthesisResult TTSEngine::synthesize(const std::string& text) {
    std::vector<std::int16_t> samples;
    BufferSink sink(samples);
    // The samples reach the result only on success; on failure what the sink gathered is dropped.
    SynthesisResult result = synthesize(text, sink);
    if (result.success) result.audio.samples = std::move(samples);
    return result;
}

void TTSEngine::cancel() {
    if (impl_) impl_->cancel->cancel();
}

std::shared_ptr<CancelState> TTSEngine::cancel_state() const {
    return impl_ ? impl_->cancel : nullptr;
}

SynthesisResult TTSEngine::synthesize(const std::string& text, AudioSink& sink) {
    const CancelScope operation(impl_ ? impl_->cancel.get() : nullptr);
    // Also goes through claim, so a stream reading from the engine is finished before this text
    // starts.
    begin_utterance();
    SynthesisResult result;
    if (!impl_ || !impl_->initialized) {
        result.error = "Engine not initialized";
        return result;
    }
    // Empty text succeeds with no audio and the sink untouched.
    if (text.empty()) {
        result.success = true;
        return result;
    }
    // "Veliko slovo B" and the like: the phrase, then the letter spelled.
    if (std::string prefix, letter; parse_capital_phrase(text, prefix, letter)) {
        SynthesisResult capital = synthesize_capital(prefix, letter);
        // The capital audio is emptied after it reaches the sink, so the samples exist once;
        // synthesize(text) moves them back from its own vector.
        if (capital.success && !capital.audio.samples.empty()) {
            sink.expect(capital.audio.samples.size());
            // A sink that refuses the samples gives a fresh result carrying only the out-of-memory
            // error.
            if (!sink.append(capital.audio.samples)) {
                SynthesisResult refused;
                refused.error = kOutOfMemory;
                return refused;
            }
            capital.audio.samples = {};
        }
        return capital;
    }
    try {
        const std::string prepared = preprocess_text(text);
        result.audio = synthesize_segments(segment_text(prepared), sink);
        result.success = true;
    } catch (const std::bad_alloc&) {
        // The result is reset so no half-filled buffer fields return; the sink may still hold
        // samples already appended.
        result = SynthesisResult{};
        result.error = kOutOfMemory;  // "std::bad_alloc" would tell a caller little
    } catch (const std::exception& e) {
        result = SynthesisResult{};
        result.error = e.what();
    }
    return result;
}

std::string TTSEngine::preprocess_text(const std::string& text) {
    // A moved-from engine returns the text unchanged.
    if (!claim()) return text;
    return impl_->preprocess(text);
}

std::string TTSEngine::Impl::preprocess(const std::string& text) {
    std::string out = text;
    if (params.emoji) {
        // User entries win over the language's, which win over the base ones.
        const auto lang = language_emoji_dictionaries.find(effective_language());
        const EmojiDictionary* language_dict =
            lang == language_emoji_dictionaries.end() ? nullptr : &lang->second;
        out = EmojiDictionary::replace_emojis(
            out, {&user_emoji_dictionary, language_dict, &emoji_dictionary});
    }
    // Cyrillic is read as its Latin transliteration, so the dictionaries and
    // the number reader see one script: "4 ГБ" is "4 GB", "ДНА" is "DNA".
    out = cyrillic::to_latin_utf8(out);
    // The dictionary sees Latin text and is keyed by the number of the effective language.
    if (!dictionary.empty())
        out = dictionary.apply(out, nullptr, static_cast<std::uint32_t>(effective_language()));
    // Only NumberMode::Words takes convert_numbers_in_text; every other mode goes to
    // convert_digits_in_text.
    if (params.number_mode != NumberMode::Words)
        out = numbers.convert_digits_in_text(out);
    else
        out = numbers.convert_numbers_in_text(out);
    return out;
}

std::vector<TextSegment> TTSEngine::segment_text(const std::string& text) {
    // A moved-from engine analyzes with a fresh InflectionProcessor and its own defaults.
    if (!claim()) return InflectionProcessor().analyze_text(text);
    return impl_->segment(text);
}

std::vector<TextSegment> TTSEngine::Impl::segment(const std::string& text) const {
    std::vector<TextSegment> segs = inflection.analyze_text(text);
    // The markers below are added only for Slovenian; other languages get the segments as
    // analyzed.
    if (effective_language() != VoiceLanguage::Slovenian) return segs;

    bool question_ahead = false;
    bool exclamation_ahead = false;
    // Walking from the end lets each clause know how the sentence after it ends: for "Ali veš, kdo
    // je prišel?" the question clause sets question_ahead and the comma clause before it gets
    // U+E001; a full stop between them would clear it.
    for (std::size_t k = segs.size(); k-- > 0;) {
        TextSegment& s = segs[k];
        // A clause too long for one group of words is spoken a group at a time
        // as it is prepared, so what lies past its end must not reach back
        // over it; it ends the reach of a question or an exclamation, and it
        // is not a form of address.
        const bool over_long = formant::over_one_group(s.text);
        switch (s.punctuation) {
            case Punctuation::Question:
                question_ahead = true;
                exclamation_ahead = false;
                break;
            case Punctuation::Exclamation:
                exclamation_ahead = true;
                question_ahead = false;
                break;
            case Punctuation::Comma:
            case Punctuation::Semicolon:
                if (question_ahead) s.text.push_back(U'\uE001');
                if (exclamation_ahead) s.text.push_back(U'\uE002');
                break;
            default:
                question_ahead = false;
                exclamation_ahead = false;
                break;
        }
        // An over-long clause still takes its own markers, but nothing carries past it to the
        // clauses before.
        if (over_long) {
            question_ahead = false;
            exclamation_ahead = false;
        }
        const bool has_next = k + 1 < segs.size();
        // A comma clause gets U+E000 when the clause after it opens a complement clause.
        if (s.punctuation == Punctuation::Comma && has_next &&
            formant::slovenian::opens_complement_clause(segs[k + 1].text))
            s.text.push_back(U'\uE000');
        if (!over_long && formant::slovenian::is_address(s.text)) {
            // An address gets U+E003 when a comma follows it with a clause after, or when the
            // clause before it ends in a comma.
            const bool comma_here = s.punctuation == Punctuation::Comma && has_next;
            const bool comma_before = k > 0 && segs[k - 1].punctuation == Punctuation::Comma;
            if (comma_here || comma_before) s.text.push_back(U'\uE003');
        }
    }
    return segs;
}

void TTSEngine::Impl::recycle(std::vector<std::int16_t>&& samples) noexcept {
    // Only the formant back end reuses buffers; otherwise the samples are freed here.
    if (formant_synthesizer) formant_synthesizer->recycle(std::move(samples));
}

void TTSEngine::Impl::start_clause(ClauseCursor& clause, const TextSegment& seg,
                                   bool sentence_start, bool continued, bool continues) {
    // Cancellation is checked once per clause, before its groups are cut.
    cancel->check();
    clause.segment = &seg;
    clause.groups.clear();
    // An empty segment gets no groups and so makes no audio.
    if (!seg.text.empty()) clause.groups = formant::cut_clause_groups(seg.text);
    clause.next = 0;
    clause.sentence_start = sentence_start;
    clause.continues = continues;
    // A later part hears on from the part before.
    if (!continued) clause.heard = false;
    // A clause not continuing an earlier part starts with heard false and so has its pause only if
    // one of its own groups makes sound.
    clause.continued = continued;
}

AudioBuffer TTSEngine::Impl::make_group(ClauseCursor& clause, bool& sentence_start) {
    const TextSegment& seg = *clause.segment;
    float rate = params.speed * params.acceleration;
    // A non-finite rate falls back to 1; otherwise it is clamped to 0.25 up to 8 for formant
    // voices or 4 for recorded ones: speed 1.5 with acceleration 2 gives 3.
    if (!std::isfinite(rate)) {
        rate = 1.0f;
    } else {
        const float hi = rate_limit_is_formant() ? 8.0f : 4.0f;
        rate = std::fmin(std::fmax(rate, 0.25f), hi);
    }
    const std::uint32_t comma_ms = inflection.get_pause_duration(Punctuation::Comma);
    // The break between groups is half the comma pause, shortened by the square root of a rate
    // above 1: a 200 ms comma at rate 4 gives 200 × 0.5 / 2 = 50 ms.
    const float d = rate > 1.0f ? std::sqrt(rate) : 1.0f;
    const auto break_pause_ms = static_cast<std::uint32_t>(
        std::lroundf(static_cast<float>(comma_ms) * 50.0f / 100.0f / d));

    // A group on its own is read as the back ends read it inside its clause:
    // the inner ones as before a comma, only the first starting a sentence.
    const formant::ClauseGroup group = clause.groups[clause.next++];
    const bool last = clause.done() && !clause.continues;
    // A single group with nothing continuing it is read as the whole segment, keeping its own
    // punctuation and skipping the copy.
    const bool whole = clause.groups.size() == 1 && !clause.continues;
    TextSegment part;
    if (!whole) {
        part.text = seg.text.substr(group.begin, group.end - group.begin);
        // Inner groups end as before a comma; only the last takes the segment's punctuation.
        part.punctuation = last ? seg.punctuation : Punctuation::Comma;
    }
    AudioBuffer audio = synthesize_clause(whole ? seg : part,
                                          clause.sentence_start && !clause.continued && group.begin == 0,
                                          break_pause_ms, comma_ms);
    if (!audio.samples.empty()) {
        clause.heard = true;
        clause.sample_rate = audio.sample_rate;
    }
    if (!last) return audio;

    // The next clause starts a sentence unless this one ends in a comma, semicolon or colon.
    sentence_start = !(seg.punctuation == Punctuation::Comma ||
                       seg.punctuation == Punctuation::Semicolon ||
                       seg.punctuation == Punctuation::Colon);
    // The closing pause is added only when some group of the clause made sound, at that clause's
    // rate: 300 ms at 22050 Hz is 6615 zero samples.
    if (clause.heard && seg.punctuation != Punctuation::None) {
        audio.sample_rate = clause.sample_rate;
        const std::uint32_t pause =
            inflection.get_pause_duration(seg.punctuation) * clause.sample_rate / 1000u;
        audio.samples.insert(audio.samples.end(), pause, 0);
    }
    return audio;
}

namespace {

// Hands audio on in slices of `chunk` samples (0: all of it at once); a
// slice that would be the whole buffer is the buffer itself, not a copy.
void deliver(const AudioBuffer& audio, std::size_t chunk, const StreamCallback& callback) {
    const std::size_t total = audio.samples.size();
    if (total == 0) return;
    // A chunk of 0, or one at least as long as the audio, gives a single call with the buffer
    // itself.
    if (chunk == 0 || chunk >= total) {
        callback(audio);
        return;
    }
    AudioBuffer slice;
    slice.sample_rate = audio.sample_rate;
    slice.bits_per_sample = audio.bits_per_sample;
    slice.channels = audio.channels;
    // With 5000 samples and chunks of 2205 the slices are 2205, 2205 and 590; one slice buffer is
    // reused for every call.
    for (std::size_t pos = 0; pos < total; pos += chunk) {
        const std::size_t len = std::min(chunk, total - pos);
        slice.samples.assign(audio.samples.begin() + static_cast<std::ptrdiff_t>(pos),
                             audio.samples.begin() + static_cast<std::ptrdiff_t>(pos + len));
        callback(slice);
    }
}

}  // namespace

AudioBuffer TTSEngine::synthesize_segments(const std::vector<TextSegment>& segments) {
    std::vector<std::int16_t> samples;
    BufferSink sink(samples);
    AudioBuffer result = synthesize_segments(segments, sink);
    // The samples are moved in even when synthesis threw partway, since exceptions pass straight
    // out.
    result.samples = std::move(samples);
    return result;
}

AudioBuffer TTSEngine::synthesize_segments(const std::vector<TextSegment>& segments,
                                           AudioSink& sink) {
    AudioBuffer result;
    // A moved-from engine gives an empty buffer.
    if (!claim()) return result;
    const CancelScope operation(impl_->cancel.get());
    Impl& st = *impl_;
    // Streaming appends nothing to the sink, so nothing is reserved; otherwise 100 bytes of text
    // reserve 200000 samples, capped at 2^25.
    if (!st.stream_callback) {
        // Growing a long result by doubling touches every page several times;
        // reserve about what the text will need (untouched pages cost nothing).
        std::size_t chars = 0;
        for (const TextSegment& seg : segments) chars += seg.text.size();
        constexpr std::size_t kSamplesPerChar = 2000;
        constexpr std::size_t kMaxReserve = std::size_t{1} << 25;
        sink.expect(std::min(chars * kSamplesPerChar, kMaxReserve));
    }
    bool sentence_start = true;
    std::size_t made = 0;
    ClauseCursor clause;
    for (const TextSegment& seg : segments) {
        for (st.start_clause(clause, seg, sentence_start); !clause.done();) {
            AudioBuffer audio = st.make_group(clause, sentence_start);
            // A silent group is skipped without being handed on or recycled.
            if (audio.samples.empty()) continue;
            if (st.stream_callback) {
                deliver(audio, st.stream_chunk_samples, st.stream_callback);
            } else {
                // Written as a subtraction so made plus the new size cannot overflow; made never
                // passes the limit because each append is checked first.
                if (audio.samples.size() > st.max_result_samples - made)
                    throw std::length_error(kAudioTooLarge);
                // The result's rate comes from the first group that made sound; its samples stay
                // in the sink.
                if (made == 0) result.sample_rate = audio.sample_rate;
                // The rest of the text is not made for a sink that is full.
                if (!sink.append(audio.samples)) throw std::runtime_error(kOutOfMemory);
                made += audio.samples.size();
            }
            // Handed on or copied: its memory makes the next group.
            st.recycle(std::move(audio.samples));
        }
    }
    return result;
}

SynthesisResult TTSEngine::synthesize_streaming(const std::string& text, StreamCallback callback,
                                                std::uint32_t chunk_ms) {
    const CancelScope operation(impl_ ? impl_->cancel.get() : nullptr);
    begin_utterance();
    SynthesisResult result;
    if (!impl_ || !impl_->initialized) {
        result.error = "Engine not initialized";
        return result;
    }
    if (!callback) {
        result.error = "No callback provided";
        return result;
    }
    if (text.empty()) {
        result.success = true;
        return result;
    }
    if (std::string prefix, letter; parse_capital_phrase(text, prefix, letter)) {
        const SynthesisResult capital = synthesize_capital(prefix, letter);
        if (!capital.success) return capital;
        try {
            deliver(capital.audio, chunk_ms * 22050u / 1000u, callback);
            result.success = true;
        } catch (const std::exception& e) {
            result.error = e.what();
        } catch (...) {
            result.error = "Unknown error during synthesis";
        }
        return result;
    }
    Impl& st = *impl_;
    st.stream_callback = std::move(callback);
    // Chunks are counted at 22050 Hz: 50 ms gives 1102 samples.
    st.stream_chunk_samples = chunk_ms * 22050u / 1000u;
    try {
        const std::string prepared = preprocess_text(text);
        // The buffer overload's own sink stays empty here, as every group goes to the stored
        // callback.
        synthesize_segments(segment_text(prepared));
        result.success = true;
    } catch (const std::exception& e) {
        result.error = e.what();
    } catch (...) {
        result.error = "Unknown error during synthesis";
    }
    // Cleared after success and every failure alike, so a later call to synthesize does not
    // stream.
    st.stream_callback = nullptr;
    st.stream_chunk_samples = 0;
    return result;
}

}  // namespace tralmek
