// Loading, normalising and storing the 23 user settings.
#include "tralmek/shared/settings.h"

#include "tralmek/shared/app_group.h"

#include <cmath>

namespace tralmek::shared {
namespace k = settings_key;
namespace {

// Uses the engine's default voice when the table has that function and it returns a name;
// otherwise "gorjan".
std::string defaultVoiceOf(const EngineApi& api)
{
    const char* id = api.get_default_voice ? api.get_default_voice() : nullptr;
    return id ? std::string(id) : std::string("gorjan");
}

// The lower bound is always 0: -5 becomes 0, and 2500 against an upper bound of 2000 becomes 2000.
std::int64_t clampInt(std::int64_t v, std::int64_t upper)
{
    return v <= 0 ? 0 : v >= upper ? upper : v;
}

float clampFloat(float v, float lower, float upper)
{
    return v <= lower ? lower : v > upper ? upper : v;
}

// NaN or infinity takes the fallback unclamped; e.g. a NaN speed becomes 1.0 whatever the voice's
// range.
float finiteOr(float v, float fallback, float lower, float upper)
{
    return std::isfinite(v) ? clampFloat(v, lower, upper) : fallback;
}

}  // namespace

// Built once; its preferred language stays empty and is filled in afresh by currentSystemCatalog
// on each use.
const SettingsCatalog& SettingsCatalog::system()
{
    static const SettingsCatalog catalog{Voice::all(), Language::all(),
                                         defaultVoiceOf(realEngineApi()), ""};
    return catalog;
}

namespace {

// The system catalogue with the preferred language as the environment gives
// it now.
SettingsCatalog currentSystemCatalog()
{
    SettingsCatalog c = SettingsCatalog::system();
    c.preferredLanguage = Language::preferred();
    return c;
}

}  // namespace

SettingsSnapshot SettingsSnapshot::defaults()
{
    return defaults(currentSystemCatalog());
}

// Only the voice and language come from the catalogue; every other field keeps its member default.
SettingsSnapshot SettingsSnapshot::defaults(const SettingsCatalog& catalog)
{
    SettingsSnapshot s;
    s.defaultVoice = catalog.engineDefaultVoice;
    s.language = catalog.preferredLanguage;
    return s;
}

SettingsSnapshot SettingsSnapshot::load(const platform::DefaultsSuite& suite)
{
    return load(suite, currentSystemCatalog());
}

SettingsSnapshot SettingsSnapshot::loadShared()
{
    return load(*AppGroup::system().sharedDefaults());
}

// Starts from the defaults, and each of the fields read through the lambdas below changes only
// when its key holds a value, then everything is normalised against the same catalogue.
SettingsSnapshot SettingsSnapshot::load(const platform::DefaultsSuite& suite,
                                        const SettingsCatalog& catalog)
{
    SettingsSnapshot s = defaults(catalog);
    auto text = [&suite](const char* key, std::string& field) {
        if (auto v = suite.string(key))
            field = *v;
    };
    auto number = [&suite](const char* key, float& field) {
        if (suite.hasObject(key))
            field = suite.floatValue(key);
    };
    auto integer = [&suite](const char* key, std::int64_t& field) {
        if (suite.hasObject(key))
            field = suite.integer(key);
    };
    text(k::defaultVoice, s.defaultVoice);
    text(k::language, s.language);
    text(k::spellingMode, s.spellingMode);
    number(k::speed, s.speed);
    number(k::pitch, s.pitch);
    number(k::volume, s.volume);
    number(k::inflectionLevel, s.inflectionLevel);
    number(k::acceleration, s.acceleration);
    integer(k::headSize, s.headSize);
    integer(k::breathiness, s.breathiness);
    integer(k::roughness, s.roughness);
    integer(k::brightness, s.brightness);
    integer(k::sentencePause, s.sentencePause);
    integer(k::commaPause, s.commaPause);
    integer(k::newlinePause, s.newlinePause);
    integer(k::spellingSpeed, s.spellingSpeed);
    // These six are read with no presence check, unlike the fields above; userDictionariesEnabled
    // alone keeps its default when its key is unset.
    s.numberMode = suite.integer(k::numberMode);
    s.forceSpeed = suite.boolean(k::forceSpeed);
    s.forcePitch = suite.boolean(k::forcePitch);
    s.forceVolume = suite.boolean(k::forceVolume);
    s.volumeBoost = suite.boolean(k::volumeBoost);
    s.emojiEnabled = suite.boolean(k::emojiEnabled);
    if (suite.hasObject(k::userDictionariesEnabled))
        s.userDictionariesEnabled = suite.boolean(k::userDictionariesEnabled);
    s.normalize(catalog);
    return s;
}

void SettingsSnapshot::normalize()
{
    normalize(currentSystemCatalog());
}

void SettingsSnapshot::normalize(const SettingsCatalog& catalog)
{
    // A legacy alias is replaced first, so an old voice name maps to its new one before the
    // catalogue lookup, and an unknown voice then falls back to the engine default.
    const auto alias = Voice::legacyAliases().find(defaultVoice);
    if (alias != Voice::legacyAliases().end())
        defaultVoice = alias->second;
    if (!Voice::find(defaultVoice, catalog.voices))
        defaultVoice = catalog.engineDefaultVoice;

    // A match is stored as the catalogue's own code; no match gives the preferred language.
    if (const auto found = Language::find(language, catalog.languages))
        language = found->code;
    else
        language = catalog.preferredLanguage;

    // Speed and pitch use the settled voice's rate range, so the voice must be resolved before
    // this step.
    const RateRange range = rateRange(Voice::find(defaultVoice, catalog.voices));
    speed = finiteOr(speed, 1.0f, range.lower, range.upper);
    pitch = finiteOr(pitch, 1.0f, range.lower, range.upper);
    volume = finiteOr(volume, 1.0f, 0.0f, 1.0f);
    inflectionLevel = finiteOr(inflectionLevel, 0.5f, 0.0f, 1.0f);
    acceleration = finiteOr(acceleration, 1.0f, 0.5f, 3.0f);
    headSize = clampInt(headSize, 100);
    breathiness = clampInt(breathiness, 100);
    roughness = clampInt(roughness, 100);
    brightness = clampInt(brightness, 100);
    sentencePause = clampInt(sentencePause, 2000);
    commaPause = clampInt(commaPause, 2000);
    newlinePause = clampInt(newlinePause, 2000);
    // Any number mode other than 1 becomes 0, and any spelling mode other than "sounds" becomes
    // "names".
    numberMode = numberMode == 1 ? 1 : 0;
    spellingSpeed = clampInt(spellingSpeed, 100);
    if (spellingMode != "sounds")
        spellingMode = "names";
}

// The single list of 23 (property, snapshot member, key) triples shared by init, snapshot and
// subscribeToAll; Store is a template so the const snapshot() can use it too, and a setting added
// here is wired in all three.
template <typename Store, typename Visit>
void SettingsStore::eachSetting(Store& store, Visit&& visit)
{
    visit(store.defaultVoice, &SettingsSnapshot::defaultVoice, k::defaultVoice);
    visit(store.language, &SettingsSnapshot::language, k::language);
    visit(store.speed, &SettingsSnapshot::speed, k::speed);
    visit(store.pitch, &SettingsSnapshot::pitch, k::pitch);
    visit(store.volume, &SettingsSnapshot::volume, k::volume);
    visit(store.forceSpeed, &SettingsSnapshot::forceSpeed, k::forceSpeed);
    visit(store.forcePitch, &SettingsSnapshot::forcePitch, k::forcePitch);
    visit(store.forceVolume, &SettingsSnapshot::forceVolume, k::forceVolume);
    visit(store.volumeBoost, &SettingsSnapshot::volumeBoost, k::volumeBoost);
    visit(store.emojiEnabled, &SettingsSnapshot::emojiEnabled, k::emojiEnabled);
    visit(store.inflectionLevel, &SettingsSnapshot::inflectionLevel, k::inflectionLevel);
    visit(store.acceleration, &SettingsSnapshot::acceleration, k::acceleration);
    visit(store.headSize, &SettingsSnapshot::headSize, k::headSize);
    visit(store.breathiness, &SettingsSnapshot::breathiness, k::breathiness);
    visit(store.roughness, &SettingsSnapshot::roughness, k::roughness);
    visit(store.brightness, &SettingsSnapshot::brightness, k::brightness);
    visit(store.sentencePause, &SettingsSnapshot::sentencePause, k::sentencePause);
    visit(store.commaPause, &SettingsSnapshot::commaPause, k::commaPause);
    visit(store.newlinePause, &SettingsSnapshot::newlinePause, k::newlinePause);
    visit(store.numberMode, &SettingsSnapshot::numberMode, k::numberMode);
    visit(store.spellingSpeed, &SettingsSnapshot::spellingSpeed, k::spellingSpeed);
    visit(store.spellingMode, &SettingsSnapshot::spellingMode, k::spellingMode);
    visit(store.userDictionariesEnabled, &SettingsSnapshot::userDictionariesEnabled, k::userDictionariesEnabled);
}

SettingsStore::SettingsStore(std::shared_ptr<platform::DefaultsSuite> defaults)
    : defaults_(std::move(defaults))
{
    init(SettingsSnapshot::load(*defaults_));
}

SettingsStore::SettingsStore(std::shared_ptr<platform::DefaultsSuite> defaults,
                             const SettingsCatalog& catalog)
    : defaults_(std::move(defaults))
{
    init(SettingsSnapshot::load(*defaults_, catalog));
}

void SettingsStore::init(const SettingsSnapshot& s)
{
    // Initial values go in before the writers, so nothing is written back.
    auto wire = [this](auto& property, const auto& value, const char* key) {
        property.set(value);
        using T = std::decay_t<decltype(value)>;
        platform::DefaultsSuite* suite = defaults_.get();
        // The writer is chosen by the value's type: string, float or bool, and any other type is
        // written as an integer.
        property.setAfterChange([suite, key](const T& v) {
            if constexpr (std::is_same_v<T, std::string>)
                suite->setString(key, v);
            else if constexpr (std::is_same_v<T, float>)
                suite->setFloat(key, v);
            else if constexpr (std::is_same_v<T, bool>)
                suite->setBool(key, v);
            else
                suite->setInteger(key, v);
        });
    };
    // Each property gets the loaded snapshot's value for its member before its writer is attached.
    eachSetting(*this, [&](auto& property, auto field, const char* key) { wire(property, s.*field, key); });
}

SettingsSnapshot SettingsStore::snapshot() const
{
    SettingsSnapshot s;
    // Reads the live values as they stand; no normalisation is applied here.
    eachSetting(*this, [&s](const auto& property, auto field, const char*) { s.*field = property.get(); });
    return s;
}

// Returns one subscription per setting, each calling onChange on any change; the caller holds the
// returned list.
std::vector<platform::Subscription> SettingsStore::subscribeToAll(const std::function<void()>& onChange)
{
    std::vector<platform::Subscription> subscriptions;
    eachSetting(*this, [&](auto& property, auto, const char*) {
        subscriptions.push_back(property.subscribe([onChange](const auto&) { onChange(); }));
    });
    return subscriptions;
}

}  // namespace tralmek::shared
