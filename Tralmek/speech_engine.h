// What the application model asks of the engine bridge. Every operation but
// cancel blocks on the bridge's serial queue and so runs off the main thread;
// cancel goes to the engine directly.
#pragma once

#include "audio_chunk.h"
#include "tralmek/shared/dictionary_store.h"
#include "tralmek/shared/settings.h"

#include <functional>
#include <memory>
#include <string>

namespace tralmek::app {

class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;
    // The engine has a voice's back end ready.
    virtual bool isVoiceReady() = 0;
    virtual void loadVoice(const std::string& voiceID, const shared::DictionaryState& state) = 0;
    // Reloads the dictionaries only when their stamp changed; never throws.
    virtual void applyDictionaries(const shared::DictionaryState& state) = 0;
    virtual void setLanguage(const std::string& code) = 0;
    virtual void applySettings(const shared::SettingsSnapshot& snapshot) = 0;
    // Plain text with the final pause appended, a piece (a clause) at a
    // time, each handed to `piece` as soon as it is made, in one dispatch;
    // `piece` returns false to stop and nothing more is made.
    virtual void synthesizePieces(const std::string& text, const std::function<bool(AudioChunk&&)>& piece) = 0;
    // Main thread; bypasses the queue.
    virtual void cancel() = 0;
};

// Makes the one bridge of a model; throws (or gives null) when the engine
// cannot be created.
using SpeechEngineFactory = std::function<std::shared_ptr<SpeechEngine>()>;

}  // namespace tralmek::app
