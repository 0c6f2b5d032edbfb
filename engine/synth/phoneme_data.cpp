/*
 * Holds one span of 16-bit samples per unit slot, pointing into a Storage block that the store
 * shares through storage_, so the spans stay valid as long as any holder of that block lives. A
 * packed image is read from a file into a buffer whose samples may be used in place, or taken from
 * caller memory. parse_packed_data checks it and turns it into slot spans. A WAV folder fills
 * Storage's per-slot vectors instead. Each load clears the store before filling it, so slots never
 * mix two sources, and a packed load installs its Storage only when parsing succeeds.
 */
#include "synth/phoneme_data.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>

#include "synth/wav_io.h"

namespace tralmek {
namespace {

// Slot indices used by has_required_slots and the range checks; kLastSlot is the highest phoneme
// value an image entry may name.
constexpr auto kSlotLJ = static_cast<std::size_t>(Phoneme::LJ);
constexpr auto kSlotNJ = static_cast<std::size_t>(Phoneme::NJ);
constexpr auto kLastSlot = static_cast<std::size_t>(Phoneme::UNKNOWN);

// Byte-wise reads: offsets in the image may be odd.
std::uint16_t u16_at(const std::uint8_t* p) {
    // Assembles little-endian whatever the host byte order: bytes 0x34, 0x12 give 0x1234.
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t u32_at(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::size_t slot_index(Phoneme phoneme) { return static_cast<std::size_t>(phoneme); }

}  // namespace

PhonemeData::PhonemeData() = default;
PhonemeData::~PhonemeData() = default;

// Moving the shared_ptr leaves the samples where they are in memory, so the copied slot spans stay
// valid; other is then cleared so it holds no spans into storage it no longer shares.
PhonemeData::PhonemeData(PhonemeData&& other) noexcept
    : storage_(std::move(other.storage_)),
      slots_(other.slots_),
      sample_rate_(other.sample_rate_),
      loaded_(other.loaded_) {
    other.clear();
}

PhonemeData& PhonemeData::operator=(PhonemeData&& other) noexcept {
    if (this != &other) {
        storage_ = std::move(other.storage_);
        slots_ = other.slots_;
        sample_rate_ = other.sample_rate_;
        loaded_ = other.loaded_;
        other.clear();
    }
    return *this;
}

void PhonemeData::clear() {
    storage_.reset();
    slots_ = {};
    sample_rate_ = kDefaultSampleRate;
    loaded_ = false;
}

bool PhonemeData::load_from_file(const std::string& path, span<const std::uint8_t> key) {
    // Only a regular file has a length to trust: a directory or a device
    // would report a nonsense size.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    in.seekg(0, std::ios::beg);
    if (end < 0 || !in) return false;
    const auto length = static_cast<std::size_t>(end);
    // Read straight into memory the samples can stay in (16-bit aligned and
    // not cleared first): at start-up each fresh page costs more than the
    // bytes on it.
    auto storage = std::make_shared<Storage>();
    // length / 2 + 1 elements always cover the bytes, odd lengths included: 7 bytes get 4
    // elements, which is 8 bytes, and an empty file still gets one element.
    storage->image.reset(new std::int16_t[length / 2 + 1]);
    auto* bytes = reinterpret_cast<std::uint8_t*>(storage->image.get());
    if (length != 0) {
        in.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(length));
        if (!in) return false;
    }
    // Cleared only after the read has succeeded, so a failed read leaves the old voice in place;
    // parse_packed_data writes slots_ and sample_rate_ directly, so they must start empty.
    clear();
    if (parse_packed_data(bytes, length, key, *storage, true)) {
        storage_ = std::move(storage);
        return true;
    }
    // A failed parse may have filled some slots and set the rate; clearing drops them.
    clear();
    return false;
}

bool PhonemeData::load_from_memory(const std::uint8_t* data, std::size_t length,
                                   span<const std::uint8_t> key) {
    clear();
    if (data == nullptr) return false;
    auto storage = std::make_shared<Storage>();
    // Passed as not owned: unscrambled samples are copied out, and a scrambled section is first
    // copied into storage.image, so after return no span points into the caller's buffer.
    if (parse_packed_data(data, length, key, *storage, false)) {
        storage_ = std::move(storage);
        return true;
    }
    clear();
    return false;
}

void PhonemeData::xor_decrypt(std::uint8_t* bytes, std::size_t length, span<const std::uint8_t> key) {
    if (key.empty()) return;
    // The same transform scrambles and unscrambles; i counts from the start of the data section,
    // as build_packed_image does when it scrambles.
    for (std::size_t i = 0; i < length; ++i) bytes[i] ^= key[i % key.size()];
}

// owned: data lies in storage.image and may be changed in place.
bool PhonemeData::parse_packed_data(const std::uint8_t* data, std::size_t length,
                                    span<const std::uint8_t> key, Storage& storage, bool owned) {
    namespace pf = packed_format;
    if (length < pf::kHeaderSize) return false;
    if (u32_at(data + pf::kOffMagic) != pf::kMagic) return false;
    if (u16_at(data + pf::kOffVersion) != pf::kVersion) return false;
    // The stated total may be less than length but not more, so bytes after it are tolerated.
    if (u32_at(data + pf::kOffTotal) > length) return false;
    const bool scrambled = (u16_at(data + pf::kOffFlags) & pf::kFlagScrambled) != 0;
    if (scrambled && key.empty()) return false;
    // A 0 from accepted_sample_rate rejects the image; any other value becomes the store's rate.
    const std::uint32_t rate = accepted_sample_rate(u32_at(data + pf::kOffRate));
    if (rate == 0) return false;

    // The table and the data section must lie inside the image; all offset
    // arithmetic is 64-bit so that no sum can wrap.
    const std::uint64_t count = u32_at(data + pf::kOffCount);
    const std::uint64_t table = u32_at(data + pf::kOffTable);
    const std::uint64_t data_offset = u32_at(data + pf::kOffData);
    if (table + count * pf::kEntrySize > length) return false;
    // A data offset equal to length gives an empty section, in which every entry with a nonzero
    // offset or size is skipped.
    if (data_offset > length) return false;

    const std::uint8_t* section = data + data_offset;
    const std::uint64_t section_length = length - data_offset;
    if (scrambled) {
        // The table lies outside the section, so unscrambling in place
        // leaves it readable.
        if (!owned) {
            // Only the section is copied, so entry offsets index storage.image directly and the
            // caller's data is not written.
            storage.image.reset(new std::int16_t[section_length / 2 + 1]);
            std::copy(section, section + section_length, reinterpret_cast<std::uint8_t*>(storage.image.get()));
            section = reinterpret_cast<const std::uint8_t*>(storage.image.get());
            owned = true;
        }
        // At this point section lies in storage.image in both branches, memory this store
        // allocated, so it is unscrambled in place.
        xor_decrypt(const_cast<std::uint8_t*>(section), static_cast<std::size_t>(section_length), key);
    }

    // Samples are used where they lie in memory of ours when the host reads
    // them as the image stores them; the others are copied out.
    const bool in_place = owned && std::endian::native == std::endian::little;
    struct Copy {
        std::size_t slot, offset, count;
    };
    std::vector<Copy> copies;
    std::array<std::size_t, kSlotCount> latest_copy;  // a later entry for a slot wins
    latest_copy.fill(SIZE_MAX);
    std::size_t copied = 0;
    sample_rate_ = rate;
    // A slot is marked loaded even when its size is 0, so an empty recording still counts for
    // has_required_slots.
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = data + table + i * pf::kEntrySize;
        const std::uint32_t phoneme = u32_at(entry + pf::kEntryPhoneme);
        const std::uint64_t offset = u32_at(entry + pf::kEntryOffset);
        const std::uint64_t size = u32_at(entry + pf::kEntrySizeField);
        // Entries naming an unknown slot or running past the section are skipped, not fatal; the
        // image fails only if no slot ends up with sound.
        if (phoneme > kLastSlot || offset + size > section_length) continue;
        const std::uint8_t* src = section + offset;
        // An odd byte count drops its last byte: size 7 gives 3 samples.
        const auto samples = static_cast<std::size_t>(size / 2);
        Slot& slot = slots_[phoneme];
        slot.loaded = true;
        if (in_place && reinterpret_cast<std::uintptr_t>(src) % alignof(std::int16_t) == 0) {
            slot.samples = {reinterpret_cast<const std::int16_t*>(src), samples};
            // An in-place entry cancels any earlier pending copy for the same slot, so the later
            // entry wins either way.
            latest_copy[phoneme] = SIZE_MAX;
            continue;
        }
        slot.samples = {};
        latest_copy[phoneme] = copies.size();
        copies.push_back({phoneme, static_cast<std::size_t>(offset), samples});
        copied += samples;
    }
    // storage.copied is sized once before any span is taken into it; growing it entry by entry
    // could move its data and leave earlier spans dangling.
    if (copied != 0) {
        storage.copied.resize(copied);
        std::size_t at = 0;
        for (std::size_t c = 0; c < copies.size(); ++c) {
            // Skips an entry overridden by a later one for the same slot.
            if (latest_copy[copies[c].slot] != c) continue;
            const std::uint8_t* src = section + copies[c].offset;
            for (std::size_t k = 0; k < copies[c].count; ++k) {
                storage.copied[at + k] = static_cast<std::int16_t>(u16_at(src + 2 * k));
            }
            slots_[copies[c].slot].samples = {storage.copied.data() + at, copies[c].count};
            at += copies[c].count;
        }
    }

