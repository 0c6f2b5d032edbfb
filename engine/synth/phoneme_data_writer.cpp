/*
 * Turns per-slot recordings into the packed image the loader parses, or into one WAV file per
 * slot. pack_voice converts each non-empty slot to little-endian bytes with samples_to_bytes and
 * passes the list to build_packed_image. That function lays out the header, entry table and data
 * section at the same field offsets the reader checks, and write_packed_file writes the result
 * out. from_data goes the other way, copying a loaded store's samples into owned vectors.
 */
#include "synth/phoneme_data_writer.h"

#include <algorithm>
#include <filesystem>

#include "synth/wav_io.h"

namespace tralmek {
namespace {

// Little-endian stores at a given offset; the vector must already be large enough.
void put_u16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<std::uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void put_u32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

}  // namespace

VoiceRecordings VoiceRecordings::from_data(const PhonemeData& data) {
    VoiceRecordings voice;
    voice.sample_rate = data.sample_rate();
    for (std::size_t i = 0; i < PhonemeData::kSlotCount; ++i) {
        const span<const std::int16_t> s = data.get_phoneme(static_cast<Phoneme>(i));
        // Copies rather than keeping spans, so the result outlives the store and its storage.
        if (!s.empty()) voice.slots[i].assign(s.begin(), s.end());
    }
    return voice;
}

std::vector<std::uint8_t> build_packed_image(std::uint32_t sample_rate,
                                             const std::vector<PackedEntry>& entries,
                                             span<const std::uint8_t> key) {
    namespace pf = packed_format;
    const std::size_t table = pf::kHeaderSize;
    const std::size_t data_offset = table + entries.size() * pf::kEntrySize;
    std::size_t data_size = 0;
    for (const PackedEntry& e : entries) data_size += e.bytes.size();
    // Every offset and size of the format is 32-bit.
    if (data_offset + data_size > 0xFFFFFFFFu) return {};

    // Zero-filled, so header bytes past the channel count and the unused bytes of each 32-byte
    // entry read as 0.
    std::vector<std::uint8_t> image(data_offset + data_size, 0);
    put_u32(image, pf::kOffMagic, pf::kMagic);
    put_u16(image, pf::kOffVersion, pf::kVersion);
    put_u16(image, pf::kOffFlags, key.empty() ? 0 : pf::kFlagScrambled);
    put_u32(image, pf::kOffCount, static_cast<std::uint32_t>(entries.size()));
    put_u32(image, pf::kOffTable, static_cast<std::uint32_t>(table));
    put_u32(image, pf::kOffData, static_cast<std::uint32_t>(data_offset));
    // The total is the whole image, so the reader's check that total does not exceed length passes
    // on an untruncated file.
    put_u32(image, pf::kOffTotal, static_cast<std::uint32_t>(image.size()));
    put_u32(image, pf::kOffRate, sample_rate);
    put_u16(image, pf::kOffBits, 16);
    put_u16(image, pf::kOffChannels, 1);

    std::size_t at = 0;  // within the data section
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t entry = table + i * pf::kEntrySize;
        const PackedEntry& e = entries[i];
        put_u32(image, entry + pf::kEntryPhoneme, e.phoneme);
        // Offsets are relative to the data section, matching the reader's section + offset.
        put_u32(image, entry + pf::kEntryOffset, static_cast<std::uint32_t>(at));
        put_u32(image, entry + pf::kEntrySizeField, static_cast<std::uint32_t>(e.bytes.size()));
        std::copy(e.bytes.begin(), e.bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(data_offset + at));
        at += e.bytes.size();
    }
    if (!key.empty()) {
        // The key index restarts at the data section and covers only it, leaving header and table
        // readable; with a 3-byte key, data byte 4 is combined with key byte 1.
        for (std::size_t i = 0; i < data_size; ++i) image[data_offset + i] ^= key[i % key.size()];
    }
    return image;
}

std::vector<std::uint8_t> samples_to_bytes(span<const std::int16_t> samples) {
    std::vector<std::uint8_t> bytes(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The cast to uint16 keeps the two's-complement bits: -2 becomes 0xFFFE, stored as FE then
        // FF.
        const auto v = static_cast<std::uint16_t>(samples[i]);
        bytes[2 * i] = static_cast<std::uint8_t>(v & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    return bytes;
}

std::vector<std::uint8_t> pack_voice(const VoiceRecordings& voice, span<const std::uint8_t> key) {
    std::vector<PackedEntry> entries;
    for (std::size_t i = 0; i < voice.slots.size(); ++i) {
        const auto& s = voice.slots[i];
        if (s.empty()) continue;
        // The slot number becomes the entry's phoneme value, so slots round-trip unchanged.
        entries.push_back({static_cast<std::uint32_t>(i), samples_to_bytes({s.data(), s.size()})});
    }
    return build_packed_image(voice.sample_rate, entries, key);
}

bool write_packed_file(const std::string& path, const VoiceRecordings& voice,
                       span<const std::uint8_t> key) {
    return write_image_file(path, pack_voice(voice, key));
}

bool write_wav_folder(const std::string& dir, const VoiceRecordings& voice) {
    std::error_code ec;
    // An empty dir creates no folder and writes bare names; failing to create the folder stops
    // before any file is written.
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (ec) return false;
    std::string prefix = dir;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    bool ok = true;
    for (std::size_t i = 0; i < voice.slots.size(); ++i) {
        const auto& s = voice.slots[i];
        const std::string name = PhonemeMapper::phoneme_filename(static_cast<Phoneme>(i));
        if (s.empty() || name.empty()) continue;
        // ok comes after the call, so later files are still written after one fails.
        ok = write_wav_file(prefix + name, {s.data(), s.size()}, voice.sample_rate) && ok;
    }
    return ok;
}

}  // namespace tralmek
