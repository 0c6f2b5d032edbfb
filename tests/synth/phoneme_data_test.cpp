/*
 * Tests PhonemeData loading from packed voice images in memory or on disk and from folders of WAV
 * files. Images come from build_packed_image and are corrupted in place with put_u16/put_u32 at
 * the packed_format offsets. Each test then checks the outcome through the accessors: is_loaded,
 * the samples in each slot, sample_rate and memory_usage. A failed packed load is expected to
 * empty the store and reset the rate to 22050, while a file that cannot be opened leaves the store
 * as it was. Folder tests write one WAV per slot, named by PhonemeMapper::phoneme_filename.
 */
#include "synth/phoneme_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "synth/phoneme_data_writer.h"
#include "synth/voice_test_util.h"
#include "synth/wav_io.h"

namespace tralmek {
namespace {

namespace pf = packed_format;
using test::put_u16;
using test::put_u32;

constexpr auto kA = Phoneme::A;
constexpr auto kB = Phoneme::B;
constexpr auto kE = Phoneme::E;
constexpr auto kQ = Phoneme::Q;
constexpr auto kLJ = Phoneme::LJ;
constexpr auto kNJ = Phoneme::NJ;
constexpr auto kSilence = Phoneme::SILENCE;
constexpr auto kUnknown = Phoneme::UNKNOWN;
// Phoneme id 35 stands for an out-of-range slot, the same id the hostile images use for an
// unusable entry.
constexpr auto kBeyond = static_cast<Phoneme>(35);

// Copies the span into a vector so that EXPECT_EQ can compare it with a recording and print both
// on failure.
std::vector<std::int16_t> samples_of(span<const std::int16_t> s) { return {s.begin(), s.end()}; }

// A recording per slot that tells the slots apart.
std::vector<std::int16_t> recording(std::size_t slot, std::size_t n = 40) {
    std::vector<std::int16_t> r(n);
    for (std::size_t k = 0; k < n; ++k) {
        // Value is slot*1000+k, with the sign flipped on odd k; slot 4 gives 4000, -4001, 4002, so
        // no two slots share a recording.
        r[k] = static_cast<std::int16_t>(static_cast<int>(slot * 1000 + k) * (k % 2 ? -1 : 1));
    }
    return r;
}

// Slots 0 (A) and 4 (E), 40 samples each, so 80 data bytes per entry; the image is 64 header +
// 2*32 table + 160 data = 288 bytes, scrambled when the key is non-empty.
std::vector<std::uint8_t> two_slot_image(span<const std::uint8_t> key = {}) {
    return build_packed_image(22050,
                              {{0, samples_to_bytes({recording(0).data(), 40})},
                               {4, samples_to_bytes({recording(4).data(), 40})}},
                              key);
}

// Loads the whole vector; with an empty key only plain images are expected to load.
bool load(PhonemeData& d, const std::vector<std::uint8_t>& image, span<const std::uint8_t> key = {}) {
    return d.load_from_memory(image.data(), image.size(), key);
}

// One malformed-image case: make builds a fresh image, loads gives the expected result, and rate
// is checked only when it loads.
struct HostileImage {
    const char* name;
    std::function<std::vector<std::uint8_t>()> make;
    bool loads;
    std::uint32_t rate = 22050;  // when it loads
};

std::vector<HostileImage> hostile_images() {
    static const std::uint8_t key_bytes[] = {0x5A, 0x13, 0xC7};
    const span<const std::uint8_t> key(key_bytes, sizeof key_bytes);
    // Turns an in-place patch into a factory that patches a freshly built two-slot image on each
    // call, so no case sees another's edits.
    auto patched = [](auto patch) {
        return [patch] {
            auto img = two_slot_image();
            patch(img);
            return img;
        };
    };
    // A total-size field above the image length is refused but one below it still loads; rate 0
    // reads as 22050 while 7999, 48001 and 10^9 are refused; 63 bytes is one short of the 64-byte
    // header.
    return {
        {"well formed", [] { return two_slot_image(); }, true},
        {"63 bytes", [] { auto i = two_slot_image(); i.resize(63); return i; }, false},
        {"empty", [] { return std::vector<std::uint8_t>{}; }, false},
        {"wrong magic", patched([](auto& i) { i[0] = 'T'; }), false},
        {"version 2", patched([](auto& i) { put_u16(i, pf::kOffVersion, 2); }), false},
        {"total size one byte beyond", patched([](auto& i) { put_u32(i, pf::kOffTotal, i.size() + 1); }), false},
        {"total size below the length", patched([](auto& i) { put_u32(i, pf::kOffTotal, 64); }), true},
        {"scrambled without a key", [key] { return two_slot_image(key); }, false},
        {"entry table beyond the image", patched([](auto& i) { put_u32(i, pf::kOffTable, i.size() - 16); }), false},
        {"entry table offset 2^32-1", patched([](auto& i) { put_u32(i, pf::kOffTable, 0xFFFFFFFFu); }), false},
        {"entry count 2^32-1", patched([](auto& i) { put_u32(i, pf::kOffCount, 0xFFFFFFFFu); }), false},
        {"data offset beyond the image", patched([](auto& i) { put_u32(i, pf::kOffData, i.size() + 1); }), false},
        {"sample rate 0 reads as 22050", patched([](auto& i) { put_u32(i, pf::kOffRate, 0); }), true, 22050},
        {"sample rate 16000", patched([](auto& i) { put_u32(i, pf::kOffRate, 16000); }), true, 16000},
        {"sample rate 10^9", patched([](auto& i) { put_u32(i, pf::kOffRate, 1000000000u); }), false},
        {"sample rate 7999", patched([](auto& i) { put_u32(i, pf::kOffRate, 7999); }), false},
        {"sample rate 48001", patched([](auto& i) { put_u32(i, pf::kOffRate, 48001); }), false},
        {"no entries", [] { return build_packed_image(22050, {}); }, false},
        {"only unusable entries",
         [] { return build_packed_image(22050, {{35, {1, 2}}, {0xFFFFFFFFu, {3, 4}}, {2, {}}, {3, {9}}}); },
         false},
        {"entry offset 2^32-1",
         patched([](auto& i) {
             // The first entry's offset and the second entry's size both become 2^32-1, so neither
             // entry fits in the image, none is usable and the load fails.
             put_u32(i, pf::kHeaderSize + pf::kEntryOffset, 0xFFFFFFFFu);
             put_u32(i, pf::kHeaderSize + pf::kEntrySize + pf::kEntrySizeField, 0xFFFFFFFFu);
         }),
         false},
    };
}

TEST(PhonemeData, HostileImagesGiveTheirDocumentedResult) {
    for (const HostileImage& c : hostile_images()) {
        SCOPED_TRACE(c.name);
        // The earlier load is at rate 16000 with slot B filled, so stale state after a failed load
        // would show up as that rate or as B's samples.
        PhonemeData d;
        // Start from a loaded store: a failed load must leave it empty.
        const auto good = build_packed_image(16000, {{1, {1, 0, 2, 0}}});
        ASSERT_TRUE(load(d, good));
        const auto image = c.make();
        EXPECT_EQ(load(d, image), c.loads);
        EXPECT_EQ(d.is_loaded(), c.loads);
        if (c.loads) {
            EXPECT_EQ(d.sample_rate(), c.rate);
            // A case that loads must still deliver both original recordings unchanged.
            EXPECT_EQ(samples_of(d.get_phoneme(kA)), recording(0));
            EXPECT_EQ(samples_of(d.get_phoneme(kE)), recording(4));
        } else {
            EXPECT_EQ(d.memory_usage(), 0u);
            EXPECT_TRUE(d.get_phoneme(kB).empty());
            // A failed load resets the rate to 22050, not to the 16000 of the earlier image.
            EXPECT_EQ(d.sample_rate(), 22050u);
        }
    }
}

TEST(PhonemeData, MutatedImagesNeverYieldSlotsBeyondTheImage) {
    // Deterministic corruption of header, table and data bytes; whatever the
    // outcome, no slot of a loaded store is larger than the image and a
    // failed store holds nothing.
    const auto base = two_slot_image();
    std::uint32_t seed = 12345;
    // 32-bit linear congruential step that wraps modulo 2^32; the fixed seed makes every run
    // corrupt the same bytes.
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 3000; ++round) {
        auto image = base;
        // Between 1 and 4 bytes are changed per round.
        const int flips = 1 + static_cast<int>(next() % 4);
        for (int f = 0; f < flips; ++f) {
            // Mostly the header and the table, where the offsets are.
            const std::size_t at = next() % 4 ? next() % 128 : next() % image.size();
            // Takes the top byte of the next value as the new byte.
            image[at] = static_cast<std::uint8_t>(next() >> 24);
        }
        // Magic and version are restored each round so the loader gets past its first checks and
        // has to deal with the corrupted offsets and sizes.
        image[0] = 'K', image[1] = 'M', image[2] = 'R', image[3] = 'T';
        put_u16(image, pf::kOffVersion, 1);
        // Every third round also truncates the image to a random length below its size, possibly
        // to zero.
        if (round % 3 == 0) image.resize(next() % image.size());
        PhonemeData d;
        if (load(d, image)) {
            EXPECT_TRUE(d.is_loaded());
            for (std::size_t i = 0; i < PhonemeData::kSlotCount; ++i) {
                // At 2 bytes per sample, a slot reaching past the image would need more bytes than
                // the image holds.
                EXPECT_LE(2 * d.get_phoneme(static_cast<Phoneme>(i)).size(), image.size());
            }
        } else {
            EXPECT_EQ(d.memory_usage(), 0u);
        }
    }
}

TEST(PhonemeData, BadEntriesAreSkippedAndTheRestLoads) {
    // The first entry has phoneme 35; the second is moved to run one byte
    // past the data section; the third holds 7 bytes, so the fourth starts at
    // an odd offset.
    const std::vector<std::int16_t> b = recording(1, 6), q = recording(16, 5);
    std::vector<PackedEntry> entries = {
        {35, samples_to_bytes({b.data(), b.size()})},
        {2, {1, 2, 3, 4}},
        {0, {1, 0, 2, 0, 3, 0, 4}},
        {16, samples_to_bytes({q.data(), q.size()})},
    };
    auto image = build_packed_image(22050, entries);
    const std::size_t second = pf::kHeaderSize + pf::kEntrySize;
    // The data section is 12+4+7+10 = 33 bytes; setting the second entry's offset to 33-3 = 30
    // makes its 4 bytes end at 34, one past the section, so that entry is skipped.
    put_u32(image, second + pf::kEntryOffset, static_cast<std::uint32_t>(image.size() - pf::kHeaderSize - 4 * pf::kEntrySize - 3));
    PhonemeData d;
    ASSERT_TRUE(load(d, image));
    EXPECT_TRUE(d.get_phoneme(static_cast<Phoneme>(2)).empty());
    // The 7-byte entry yields 3 samples; its odd trailing byte is dropped.
    EXPECT_EQ(samples_of(d.get_phoneme(kA)), (std::vector<std::int16_t>{1, 2, 3}));
    EXPECT_EQ(samples_of(d.get_phoneme(kQ)), q);
    // 3 + 5 samples at 2 bytes each is 16 bytes; the skipped entries and the dropped byte count
    // for nothing.
    EXPECT_EQ(d.memory_usage(), 2u * (3 + 5));
}

TEST(PhonemeData, LaterEntryReplacesEarlierOne) {
    // Both entries name slot 0; the second one is expected to win.
    const auto image = build_packed_image(22050, {{0, {1, 0}}, {0, {2, 0, 3, 0}}});
    PhonemeData d;
    ASSERT_TRUE(load(d, image));
    EXPECT_EQ(samples_of(d.get_phoneme(kA)), (std::vector<std::int16_t>{2, 3}));
}

TEST(PhonemeData, KeyUnscramblesAndIsIgnoredForAPlainImage) {
    const std::uint8_t key_bytes[] = {0x5A, 0x13, 0xC7, 0x00, 0xFF};
    const span<const std::uint8_t> key(key_bytes, sizeof key_bytes);
    PhonemeData d;
    // A scrambled image is undone with the key it was built with; the same key given with a plain
    // image is ignored.
    ASSERT_TRUE(load(d, two_slot_image(key), key));
    EXPECT_EQ(samples_of(d.get_phoneme(kE)), recording(4));
    ASSERT_TRUE(load(d, two_slot_image(), key));
    EXPECT_EQ(samples_of(d.get_phoneme(kE)), recording(4));
}

// A file is read into memory its samples stay in, where they lie on a
// 16-bit boundary, and copied out elsewhere; either way a file gives what the
// same image in memory gives: plain or scrambled, entries at odd offsets, and
// a later entry for a slot replacing an earlier one whichever of them is
// aligned.
TEST(PhonemeData, FileGivesWhatMemoryGives) {
    const std::uint8_t key_bytes[] = {0x5A, 0x13, 0xC7};
    const span<const std::uint8_t> key(key_bytes, sizeof key_bytes);
    const std::vector<std::int16_t> a = recording(0, 7), e = recording(4, 9);
    const auto bytes = [](const std::vector<std::int16_t>& r) { return samples_to_bytes({r.data(), r.size()}); };
    const struct {
        const char* name;
        std::vector<PackedEntry> entries;
        bool scrambled;
    } cases[] = {
        {"aligned", {{0, bytes(a)}, {4, bytes(e)}}, false},
        {"odd after a 3-byte entry", {{2, {1, 2, 3}}, {0, bytes(a)}, {4, bytes(e)}}, false},
        {"odd entry replaced by an aligned one", {{2, {9, 9, 9}}, {0, bytes(e)}, {1, {5}}, {0, bytes(a)}}, false},
        {"aligned entry replaced by an odd one", {{0, bytes(e)}, {2, {9}}, {0, bytes(a)}}, false},
        {"scrambled with an odd entry", {{2, {1, 2, 3}}, {0, bytes(a)}, {4, bytes(e)}}, true},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        // Only the scrambled case is built with the key, yet both loads below always pass it,
        // relying on a plain image ignoring the key.
        const auto image = build_packed_image(22050, c.entries, c.scrambled ? key : span<const std::uint8_t>{});
        // Every case rewrites the same path, so each file load sees only that case's image.
        const std::string path = dir.file("voice.bin");
        test::write_bytes(path, image);
        PhonemeData from_memory, from_file;
        ASSERT_TRUE(from_memory.load_from_memory(image.data(), image.size(), key)) << c.name;
        ASSERT_TRUE(from_file.load_from_file(path, key)) << c.name;
        // Every slot is compared, not only A, so a replacement that went to the wrong slot would
        // also show.
        for (std::size_t i = 0; i < PhonemeData::kSlotCount; ++i) {
            const auto p = static_cast<Phoneme>(i);
            EXPECT_EQ(samples_of(from_file.get_phoneme(p)), samples_of(from_memory.get_phoneme(p))) << c.name << " slot " << i;
        }
        EXPECT_EQ(samples_of(from_file.get_phoneme(kA)), a) << c.name;
        EXPECT_EQ(from_file.memory_usage(), from_memory.memory_usage()) << c.name;
    }
}

// Whoever holds the sample owner may go on reading the recordings after the
// store lets them go: cleared, loaded anew or destroyed.
TEST(PhonemeData, SampleOwnerKeepsTheRecordingsAlive) {
    test::TempDir dir;
    const std::string path = dir.file("voice.bin");
    test::write_bytes(path, two_slot_image());
    // Ways 0 and 1 destroy the store and ways 2 and 3 reload it; odd ways load from the file and
    // even ways from memory.
    for (int way = 0; way < 4; ++way) {
        auto d = std::make_unique<PhonemeData>();
        ASSERT_TRUE(way % 2 ? d->load_from_file(path) : load(*d, two_slot_image()));
        // Holding this shared pointer is what must keep kept's samples valid after the store lets
        // them go.
        const std::shared_ptr<const void> owner = d->sample_owner();
        ASSERT_NE(owner, nullptr);
        const span<const std::int16_t> kept = d->get_phoneme(kE);
        if (way < 2) {
            d.reset();
        } else {
            // The reload puts a one-sample recording in slot E while kept still points at the old
            // one.
            ASSERT_TRUE(load(*d, build_packed_image(22050, {{4, {1, 0}}})));
            EXPECT_EQ(samples_of(d->get_phoneme(kE)), (std::vector<std::int16_t>{1}));
        }
        EXPECT_EQ(samples_of(kept), recording(4)) << way;
    }
    PhonemeData empty;
    // A store that never loaded has no owner to hand out.
    EXPECT_EQ(empty.sample_owner(), nullptr);
}

TEST(PhonemeData, NullMemoryFails) {
    PhonemeData d;
    // A null pointer with a non-zero size must fail rather than be read.
    EXPECT_FALSE(d.load_from_memory(nullptr, 100));
    EXPECT_FALSE(d.is_loaded());
}

TEST(PhonemeData, FileThatCannotBeOpenedLeavesTheStoreUnchanged) {
    test::TempDir dir;
    const std::string path = dir.file("voice.bin");
    test::write_bytes(path, two_slot_image());
    PhonemeData d;
    ASSERT_TRUE(d.load_from_file(path));
    EXPECT_EQ(samples_of(d.get_phoneme(kA)), recording(0));

    // Neither a missing path nor a folder can be opened, so the earlier recordings are expected to
    // stay.
    EXPECT_FALSE(d.load_from_file(dir.file("missing.bin")));
    EXPECT_FALSE(d.load_from_file(dir.str()));  // a folder is no packed file
    EXPECT_TRUE(d.is_loaded());
    EXPECT_EQ(samples_of(d.get_phoneme(kA)), recording(0));

    // A file that opens but is malformed empties the store.
    const std::string bad = dir.file("bad.bin");
    // 63 zero bytes open fine but are one byte short of a header, so this load fails as a
    // malformed image.
    test::write_bytes(bad, std::vector<std::uint8_t>(63, 0));
    EXPECT_FALSE(d.load_from_file(bad));
    EXPECT_FALSE(d.is_loaded());
    EXPECT_TRUE(d.get_phoneme(kA).empty());
}

TEST(PhonemeData, AccessorsAndMemoryUsage) {
    const std::vector<std::int16_t> long_a = recording(0, 1000);
    const auto image = build_packed_image(22050, {{0, samples_to_bytes({long_a.data(), long_a.size()})},
                                                  {1, {}}});
    PhonemeData d;
    ASSERT_TRUE(load(d, image));
    // 1000 samples at 2 bytes each; slot B's empty entry adds nothing.
    EXPECT_EQ(d.memory_usage(), 2000u);
    EXPECT_EQ(d.get_phoneme(kA).size(), 1000u);
    EXPECT_TRUE(d.get_phoneme(kBeyond).empty());
    EXPECT_TRUE(d.get_phoneme(static_cast<Phoneme>(255)).empty());
    EXPECT_TRUE(d.get_phoneme(kE).empty());  // not loaded
    EXPECT_TRUE(d.get_phoneme(kB).empty());  // loaded, no samples

    // Pairs of (limit, expected sample count): the limit works as bytes halved and capped at 1000
    // samples, so 5 gives 2 and 600 gives 300, while 0 gives the whole recording.
    const std::pair<std::size_t, std::size_t> limits[] = {{0, 1000}, {1, 0}, {5, 2}, {600, 300}, {2000, 1000}, {5000, 1000}};
    for (const auto& [limit, count] : limits) {
        EXPECT_EQ(d.get_phoneme_truncated(kA, limit).size(), count) << limit;
    }
    EXPECT_TRUE(d.get_phoneme_truncated(kB, 0).empty());
    EXPECT_TRUE(d.get_phoneme_truncated(kBeyond, 0).empty());
    // Only A and B are present, so the voice is not complete.
    EXPECT_FALSE(d.is_complete());

    d.clear();
    EXPECT_EQ(d.memory_usage(), 0u);
    EXPECT_FALSE(d.is_loaded());
}

TEST(PhonemeData, MoveTakesOverTheRecordings) {
    PhonemeData a;
    ASSERT_TRUE(load(a, build_packed_image(16000, {{4, {7, 0, 8, 0}}})));
    // Both move construction and move assignment must carry over the rate and the samples.
    PhonemeData b(std::move(a));
    EXPECT_TRUE(b.is_loaded());
    EXPECT_EQ(b.sample_rate(), 16000u);
    EXPECT_EQ(samples_of(b.get_phoneme(kE)), (std::vector<std::int16_t>{7, 8}));
    PhonemeData c;
    c = std::move(b);
    EXPECT_EQ(samples_of(c.get_phoneme(kE)), (std::vector<std::int16_t>{7, 8}));
}

// A folder of every slot that has a file, at the given rate.
void write_folder(const std::string& dir, std::uint32_t rate, std::vector<std::size_t> skip = {}) {
    // Slots whose filename is empty are never written; skip lists slot indices left out, and each
    // written file holds recording(i) at rate.
    for (std::size_t i = 0; i < PhonemeData::kSlotCount; ++i) {
        const std::string name = PhonemeMapper::phoneme_filename(static_cast<Phoneme>(i));
        if (name.empty() || std::find(skip.begin(), skip.end(), i) != skip.end()) continue;
        const auto r = recording(i);
        // A failing ASSERT here only returns from write_folder; the calling test goes on.
        ASSERT_TRUE(write_wav_file(dir + "/" + name, {r.data(), r.size()}, rate));
    }
}

TEST(PhonemeData, FolderWithEveryFileLoads) {
    test::TempDir dir;
    write_folder(dir.str(), 22050);
    // A file for UNKNOWN is never read.
    const auto r = recording(34);
    // This file for UNKNOWN is expected to be ignored, leaving that slot empty.
    ASSERT_TRUE(write_wav_file(dir.file("PHONEME_UNKNOWN.wav"), {r.data(), r.size()}, 22050));
    // The folder must load the same with or without a trailing slash.
    for (const std::string& path : {dir.str(), dir.str() + "/"}) {
        PhonemeData d;
        ASSERT_TRUE(d.load_from_directory(path)) << path;
        EXPECT_TRUE(d.is_loaded());
        EXPECT_TRUE(d.is_complete());
        for (std::size_t i = 0; i < 34; ++i) {
            EXPECT_EQ(samples_of(d.get_phoneme(static_cast<Phoneme>(i))), recording(i)) << i;
        }
        EXPECT_TRUE(d.get_phoneme(kUnknown).empty());
    }
}

TEST(PhonemeData, FolderWithoutLJAndNJLoads) {
    test::TempDir dir;
    // Slots 31 and 32 (LJ and NJ) may be missing without failing the load.
    write_folder(dir.str(), 22050, {31, 32});
    PhonemeData d;
    EXPECT_TRUE(d.load_from_directory(dir.str()));
    EXPECT_TRUE(d.get_phoneme(kLJ).empty());
    EXPECT_TRUE(d.get_phoneme(kNJ).empty());
    EXPECT_FALSE(d.get_phoneme(kSilence).empty());
}

TEST(PhonemeData, FolderWithoutARequiredFileKeepsWhatLoadedButFails) {
    test::TempDir dir;
    // Without slot 16 (Q) the load fails, yet slots read before it, such as A, keep their
    // recordings.
    write_folder(dir.str(), 22050, {16});
    PhonemeData d;
    EXPECT_FALSE(d.load_from_directory(dir.str()));
    EXPECT_FALSE(d.is_loaded());
    EXPECT_FALSE(d.is_complete());
    EXPECT_EQ(samples_of(d.get_phoneme(kA)), recording(0));
    EXPECT_TRUE(d.get_phoneme(kQ).empty());
}

TEST(PhonemeData, FolderWithAnUnusableFileFails) {
    // Stereo, 8-bit or absurd-rate files count as missing.
    struct Case {
        const char* name;
        std::uint16_t channels, bits;
        std::uint32_t rate;
    };
    const Case cases[] = {{"stereo", 2, 16, 22050}, {"8-bit", 1, 8, 22050}, {"rate 10^9", 1, 16, 1000000000u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        write_folder(dir.str(), 22050);
        auto wav = encode_wav({recording(16).data(), 40}, c.rate);
        // Bytes 22 and 34 of a canonical WAV header hold the channel count and the bits per
        // sample.
        put_u16(wav, 22, c.channels);
        put_u16(wav, 34, c.bits);
        test::write_bytes(dir.file("PHONEME_Q.wav"), wav);
        PhonemeData d;
        EXPECT_FALSE(d.load_from_directory(dir.str()));
        EXPECT_TRUE(d.get_phoneme(kQ).empty());
        // A rejected file leaves the default rate in place.
        EXPECT_EQ(d.sample_rate(), 22050u);
    }
}

TEST(PhonemeData, FirstFileWithAnotherRateSetsTheRate) {
    test::TempDir dir;
    write_folder(dir.str(), 22050);
    const auto a = recording(0), b = recording(1);
    // A at 16000 and B at 44100 differ from the other files' 22050; the expected rate is A's
    // 16000.
    ASSERT_TRUE(write_wav_file(dir.file("PHONEME_A.wav"), {a.data(), a.size()}, 16000));
    ASSERT_TRUE(write_wav_file(dir.file("PHONEME_B.wav"), {b.data(), b.size()}, 44100));
    PhonemeData d;
    ASSERT_TRUE(d.load_from_directory(dir.str()));
    EXPECT_EQ(d.sample_rate(), 16000u);
}

TEST(PhonemeData, MissingFolderFails) {
    test::TempDir dir;
    PhonemeData d;
    // A folder that does not exist must leave the store empty.
    EXPECT_FALSE(d.load_from_directory(dir.file("nowhere")));
    EXPECT_FALSE(d.is_loaded());
    EXPECT_EQ(d.memory_usage(), 0u);
}

}  // namespace
}  // namespace tralmek
