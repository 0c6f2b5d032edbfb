// The decisions behind selecting a voice on a handle: which data path a
// recorded voice loads, and when a voice's back end must be (re)loaded.
#pragma once

#include <string>

#include "core/voice_registry.h"

namespace tralmek {

// Directory and file name joined with one "/" unless the directory is empty
// or already ends with a separator (an empty directory leaves the name
// relative to the working directory).
std::string voice_data_path(const std::string& dir, const char* file);

struct LoadedVoiceState {
    const std::string& current_voice;  // canonical id of the selected voice, or empty
    const std::string& data_dir;       // directory the loaded voice came from
    bool initialized;                  // the engine can synthesise
    bool formant_active;               // the formant back end is active
};

// A formant voice is rebuilt unless it is the selected voice and still active.
bool formant_load_needed(const LoadedVoiceState& state, const VoiceDefinition& voice);

// Recorded data is reloaded unless the engine already holds the same physical
// voice from the same directory; derived voices reuse it with their own pitch.
bool recorded_load_needed(const LoadedVoiceState& state, const VoiceDefinition& voice,
                          const std::string& dir);

}  // namespace tralmek
