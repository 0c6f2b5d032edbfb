// The recorded voices through the engine interface: loading the generated
// data (plain and scrambled), choosing rovek, tebor and the voices derived
// from them, and speaking.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "api_fixture.h"
#include "core/tts_engine.h"
#include "synth/phoneme_data.h"
#include "synth/phoneme_data_writer.h"
#include "tralmek.h"

namespace {

using tralmek_test::HandleGuard;
namespace fs = std::filesystem;

// The folder of generated voice files, fixed at build time through TRALMEK_RESOURCES_DIR.
const std::string kResources = TRALMEK_RESOURCES_DIR;

// A fresh folder holding copies of the named voice files.
class VoiceFolder {
public:
    // The name combines the process id with a counter, so concurrent test processes and several
    // folders in one test get distinct paths. remove_all clears any leftover folder of the same
    // name first.
    explicit VoiceFolder(std::initializer_list<const char*> files) {
        static int counter = 0;
        path_ = fs::temp_directory_path() / ("tralmek_api_voices_" + std::to_string(::getpid()) + "_" +
                                             std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
        // Each listed file is copied from kResources, so a test can delete its copy without
        // touching the shared data.
        for (const char* f : files) fs::copy_file(kResources + "/" + f, path_ / f);
    }
    ~VoiceFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(path_, ec);
    }
    VoiceFolder(const VoiceFolder&) = delete;
    VoiceFolder& operator=(const VoiceFolder&) = delete;
    std::string str() const { return path_.string(); }
    fs::path path() const { return path_; }

private:
    fs::path path_;
};

// Returns the combined pitch factor the engine uses, as read through the voice record.
float engine_pitch(tralmek_handle* h) {
    tralmek_voice_params p{};
    EXPECT_EQ(tralmek_get_voice_params(h, &p), TRALMEK_OK);
    return p.pitch;
}

// Returns the count from tralmek_synthesize, which is negative when synthesis fails, and frees the
// buffer at once; the format is copied out only when a pointer is given.
std::int32_t speak(tralmek_handle* h, const char* text, tralmek_audio_format* format = nullptr) {
    int16_t* samples = nullptr;
    tralmek_audio_format f{};
    const std::int32_t n = tralmek_synthesize(h, text, &samples, &f);
    tralmek_free_buffer(samples);
    if (format) *format = f;
    return n;
}

TEST(ApiRecordedVoices, InitFromTheGeneratedFile) {
    HandleGuard g;
    ASSERT_EQ(tralmek_init_from_file(g.h, (kResources + "/Rovek.bin").c_str(), nullptr, 0), TRALMEK_OK);
    EXPECT_EQ(tralmek_is_initialized(g.h), 1);
    tralmek_audio_format format{};
    // 22050 / 4 = 5512 samples is a quarter second at the expected rate, so the greeting must last
    // longer than that.
    EXPECT_GT(speak(g.h, "Dobar dan.", &format), 22050 / 4);
    EXPECT_EQ(format.sample_rate, 22050u);
}

TEST(ApiRecordedVoices, InitFromAScrambledCopyNeedsItsKey) {
    tralmek::PhonemeData plain;
    ASSERT_TRUE(plain.load_from_file(kResources + "/Tebor.bin"));
    // The key bytes are arbitrary; the same vector must be given back to open the packed image.
    const std::vector<std::uint8_t> key = {0x13, 0x37, 0xA5, 0x00, 0xFF, 0x42};
    // The plain file is read and then packed under the key into an image the loaders cannot read
    // without that key.
    const std::vector<std::uint8_t> image =
        tralmek::pack_voice(tralmek::VoiceRecordings::from_data(plain), {key.data(), key.size()});
    VoiceFolder dir({});
    const std::string path = (dir.path() / "scrambled.bin").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }

    HandleGuard g;
    // Without the key, both the file loader and the memory loader refuse the image and leave the
    // handle uninitialised.
    EXPECT_EQ(tralmek_init_from_file(g.h, path.c_str(), nullptr, 0), TRALMEK_ERR_LOAD_FAILED);
    EXPECT_EQ(tralmek_is_initialized(g.h), 0);
    ASSERT_EQ(tralmek_init_from_file(g.h, path.c_str(), key.data(), key.size()), TRALMEK_OK);
    EXPECT_EQ(tralmek_is_initialized(g.h), 1);
    EXPECT_GT(speak(g.h, "Dobro jutro."), 0);

