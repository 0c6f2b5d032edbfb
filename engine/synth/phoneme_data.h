// The recordings of a recorded voice: one 16-bit mono recording per unit
// slot, loaded from a packed voice-data image or from a folder of WAV files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/types.h"
#include "text/phoneme_mapper.h"

namespace tralmek {

// Layout of the packed voice-data image (little-endian throughout).
namespace packed_format {
// "TRMK" read as a big-endian four-character code; stored little-endian the
// image therefore starts with "KMRT".
inline constexpr std::uint32_t kMagic = 0x54524D4Bu;
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::uint16_t kFlagScrambled = 0x0001;
inline constexpr std::size_t kHeaderSize = 64;
inline constexpr std::size_t kEntrySize = 32;
// Header field offsets.
inline constexpr std::size_t kOffMagic = 0, kOffVersion = 4, kOffFlags = 6, kOffCount = 8,
                             kOffTable = 12, kOffData = 16, kOffTotal = 20, kOffRate = 24,
                             kOffBits = 28, kOffChannels = 30;
// Entry field offsets.
inline constexpr std::size_t kEntryPhoneme = 0, kEntryOffset = 8, kEntrySizeField = 16;
}  // namespace packed_format

class PhonemeData {
public:
    static constexpr std::size_t kSlotCount = kPhonemeCount;

    PhonemeData();
    ~PhonemeData();
    PhonemeData(PhonemeData&& other) noexcept;
    PhonemeData& operator=(PhonemeData&& other) noexcept;
    PhonemeData(const PhonemeData&) = delete;
    PhonemeData& operator=(const PhonemeData&) = delete;

    // A file that cannot be opened or read leaves the store unchanged;
    // otherwise as load_from_memory on its bytes.
    bool load_from_file(const std::string& path, span<const std::uint8_t> key = {});
    // Empties the store, then parses the packed image. The key unscrambles a
    // scrambled data section; it is ignored for a plain one. On failure the
    // store is left empty and not loaded.
    bool load_from_memory(const std::uint8_t* data, std::size_t length,
                          span<const std::uint8_t> key = {});
    // Loads PHONEME_*.wav files; true when every required slot (all but LJ,
    // NJ and UNKNOWN) holds a recording. Files that load are kept either way.
    bool load_from_directory(const std::string& dir);
    void clear();

    bool is_complete() const;
    span<const std::int16_t> get_phoneme(Phoneme phoneme) const;
    // At most limit / 2 samples when limit (in bytes) is not 0.
    span<const std::int16_t> get_phoneme_truncated(Phoneme phoneme, std::size_t limit) const;
    bool is_loaded() const { return loaded_; }
    // Keeps the memory behind get_phoneme's spans alive: a holder may read
    // them after this store is cleared, reloaded or destroyed. Read-only.
    std::shared_ptr<const void> sample_owner() const { return storage_; }
    // Bytes held by the sample arrays.
    std::uint64_t memory_usage() const;
    // Always a rate the engine can work at (8000 ... 48000 Hz); a stated 0
    // reads as 22050.
    std::uint32_t sample_rate() const { return sample_rate_; }

private:
    // The memory the recordings live in: a packed image read from a file,
    // whose samples are used where they lie when they can be, and samples
    // copied out of an image or read from WAV files.
    struct Storage {
        std::unique_ptr<std::int16_t[]> image;
        std::vector<std::int16_t> copied;
        std::array<std::vector<std::int16_t>, kSlotCount> files;
    };
    struct Slot {
        span<const std::int16_t> samples;
        bool loaded = false;
    };

    bool parse_packed_data(const std::uint8_t* data, std::size_t length,
                           span<const std::uint8_t> key, Storage& storage, bool owned);
    static void xor_decrypt(std::uint8_t* bytes, std::size_t length, span<const std::uint8_t> key);
    bool load_wav_file(const std::string& path, Phoneme phoneme, Storage& storage);
    bool has_required_slots() const;

    std::shared_ptr<Storage> storage_;
    std::array<Slot, kSlotCount> slots_{};
    std::uint32_t sample_rate_ = 22050;
    bool loaded_ = false;
};

}  // namespace tralmek
