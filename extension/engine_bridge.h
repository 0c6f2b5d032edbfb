// The request loop's view of the engine bridge: each operation one
// synchronous dispatch onto the bridge's queue, applyDictionaries entering it
// by itself, cancel straight to the engine interface.
#pragma once

#include <memory>

#include "extension/speech_request.h"
#include "tralmek/shared/engine.h"

namespace tralmek::voices {

class EngineBridge final : public RequestBridge {
public:
    // Throws TralmekEngineError::createFailed like the bridge it makes.
    EngineBridge(shared::EngineApi api, std::shared_ptr<const platform::Bundle> bundle);

    std::optional<std::string> loadedVoiceID() override;
    bool isInitialized() override;
    void applyDictionaries(const shared::DictionaryState& state) override;
    void loadVoice(const std::string& voiceID, const shared::DictionaryState& state) override;
    void setLanguage(const std::string& code) override;
    void applySettings(const shared::SettingsSnapshot& snapshot) override;
    void setProsody(float rate, float pitch, float volume) override;
    double synthesizePieces(const std::string& text, bool spelled,
                            const std::function<bool(std::vector<std::int16_t>&&)>& piece) override;
    void cancel() override;

    shared::TralmekEngine& engine() { return *engine_; }

private:
    shared::EngineApi api_;
    std::unique_ptr<shared::TralmekEngine> engine_;
};

}  // namespace tralmek::voices