    HandleGuard m;
    EXPECT_EQ(tralmek_init_from_memory(m.h, image.data(), image.size(), nullptr, 0), TRALMEK_ERR_LOAD_FAILED);
    ASSERT_EQ(tralmek_init_from_memory(m.h, image.data(), image.size(), key.data(), key.size()), TRALMEK_OK);
    EXPECT_GT(speak(m.h, "Dobro jutro."), 0);
}

// Voices derived from one recording share its loaded data: once rovek is loaded, switching among
// it and its derived voices works even after the file is deleted, with each switch setting that
// voice's pitch factor.
TEST(ApiRecordedVoices, DerivedVoiceReusesTheLoadedData) {
    VoiceFolder dir({"Rovek.bin"});
    HandleGuard g;
    ASSERT_EQ(tralmek_set_voice(g.h, "rovek", dir.str().c_str()), TRALMEK_OK);
    EXPECT_FLOAT_EQ(engine_pitch(g.h), 1.0f);
    // With the file gone, only a selection that needs no load can succeed.
    fs::remove(dir.path() / "Rovek.bin");
    const struct {
        const char* id;
        float pitch;
    } steps[] = {{"baba", 1.2f}, {"detence", 1.5f}, {"baka", 1.2f}, {"rovek", 1.0f}};
    for (const auto& s : steps) {
        ASSERT_EQ(tralmek_set_voice(g.h, s.id, dir.str().c_str()), TRALMEK_OK) << s.id;
        EXPECT_FLOAT_EQ(engine_pitch(g.h), s.pitch) << s.id;
        EXPECT_GT(speak(g.h, "Kako ste?"), 0) << s.id;
    }
    EXPECT_STREQ(tralmek_get_current_voice(g.h), "rovek");
    // Another folder, or the other physical voice, does need the file.
    const std::string other = dir.str() + "/";
    // A folder string that differs only by a trailing slash still counts as another folder, so the
    // data is reloaded and the load fails; the message shows the slash joined once.
    EXPECT_EQ(tralmek_set_voice(g.h, "baba", other.c_str()), TRALMEK_ERR_LOAD_FAILED);
    EXPECT_STREQ(tralmek_get_error_message(g.h), ("Failed to load phoneme data: " + other + "Rovek.bin").c_str());
    // djedo uses Tebor.bin, which this folder never held, so the shared data does not help.
    EXPECT_EQ(tralmek_set_voice(g.h, "djedo", dir.str().c_str()), TRALMEK_ERR_LOAD_FAILED);
    EXPECT_STREQ(tralmek_get_error_message(g.h),
                 ("Failed to load phoneme data: " + dir.str() + "/Tebor.bin").c_str());
}

TEST(ApiRecordedVoices, EachVoiceFindsItsDataFile) {
    const struct {
        const char* id;
        const char* file;
        float pitch;
        const char* language;
    } cases[] = {
        {"rovek", "Rovek.bin", 1.0f, "hr-HR"},  {"tebor", "Tebor.bin", 1.0f, "sr-RS"},
        {"detence", "Rovek.bin", 1.5f, "hr-HR"}, {"baba", "Rovek.bin", 1.2f, "hr-HR"},
        {"djedo", "Tebor.bin", 0.75f, "sr-RS"},  {"djed", "Tebor.bin", 0.75f, "sr-RS"},
    };
    // Each voice gets a folder holding only its own file, which shows which file it opens.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        VoiceFolder only({c.file});
        HandleGuard g;
        // Trailing slash or not, the folder is joined with the file name.
        const std::string slashed = only.str() + "/";
        ASSERT_EQ(tralmek_set_voice(g.h, c.id, slashed.c_str()), TRALMEK_OK);
        EXPECT_FLOAT_EQ(engine_pitch(g.h), c.pitch);
        EXPECT_STREQ(tralmek_get_language(g.h), c.language);
        EXPECT_GT(speak(g.h, "Dobar dan."), 0);
    }
    HandleGuard g;
    // "/voices/" joined with Rovek.bin gives the path in the message, without a doubled slash.
    EXPECT_EQ(tralmek_set_voice(g.h, "baba", "/voices/"), TRALMEK_ERR_LOAD_FAILED);
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Failed to load phoneme data: /voices/Rovek.bin");
}

