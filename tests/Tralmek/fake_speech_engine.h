// A stand-in for the engine bridge in model tests: it records each call,
// serialises them as the bridge's queue does, fails where told, and can hold
// a synthesis until the test lets it finish.
#pragma once

#include "speech_engine.h"

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tralmek::test {

// Engine calls take queue_ first and then mutex_ inside record(); the test-side controls take only
// mutex_. So a held synthesis blocks every other queued engine call, while the test can still
// release it and read calls().
class FakeSpeechEngine final : public app::SpeechEngine {
public:
    // What to refuse; set before the calls they affect.
    std::set<std::string> unloadableVoices;
    // A code in this set makes setLanguage throw after the call is recorded, so a refused language
    // still shows in calls().
    std::set<std::string> unknownLanguages;
    // Checked only after the hold in synthesize() ends. A failing synthesis is therefore still
    // recorded, and it can still be held first.
    bool failSynthesis = false;
    app::AudioChunk chunk{{1000, -1000, 2000, -2000}, 22050, 1, 0};

    bool isVoiceReady() override {
        std::lock_guard<std::mutex> queue(queue_);
        record("ready");
        return voiceReady_;
    }
    void loadVoice(const std::string& voiceID, const shared::DictionaryState&) override {
        std::lock_guard<std::mutex> queue(queue_);
        record("load " + voiceID);
        // The call is recorded before the throw. After a refused load voiceReady_ keeps its
        // earlier value, so isVoiceReady() stays false if no load has succeeded yet.
        if (unloadableVoices.count(voiceID)) throw std::runtime_error("Voice not found: " + voiceID);
        voiceReady_ = true;
    }
    void applyDictionaries(const shared::DictionaryState&) override {
        std::lock_guard<std::mutex> queue(queue_);
        record("dictionaries");
    }
    void setLanguage(const std::string& code) override {
        std::lock_guard<std::mutex> queue(queue_);
        record("language " + code);
        if (unknownLanguages.count(code)) throw std::runtime_error("Unknown language: " + code);
    }
    void applySettings(const shared::SettingsSnapshot&) override {
        std::lock_guard<std::mutex> queue(queue_);
        record("settings");
    }
    // The chunk in pieces of this many samples (one piece when 0); a piece
    // past `holdAfterPieces` waits until released.
    std::size_t pieceSize = 0;
    int holdAfterPieces = -1;
    // The whole chunk comes from synthesize(), so it is recorded, queued and held like a plain
    // synthesis, and only then sliced. For example, four samples with pieceSize 3 give pieces of 3
    // and 1, and pieceSize 0 gives one piece of 4.
    void synthesizePieces(const std::string& text, const std::function<bool(app::AudioChunk&&)>& piece) override {
        const app::AudioChunk whole = synthesize(text);
        // Keeps the step at least 1 so `at` always advances. With empty samples the loop runs zero
        // times and the callback is never called.
        const std::size_t step = pieceSize ? pieceSize : std::max<std::size_t>(whole.samples.size(), 1);
        for (std::size_t at = 0; at < whole.samples.size(); at += step) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                // With holdAfterPieces 1 the first piece passes (0 < 1) and the second waits until
                // releasePieces() sets -1. piecesMade_ is never reset, so it counts pieces across
                // all calls.
                changed_.wait(lock, [this] { return holdAfterPieces < 0 || piecesMade_ < holdAfterPieces; });
                ++piecesMade_;
                changed_.notify_all();
            }
            app::AudioChunk part = whole;
            part.samples.assign(whole.samples.begin() + static_cast<long>(at),
                                whole.samples.begin() + static_cast<long>(std::min(at + step, whole.samples.size())));
            // A callback returning false drops the rest of the pieces.
            if (!piece(std::move(part))) return;
        }
    }
    void releasePieces() {
        std::lock_guard<std::mutex> lock(mutex_);
        holdAfterPieces = -1;
        changed_.notify_all();
    }
    int piecesMade() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return piecesMade_;
    }

    app::AudioChunk synthesize(const std::string& text) {
        // queue_ is held through the whole hold below. This is what makes other engine calls from
        // other threads wait behind a held synthesis.
        std::lock_guard<std::mutex> queue(queue_);
        record("synthesize " + text);
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Set before waiting and announced, so a test polling isSynthesizing() sees the
            // synthesis has started while it is held.
            synthesizing_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return !held_; });
            synthesizing_ = false;
        }
        if (failSynthesis) throw std::runtime_error("Synthesis failed");
        return chunk;
    }
    // Takes no queue_, so a cancel is recorded even while a held synthesis owns the queue; it does
    // not end the hold.
    void cancel() override { record("cancel"); }

    // Keeps the next syntheses running until released.
    void holdSynthesis() {
        std::lock_guard<std::mutex> lock(mutex_);
        // No notify is needed: waiters only wake to see held_ turn false.
        held_ = true;
    }
    void releaseSynthesis() {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = false;
        changed_.notify_all();
    }
    bool isSynthesizing() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return synthesizing_;
    }

    std::vector<std::string> calls() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    void clearCalls() {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.clear();
    }

private:
    // Takes mutex_ while callers already hold queue_, which keeps the lock order queue_ then
    // mutex_.
    void record(std::string call) {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(std::move(call));
    }

    std::mutex queue_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> calls_;
    bool voiceReady_ = false;
    bool held_ = false;
    bool synthesizing_ = false;
    int piecesMade_ = 0;
};

}  // namespace tralmek::test
