// The request loop.
#include "extension/speech_request.h"

#include <algorithm>
#include <exception>

#include "extension/ssml_parser.h"

namespace tralmek::voices {

namespace {

// Longest silence handed on as one piece, so that a long pause waits for room
// like speech does.
constexpr std::size_t kSilencePiece = 22050;

// The request's audio on its way to the render state: every piece waits for
// room behind the ones queued, and the count of samples so far places marks.
class Output {
public:
    Output(RenderState& state, std::int64_t generation, std::size_t lookAhead)
        : state_(state), generation_(generation), lookAhead_(static_cast<std::int64_t>(lookAhead)) {}

    // False once the request was overtaken (a cancel or a newer request).
    bool alive() const { return alive_; }
    std::uint64_t offset() const { return offset_; }

    bool silence(std::size_t n) {
        while (n > 0 && alive_) {
            const std::size_t k = std::min(n, kSilencePiece);
            piece_.assign(k, 0.0f);
            hand_on();
            n -= k;
        }
        return alive_;
    }
    bool audio(const std::vector<std::int16_t>& samples) {
        if (!alive_) return false;
        piece_.clear();
        appendSamples(samples, piece_);
        hand_on();
        return alive_;
    }
    void finish() {
        if (alive_) state_.finish(generation_);
    }

private:
    void hand_on() {
        if (piece_.empty()) return;
        alive_ = state_.append(piece_, generation_) && state_.waitForRoom(generation_, lookAhead_);
        offset_ += piece_.size();
    }

    RenderState& state_;
    std::int64_t generation_;
    std::int64_t lookAhead_;
    std::vector<float> piece_;
    std::uint64_t offset_ = 0;
    bool alive_ = true;
};

}  // namespace

void appendSilence(std::size_t n, std::vector<float>& output) { output.insert(output.end(), n, 0.0f); }

void appendSamples(const std::vector<std::int16_t>& samples, std::vector<float>& output) {
    output.reserve(output.size() + samples.size());
    for (std::int16_t x : samples) output.push_back(static_cast<float>(x) / 32767.0f);
}

std::size_t sampleCount(double seconds, double sampleRate) {
    double n = seconds * sampleRate;
    return n > 0.0 ? static_cast<std::size_t>(n) : 0;
}

void synthesizeSpeechRequest(const platform::SpeechSynthesisProviderRequest& request, RequestTarget target,
                             const RequestEnvironment& env) {
    RenderState& state = target.renderState;
    const std::int64_t generation = state.begin();
    auto deliverNothing = [&] { state.deliver({}, generation); };
    // The engine, its resources or the voice failed: nothing can be spoken,
    // and the host hears why instead of a silent success.
    auto fail = [&](const std::string& message) {
        if (request.failed) request.failed(message);
        deliverNothing();
    };
    auto messageOf = [](std::exception_ptr error) -> std::string {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {
            return "Unknown engine error";
        }
    };

    const shared::SettingsSnapshot snapshot = env.loadSettings();
    const std::vector<SSMLPart> parts = parseSSML(request.ssmlRepresentation);
    if (env.logInfo)
        env.logInfo("request: " + ssmlTagSummary(request.ssmlRepresentation) + " parts: " + describeParts(parts));

    const std::vector<SSMLSpeech> speech = speechParts(parts);
    if (speech.empty()) {
        // Nothing to say, but the marks are still reached.
        for (const SSMLPart& part : parts)
            if (part.kind == SSMLPart::Kind::mark && target.reportMark) target.reportMark(part.name, 0);
        return deliverNothing();
    }

    std::shared_ptr<RequestBridge> made = target.bridge.get();
    if (!made) {
        try {
            made = env.makeBridge();
        } catch (...) {
            return fail(messageOf(std::current_exception()));
        }
        if (!made) return fail("Failed to create the TTS engine");
        target.bridge.set(made);
    }
    RequestBridge& bridge = *made;

    ChosenVoice voice{snapshot.defaultVoice, snapshot.language};
    if (auto found = env.findVoice(request.voice.identifier)) voice = *found;

    const shared::DictionaryState dictionaries = env.dictionaryState(snapshot.userDictionariesEnabled);

    std::optional<std::string> loaded = bridge.loadedVoiceID();
    if (loaded && *loaded == voice.voiceID && bridge.isInitialized()) {
        bridge.applyDictionaries(dictionaries);
    } else {
        try {
            bridge.loadVoice(voice.voiceID, dictionaries);
        } catch (...) {
            return fail(messageOf(std::current_exception()));
        }
    }
    try {
        bridge.setLanguage(voice.languageCode);
    } catch (...) {
        return fail(messageOf(std::current_exception()));
    }
    bridge.applySettings(snapshot);

    const bool singleCharacter = speech.size() == 1 && characterCount(speech.front().text) == 1;
    const shared::RateRange range = env.rateRange(voice.voiceID);

    Output output(state, generation, env.lookAheadSamples);
    // A message with a part left out is not the message asked for: what was
    // handed on plays, nothing more is made, and the host hears why it ends.
    auto partFailed = [&](const std::string& message) {
        if (state.generation() != generation) return;  // cancelled, not failed
        if (request.failed) request.failed(message);
        output.finish();
    };
    double pendingPause = 0.0;
    for (const SSMLPart& part : parts) {
        if (!output.alive() || state.generation() != generation) return;  // a newer request or a cancel owns the state
        switch (part.kind) {
            case SSMLPart::Kind::pause:
                output.silence(sampleCount(part.seconds, target.sampleRate));
                pendingPause = 0.0;
                break;
            case SSMLPart::Kind::phraseBoundary: {
                std::int64_t ms = std::clamp<std::int64_t>(snapshot.commaPause, 0, 2000);
                output.silence(sampleCount(static_cast<double>(ms) / 1000.0, target.sampleRate));
                pendingPause = 0.0;
                break;
            }
            case SSMLPart::Kind::mark:
                // Before the pause a spelled part still owes: that pause
                // belongs to what comes next.
                if (target.reportMark) target.reportMark(part.name, output.offset());
                break;
            case SSMLPart::Kind::speech: {
                const SSMLSpeech& p = part.speech;
                float rate = shared::prosodyValue(snapshot.forceSpeed, snapshot.speed, p.rate, range);
                float pitch = shared::prosodyValue(snapshot.forcePitch, snapshot.pitch, p.pitch, range);
                float volume = snapshot.forceVolume ? snapshot.volume : p.volume;
                bridge.setProsody(rate, pitch, volume);
                // The pause a spelled part left goes before this part's
                // first audio; a part without audio leaves it in place.
                bool spoke = false;
                double finalPause = 0.0;
                try {
                    finalPause = bridge.synthesizePieces(
                        p.text, p.spellOut || singleCharacter, [&](std::vector<std::int16_t>&& samples) {
                            if (!spoke) output.silence(sampleCount(pendingPause, target.sampleRate));
                            spoke = true;
                            return output.audio(samples);
                        });
                } catch (const shared::TralmekEngineError& e) {
                    if (e.cancelled()) return;
                    return partFailed(e.what());
                } catch (...) {
                    return partFailed(messageOf(std::current_exception()));
                }
                if (spoke) pendingPause = finalPause;
                break;
            }
        }
    }
    if (state.generation() != generation) return;
    output.silence(sampleCount(pendingPause, target.sampleRate));
    output.finish();
}

}  // namespace tralmek::voices
