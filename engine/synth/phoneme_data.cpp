#include "synth/phoneme_data.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "synth/wav_io.h"

namespace tralmek {
namespace {

constexpr auto kSlotLJ = static_cast<std::size_t>(Phoneme::LJ);
constexpr auto kSlotNJ = static_cast<std::size_t>(Phoneme::NJ);
constexpr auto kLastSlot = static_cast<std::size_t>(Phoneme::UNKNOWN);

// Byte-wise reads: offsets in the image may be odd.
std::uint16_t u16_at(const std::uint8_t* p) {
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

PhonemeData::PhonemeData(PhonemeData&& other) noexcept
    : slots_(std::move(other.slots_)), sample_rate_(other.sample_rate_), loaded_(other.loaded_) {}

PhonemeData& PhonemeData::operator=(PhonemeData&& other) noexcept {
    if (this != &other) {
        slots_ = std::move(other.slots_);
        sample_rate_ = other.sample_rate_;
        loaded_ = other.loaded_;
    }
    return *this;
}

void PhonemeData::clear() {
    for (Slot& slot : slots_) {
        std::vector<std::int16_t>().swap(slot.samples);
        slot.loaded = false;
    }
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
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(end));
    if (!bytes.empty()) {
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!in) return false;
    }
    return load_from_memory(bytes.data(), bytes.size(), key);
}

bool PhonemeData::load_from_memory(const std::uint8_t* data, std::size_t length,
                                   span<const std::uint8_t> key) {
    clear();
    if (data == nullptr) return false;
    if (parse_packed_data(data, length, key)) return true;
    clear();
    return false;
}

void PhonemeData::xor_decrypt(std::vector<std::uint8_t>& bytes, span<const std::uint8_t> key) {
    if (key.empty()) return;
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
}

bool PhonemeData::parse_packed_data(const std::uint8_t* data, std::size_t length,
                                    span<const std::uint8_t> key) {
    namespace pf = packed_format;
    if (length < pf::kHeaderSize) return false;
    if (u32_at(data + pf::kOffMagic) != pf::kMagic) return false;
    if (u16_at(data + pf::kOffVersion) != pf::kVersion) return false;
    if (u32_at(data + pf::kOffTotal) > length) return false;
    const bool scrambled = (u16_at(data + pf::kOffFlags) & pf::kFlagScrambled) != 0;
    if (scrambled && key.empty()) return false;
    const std::uint32_t rate = accepted_sample_rate(u32_at(data + pf::kOffRate));
    if (rate == 0) return false;

    // The table and the data section must lie inside the image; all offset
    // arithmetic is 64-bit so that no sum can wrap.
    const std::uint64_t count = u32_at(data + pf::kOffCount);
    const std::uint64_t table = u32_at(data + pf::kOffTable);
    const std::uint64_t data_offset = u32_at(data + pf::kOffData);
    if (table + count * pf::kEntrySize > length) return false;
    if (data_offset > length) return false;

    const std::uint8_t* section = data + data_offset;
    const std::uint64_t section_length = length - data_offset;
    std::vector<std::uint8_t> unscrambled;
    if (scrambled) {
        unscrambled.assign(section, section + section_length);
        xor_decrypt(unscrambled, key);
        section = unscrambled.data();
    }

    sample_rate_ = rate;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = data + table + i * pf::kEntrySize;
        const std::uint32_t phoneme = u32_at(entry + pf::kEntryPhoneme);
        const std::uint64_t offset = u32_at(entry + pf::kEntryOffset);
        const std::uint64_t size = u32_at(entry + pf::kEntrySizeField);
        if (phoneme > kLastSlot || offset + size > section_length) continue;
        Slot& slot = slots_[phoneme];
        slot.samples.resize(static_cast<std::size_t>(size / 2));
        const std::uint8_t* src = section + offset;
        for (std::size_t k = 0; k < slot.samples.size(); ++k) {
            slot.samples[k] = static_cast<std::int16_t>(u16_at(src + 2 * k));
        }
        slot.loaded = true;
    }

    // An image without a single sample would load and then speak silence.
    bool any_sound = false;
    for (const Slot& slot : slots_) any_sound = any_sound || (slot.loaded && !slot.samples.empty());
    if (!any_sound) return false;
    loaded_ = true;
    return true;
}

bool PhonemeData::load_wav_file(const std::string& path, Phoneme phoneme) {
    WavAudio audio;
    if (read_wav_file(path, audio) != WavStatus::Ok) return false;
    Slot& slot = slots_[slot_index(phoneme)];
    slot.samples = std::move(audio.samples);
    slot.loaded = true;
    // The first file that states another rate fixes the voice's rate.
    if (sample_rate_ == kDefaultSampleRate) sample_rate_ = audio.sample_rate;
    return true;
}

bool PhonemeData::load_from_directory(const std::string& dir) {
    clear();
    std::string prefix = dir;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (std::size_t i = 0; i <= kLastSlot; ++i) {
        const auto phoneme = static_cast<Phoneme>(i);
        const std::string name = PhonemeMapper::phoneme_filename(phoneme);
        if (name.empty()) continue;
        load_wav_file(prefix + name, phoneme);
    }
    loaded_ = has_required_slots();
    return loaded_;
}

bool PhonemeData::has_required_slots() const {
    for (std::size_t i = 0; i < kLastSlot; ++i) {
        if (i == kSlotLJ || i == kSlotNJ) continue;
        if (!slots_[i].loaded) return false;
    }
    return true;
}

bool PhonemeData::is_complete() const { return has_required_slots(); }

span<const std::int16_t> PhonemeData::get_phoneme(Phoneme phoneme) const {
    const std::size_t i = slot_index(phoneme);
    if (i > kLastSlot || !slots_[i].loaded) return {};
    return {slots_[i].samples.data(), slots_[i].samples.size()};
}

span<const std::int16_t> PhonemeData::get_phoneme_truncated(Phoneme phoneme,
                                                            std::size_t limit) const {
    span<const std::int16_t> s = get_phoneme(phoneme);
    if (s.empty()) return {};
    if (limit != 0 && s.size() > limit / 2) s.count = limit / 2;
    return s;
}

std::uint64_t PhonemeData::memory_usage() const {
    std::uint64_t bytes = 0;
    for (const Slot& slot : slots_) bytes += 2u * slot.samples.size();
    return bytes;
}

}  // namespace tralmek
