// Writers of recorded-voice data: the packed image (optionally scrambled with
// a caller's key) and the folder of PHONEME_*.wav files. A voice tool fills a
// VoiceRecordings with its own recordings and writes either form.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/types.h"
#include "synth/phoneme_data.h"

namespace tralmek {

// One recording per slot, indexed by Phoneme value; an empty slot has none.
struct VoiceRecordings {
    std::uint32_t sample_rate = 22050;
    std::array<std::vector<std::int16_t>, PhonemeData::kSlotCount> slots;

    // Copies every loaded, non-empty slot of a store.
    static VoiceRecordings from_data(const PhonemeData& data);
};

// One raw entry of a packed image. The phoneme value is not checked and the
// bytes need not be an even count, so that any image can be built.
struct PackedEntry {
    std::uint32_t phoneme = 0;
    std::vector<std::uint8_t> bytes;  // little-endian i16 samples
};

// Header, entry table (right after the header) and data section (right after
// the table), the entries' bytes in order. A non-empty key sets the scramble
// flag and combines data byte i with key byte (i mod key length).
std::vector<std::uint8_t> build_packed_image(std::uint32_t sample_rate,
                                             const std::vector<PackedEntry>& entries,
                                             span<const std::uint8_t> key = {});

std::vector<std::uint8_t> samples_to_bytes(span<const std::int16_t> samples);

// The packed image of every non-empty slot, in slot order.
std::vector<std::uint8_t> pack_voice(const VoiceRecordings& voice,
                                     span<const std::uint8_t> key = {});
bool write_packed_file(const std::string& path, const VoiceRecordings& voice,
                       span<const std::uint8_t> key = {});

// Writes each non-empty slot that has a file name (all but UNKNOWN) into dir,
// creating dir when missing. False when any file cannot be written.
bool write_wav_folder(const std::string& dir, const VoiceRecordings& voice);

}  // namespace tralmek
