// The unit's real surroundings: the shared suite and dictionary folder of
// the application group, the engine bridge with this library's resources,
// the voice catalogue and the provider voices, the speech log.
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

#include "extension/engine_bridge.h"
#include "extension/provider_voice_source.h"
#include "extension/tralmek_audio_unit.h"
#include "extension/voices_library.h"
#include "tralmek/platform/bundle.h"
#include "tralmek/platform/identity.h"
#include "tralmek/platform/log.h"
#include "tralmek/shared/app_group.h"

namespace tralmek::voices {

namespace {

// The bundle of the code that holds the bridge: the resources installed
// beside this library (<libdir>/../share/tralmek); the process's own bundle
// (TRALMEK_RESOURCES, or the build tree's resources) when there are none.
std::shared_ptr<const platform::Bundle> libraryBundle() {
    if (std::getenv("TRALMEK_RESOURCES")) return platform::mainBundle();
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&TralmekVoicesCreateAudioUnit), &info) && info.dli_fname) {
        std::error_code ec;
        std::filesystem::path library = std::filesystem::canonical(info.dli_fname, ec);
        std::filesystem::path resources = library.parent_path().parent_path() / "share" / "tralmek";
        if (!ec && std::filesystem::is_directory(resources, ec))
            return std::make_shared<platform::FixedBundle>(resources);
    }
    return platform::mainBundle();
}

}  // namespace

std::shared_ptr<const UnitEnvironment> UnitEnvironment::system() {
    static const std::shared_ptr<const UnitEnvironment> environment = [] {
        auto env = std::make_shared<UnitEnvironment>();
        env->request.loadSettings = [] {
            return shared::SettingsSnapshot::loadShared();
        };
        env->request.dictionaryState = [](bool enabled) {
            shared::DictionaryStore store(shared::AppGroup::system().sharedDictionariesDirectory());
            return store.state(enabled);
        };
        env->request.makeBridge = []() -> std::unique_ptr<RequestBridge> {
            static const std::shared_ptr<const platform::Bundle> bundle = libraryBundle();
            return std::make_unique<EngineBridge>(shared::realEngineApi(), bundle);
        };
        env->request.findVoice = findProviderVoice;
        env->request.rateRange = [](const std::string& id) { return shared::rateRange(shared::Voice::find(id)); };
        env->request.logInfo = [](const std::string& line) {
            static const platform::Logger logger(platform::productIdentifier(), "speech");
            logger.info(line);
        };
        env->speechVoices = providerSpeechVoices;
        return env;
    }();
    return environment;
}

}  // namespace tralmek::voices
