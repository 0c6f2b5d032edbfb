// A stand-in for the engine bridge in model tests: it records each call,
// serialises them as the bridge's queue does, fails where told, and can hold
// a synthesis until the test lets it finish.
#pragma once

#include "speech_engine.h"

#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tralmek::test {

class FakeSpeechEngine final : public app::SpeechEngine {
public:
    // What to refuse; set before the calls they affect.
    std::set<std::string> unloadableVoices;
    std::set<std::string> unknownLanguages;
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
    app::AudioChunk synthesize(const std::string& text) override {
        std::lock_guard<std::mutex> queue(queue_);
        record("synthesize " + text);
        {
            std::unique_lock<std::mutex> lock(mutex_);
            synthesizing_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return !held_; });
            synthesizing_ = false;
        }
        if (failSynthesis) throw std::runtime_error("Synthesis failed");
        return chunk;
    }
    void cancel() override { record("cancel"); }

    // Keeps the next syntheses running until released.
    void holdSynthesis() {
        std::lock_guard<std::mutex> lock(mutex_);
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
};

}  // namespace tralmek::test
