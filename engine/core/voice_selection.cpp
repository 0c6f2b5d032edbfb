/*
 * Decides what selecting a voice must load: the joined data file path, and whether the formant or
 * recorded back end needs loading, given the engine's current state and the requested voice.
 */
#include "core/voice_selection.h"

namespace tralmek {

std::string voice_data_path(const std::string& dir, const char* file) {
    std::string path = dir;
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    if (file != nullptr) path += file;
    return path;
}

bool formant_load_needed(const LoadedVoiceState& state, const VoiceDefinition& voice) {
    return !(state.formant_active && state.current_voice == voice.id);
}

bool recorded_load_needed(const LoadedVoiceState& state, const VoiceDefinition& voice,
                          const std::string& dir) {
    if (!state.initialized || state.formant_active || dir != state.data_dir) return true;
    // An empty current id gives nullptr, so a load is reported unless the requested voice's
    // physical voice is also null.
    const VoiceDefinition* current =
        state.current_voice.empty()
            ? nullptr
            : VoiceRegistry::get_physical_voice(VoiceRegistry::find_by_id(state.current_voice.c_str()));
    return VoiceRegistry::get_physical_voice(&voice) != current;
}

}  // namespace tralmek
