// The request loop.
#include "extension/speech_request.h"

#include <algorithm>
#include <exception>

#include "extension/ssml_parser.h"

namespace tralmek::voices {

namespace {

// The output with its cap: appends stop at the limit, which ends the request.
struct Output {
    std::vector<float> samples;
    std::size_t limit;

    bool full() const { return samples.size() >= limit; }
    std::size_t room(std::size_t n) const { return std::min(n, limit - samples.size()); }

    void silence(std::size_t n) { appendSilence(room(n), samples); }
    void audio(const std::vector<std::int16_t>& chunk) {
        std::size_t n = room(chunk.size());
        if (n == chunk.size()) {
            appendSamples(chunk, samples);
        } else {
            appendSamples(std::vector<std::int16_t>(chunk.begin(), chunk.begin() + static_cast<long>(n)),
                          samples);
        }
    }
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
    if (speech.empty()) return deliverNothing();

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

    Output output{{}, env.maxOutputSamples};
    double pendingPause = 0.0;
    for (const SSMLPart& part : parts) {
        if (state.generation() != generation) return;  // a newer request or a cancel owns the state
        if (output.full()) break;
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
            case SSMLPart::Kind::speech: {
                const SSMLSpeech& p = part.speech;
                float rate = shared::prosodyValue(snapshot.forceSpeed, snapshot.speed, p.rate, range);
                float pitch = shared::prosodyValue(snapshot.forcePitch, snapshot.pitch, p.pitch, range);
                float volume = snapshot.forceVolume ? snapshot.volume : p.volume;
                bridge.setProsody(rate, pitch, volume);
                SynthesizedChunk chunk;
                try {
                    chunk = bridge.synthesize(p.text, p.spellOut || singleCharacter, false);
                } catch (...) {
                    break;  // the part is left out
                }
                // A part that yields no audio is left out like a failed one.
                if (chunk.samples.empty()) break;
                output.silence(sampleCount(pendingPause, target.sampleRate));
                output.audio(chunk.samples);
                pendingPause = chunk.finalPause;
                break;
            }
        }
    }
    output.silence(sampleCount(pendingPause, target.sampleRate));
    state.deliver(output.samples, generation);
}

}  // namespace tralmek::voices
