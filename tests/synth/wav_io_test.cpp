/*
 * Tests the WAV reader, the writer and the sample-rate rule. build_wav assembles a RIFF/WAVE byte
 * image from a WavLayout, and hostile_wavs pairs layouts with the status the reader must return.
 * Each test writes its images into a TempDir and reads them back with read_wav_file. On failure
 * the test checks that the output WavAudio is left exactly as it was. A seeded mutation loop
 * checks that corrupted files never produce more samples than the file has bytes for, or a rate
 * out of range.
 */
#include "synth/wav_io.h"

#include <gtest/gtest.h>

#include <optional>

#include "synth/voice_test_util.h"

namespace tralmek {
namespace {

using test::append_tag;
using test::append_u16;
using test::append_u32;

// The defaults describe a valid mono 16-bit PCM file at 22050 Hz, so each case only changes the
// fields it is testing.
struct WavLayout {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::vector<std::uint8_t> fmt_extra;          // bytes after the first 16 of fmt
    std::vector<std::uint8_t> chunks_before_data;  // raw chunks between fmt and data
    bool has_data = true;
    std::optional<std::uint32_t> data_size;       // stated size; default: the real one
    std::vector<std::uint8_t> data;
};

// Fields are written in RIFF order. The byte rate and block align are derived from the layout: the
// defaults give 22050 × 1 × 16 / 8 = 44100 and 2.
std::vector<std::uint8_t> build_wav(const WavLayout& s) {
    std::vector<std::uint8_t> b;
    append_tag(b, "RIFF");
    append_u32(b, 0);  // fixed below
    append_tag(b, "WAVE");
    append_tag(b, "fmt ");
    append_u32(b, static_cast<std::uint32_t>(16 + s.fmt_extra.size()));
    append_u16(b, s.format);
    append_u16(b, s.channels);
    append_u32(b, s.rate);
    append_u32(b, s.rate * s.channels * s.bits / 8);
    append_u16(b, static_cast<std::uint16_t>(s.channels * s.bits / 8));
    append_u16(b, s.bits);
    b.insert(b.end(), s.fmt_extra.begin(), s.fmt_extra.end());
    // An odd-sized extension gets a pad byte so the next chunk starts at an even offset. The pad
    // is not counted in the fmt size.
    if (s.fmt_extra.size() % 2) b.push_back(0);
    b.insert(b.end(), s.chunks_before_data.begin(), s.chunks_before_data.end());
    if (s.has_data) {
        append_tag(b, "data");
        // The stated size can differ from the bytes actually appended, which lets the reader's
        // trust in the header be tested.
        append_u32(b, s.data_size.value_or(static_cast<std::uint32_t>(s.data.size())));
        b.insert(b.end(), s.data.begin(), s.data.end());
    }
    // The RIFF size counts everything after its own tag and size field. The plain case is 52
    // bytes, so it stores 44.
    test::put_u32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
    return b;
}

std::vector<std::uint8_t> le_samples(std::initializer_list<std::int16_t> v) {
    std::vector<std::uint8_t> b;
    // Each sample is written in two's complement, little-endian; for example, -200 becomes 0x38,
    // 0xFF.
    for (std::int16_t s : v) append_u16(b, static_cast<std::uint16_t>(s));
    return b;
}

// The extension of a WAVE_FORMAT_EXTENSIBLE fmt chunk with the given
// sub-format code.
std::vector<std::uint8_t> extensible(std::uint16_t sub_format) {
    std::vector<std::uint8_t> e;
    // 22 is the number of bytes after cbSize: 2 + 4 + 2 + 14. That makes the whole extension 24
    // bytes, so no pad byte is added.
    append_u16(e, 22);  // cbSize
    append_u16(e, 16);  // valid bits
    append_u32(e, 4);   // channel mask
    append_u16(e, sub_format);
    const std::uint8_t guid_tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    e.insert(e.end(), guid_tail, guid_tail + 14);
    return e;
}

// For cases that must fail, samples stays empty and rate is not checked.
struct HostileWav {
    const char* name;
    WavLayout layout;
    WavStatus status;
    std::vector<std::int16_t> samples;  // expected when Ok
    std::uint32_t rate = 22050;         // expected when Ok
};

std::vector<HostileWav> hostile_wavs() {
    const auto four = le_samples({100, -200, 300, -400});
    std::vector<HostileWav> cases;
    {
        HostileWav c{"plain", {}, WavStatus::Ok, {100, -200, 300, -400}};
        c.layout.data = four;
        cases.push_back(c);
    }
    {
        // A chunk claiming 4 GiB: only what the file holds is allocated.
        HostileWav c{"data claims 4 GiB", {}, WavStatus::Ok, {100, -200, 300, -400}};
        c.layout.data = four;
        // Only 8 data bytes follow this claim, and the expected result is still the four samples.
        c.layout.data_size = 0xFFFFFFFFu;
        cases.push_back(c);
    }
    {
        // An odd-sized LIST chunk is followed by its pad byte; without the
        // pad the reader would land one byte short of "data".
        HostileWav c{"odd LIST chunk before data", {}, WavStatus::Ok, {100, -200, 300, -400}};
        auto& pre = c.layout.chunks_before_data;
        append_tag(pre, "LIST");
        // The size 5 covers "INFOx" only; the pad byte after it is not counted.
        append_u32(pre, 5);
        for (char ch : std::string("INFOx")) pre.push_back(static_cast<std::uint8_t>(ch));
        pre.push_back(0);  // pad
        c.layout.data = four;
        cases.push_back(c);
    }
    {
        HostileWav c{"fmt chunk of 18 bytes", {}, WavStatus::Ok, {100, -200, 300, -400}};
        // Two zero bytes make a fmt chunk of 18 bytes, which the reader must step over to reach
        // the data chunk.
        c.layout.fmt_extra = {0, 0};
        c.layout.data = four;
        cases.push_back(c);
    }
    {
        HostileWav c{"extensible PCM", {}, WavStatus::Ok, {100, -200, 300, -400}};
        // Format 0xFFFE defers to the sub-format in the extension: code 1 here is accepted, while
        // code 3 further down is rejected.
        c.layout.format = 0xFFFE;
        c.layout.fmt_extra = extensible(1);
        c.layout.data = four;
        cases.push_back(c);
    }
    {
        HostileWav c{"odd data size drops the last byte", {}, WavStatus::Ok, {100, -200, 300}};
        c.layout.data = four;
        // Seven data bytes hold three whole samples; the trailing byte must not become a fourth
        // sample.
        c.layout.data.pop_back();
        cases.push_back(c);
    }
    {
        // Agrees with accepted_sample_rate, which maps a stated rate of 0 to 22050.
        HostileWav c{"sample rate 0 reads as 22050", {}, WavStatus::Ok, {100, -200, 300, -400}, 22050};
        c.layout.rate = 0;
        c.layout.data = four;
        cases.push_back(c);
    }
    {
        HostileWav c{"sample rate 16000", {}, WavStatus::Ok, {100, -200, 300, -400}, 16000};
        c.layout.rate = 16000;
        c.layout.data = four;
        cases.push_back(c);
    }
    {
        HostileWav c{"sample rate 10^9", {}, WavStatus::BadSampleRate, {}};
        c.layout.rate = 1000000000u;
        c.layout.data = four;
        cases.push_back(c);
    }
    {
        // The accepted range is 8000 to 48000 inclusive, so 7999 and 48001 sit one step outside
        // each end.
        HostileWav c{"sample rate 7999", {}, WavStatus::BadSampleRate, {}};
        c.layout.rate = 7999;
        c.layout.data = four;
        cases.push_back(c);
    }
    {
        HostileWav c{"sample rate 48001", {}, WavStatus::BadSampleRate, {}};
        c.layout.rate = 48001;
        c.layout.data = four;
        cases.push_back(c);
    }
    {
        HostileWav c{"8-bit", {}, WavStatus::UnsupportedFormat, {}};
        c.layout.bits = 8;
        c.layout.data = {128, 129, 130, 131};
        cases.push_back(c);
    }
    {
        HostileWav c{"stereo", {}, WavStatus::UnsupportedFormat, {}};
        c.layout.channels = 2;
        c.layout.data = four;
        cases.push_back(c);
    }
    {
        HostileWav c{"IEEE float", {}, WavStatus::UnsupportedFormat, {}};
        c.layout.format = 3;
        c.layout.data = four;
        cases.push_back(c);
    }
    {
        HostileWav c{"extensible float", {}, WavStatus::UnsupportedFormat, {}};
        c.layout.format = 0xFFFE;
        c.layout.fmt_extra = extensible(3);
        c.layout.data = four;
        cases.push_back(c);
    }
    {
        HostileWav c{"no data chunk", {}, WavStatus::NoData, {}};
        c.layout.has_data = false;
        cases.push_back(c);
    }
    {
        HostileWav c{"chunk skipping past the end", {}, WavStatus::NoData, {}};
        auto& pre = c.layout.chunks_before_data;
        append_tag(pre, "junk");
        // A size this large sends the chunk skip past the end of the file, so the data chunk that
        // follows is never reached.
        append_u32(pre, 0xFFFFFFF0u);
        c.layout.data = four;
        cases.push_back(c);
    }
    return cases;
}

// The output is pre-filled with sentinel values so a failing read can be shown to leave it
// untouched. Every case reuses one path, which write_bytes truncates each time.
TEST(WavIo, HostileFilesGiveTheirDocumentedResult) {
    test::TempDir dir;
    for (const HostileWav& c : hostile_wavs()) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("case.wav");
        test::write_bytes(path, build_wav(c.layout));
        WavAudio audio;
        audio.samples = {7};
        audio.sample_rate = 1234;
        EXPECT_EQ(read_wav_file(path, audio), c.status);
        if (c.status == WavStatus::Ok) {
            EXPECT_EQ(audio.samples, c.samples);
            EXPECT_EQ(audio.sample_rate, c.rate);
        } else {
            EXPECT_EQ(audio.samples, std::vector<std::int16_t>{7});  // untouched
            EXPECT_EQ(audio.sample_rate, 1234u);
        }
    }
}

// The base image has an odd LIST chunk of 3 bytes plus its pad, then eight samples. Each of 400
// seeded rounds changes one byte, and every fourth round also truncates the file.
TEST(WavIo, MutatedFilesNeverYieldMoreThanTheFileHolds) {
    test::TempDir dir;
    WavLayout layout;
    auto& pre = layout.chunks_before_data;
    append_tag(pre, "LIST");
    append_u32(pre, 3);
    pre.insert(pre.end(), {1, 2, 3, 0});
    layout.data = le_samples({1, 2, 3, 4, 5, 6, 7, 8});
    const auto base = build_wav(layout);
    std::uint32_t seed = 777;
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    const std::string path = dir.file("mutated.wav");
    for (int round = 0; round < 400; ++round) {
        auto bytes = base;
        // Offsets start at 16 so the RIFF tag, RIFF size, WAVE tag and fmt tag stay intact and the
        // mutation reaches deeper parsing.
        const std::size_t at = 16 + next() % (bytes.size() - 16);  // keep the RIFF/WAVE/fmt tags
        bytes[at] = static_cast<std::uint8_t>(next() >> 24);
        // The remainder is below the image size, so the file always loses at least one byte, and
        // can become empty.
        if (round % 4 == 0) bytes.resize(next() % bytes.size());
        test::write_bytes(path, bytes);
        WavAudio audio;
        if (read_wav_file(path, audio) == WavStatus::Ok) {
            EXPECT_LE(2 * audio.samples.size(), bytes.size());
            EXPECT_GE(audio.sample_rate, kMinSampleRate);
            EXPECT_LE(audio.sample_rate, kMaxSampleRate);
        }
    }
}

// Starting from a valid image, each case breaks one header piece: the RIFF tag at offset 0, the
// WAVE tag at 8, the fmt tag at 12, or the fmt size at 16 (set to 12, under the 16 bytes needed).
// 35 bytes is one short of the 36 bytes that reach the end of the fmt body.
TEST(WavIo, BrokenHeadersAreNotWave) {
    test::TempDir dir;
    WavLayout good;
    good.data = le_samples({1, 2});
    const std::vector<std::uint8_t> image = build_wav(good);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"35 bytes", {image.begin(), image.begin() + 35}});
    auto not_riff = image;
    not_riff[0] = 'X';
    cases.push_back({"not RIFF", not_riff});
    auto not_wave = image;
    not_wave[8] = 'X';
    cases.push_back({"not WAVE", not_wave});
    auto no_fmt = image;
    no_fmt[12] = 'X';
    cases.push_back({"no fmt", no_fmt});
    auto short_fmt = image;
    test::put_u32(short_fmt, 16, 12);
    cases.push_back({"fmt of 12 bytes", short_fmt});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("broken.wav");
        test::write_bytes(path, c.bytes);
        WavAudio audio;
        EXPECT_EQ(read_wav_file(path, audio), WavStatus::NotWave);
    }
}

