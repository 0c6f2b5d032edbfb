// The application model: start-up, speak, stop, voice and language changes.
#include "app_model.h"

#include "blank_text.h"
#include "tralmek/platform/localization.h"
#include "tralmek/shared/catalog.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace tralmek::app {

namespace {
const char* const kStartFailed = "Error starting TTS engine";
const char* const kSpeakFailed = "Error during speech synthesis";
const char* const kVoiceFailed = "Error selecting voice";
const char* const kLanguageFailed = "Error selecting language";
}  // namespace

struct AppModel::SpeakTask {
    std::string text;
    // Set by stop on the main thread; a cancelled task writes no published
    // state and starts no further engine work.
    bool cancelled = false;
    shared::DictionaryState state;
};

AppModel::AppModel(Parts parts)
    : settings(std::move(parts.defaults)),
      dictionaries(std::move(parts.dictionariesDirectory)),
      makeEngine_(std::move(parts.makeEngine)),
      player_(std::move(parts.player)),
      main_(std::move(parts.main)) {}

AppModel::~AppModel() {
    if (playbackTask_) playbackTask_->cancelled = true;
}

void AppModel::engineStep(std::function<void(SpeechEngine&)> work,
                          std::function<void(std::exception_ptr)> then) {
    // Not tied to the caller: a stop does not reach work already running.
    std::thread([engine = engine_, work = std::move(work), then = std::move(then), main = main_,
                 alive = std::weak_ptr<char>(alive_)]() mutable {
        std::exception_ptr error;
        try {
            work(*engine);
        } catch (...) {
            error = std::current_exception();
        }
        main->post([alive, then = std::move(then), error] {
            if (alive.lock()) then(error);
        });
    }).detach();
}

void AppModel::start(std::function<void()> done) {
    auto finish = [done = std::move(done)] {
        if (done) done();
    };
    if (engine_) {
        finish();
        return;
    }
    try {
        engine_ = makeEngine_ ? makeEngine_() : nullptr;
    } catch (...) {
        engine_ = nullptr;
    }
    if (!engine_) {
        errorMessage = platform::localized(kStartFailed);
        isLoading = false;
        finish();
        return;
    }
    const std::string voice = settings.defaultVoice.get();
    const std::string language = settings.language.get();
    const auto state = dictionaries.state(settings.userDictionariesEnabled.get());
    engineStep(
        [voice, language, state](SpeechEngine& engine) {
            engine.loadVoice(voice, state);
            engine.setLanguage(language);
        },
        [this, finish](std::exception_ptr error) {
            if (error) {
                errorMessage = platform::localized(kStartFailed);
            } else {
                isInitialized = true;
            }
            isLoading = false;
            finish();
        });
}

void AppModel::speak(const std::string& text) {
    if (isBlank(text)) return;
    if (!engine_) return;
    stop();
    isPlaying = true;
    errorMessage = std::nullopt;

    auto task = std::make_shared<SpeakTask>();
    task->text = text;
    playbackTask_ = task;
    task->state = dictionaries.state(settings.userDictionariesEnabled.get());

    // The voice-ready query waits behind whatever the bridge is still doing
    // (a cancelled synthesis, say), so it is asked off the main thread too.
    auto ready = std::make_shared<bool>(false);
    engineStep([ready](SpeechEngine& engine) { *ready = engine.isVoiceReady(); },
               [this, task, ready](std::exception_ptr error) {
                   if (task->cancelled) return;
                   if (error) {
                       endSpeakTask(task, true);
                       return;
                   }
                   if (*ready) {
                       speakWithVoice(task);
                       return;
                   }
                   // The model's own isInitialized stays as start-up left it.
                   const std::string voice = settings.defaultVoice.get();
                   engineStep([voice, state = task->state](SpeechEngine& engine) { engine.loadVoice(voice, state); },
                              [this, task](std::exception_ptr loadError) {
                                  if (task->cancelled) return;
                                  if (loadError) {
                                      endSpeakTask(task, true);
                                      return;
                                  }
                                  speakWithVoice(task);
                              });
               });
}

void AppModel::speakWithVoice(const std::shared_ptr<SpeakTask>& task) {
    const auto snapshot = settings.snapshot();
    auto chunk = std::make_shared<AudioChunk>();
    engineStep(
        [state = task->state, snapshot, text = task->text, chunk](SpeechEngine& engine) {
            engine.applyDictionaries(state);
            engine.setLanguage(snapshot.language);
            engine.applySettings(snapshot);
            *chunk = engine.synthesize(text);
        },
        [this, task, chunk](std::exception_ptr error) {
            if (task->cancelled) return;
            if (error) {
                endSpeakTask(task, true);
                return;
            }
            // A text that yields no audio plays nothing and is no error.
            player_->play(*chunk, [this, task](std::exception_ptr playError) {
                endSpeakTask(task, playError != nullptr);
            });
        });
}

void AppModel::endSpeakTask(const std::shared_ptr<SpeakTask>& task, bool failed) {
    if (task->cancelled) return;
    if (failed) errorMessage = platform::localized(kSpeakFailed);
    isPlaying = false;
    if (playbackTask_ == task) playbackTask_.reset();
}

void AppModel::stop() {
    if (playbackTask_) {
        playbackTask_->cancelled = true;
        playbackTask_.reset();
    }
    if (engine_) engine_->cancel();
    // Before the first playback the node is not attached and is left alone.
    if (player_->audioEngine().isAttached(player_->playerNode())) player_->playerNode().stop();
    isPlaying = false;
}

void AppModel::selectVoice(const std::string& voiceID, std::function<void()> done) {
    auto finish = [done = std::move(done)] {
        if (done) done();
    };
    if (!engine_) {
        finish();
        return;
    }
    const auto state = dictionaries.state(settings.userDictionariesEnabled.get());
    const std::string language = settings.language.get();
    engineStep(
        [voiceID, state, language](SpeechEngine& engine) {
            engine.loadVoice(voiceID, state);
            engine.setLanguage(language);
        },
        [this, voiceID, finish](std::exception_ptr error) {
            if (error) {
                errorMessage = platform::localized(kVoiceFailed);
            } else {
                settings.defaultVoice = voiceID;
                const auto range = shared::rateRange(shared::Voice::find(voiceID));
                const auto clamp = [&range](platform::Observable<float>& value) {
                    const float v = value.get();
                    if (std::isnan(v)) return;
                    value = std::min(range.upper, std::max(range.lower, v));
                };
                clamp(settings.speed);
                clamp(settings.pitch);
            }
            finish();
        });
}

void AppModel::selectLanguage(const std::string& code, std::function<void()> done) {
    auto finish = [done = std::move(done)] {
        if (done) done();
    };
    if (!engine_) {
        finish();
        return;
    }
    engineStep([code](SpeechEngine& engine) { engine.setLanguage(code); },
               [this, code, finish](std::exception_ptr error) {
                   if (error) {
                       errorMessage = platform::localized(kLanguageFailed);
                   } else {
                       settings.language = code;
                   }
                   finish();
               });
}

}  // namespace tralmek::app
