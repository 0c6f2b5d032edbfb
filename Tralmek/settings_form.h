// The settings form without its widgets: what each of its rows is built with
// (English text keys, a binding to the settings store, range, step, value
// text, restore action), the items of the voice and language pickers and
// their rule of asking the model to switch. Every slider and toggle writes
// the store, which writes the shared suite at once; the pickers never write
// it. Ranges and texts are computed anew from the store whenever asked.
#pragma once

#include "app_model.h"
#include "binding.h"
#include "settings_values.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tralmek::app {

struct SliderRowSetup {
    const char* title;
    Binding<float> value;
    std::function<SliderScale()> scale;
    std::function<std::string(float)> format;
    const char* subtitle;  // null: no second line
    const char* restoreLabel;
    std::function<void()> restore;
    // The value text's units per unit of the setting: 100 for a fraction
    // shown in percent. Assistive technology reads the value in those units.
    float shownPerUnit = 1.0f;
};

struct ToggleRowSetup {
    const char* title;
    const char* subtitle;
    Binding<bool> isOn;
};

struct PauseRowSetup {
    const char* title;
    const char* subtitle;
    Binding<int> value;
};

struct VoiceItem {
    std::string id;
    std::string name;
    std::string summary;
};

struct LanguageItem {
    std::string code;
    std::string name;  // in the user's language
};

class SettingsForm {
public:
    // A voice's nominal words per minute; 0 for one the engine does not know.
    using NominalWordsPerMinute = std::function<float(const std::string& voiceID)>;
    // The engine's own answer; needs no engine handle.
    static NominalWordsPerMinute engineWordsPerMinute();

    explicit SettingsForm(AppModel& model, NominalWordsPerMinute wpm = engineWordsPerMinute());

    AppModel& model() { return model_; }
    shared::SettingsStore& settings() { return model_.settings; }

    // The chosen voice's rate and pitch scale.
    SliderScale rateScale() const;
    std::string accelerationText(float acceleration) const;

    // "Speech": rate, acceleration, pitch, inflection, volume, head size,
    // breathiness, roughness, brightness.
    std::vector<SliderRowSetup> speechRows();
    // "Application Overrides": the three force flags and the volume boost.
    std::vector<ToggleRowSetup> overrideRows();
    // "Advanced": emoji, digit-by-digit numbers, spelling by sounds.
    std::vector<ToggleRowSetup> advancedRows();
    // "Reading Pauses": sentence, comma and new-line pauses, then the spelling speed.
    std::vector<PauseRowSetup> pauseRows();
    SliderRowSetup spellingSpeedRow();
    // "Dictionaries".
    ToggleRowSetup dictionaryRow();

    std::vector<VoiceItem> voiceItems() const;
    std::vector<LanguageItem> languageItems() const;
    // A picker's choice: asks the model to switch unless it is the stored
    // value already; whether it asked. `done` runs when the model has
    // finished (at once when it did not ask).
    bool chooseVoice(const std::string& voiceID, std::function<void()> done = {});
    bool chooseLanguage(const std::string& code, std::function<void()> done = {});

    // Bindings over the store's properties.
    static Binding<float> direct(platform::Observable<float>& property);
    static Binding<bool> direct(platform::Observable<bool>& property);
    // An integer property seen as a float; writes round to the nearest whole
    // number, halves away from zero.
    static Binding<float> integerAsFloat(platform::Observable<std::int64_t>& property);
    // Milliseconds for the pause rows.
    static Binding<int> milliseconds(platform::Observable<std::int64_t>& property);
    // On exactly when numberMode is 1; writes 1 or 0.
    Binding<bool> digitByDigit();
    // On exactly when spellingMode is "sounds"; writes "sounds" or "names".
    Binding<bool> spellBySounds();

private:
    bool choose(const std::string& chosen, const std::string& current,
                void (AppModel::*select)(const std::string&, std::function<void()>), std::function<void()> done);
    SliderRowSetup wholePercentRow(const char* title, platform::Observable<std::int64_t>& property,
                                  std::int64_t defaultValue, const char* subtitle, const char* restoreLabel);

    AppModel& model_;
    NominalWordsPerMinute wpm_;
};

}  // namespace tralmek::app