    // An image without a single sample would load and then speak silence.
    bool any_sound = false;
    for (const Slot& slot : slots_) any_sound = any_sound || (slot.loaded && !slot.samples.empty());
    if (!any_sound) return false;
    loaded_ = true;
    return true;
}

bool PhonemeData::load_wav_file(const std::string& path, Phoneme phoneme, Storage& storage) {
    WavAudio audio;
    if (read_wav_file(path, audio) != WavStatus::Ok) return false;
    // Kept in storage.files by slot, so loading the same slot again replaces the older vector, and
    // the span below points at the new one.
    std::vector<std::int16_t>& kept = storage.files[slot_index(phoneme)];
    kept = std::move(audio.samples);
    Slot& slot = slots_[slot_index(phoneme)];
    slot.samples = {kept.data(), kept.size()};
    slot.loaded = true;
    // The first file that states another rate fixes the voice's rate.
    if (sample_rate_ == kDefaultSampleRate) sample_rate_ = audio.sample_rate;
    return true;
}

bool PhonemeData::load_from_directory(const std::string& dir) {
    clear();
    // Installed before loading so load_wav_file has somewhere to keep the files; a missing or
    // unreadable file just leaves its slot unloaded.
    storage_ = std::make_shared<Storage>();
    std::string prefix = dir;
    // An empty dir gives bare file names with no folder part.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (std::size_t i = 0; i <= kLastSlot; ++i) {
        const auto phoneme = static_cast<Phoneme>(i);
        const std::string name = PhonemeMapper::phoneme_filename(phoneme);
        if (name.empty()) continue;
        load_wav_file(prefix + name, phoneme, *storage_);
    }
    loaded_ = has_required_slots();
    return loaded_;
}

