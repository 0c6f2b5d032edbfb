/*
 * Checks three voice-selection helpers against tables of cases. voice_data_path joins a directory
 * and a file name. recorded_load_needed decides whether the next voice in a given directory needs
 * recorded data loaded again. formant_load_needed decides the same for formant voices. Each reload
 * case builds a LoadedVoiceState from the loaded voice's id, its directory, an initialised flag
 * and a formant flag. It then looks the next voice up in VoiceRegistry and compares the helper's
 * answer with the expected one.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/voice_registry.h"
#include "core/voice_selection.h"

namespace tralmek {
namespace {

// Looks a voice up by id. The id is streamed into the expectation, so a failed lookup names the id
// it could not find.
const VoiceDefinition& voice(const char* id) {
    const VoiceDefinition* v = VoiceRegistry::find_by_id(id);
    EXPECT_NE(v, nullptr) << id;
    return *v;
}

// A separator is added only when the directory lacks a trailing one, so "/voices" and "/voices/"
// give the same path. A trailing backslash counts as a separator, and an empty directory leaves
// the bare file name.
TEST(VoiceSelection, DataPath) {
    const struct {
        const char* dir;
        const char* path;
    } cases[] = {
        {"/voices", "/voices/Rovek.bin"},
        {"/voices/", "/voices/Rovek.bin"},
        {"", "Rovek.bin"},
        {"C:\\voices\\", "C:\\voices\\Rovek.bin"},
        {"res", "res/Rovek.bin"},
    };
    for (const auto& c : cases) EXPECT_EQ(voice_data_path(c.dir, "Rovek.bin"), c.path) << c.dir;
}

TEST(VoiceSelection, RecordedReload) {
    const struct {
        const char* current;  // canonical id of the selected voice
        const char* loaded_from;
        bool initialized;
        bool formant;
        const char* next;
        const char* next_dir;
        // True when the helper must report that recorded data has to be loaded again.
        bool reload;
    } cases[] = {
        // Derived voices reuse the data of their physical voice.
        {"rovek", "/voices", true, false, "baba", "/voices", false},
        {"baba", "/voices", true, false, "detence", "/voices", false},
        {"tebor", "/voices", true, false, "djedo", "/voices", false},
        {"rovek", "/voices", true, false, "rovek", "/voices", false},
        // Another physical voice, another directory, or no usable engine.
        {"rovek", "/voices", true, false, "djedo", "/voices", true},
        {"rovek", "/voices", true, false, "baba", "/voices/", true},
        {"rovek", "/voices", false, false, "baba", "/voices", true},
        {"gorjan", "/voices", true, true, "rovek", "/voices", true},
        {"", "", false, false, "rovek", "", true},
        {"", "/voices", true, false, "rovek", "/voices", true},  // loaded through init_from_*
        {"unknown", "/voices", true, false, "rovek", "/voices", true},
    };
    // The "/voices" and "/voices/" case shows that directories are compared as given, not
    // normalised. An empty or unknown current id always needs a load.
    for (const auto& c : cases) {
        const std::string current = c.current;
        const std::string loaded_from = c.loaded_from;
        const LoadedVoiceState state{current, loaded_from, c.initialized, c.formant};
        EXPECT_EQ(recorded_load_needed(state, voice(c.next), c.next_dir), c.reload)
            << c.current << " -> " << c.next << " in " << c.next_dir;
    }
}

// Directory and initialised flag are fixed, so only the current voice and its formant flag vary.
// Only gorjan, still marked formant, going to gorjan again skips the load.
TEST(VoiceSelection, FormantReload) {
    const struct {
        const char* current;
        bool formant;
        const char* next;
        bool reload;
    } cases[] = {
        {"gorjan", true, "gorjan", false},
        {"gorjan", true, "prevan", true},
        {"gorjan", true, "orguljas", true},
        {"gorjan", false, "gorjan", true},  // a recorded load replaced it meanwhile
        {"rovek", false, "gorjan", true},
        {"", false, "gorjan", true},
    };
    const std::string dir = "/res";
    for (const auto& c : cases) {
        const std::string current = c.current;
        const LoadedVoiceState state{current, dir, true, c.formant};
        EXPECT_EQ(formant_load_needed(state, voice(c.next)), c.reload) << c.current << " -> " << c.next;
    }
}

}  // namespace
}  // namespace tralmek
