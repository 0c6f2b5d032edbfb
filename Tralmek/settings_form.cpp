// The rows of the settings form: texts, bindings, scales and restore values.
#include "settings_form.h"

#include "tralmek/shared/engine_api.h"

#include <algorithm>
#include <climits>

namespace tralmek::app {

namespace {

// The restore values are the settings' defaults.
const shared::SettingsSnapshot kDefaults{};

// Builds a scale in the order lower, upper, step that, unlike rateScale, never depends on the
// chosen voice.
SliderScale fixedScale(float lower, float upper, float step) { return {lower, upper, step}; }

// The property is captured by reference and the value by copy, so the returned action writes
// through the same Observable assignment a slider uses and must not outlive the store the property
// lives in.
template <typename T>
std::function<void()> restoreTo(platform::Observable<T>& property, T value) {
    return [&property, value] { property = value; };
}

}  // namespace

SettingsForm::NominalWordsPerMinute SettingsForm::engineWordsPerMinute() {
    // Asks the engine again on every call, with nothing cached; the id is passed as a C string.
    return [](const std::string& voiceID) { return shared::realEngineApi().get_nominal_wpm(voiceID.c_str()); };
}

// `wpm` may be empty; accelerationText then treats the voice's rate as 0.
SettingsForm::SettingsForm(AppModel& model, NominalWordsPerMinute wpm) : model_(model), wpm_(std::move(wpm)) {}

SliderScale SettingsForm::rateScale() const {
    // The voice is looked up from the stored default each time, so a changed voice changes the
    // scale the next time a slider asks; the lookup may find nothing, and rateScale receives that
    // as is.
    return app::rateScale(shared::Voice::find(model_.settings.defaultVoice.get()));
}

std::string SettingsForm::accelerationText(float acceleration) const {
    const auto& settings = model_.settings;
    const auto voice = shared::Voice::find(settings.defaultVoice.get());
    // Zero stands for an unknown rate when no voice is found or no rate function was given;
    // accelerationReach gets it together with the current speed and the force-speed flag.
    const float wpm = voice && wpm_ ? wpm_(voice->id) : 0.0f;
    return app::accelerationText(
        acceleration, accelerationReach(acceleration, voice, wpm, settings.speed.get(), settings.forceSpeed.get()));
}

Binding<float> SettingsForm::direct(platform::Observable<float>& property) {
    // Both halves hold only the property's reference: the getter reads the live value and the
    // setter assigns it.
    return {[&property] { return property.get(); }, [&property](float v) { property = v; }};
}

Binding<bool> SettingsForm::direct(platform::Observable<bool>& property) {
    return {[&property] { return property.get(); }, [&property](bool v) { property = v; }};
}

Binding<float> SettingsForm::integerAsFloat(platform::Observable<std::int64_t>& property) {
    // The slider's float is rounded before it is stored, so 37.6 is written as 38.
    return {[&property] { return static_cast<float>(property.get()); },
            [&property](float v) { property = roundedWhole(v); }};
}

Binding<int> SettingsForm::milliseconds(platform::Observable<std::int64_t>& property) {
    // Clamped before narrowing so a stored value beyond int's range reads as the nearest limit
    // instead of wrapping; 3000000000 reads as 2147483647. Writes widen with no loss.
    return {[&property] { return static_cast<int>(std::clamp<std::int64_t>(property.get(), INT_MIN, INT_MAX)); },
            [&property](int v) { property = static_cast<std::int64_t>(v); }};
}

Binding<bool> SettingsForm::digitByDigit() {
    auto& mode = model_.settings.numberMode;
    // Any numberMode other than 1, such as 2, reads as off, and switching off always writes 0.
    return {[&mode] { return mode.get() == 1; }, [&mode](bool on) { mode = on ? 1 : 0; }};
}

Binding<bool> SettingsForm::spellBySounds() {
    auto& mode = model_.settings.spellingMode;
    // Any spellingMode other than "sounds", an empty one included, reads as off.
    return {[&mode] { return mode.get() == "sounds"; },
            [&mode](bool on) { mode = std::string(on ? "sounds" : "names"); }};
}

SliderRowSetup SettingsForm::wholePercentRow(const char* title, platform::Observable<std::int64_t>& property,
                                            std::int64_t defaultValue, const char* subtitle,
                                            const char* restoreLabel) {
    // Fields fill in declaration order: title, binding, scale, format, subtitle, restore label,
    // restore action. shownPerUnit stays 1 because the stored integer is already a percent from 0
    // to 100 in steps of 5.
    return {title,
            integerAsFloat(property),
            [] { return fixedScale(0.0f, 100.0f, 5.0f); },
            wholePercentText,
            subtitle,
            restoreLabel,
            restoreTo(property, defaultValue)};
}

std::vector<SliderRowSetup> SettingsForm::speechRows() {
    auto& s = model_.settings;
    // Captures `this`, so every row built here needs the form alive as long as its scale is asked
    // for.
    const auto rate = [this] { return rateScale(); };
    std::vector<SliderRowSetup> rows;
    rows.push_back({"Speech rate", direct(s.speed), rate, multiplierText, nullptr, "Restore default speech rate",
                    restoreTo(s.speed, kDefaults.speed)});
    // The value text reads the current voice and speed on each call, so it follows changes made
    // elsewhere in the form.
    rows.push_back({"Acceleration", direct(s.acceleration), [] { return fixedScale(0.5f, 3.0f, 0.1f); },
                    [this](float a) { return accelerationText(a); },
                    "Multiplies the speech rate, so the top of the rate range reaches a higher or lower rate",
                    "Restore default acceleration", restoreTo(s.acceleration, kDefaults.acceleration)});
    // Pitch uses the same voice-dependent scale and multiplier text as the rate.
    rows.push_back({"Speech pitch", direct(s.pitch), rate, multiplierText, nullptr, "Restore default speech pitch",
                    restoreTo(s.pitch, kDefaults.pitch)});
    // Stored as a fraction from 0 to 1 and shown in percent, hence the trailing 100: a stored 0.35
    // is shown and read as 35.
    rows.push_back({"Inflection", direct(s.inflectionLevel), [] { return fixedScale(0.0f, 1.0f, 0.05f); },
                    percentText,
                    "Size of the pitch movements: 0% is a monotone, 50% the natural movements, 100% the maximum",
                    "Restore default inflection", restoreTo(s.inflectionLevel, kDefaults.inflectionLevel), 100.0f});
    rows.push_back({"Speech volume", direct(s.volume), [] { return fixedScale(0.0f, 1.0f, 0.05f); }, percentText,
                    nullptr, "Restore default speech volume", restoreTo(s.volume, kDefaults.volume), 100.0f});
    // The four voice-quality rows share one builder because each is a whole-number percent
    // property with its own default.
    rows.push_back(wholePercentRow("Head size", s.headSize, kDefaults.headSize,
                                   "Length of the vocal tract: 0% much longer (lower formants, a giant), 50% the "
                                   "voice as it is, 100% much shorter (higher formants, a child)",
                                   "Restore default head size"));
    rows.push_back(wholePercentRow(
        "Breathiness", s.breathiness, kDefaults.breathiness,
        "Breath in the voice: 0% a pressed, hard voice, 50% the voice as it is, 100% a whisper (formant voices)",
        "Restore default breathiness"));
    rows.push_back(wholePercentRow("Roughness", s.roughness, kDefaults.roughness,
                                   "Roughness of the voice: 0% perfectly steady, 50% the voice as it is, above 50% "
                                   "a rasp that grows up to 100% (formant voices)",
                                   "Restore default roughness"));
    rows.push_back(wholePercentRow("Brightness", s.brightness, kDefaults.brightness,
                                   "Tone of the voice: 0% dull, 50% the voice as it is, 100% sharp; lower values "
                                   "also soften sounds such as s and š",
                                   "Restore default brightness"));
    return rows;
}

std::vector<ToggleRowSetup> SettingsForm::overrideRows() {
    auto& s = model_.settings;
    // Each toggle binds straight to a boolean property of the store.
    return {
        {"Force Tralmek speech rate",
         "Ignore the rate the application asks for. Otherwise the application's rate speeds up or slows down the "
         "Tralmek rate",
         direct(s.forceSpeed)},
        {"Force Tralmek speech pitch",
         "Ignore the pitch the application asks for. Otherwise the application's pitch raises or lowers the "
         "Tralmek pitch",
         direct(s.forcePitch)},
        {"Force Tralmek speech volume", "Use Tralmek volume settings instead of application settings",
         direct(s.forceVolume)},
        {"Boost speech volume",
         "Louder speech for noisy places and the phone's earpiece. Much louder; the strongest peaks are rounded off "
         "so the sound never breaks up",
         direct(s.volumeBoost)},
    };
}

std::vector<ToggleRowSetup> SettingsForm::advancedRows() {
    // Emoji binds directly; the other two map a stored mode onto on and off.
    return {
        {"Enable emoji reading", "Convert emojis to their text descriptions", direct(model_.settings.emojiEnabled)},
        {"Digit-by-digit numbers", "Read numbers as individual digits (123 → one two three)", digitByDigit()},
        {"Spell letters by their sounds",
         "Off: letter names (be, ce, de). On: the letters' sounds (b, c, d), when spelling and typing",
         spellBySounds()},
    };
}

std::vector<PauseRowSetup> SettingsForm::pauseRows() {
    auto& s = model_.settings;
    // All three pauses are int64 milliseconds seen through the clamping binding.
    return {
        {"Pause after sentences", "Duration of silence after periods, exclamation marks, and question marks",
         milliseconds(s.sentencePause)},
        {"Pause after commas", "Duration of silence after commas for natural breathing rhythm",
         milliseconds(s.commaPause)},
        {"Pause at new lines", "Duration of silence when moving to a new line or paragraph",
         milliseconds(s.newlinePause)},
    };
}

SliderRowSetup SettingsForm::spellingSpeedRow() {
    // Lives apart from pauseRows because it is a slider, not a pause field.
    return wholePercentRow("Spelling speed", model_.settings.spellingSpeed, kDefaults.spellingSpeed,
                           "Lower values add longer pauses after each character. Characters always use the normal "
                           "speech rate. 100% adds no extra pause; default 50%.",
                           "Restore default spelling speed");
}

ToggleRowSetup SettingsForm::dictionaryRow() {
    return {"Apply user dictionaries", "Use custom word pronunciations from user dictionaries",
            direct(model_.settings.userDictionariesEnabled)};
}

std::vector<VoiceItem> SettingsForm::voiceItems() const {
    std::vector<VoiceItem> items;
    // Items keep the order Voice::all gives; the summary is computed afresh for each voice.
    for (const auto& voice : shared::Voice::all()) items.push_back({voice.id, voice.displayName, voice.summary()});
    return items;
}

std::vector<LanguageItem> SettingsForm::languageItems() const {
    std::vector<LanguageItem> items;
    for (const auto& language : shared::Language::all())
        items.push_back({language.code, shared::Language::localizedName(language.shortCode)});
    return items;
}

bool SettingsForm::chooseVoice(const std::string& voiceID, std::function<void()> done) {
    // Compared against the stored default voice, not against what a picker shows.
    return choose(voiceID, model_.settings.defaultVoice.get(), &AppModel::selectVoice, std::move(done));
}

bool SettingsForm::chooseLanguage(const std::string& code, std::function<void()> done) {
    return choose(code, model_.settings.language.get(), &AppModel::selectLanguage, std::move(done));
}

// Shared by both pickers; `select` names the model's switching method, so both follow one rule.
bool SettingsForm::choose(const std::string& chosen, const std::string& current,
                          void (AppModel::*select)(const std::string&, std::function<void()>),
                          std::function<void()> done) {
    if (chosen == current) {
        // An unchanged choice still runs `done`, at once and on this call, so callers can rely on
        // it running in either case.
        if (done) done();
        return false;
    }
    (model_.*select)(chosen, std::move(done));
    return true;
}

}  // namespace tralmek::app
