/*
 * Tests the packed and WAV-folder writers by reading their output back through PhonemeData. A
 * voice of 34 noise recordings at rate 16000 is written with pack_voice, write_packed_file or
 * write_wav_folder and then loaded from memory, from file or from the folder, and slots and rate
 * must match. Other tests check the scrambling flag and the XOR layout of the data section, the
 * exact header and table fields, and which slots the folder writer leaves out.
 */
#include "synth/phoneme_data_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "synth/voice_test_util.h"

namespace tralmek {
namespace {

namespace pf = packed_format;

// A voice with a recording of its own length in every slot but UNKNOWN, at
// an uncommon rate so that the rate's round trip shows.
VoiceRecordings sample_voice() {
    VoiceRecordings v;
    v.sample_rate = 16000;
    for (std::size_t i = 0; i < 34; ++i) {
        // Slot i holds 100 + 37*i samples, from 100 in slot 0 to 1321 in slot 33, seeded with i +
        // 1.
        v.slots[i] = test::noise(100 + 37 * i, 20000.0, static_cast<std::uint32_t>(i + 1));
    }
    return v;
}

void expect_same_voice(const PhonemeData& d, const VoiceRecordings& v) {
    EXPECT_EQ(d.sample_rate(), v.sample_rate);
    for (std::size_t i = 0; i < PhonemeData::kSlotCount; ++i) {
        const span<const std::int16_t> s = d.get_phoneme(static_cast<Phoneme>(i));
        EXPECT_EQ(std::vector<std::int16_t>(s.begin(), s.end()), v.slots[i]) << "slot " << i;
    }
}

TEST(PhonemeDataWriter, PackedImageRoundTripsWithAndWithoutKey) {
    const VoiceRecordings voice = sample_voice();
    const std::uint8_t key_bytes[] = {0x01, 0x80, 0x7F, 0xFE, 0x33, 0x00, 0xA5};
    // An empty key, a one-byte key and a seven-byte key, so scrambling is tried both with a
    // repeating key and with none.
    const span<const std::uint8_t> keys[] = {{}, {key_bytes, 1}, {key_bytes, sizeof key_bytes}};
    test::TempDir dir;
    for (const span<const std::uint8_t>& key : keys) {
        SCOPED_TRACE(key.size());
        const std::string path = dir.file("voice.bin");
        ASSERT_TRUE(write_packed_file(path, voice, key));
        PhonemeData d;
        ASSERT_TRUE(d.load_from_file(path, key));
        EXPECT_TRUE(d.is_loaded());
        EXPECT_TRUE(d.is_complete());
        expect_same_voice(d, voice);
        // Rebuilding the recordings from the loaded store must also give back every slot.
        EXPECT_EQ(VoiceRecordings::from_data(d).slots, voice.slots);
    }
}

TEST(PhonemeDataWriter, ScrambledImageHidesItsSamples) {
    const VoiceRecordings voice = sample_voice();
    const std::uint8_t key_bytes[] = {0x5A, 0xC3};
    const span<const std::uint8_t> key(key_bytes, sizeof key_bytes);
    const auto plain = pack_voice(voice);
    const auto scrambled = pack_voice(voice, key);
    ASSERT_EQ(plain.size(), scrambled.size());
    // Slot 34 is empty, so 34 entries follow the 64-byte header and the data starts at 64 + 34*32
    // = 1152.
    const std::size_t data = pf::kHeaderSize + 34 * pf::kEntrySize;
    EXPECT_EQ(scrambled[pf::kOffFlags] & 1, 1);
    EXPECT_EQ(plain[pf::kOffFlags] & 1, 0);
    for (std::size_t i = data; i < plain.size(); ++i) {
        // Each data byte is XORed with the key repeated from the data start; byte data+3 uses
        // key_bytes[1] = 0xC3.
        ASSERT_EQ(scrambled[i], plain[i] ^ key_bytes[(i - data) % 2]) << i;
    }
    // Without the key it is refused; with another key it loads other samples.
    PhonemeData d;
    // A scrambled image is refused without a key but accepted with any key, which then yields
    // different samples.
    EXPECT_FALSE(d.load_from_memory(scrambled.data(), scrambled.size()));
    const std::uint8_t wrong[] = {0x11};
    ASSERT_TRUE(d.load_from_memory(scrambled.data(), scrambled.size(), {wrong, 1}));
    const span<const std::int16_t> a = d.get_phoneme(static_cast<Phoneme>(0));
    EXPECT_NE(std::vector<std::int16_t>(a.begin(), a.end()), voice.slots[0]);
}

TEST(PhonemeDataWriter, HeaderFields) {
    const auto image = build_packed_image(22050, {{3, {1, 2, 3}}, {5, {4, 5}}});
    // 64 header bytes, two 32-byte entries and 3 + 2 data bytes make 133.
    ASSERT_EQ(image.size(), pf::kHeaderSize + 2 * pf::kEntrySize + 5);
    EXPECT_EQ(std::string(image.begin(), image.begin() + 4), "KMRT");
    const auto u32 = [&](std::size_t at) {
        // Reads a little-endian 32-bit field; the top byte is widened first so that shifting it by
        // 24 stays unsigned.
        return image[at] | image[at + 1] << 8 | image[at + 2] << 16 | static_cast<std::uint32_t>(image[at + 3]) << 24;
    };
    EXPECT_EQ(u32(pf::kOffCount), 2u);
    EXPECT_EQ(u32(pf::kOffTable), 64u);
    EXPECT_EQ(u32(pf::kOffData), 128u);
    EXPECT_EQ(u32(pf::kOffTotal), image.size());
    EXPECT_EQ(u32(pf::kOffRate), 22050u);
    EXPECT_EQ(u32(64 + pf::kEntryPhoneme), 3u);
    EXPECT_EQ(u32(64 + pf::kEntryOffset), 0u);
    EXPECT_EQ(u32(64 + pf::kEntrySizeField), 3u);
    // The second entry's offset is relative to the data start, so it starts right after the first
    // entry's 3 bytes.
    EXPECT_EQ(u32(96 + pf::kEntryOffset), 3u);  // odd offset
    EXPECT_EQ(u32(96 + pf::kEntrySizeField), 2u);
}

TEST(PhonemeDataWriter, WavFolderRoundTrips) {
    const VoiceRecordings voice = sample_voice();
    test::TempDir dir;
    // The nested folder does not exist yet, so write_wav_folder must create it.
    const std::string folder = dir.file("voice/nested");  // created by the writer
    ASSERT_TRUE(write_wav_folder(folder, voice));
    EXPECT_TRUE(std::filesystem::exists(folder + "/PHONEME_SH.wav"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/-.wav"));
    PhonemeData d;
    ASSERT_TRUE(d.load_from_directory(folder));
    EXPECT_TRUE(d.is_complete());
    expect_same_voice(d, voice);
}

TEST(PhonemeDataWriter, WavFolderSkipsUnknownAndEmptySlots) {
    VoiceRecordings voice = sample_voice();
    // Slot 34 (UNKNOWN) gets samples and Q is emptied; neither may produce a file.
    voice.slots[34] = {1, 2, 3};
    voice.slots[16].clear();  // Q
    test::TempDir dir;
    ASSERT_TRUE(write_wav_folder(dir.str(), voice));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.str())) ++files;
    // Slots 0 to 33 give 34 files, and leaving out Q leaves 33.
    EXPECT_EQ(files, 33u);
    EXPECT_FALSE(std::filesystem::exists(dir.file("PHONEME_Q.wav")));
}

TEST(PhonemeDataWriter, FolderInPlaceOfAFileFails) {
    test::TempDir dir;
    // A folder path cannot take the packed file, and an existing plain file cannot become the WAV
    // folder.
    EXPECT_FALSE(write_packed_file(dir.str(), sample_voice()));
    test::write_bytes(dir.file("plain"), {1});
    EXPECT_FALSE(write_wav_folder(dir.file("plain"), sample_voice()));
}

}  // namespace
}  // namespace tralmek