TEST(WavIo, MissingFileOrFolderCannotBeOpened) {
    test::TempDir dir;
    WavAudio audio;
    EXPECT_EQ(read_wav_file(dir.file("missing.wav"), audio), WavStatus::OpenFailed);
    // A path naming a folder must also fail at the open step, not later.
    EXPECT_EQ(read_wav_file(dir.str(), audio), WavStatus::OpenFailed);
}

TEST(WavIo, WrittenFileReadsBack) {
    test::TempDir dir;
    // The samples include both int16 extremes and mixed signs to catch sign or byte-order errors.
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 12345, -54};
    const std::string path = dir.file("round.wav");
    ASSERT_TRUE(write_wav_file(path, {samples.data(), samples.size()}, 44100));
    WavAudio audio;
    ASSERT_EQ(read_wav_file(path, audio), WavStatus::Ok);
    EXPECT_EQ(audio.samples, samples);
    EXPECT_EQ(audio.sample_rate, 44100u);
    // The writer emits a 44-byte header with no extra chunks, so seven samples make 58 bytes.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 2u * samples.size());
}

TEST(WavIo, WritingIntoAMissingFolderFails) {
    test::TempDir dir;
    const std::int16_t one = 1;
    // The nested folders do not exist under the temporary folder, and the writer reports false
    // rather than creating them.
    EXPECT_FALSE(write_wav_file(dir.file("no/such/folder.wav"), {&one, 1}, 22050));
}

TEST(WavIo, AcceptedSampleRates) {
    // Each pair is a stated rate and the rate used, where 0 means rejected. A stated 0 falls back
    // to 22050.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 22050}, {8000, 8000}, {22050, 22050}, {48000, 48000},
        {7999, 0},  {48001, 0},   {1000000000u, 0}, {0xFFFFFFFFu, 0},
    };
    for (const auto& [stated, used] : cases) {
        EXPECT_EQ(accepted_sample_rate(stated), used) << stated;
    }
}

}  // namespace
}  // namespace tralmek
