// The model's operations as dispatches onto the bridge's queue.
#include "bridge_speech_engine.h"

namespace tralmek::app {

// The api is kept in api_ as well as handed to the bridge, because cancel calls it directly with
// the bridge's handle.
BridgeSpeechEngine::BridgeSpeechEngine(shared::EngineApi api, std::shared_ptr<const platform::Bundle> bundle)
    : api_(api), bridge_(std::move(api), std::move(bundle)) {}

bool BridgeSpeechEngine::isVoiceReady() {
    // The calling thread waits on the queue, so the answer comes only after whatever was
    // dispatched there before it.
    return bridge_.queue().sync([this] { return bridge_.isInitialized(); });
}

void BridgeSpeechEngine::loadVoice(const std::string& voiceID, const shared::DictionaryState& state) {
    bridge_.queue().sync([&] { bridge_.loadVoice(voiceID, state); });
}

void BridgeSpeechEngine::applyDictionaries(const shared::DictionaryState& state) {
    bridge_.applyDictionaries(state);  // enters the queue itself
}

void BridgeSpeechEngine::setLanguage(const std::string& code) {
    bridge_.queue().sync([&] { bridge_.setLanguage(code); });
}

void BridgeSpeechEngine::applySettings(const shared::SettingsSnapshot& snapshot) {
    bridge_.queue().sync([&] { bridge_.applySettings(snapshot); });
}

void BridgeSpeechEngine::synthesizePieces(const std::string& text,
                                          const std::function<bool(AudioChunk&&)>& piece) {
    // The calling thread blocks until the bridge's synthesis returns, and every piece is handed to
    // `piece` from inside that dispatch.
    bridge_.queue().sync([&] { bridge_.synthesizePieces(text, false, true, piece); });
}

void BridgeSpeechEngine::cancel() {
    // This goes to the engine directly, not through the queue; an api without a cancel entry makes
    // it do nothing.
    if (api_.cancel) api_.cancel(bridge_.handle());
}

// Uses the constructor's defaults, the real api and the main bundle; a createFailed from the
// bridge leaves this call.
std::shared_ptr<SpeechEngine> makeBridgeSpeechEngine() { return std::make_shared<BridgeSpeechEngine>(); }

}  // namespace tralmek::app
