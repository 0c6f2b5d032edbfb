// One speech request of the unit, from SSML to the samples handed to the
// render state: fresh settings, the parsed parts, the bridge made on first
// need, the voice, dictionaries, language and settings, then every part with
// its prosody, pauses, boundaries and marks, each piece handed on as soon as
// it is made while no more than a few seconds wait ahead of the render side.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "extension/render_state.h"
#include "tralmek/platform/audio_unit.h"
#include "tralmek/shared/catalog.h"
#include "tralmek/shared/engine.h"
#include "tralmek/shared/dictionary_store.h"
#include "tralmek/shared/settings.h"

namespace tralmek::voices {

// The bridge operations a request uses. Each runs as one synchronous
// dispatch onto the bridge's queue, except applyDictionaries, which enters
// the queue by itself, and cancel, which calls the engine directly.
class RequestBridge {
public:
    virtual ~RequestBridge() = default;
    virtual std::optional<std::string> loadedVoiceID() = 0;
    virtual bool isInitialized() = 0;
    virtual void applyDictionaries(const shared::DictionaryState& state) = 0;
    virtual void loadVoice(const std::string& voiceID, const shared::DictionaryState& state) = 0;
    virtual void setLanguage(const std::string& code) = 0;
    virtual void applySettings(const shared::SettingsSnapshot& snapshot) = 0;
    virtual void setProsody(float rate, float pitch, float volume) = 0;
    // The text's audio a piece at a time (one synchronous dispatch for the
    // whole text); `piece` returns false to stop. Returns the final pause of
    // spelled text in seconds. Throws when the text fails, also part way
    // through (a cancel throws the engine's cancelled error, or ends quietly).
    virtual double synthesizePieces(const std::string& text, bool spelled,
                                    const std::function<bool(std::vector<std::int16_t>&&)>& piece) = 0;
    virtual void cancel() = 0;
};

struct ChosenVoice {
    std::string voiceID;
    std::string languageCode;
};

// Where a request finds what lies outside the unit. system() is the real
// one: the shared suite and dictionaries, the engine bridge, the catalogues.
struct RequestEnvironment {
    std::function<shared::SettingsSnapshot()> loadSettings;
    std::function<shared::DictionaryState(bool enabled)> dictionaryState;
    std::function<std::unique_ptr<RequestBridge>()> makeBridge;  // throws when it cannot
    std::function<std::optional<ChosenVoice>(const std::string& identifier)> findVoice;
    std::function<shared::RateRange(const std::string& voiceID)> rateRange;
    std::function<void(const std::string& line)> logInfo;
    // Synthesis waits while more than this much of the request's audio is
    // queued ahead of the render side.
    std::size_t lookAheadSamples = tralmek::shared::TralmekEngine::kLookAheadSamples;
};

// The unit's bridge, made by its first request that holds speech and kept;
// a cancel on another thread reads it while a request may be making it.
class BridgeSlot {
public:
    std::shared_ptr<RequestBridge> get() const {
        std::lock_guard guard(mutex_);
        return bridge_;
    }
    void set(std::shared_ptr<RequestBridge> bridge) {
        std::lock_guard guard(mutex_);
        bridge_ = std::move(bridge);
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<RequestBridge> bridge_;
};

// The unit's side of a request: its render state, its bridge slot, its
// output sample rate, and where it reports the marks it reaches (the name
// and the number of the request's samples before it).
struct RequestTarget {
    RenderState& renderState;
    BridgeSlot& bridge;
    double sampleRate;
    std::function<void(const std::string& mark, std::uint64_t sampleOffset)> reportMark = {};
};

void synthesizeSpeechRequest(const platform::SpeechSynthesisProviderRequest& request, RequestTarget target,
                             const RequestEnvironment& environment);

// n zero samples; each 16-bit sample as x / 32767.
void appendSilence(std::size_t n, std::vector<float>& output);
void appendSamples(const std::vector<std::int16_t>& samples, std::vector<float>& output);

// Seconds as a sample count at the rate, cut toward zero.
std::size_t sampleCount(double seconds, double sampleRate);

}  // namespace tralmek::voices
