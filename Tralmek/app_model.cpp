// The application model: start-up, speak, stop, voice and language changes.
#include "app_model.h"

#include "blank_text.h"
#include "look_ahead.h"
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
    // Playback as it follows synthesis, on the main thread.
    std::shared_ptr<LookAhead> lookAhead = std::make_shared<LookAhead>();
    bool synthesisOver = false;
    int scheduled = 0;
    int heard = 0;
};

AppModel::AppModel(Parts parts)
    : settings(std::move(parts.defaults)),
      dictionaries(std::move(parts.dictionariesDirectory)),
      makeEngine_(std::move(parts.makeEngine)),
      player_(std::move(parts.player)),
      main_(std::move(parts.main)) {}

AppModel::~AppModel() {
    if (playbackTask_) {
        playbackTask_->cancelled = true;
        playbackTask_->lookAhead->stop();
    }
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
    // Each piece is played as soon as it is made; synthesis waits while a
    // few seconds of audio wait to be heard.
    auto handOn = [this, task, main = main_, alive = std::weak_ptr<char>(alive_)](AudioChunk&& piece) {
        if (!task->lookAhead->admit(piece.samples.size())) return false;
        auto made = std::make_shared<AudioChunk>(std::move(piece));
        main->post([this, task, alive, made] {
            if (alive.lock()) playPiece(task, *made);
        });
        return true;
    };
    engineStep(
        [state = task->state, snapshot, text = task->text, handOn](SpeechEngine& engine) {
            engine.applyDictionaries(state);
            engine.setLanguage(snapshot.language);
            engine.applySettings(snapshot);
            engine.synthesizePieces(text, handOn);
        },
        [this, task](std::exception_ptr error) {
            if (task->cancelled) return;
            if (error) {
                task->lookAhead->stop();
                stopPlayback();
                endSpeakTask(task, true);
                return;
            }
            // A text that yields no audio plays nothing and is no error.
            task->synthesisOver = true;
            endWhenHeard(task);
        });
}

void AppModel::playPiece(const std::shared_ptr<SpeakTask>& task, const AudioChunk& piece) {
    const std::size_t samples = piece.samples.size();
    if (task->cancelled) {
        task->lookAhead->release(samples);
        return;
    }
    ++task->scheduled;
    try {
        player_->schedule(piece, [this, task, samples](std::exception_ptr failure) {
            task->lookAhead->release(samples);
            ++task->heard;
            if (failure) {
                // The device failed: the rest of the text is not made.
                failPlayback(task);
                return;
            }
            endWhenHeard(task);
        });
    } catch (const platform::audio::AudioError&) {
        // The sound cannot start: the rest of the text is not made.
        failPlayback(task);
    }
}

void AppModel::failPlayback(const std::shared_ptr<SpeakTask>& task) {
    if (task->cancelled) return;
    task->lookAhead->stop();
    if (engine_) engine_->cancel();
    endSpeakTask(task, true);
}

void AppModel::endWhenHeard(const std::shared_ptr<SpeakTask>& task) {
    if (task->cancelled || !task->synthesisOver || task->heard < task->scheduled) return;
    endSpeakTask(task, false);
}

void AppModel::endSpeakTask(const std::shared_ptr<SpeakTask>& task, bool failed) {
    if (task->cancelled) return;
    // Later completions of its pieces change nothing.
    task->cancelled = failed;
    if (failed) errorMessage = platform::localized(kSpeakFailed);
    isPlaying = false;
    if (playbackTask_ == task) playbackTask_.reset();
}

void AppModel::stop() {
    if (playbackTask_) {
        playbackTask_->cancelled = true;
        // Synthesis waiting for room ends at once, and the engine's cancel
        // ends a clause in the making at its next phrase.
        playbackTask_->lookAhead->stop();
        playbackTask_.reset();
    }
    if (engine_) engine_->cancel();
    stopPlayback();
    isPlaying = false;
}

void AppModel::stopPlayback() {
    // Before the first playback the node is not attached and is left alone.
    if (player_->audioEngine().isAttached(player_->playerNode())) player_->playerNode().stop();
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
