// An application model over a stand-in bridge, the in-memory audio graph, an
// in-memory settings suite and a private dictionaries folder, run by a manual
// main executor.
#pragma once

#include "app_model.h"
#include "fake_speech_engine.h"
#include "manual_executor.h"
#include "tralmek/platform/audio/fake_audio_graph.h"
#include "tralmek/platform/defaults.h"
#include "tralmek/platform/localization.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tralmek::test {

struct ModelHarness {
    ModelHarness() {
        char pattern[] = "/tmp/tralmek-model-XXXXXX";
        const char* made = mkdtemp(pattern);
        dir = made != nullptr ? made : "/tmp";
        // The model's messages in English whatever the machine's language.
        platform::setPreferredLanguages(std::vector<std::string>{"en-US"});
        defaults->setString("default_voice", "gorjan");
        defaults->setString("language", "hr-HR");
    }
    ~ModelHarness() {
        model.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    app::AppModel& make() {
        model = std::make_unique<app::AppModel>(parts());
        return *model;
    }

    // What a model is made of here, for a model made elsewhere (the application).
    app::AppModel::Parts parts() {
        auto g = std::make_unique<platform::audio::FakeAudioGraph>();
        auto n = std::make_unique<platform::audio::FakePlayerNode>();
        graph = g.get();
        node = n.get();
        return app::AppModel::Parts{
            suite ? suite : defaults, dir,
            [this]() -> std::shared_ptr<app::SpeechEngine> {
                if (engineFails) throw std::runtime_error("Failed to create the TTS engine");
                return engine;
            },
            std::make_unique<app::AudioPlayer>(main, std::move(g), std::move(n)), main};
    }

    // A model whose start has finished.
    app::AppModel& started() {
        make();
        bool done = false;
        model->start([&] { done = true; });
        main->runUntil([&] { return done; });
        return *model;
    }

    // Runs main-thread work until the request has ended.
    bool settle() {
        return main->runUntil([&] { return !model->isPlaying.get(); });
    }

    std::filesystem::path dir;
    std::shared_ptr<platform::MemoryDefaults> defaults = std::make_shared<platform::MemoryDefaults>();
    // Another suite for the model instead of `defaults` (set before make()).
    std::shared_ptr<platform::DefaultsSuite> suite;
    std::shared_ptr<FakeSpeechEngine> engine = std::make_shared<FakeSpeechEngine>();
    bool engineFails = false;
    std::shared_ptr<ManualExecutor> main = std::make_shared<ManualExecutor>();
    platform::audio::FakeAudioGraph* graph = nullptr;
    platform::audio::FakePlayerNode* node = nullptr;
    std::unique_ptr<app::AppModel> model;
};

}  // namespace tralmek::test
