// The model's engine over the real engine bridge: each operation is one
// synchronous dispatch onto the bridge's queue, made by the calling
// background thread; cancel calls the engine directly.
#pragma once

#include "speech_engine.h"
#include "tralmek/shared/engine.h"

namespace tralmek::app {

class BridgeSpeechEngine final : public SpeechEngine {
public:
    // Throws the bridge's createFailed when the engine gives no handle.
    explicit BridgeSpeechEngine(shared::EngineApi api = shared::realEngineApi(),
                                std::shared_ptr<const platform::Bundle> bundle = platform::mainBundle());

    bool isVoiceReady() override;
    void loadVoice(const std::string& voiceID, const shared::DictionaryState& state) override;
    void applyDictionaries(const shared::DictionaryState& state) override;
    void setLanguage(const std::string& code) override;
    void applySettings(const shared::SettingsSnapshot& snapshot) override;
    void synthesizePieces(const std::string& text, const std::function<bool(AudioChunk&&)>& piece) override;
    void cancel() override;

private:
    shared::EngineApi api_;
    shared::TralmekEngine bridge_;
};

// The engine of the running application.
std::shared_ptr<SpeechEngine> makeBridgeSpeechEngine();

}  // namespace tralmek::app
