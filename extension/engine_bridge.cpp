// The request loop's bridge operations over the shared engine bridge.
#include "extension/engine_bridge.h"

namespace tralmek::voices {

EngineBridge::EngineBridge(shared::EngineApi api, std::shared_ptr<const platform::Bundle> bundle)
    : api_(api), engine_(std::make_unique<shared::TralmekEngine>(std::move(api), std::move(bundle))) {}

std::optional<std::string> EngineBridge::loadedVoiceID() {
    return engine_->queue().sync([&] { return engine_->loadedVoiceID(); });
}

bool EngineBridge::isInitialized() {
    return engine_->queue().sync([&] { return engine_->isInitialized(); });
}

void EngineBridge::applyDictionaries(const shared::DictionaryState& state) { engine_->applyDictionaries(state); }

void EngineBridge::loadVoice(const std::string& voiceID, const shared::DictionaryState& state) {
    engine_->queue().sync([&] { engine_->loadVoice(voiceID, state); });
}

void EngineBridge::setLanguage(const std::string& code) {
    engine_->queue().sync([&] { engine_->setLanguage(code); });
}

void EngineBridge::applySettings(const shared::SettingsSnapshot& snapshot) {
    engine_->queue().sync([&] { engine_->applySettings(snapshot); });
}

void EngineBridge::setProsody(float rate, float pitch, float volume) {
    engine_->queue().sync([&] { engine_->setProsody(rate, pitch, volume); });
}

double EngineBridge::synthesizePieces(const std::string& text, bool spelled,
                                      const std::function<bool(std::vector<std::int16_t>&&)>& piece) {
    // One dispatch for the whole text: the pieces are handed on from the
    // queue, and the request waiting for room holds it, as no other request
    // of the unit runs meanwhile; a cancel does not need the queue.
    return engine_->queue().sync([&] {
        return engine_->synthesizePieces(text, spelled, false, [&](shared::TralmekEngine::AudioChunk&& chunk) {
            return piece(std::move(chunk.samples));
        });
    });
}

void EngineBridge::cancel() {
    // The engine's cancel needs no queue: it may come while a part synthesises.
    if (api_.cancel) api_.cancel(engine_->handle());
}

}  // namespace tralmek::voices