// The caller factor 3 is kept across voice changes: detence 1.5 x 3 = 4.5 is held at 4, and djedo
// 0.75 x 3 = 2.25.
TEST(ApiRecordedVoices, CallerPitchMultipliesTheVoicePitch) {
    HandleGuard g;
    ASSERT_EQ(tralmek_set_pitch(g.h, 3.0f), TRALMEK_OK);
    ASSERT_EQ(tralmek_set_voice(g.h, "detence", kResources.c_str()), TRALMEK_OK);
    EXPECT_FLOAT_EQ(engine_pitch(g.h), 4.0f);  // 1.5 x 3 held at 4
    ASSERT_EQ(tralmek_set_voice(g.h, "djedo", kResources.c_str()), TRALMEK_OK);
    EXPECT_FLOAT_EQ(engine_pitch(g.h), 2.25f);
    EXPECT_GT(speak(g.h, "Zdravo."), 0);
}

TEST(ApiRecordedVoices, SwitchingBackEnds) {
    HandleGuard g;
    ASSERT_EQ(tralmek_set_voice(g.h, "tebor", kResources.c_str()), TRALMEK_OK);
    const std::int32_t recorded = speak(g.h, "Dobar dan.");
    EXPECT_GT(recorded, 0);
    // Switching to a formant voice and back checks that each back end can take over from the
    // other.
    ASSERT_EQ(tralmek_set_voice(g.h, "gorjan", kResources.c_str()), TRALMEK_OK);
    EXPECT_GT(speak(g.h, "Dobar dan."), 0);
    // Back to a recorded voice: the data is loaded again.
    ASSERT_EQ(tralmek_set_voice(g.h, "djedo", kResources.c_str()), TRALMEK_OK);
    EXPECT_GT(speak(g.h, "Dobar dan."), 0);
    // A failed load of another voice keeps nothing half loaded.
    EXPECT_EQ(tralmek_set_voice(g.h, "rovek", "/nonexistent"), TRALMEK_ERR_LOAD_FAILED);
    // A failed selection keeps the previous voice name but leaves no data loaded, so the handle
    // reports uninitialised and speaking returns a negative count.
    EXPECT_STREQ(tralmek_get_current_voice(g.h), "djedo");
    EXPECT_EQ(tralmek_is_initialized(g.h), 0);
    EXPECT_LT(speak(g.h, "Dobar dan."), 0);
}

// On the engine itself, a failed load leaves it uninitialised, yet memory_usage keeps the value of
// the units loaded before.
TEST(EngineRecordedVoices, FailedLoadLeavesTheUnitsInUseIntact) {
    tralmek::TTSEngine engine;
    ASSERT_TRUE(engine.initialize(kResources + "/Rovek.bin"));
    const std::size_t bytes = engine.memory_usage();
    EXPECT_GT(bytes, 100000u);
    EXPECT_EQ(engine.sample_rate(), 22050u);
    const std::vector<std::uint8_t> garbage(100, 0x5A);
    // The loads run in row order while the array is built, before any check in the loop.
    const struct {
        const char* name;
        bool loaded;
    } cases[] = {
        {"malformed image", engine.initialize_from_memory(garbage.data(), garbage.size())},
        {"null pointer", engine.initialize_from_memory(nullptr, 10)},
        {"missing folder", engine.initialize("/nonexistent/voice")},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.loaded) << c.name;
        EXPECT_EQ(engine.memory_usage(), bytes) << c.name;
    }
    EXPECT_FALSE(engine.is_initialized());
    // Synthesis on the uninitialised engine returns its error text instead of audio.
    EXPECT_EQ(engine.synthesize("Dobar dan.").error, "Engine not initialized");
    // Parameters still reach the idle back end without harm.
    tralmek::VoiceParams p;
    p.pitch = 2.0f;
    // This call on the idle back end is only required not to fail.
    engine.set_voice_params(p);
    // Loading again brings the voice back; a formant voice drops its units.
    ASSERT_TRUE(engine.initialize(kResources + "/Rovek.bin"));
    EXPECT_GT(engine.synthesize("Dobar dan.").audio.samples.size(), 0u);
    // Choosing a formant voice releases the recorded units, so memory_usage drops to 0.
    ASSERT_TRUE(engine.initialize_formant("gorjan"));
    EXPECT_EQ(engine.memory_usage(), 0u);
    EXPECT_TRUE(engine.is_formant());
}

}  // namespace
