// The unit's real surroundings: the shared suite and dictionary folder of
// the application group, the engine bridge with this library's resources,
// the voice catalogue and the provider voices, the speech log.
#include "extension/engine_bridge.h"
#include "extension/provider_voice_source.h"
#include "extension/tralmek_audio_unit.h"
#include "extension/voices_library.h"
#include "tralmek/platform/bundle.h"
#include "tralmek/platform/identity.h"
#include "tralmek/platform/log.h"
#include "tralmek/shared/app_group.h"

namespace tralmek::voices {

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
            // The library's own bundle: the resources found from where it is installed.
            return std::make_unique<EngineBridge>(shared::realEngineApi(), platform::mainBundle());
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
