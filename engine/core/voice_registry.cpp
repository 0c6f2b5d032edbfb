/*
 * Answers queries over the fixed voice tables by linear search with exact, case-sensitive strcmp,
 * looking first at identifiers and then at aliases. A null identifier or voice gives null, or 0
 * for the rate. A derived voice resolves through base_voice, one step, to the voice that holds its
 * recordings or data file. nominal_wpm combines this lookup with the formant voice records to give
 * a nominal speaking rate.
 */
#include "core/voice_registry.h"

#include <cstring>
#include <iterator>

#include "core/voice_registry_data.h"
#include "synth/formant_voices.h"

namespace tralmek {

namespace {

using namespace voice_tables;

// std::size counts the table at compile time: 18 rows.
constexpr std::size_t kVoiceCount = std::size(kVoices);

bool same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

const VoiceDefinition* find_exact(const char* id) {
    for (const VoiceDefinition& v : kVoices)
        if (same(v.id, id)) return &v;
    return nullptr;
}

}  // namespace

VoiceRegistry::Voices VoiceRegistry::all_voices() { return {kVoices, kVoiceCount}; }

std::size_t VoiceRegistry::voice_count() { return kVoiceCount; }

const VoiceDefinition* VoiceRegistry::get_by_index(std::size_t index) {
    return index < kVoiceCount ? &kVoices[index] : nullptr;
}

// An alias is resolved with find_exact, so it must name a real identifier, not another alias. The
// first matching alias wins; for example, "baka" gives the "baba" row.
const VoiceDefinition* VoiceRegistry::find_by_id(const char* id) {
    if (id == nullptr) return nullptr;
    if (const VoiceDefinition* v = find_exact(id)) return v;
    for (const Alias& a : kAliases)
        if (same(a.alias, id)) return find_exact(a.id);
    return nullptr;
}

const char* VoiceRegistry::default_voice_id() { return kDefaultVoice; }

const VoiceDefinition* VoiceRegistry::default_voice() { return find_by_id(kDefaultVoice); }

const VoiceDefinition* VoiceRegistry::get_physical_voice(const VoiceDefinition* voice) {
    if (voice == nullptr) return nullptr;
    // Only one step is followed: "djedo" gives "tebor", and a base that is not in the table gives
    // null.
    if (voice->base_voice == nullptr) return voice;
    return find_exact(voice->base_voice);
}

// A derived voice without its own file borrows its base's, so "baba" gives "Rovek.bin". Formant
// voices have neither a file nor a file-bearing base, so they give null.
const char* VoiceRegistry::get_data_filename(const VoiceDefinition* voice) {
    if (voice == nullptr) return nullptr;
    if (voice->data_file != nullptr) return voice->data_file;
    if (voice->base_voice == nullptr) return nullptr;
    const VoiceDefinition* base = find_exact(voice->base_voice);
    return base ? base->data_file : nullptr;
}

bool VoiceRegistry::is_formant_voice(const VoiceDefinition* voice) {
    return voice != nullptr && voice->formant;
}

float VoiceRegistry::nominal_wpm(const char* id) {
    const VoiceDefinition* voice = find_by_id(id);
    if (voice == nullptr) return 0.0f;
    if (voice->formant) {
        // The rate factor lives in the formant voice's own record.
        const formant::FormantVoice* record = formant::find_formant_voice(voice->id);
        // For a record rate of 1.2 this gives 175 × 1.2 = 210; without a record it gives 175.
        return record ? kFormantBaseWpm * record->rate : kFormantBaseWpm;
    }
    const VoiceDefinition* physical = get_physical_voice(voice);
    if (physical == nullptr) return 0.0f;
    // The rate follows the physical voice: "djedo" goes through "tebor" and gives 97, while "baba"
    // goes through "rovek" and gives 186.
    return same(physical->id, kSlowRecordedVoice) ? kSlowRecordedWpm : kRecordedWpm;
}

}  // namespace tralmek