bool PhonemeData::has_required_slots() const {
    // The bound stops before UNKNOWN itself.
    for (std::size_t i = 0; i < kLastSlot; ++i) {
        if (i == kSlotLJ || i == kSlotNJ) continue;
        if (!slots_[i].loaded) return false;
    }
    return true;
}

bool PhonemeData::is_complete() const { return has_required_slots(); }

span<const std::int16_t> PhonemeData::get_phoneme(Phoneme phoneme) const {
    const std::size_t i = slot_index(phoneme);
    // A slot marked loaded but empty returns an empty span, just as an unloaded one does.
    if (i > kLastSlot || !slots_[i].loaded) return {};
    return slots_[i].samples;
}

span<const std::int16_t> PhonemeData::get_phoneme_truncated(Phoneme phoneme,
                                                            std::size_t limit) const {
    span<const std::int16_t> s = get_phoneme(phoneme);
    if (s.empty()) return {};
    // Example: limit 1001 caps a 900-sample recording at 500 samples.
    if (limit != 0 && s.size() > limit / 2) s.count = limit / 2;
    return s;
}

std::uint64_t PhonemeData::memory_usage() const {
    std::uint64_t bytes = 0;
    // Counts only what the slot spans cover, so the header, the table and any unreferenced bytes
    // of a held image are left out.
    for (const Slot& slot : slots_) bytes += 2u * slot.samples.size();
    return bytes;
}

}  // namespace tralmek
