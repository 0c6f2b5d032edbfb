// The state and logic behind the application's screens: it owns the settings
// and dictionary stores, the engine bridge and the player; it starts the
// engine, speaks a text, stops, and changes the voice or the language. It
// lives on the main thread; engine work runs on background threads that
// block on the bridge's queue, and their results come back through the main
// executor.
#pragma once

#include "audio_player.h"
#include "main_executor.h"
#include "speech_engine.h"
#include "tralmek/platform/observable.h"
#include "tralmek/shared/dictionary_store.h"
#include "tralmek/shared/settings.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tralmek::app {

class AppModel {
public:
    struct Parts {
        std::shared_ptr<platform::DefaultsSuite> defaults;
        std::filesystem::path dictionariesDirectory;
        SpeechEngineFactory makeEngine;
        std::unique_ptr<AudioPlayer> player;
        std::shared_ptr<MainExecutor> main;
    };

    explicit AppModel(Parts parts);
    ~AppModel();
    AppModel(const AppModel&) = delete;
    AppModel& operator=(const AppModel&) = delete;

    shared::SettingsStore settings;
    shared::DictionaryStore dictionaries;
    // Start-up has not finished yet, successfully or not.
    platform::Observable<bool> isLoading{true};
    // Start-up loaded the stored voice and language.
    platform::Observable<bool> isInitialized{false};
    // A speak request is under way (synthesis or playback).
    platform::Observable<bool> isPlaying{false};
    // The last failure, in the user's language.
    platform::Observable<std::optional<std::string>> errorMessage;

    // Creates the bridge and loads the stored voice and language, once; `done`
    // runs on the main thread when that has finished (at once when the
    // bridge exists already).
    void start(std::function<void()> done = {});
    // Speaks the text as it is, unless it is blank; returns once the request
    // has started.
    void speak(const std::string& text);
    void stop();
    void selectVoice(const std::string& voiceID, std::function<void()> done = {});
    void selectLanguage(const std::string& code, std::function<void()> done = {});

    AudioPlayer& player() { return *player_; }
    bool hasEngine() const { return engine_ != nullptr; }

private:
    struct SpeakTask;
    // Runs `work` on a new background thread against the bridge and hands its
    // error (or null) to `then` on the main thread, unless the model is gone.
    void engineStep(std::function<void(SpeechEngine&)> work,
                    std::function<void(std::exception_ptr)> then);
    void speakWithVoice(const std::shared_ptr<SpeakTask>& task);
    // A piece made for the task: scheduled behind the ones before it.
    void playPiece(const std::shared_ptr<SpeakTask>& task, const AudioChunk& piece);
    // Ends the task once its synthesis is over and every piece was heard.
    void endWhenHeard(const std::shared_ptr<SpeakTask>& task);
    // Sound failed: synthesis stops and the request ends with its message.
    void failPlayback(const std::shared_ptr<SpeakTask>& task);
    void endSpeakTask(const std::shared_ptr<SpeakTask>& task, bool failed);
    void stopPlayback();

    SpeechEngineFactory makeEngine_;
    std::shared_ptr<SpeechEngine> engine_;
    std::unique_ptr<AudioPlayer> player_;
    std::shared_ptr<MainExecutor> main_;
    std::shared_ptr<SpeakTask> playbackTask_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tralmek::app
