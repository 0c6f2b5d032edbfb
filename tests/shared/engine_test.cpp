// The engine bridge: which engine calls it makes and in what order (through
// a recording seam), and what it returns on the real engine.
#include "tralmek/shared/engine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/handle.h"
#include "tralmek/platform/log.h"

#include "../platform/foundation/temp_dir.h"
#include "../platform/foundation/unprivileged.h"

using namespace tralmek::shared;
using tralmek::platform::FixedBundle;

namespace {

struct Call {
    std::string name;
    // A bool is arithmetic, so a flag such as set_volume_boost's is logged as "1".
    std::string argument;  // the text or number passed after the handle, if any
};
using CallLog = std::vector<Call>;

template <typename T>
std::string show(const T& value)
{
    // A null C string is shown as "(null)". Floats go through to_string with six decimals (0.75
    // becomes "0.750000"). Any other type, such as a handle or buffer pointer, is logged as empty.
    if constexpr (std::is_same_v<T, const char*>)
        return value ? value : "(null)";
    else if constexpr (std::is_arithmetic_v<T>)
        return std::to_string(value);
    else
        return "";
}

template <typename R, typename... A>
void record(std::function<R(A...)>& f, const char* name, std::shared_ptr<CallLog> log)
{
    // The old function is copied before f is reassigned. Capturing f itself would make the wrapper
    // call itself.
    auto inner = f;
    f = [inner, name, log](A... args) -> R {
        Call call{name, ""};
        // The argument after the handle (or the first one when there is none).
        std::size_t index = 0;
        ((call.argument = (index++ == (sizeof...(A) > 1 ? 1 : 0) ? show(args) : call.argument)), ...);
        // The call is logged before it runs, so a call that fails still appears in the log.
        log->push_back(call);
        return inner(args...);
    };
}

// The real engine behind a seam that logs every call.
EngineApi recordingApi(std::shared_ptr<CallLog> log, EngineApi api = realEngineApi())
{
// Stringizing the field makes each log name identical to the field name. Fields not wrapped here,
// such as stream_begin, get_error_message and check_accent_lexicon, pass through unlogged.
#define TRALMEK_RECORD(field) record(api.field, #field, log)
    TRALMEK_RECORD(create); TRALMEK_RECORD(destroy); TRALMEK_RECORD(is_initialized);
    TRALMEK_RECORD(set_voice); TRALMEK_RECORD(get_current_voice); TRALMEK_RECORD(set_language);
    TRALMEK_RECORD(set_speed); TRALMEK_RECORD(set_user_pitch); TRALMEK_RECORD(set_volume);
    TRALMEK_RECORD(set_volume_boost); TRALMEK_RECORD(set_emoji_enabled);
    TRALMEK_RECORD(set_inflection_level); TRALMEK_RECORD(set_acceleration);
    TRALMEK_RECORD(set_head_size); TRALMEK_RECORD(set_breathiness); TRALMEK_RECORD(set_roughness);
    TRALMEK_RECORD(set_brightness); TRALMEK_RECORD(set_sentence_pause);
    TRALMEK_RECORD(set_comma_pause); TRALMEK_RECORD(set_newline_pause);
    TRALMEK_RECORD(set_number_mode); TRALMEK_RECORD(set_spelling_speed);
    TRALMEK_RECORD(set_spelling_mode); TRALMEK_RECORD(load_dictionary);
    TRALMEK_RECORD(append_dictionary); TRALMEK_RECORD(clear_dictionary);
    TRALMEK_RECORD(load_spelling_dictionary); TRALMEK_RECORD(append_spelling_dictionary);
    TRALMEK_RECORD(clear_spelling_dictionary); TRALMEK_RECORD(load_emoji_dictionary);
    TRALMEK_RECORD(append_emoji_dictionary); TRALMEK_RECORD(clear_emoji_dictionary);
    TRALMEK_RECORD(load_accent_lexicon); TRALMEK_RECORD(clear_accent_lexicon);
    TRALMEK_RECORD(synthesize); TRALMEK_RECORD(synthesize_spelled_ex); TRALMEK_RECORD(free_buffer);
#undef TRALMEK_RECORD
    return api;
}

std::vector<std::string> names(const CallLog& log)
{
    std::vector<std::string> out;
    for (const auto& c : log)
        out.push_back(c.name);
    return out;
}

auto resources()
{
    // The bundle points at the resource folder the build supplies through TRALMEK_RESOURCES_DIR.
    return std::make_shared<FixedBundle>(std::filesystem::path(TRALMEK_RESOURCES_DIR));
}

DictionaryState stateWithStamp(const std::string& stamp)
{
    // The state has no URLs and no accent lexicon, only the stamp. Loading it therefore applies
    // base dictionaries alone.
    DictionaryState s;
    s.stamp = stamp;
    return s;
}

class BridgeTest : public ::testing::Test {
protected:
    // The log is shared by the fixture and every wrapped function. Each test gets its own log and
    // engine, so recorded calls never leak between tests.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::unique_ptr<TralmekEngine> engine =
        std::make_unique<TralmekEngine>(recordingApi(log), resources());

    void load(const std::string& voice, const DictionaryState& state)
    {
        // The load runs on the engine's queue and blocks until it finishes, so the log is complete
        // when load returns.
        engine->queue().sync([&] { engine->loadVoice(voice, state); });
    }
};

TEST_F(BridgeTest, BeforeAnyVoiceNothingIsLoaded)
{
    log->clear();
    EXPECT_FALSE(engine->queue().sync([&] { return engine->isInitialized(); }));
    engine->applyDictionaries(stateWithStamp("absent"));
    // Across both calls the log holds one is_initialized and no dictionary call. With no voice
    // loaded, applying dictionaries stops there.
    EXPECT_EQ(names(*log), std::vector<std::string>{"is_initialized"});
    EXPECT_FALSE(engine->appliedDictionaryStamp());
    EXPECT_FALSE(engine->loadedVoiceID());
}

TEST_F(BridgeTest, ReloadsOnlyOnANewStampWithTheResolvedVoice)
{
    load("djed", stateWithStamp("one"));  // an old identifier
    EXPECT_EQ(engine->loadedVoiceID(), "djedo");
    EXPECT_EQ(engine->appliedDictionaryStamp(), "one");
    log->clear();
    engine->applyDictionaries(stateWithStamp("one"));
    // The same stamp as the one applied makes no engine call at all.
    EXPECT_TRUE(log->empty());

    engine->applyDictionaries(stateWithStamp("two"));
    engine->applyDictionaries(stateWithStamp("two"));
    // Only the first "two" reloads. The repeated stamp is skipped, so exactly one set_voice
    // appears, with the resolved id.
    int voiceLoads = 0;
    for (const auto& c : *log)
        if (c.name == "set_voice") {
            ++voiceLoads;
            EXPECT_EQ(c.argument, "djedo");
        }
    EXPECT_EQ(voiceLoads, 1);
    EXPECT_EQ(engine->appliedDictionaryStamp(), "two");
}

TEST_F(BridgeTest, ALoadAppliesBaseThenUserThenAccents)
{
    TempDir dir;
    DictionaryState state;
    state.urls[DictionaryType::main] = dir.path / "user.json";
    state.urls[DictionaryType::emoji] = dir.path / "emoji.json";
    state.accentLexiconURL = dir.path / "accents.json";
    for (const char* name : {"user.json", "emoji.json", "accents.json"})
        std::ofstream(dir.path / name) << R"({"entries":[]})";
    state.stamp = "s";
    load("gorjan", state);
    log->clear();
    load("gorjan", state);  // the same voice again reloads everything
    // The bundle's main, spelling and emoji dictionaries load first. User files are then appended
    // only for the types present in urls (here main and emoji, with no spelling). The accent
    // lexicon comes last.
    EXPECT_EQ(names(*log), (std::vector<std::string>{
                               "set_voice", "get_current_voice", "load_dictionary",
                               "load_spelling_dictionary", "load_emoji_dictionary",
                               "append_dictionary", "append_emoji_dictionary", "load_accent_lexicon"}));
    // Entry five is append_dictionary, which receives the user main file's path.
    EXPECT_EQ((*log)[5].argument, (dir.path / "user.json").string());

    log->clear();
    load("gorjan", DictionaryState::disabled());
    // A disabled state clears the accent lexicon as its last step and records "disabled" as the
    // applied stamp.
    EXPECT_EQ(names(*log).back(), "clear_accent_lexicon");
    EXPECT_EQ(engine->appliedDictionaryStamp(), "disabled");
}

TEST(Bridge, MissingBaseFilesClearTheirDictionaries)
{
    TempDir empty;
    auto log = std::make_shared<CallLog>();
    TralmekEngine engine(recordingApi(log), std::make_shared<FixedBundle>(empty.path));
    engine.queue().sync([&] { engine.loadVoice("gorjan", DictionaryState::disabled()); });
    // create appears because this log is not cleared after construction. With an empty bundle
    // folder, each base dictionary is cleared instead of loaded, which also drops anything
    // appended before.
    EXPECT_EQ(names(*log), (std::vector<std::string>{
                               "create", "set_voice", "get_current_voice", "clear_dictionary",
                               "clear_spelling_dictionary", "clear_emoji_dictionary",
                               "clear_accent_lexicon"}));
}

// On the real engine: a user entry appended by one load is gone after a load
// without user dictionaries even when the base dictionary is missing.
TEST(Bridge, UserEntriesDoNotOutliveTheirLoadWithoutBaseFiles)
{
    TempDir dir;
    // The long phoneme makes "kuca" speak for much longer, so the user entry shows in the sample
    // count.
    std::ofstream(dir.path / "user.json")
        << R"({"entries":[{"grapheme":"kuca","phoneme":"dobar dan dobar dan dobar dan"}],"version":"1.0"})";
    TralmekEngine bare(realEngineApi(), std::make_shared<FixedBundle>(dir.path));
    DictionaryState withUser;
    withUser.urls[DictionaryType::main] = dir.path / "user.json";
    withUser.stamp = "user";
    // Audio length is the measure throughout: the same text is spoken under different dictionary
    // states.
    auto length = [&bare] { return bare.synthesize("kuca", false, false).samples.size(); };
    bare.loadVoice("gorjan", DictionaryState::disabled());
    const auto plain = length();
    bare.loadVoice("gorjan", withUser);
    const auto replaced = length();
    bare.loadVoice("gorjan", withUser);
    // A second load of the same state resets the dictionary before appending, so the entry is not
    // applied twice.
    EXPECT_EQ(length(), replaced);  // not appended twice
    bare.loadVoice("gorjan", DictionaryState::disabled());
    EXPECT_GT(replaced, plain);
    EXPECT_EQ(length(), plain);
}

TEST(Bridge, FailuresLeaveTheFieldsAlone)
{
    auto log = std::make_shared<CallLog>();
    TralmekEngine noResources(recordingApi(log), std::make_shared<FixedBundle>(std::nullopt));
    log->clear();
    try {
        // The missing bundle is found before any engine call, so the log stays empty and no stamp
        // is recorded.
        noResources.loadVoice("gorjan", stateWithStamp("x"));
        FAIL();
    } catch (const TralmekEngineError& e) {
        EXPECT_EQ(e.kind(), TralmekEngineError::Kind::resourcesMissing);
        EXPECT_EQ(e.errorDescription(), "Voice data is missing from the app bundle");
    }
    EXPECT_TRUE(log->empty());
    EXPECT_FALSE(noResources.appliedDictionaryStamp());

    TralmekEngine engine(realEngineApi(), resources());
    engine.loadVoice("gorjan", stateWithStamp("a"));
    try {
        // An unknown voice fails with the engine's own message. The voice and stamp from the
        // previous successful load stay in place.
        engine.loadVoice("nobody", stateWithStamp("b"));
        FAIL();
    } catch (const TralmekEngineError& e) {
        EXPECT_EQ(e.kind(), TralmekEngineError::Kind::api);
        EXPECT_EQ(e.errorDescription(), "Voice not found: nobody");
    }
    EXPECT_EQ(engine.loadedVoiceID(), "gorjan");
    EXPECT_EQ(engine.appliedDictionaryStamp(), "a");

    EngineApi failing = realEngineApi();
    // A null handle from create makes the constructor throw, so no engine object exists
    // afterwards.
    failing.create = [] { return static_cast<tralmek_handle*>(nullptr); };
    try {
        TralmekEngine never(failing, resources());
        FAIL();
    } catch (const TralmekEngineError& e) {
        EXPECT_EQ(e.kind(), TralmekEngineError::Kind::createFailed);
        EXPECT_STREQ(e.what(), "Failed to create the TTS engine");
    }
}

TEST_F(BridgeTest, LanguageIsSetOnceAndKeptAcrossVoices)
{
    // The code is set before any voice is loaded. The voice load and the repeat of the same code
    // add no further set_language call.
    engine->setLanguage("sr-RS");
    load("gorjan", stateWithStamp("a"));
    engine->setLanguage("sr-RS");
    int calls = 0;
    for (const auto& c : *log)
        calls += c.name == "set_language";
    EXPECT_EQ(calls, 1);
    try {
        engine->setLanguage("xx-YY");
        FAIL();
    } catch (const TralmekEngineError& e) {
        EXPECT_EQ(e.errorDescription(), "Unknown language: xx-YY");
    }
    // A rejected code leaves the previously chosen code in place.
    EXPECT_EQ(engine->chosenLanguageCode(), "sr-RS");
}

TEST_F(BridgeTest, SettingsGoThroughSeventeenSettersWithClamps)
{
    struct Case {
        void (*change)(SettingsSnapshot&);
        const char* setter;
        const char* passed;
    };
    // Head size and breathiness are clamped to 0–100, the sentence pause to at most 2000, and the
    // comma pause to at least 0. numberMode values other than 0 and 1 fall back to 0. Only the
    // exact lowercase "sounds" selects spelling mode 1. Speed is passed through unclamped.
    const Case cases[] = {
        {[](SettingsSnapshot& s) { s.headSize = 120; }, "set_head_size", "100"},
        {[](SettingsSnapshot& s) { s.headSize = -5; }, "set_head_size", "0"},
        {[](SettingsSnapshot& s) { s.breathiness = 250; }, "set_breathiness", "100"},
        {[](SettingsSnapshot& s) { s.sentencePause = 5000; }, "set_sentence_pause", "2000"},
        {[](SettingsSnapshot& s) { s.commaPause = -1; }, "set_comma_pause", "0"},
        {[](SettingsSnapshot& s) { s.numberMode = 2; }, "set_number_mode", "0"},
        {[](SettingsSnapshot& s) { s.numberMode = 1; }, "set_number_mode", "1"},
        {[](SettingsSnapshot& s) { s.spellingMode = "Sounds"; }, "set_spelling_mode", "0"},
        {[](SettingsSnapshot& s) { s.spellingMode = "sounds"; }, "set_spelling_mode", "1"},
        {[](SettingsSnapshot& s) { s.volumeBoost = true; }, "set_volume_boost", "1"},
        {[](SettingsSnapshot& s) { s.speed = 7.5f; }, "set_speed", "7.500000"},  // the engine bounds it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setter);
        SettingsSnapshot s;
        c.change(s);
        log->clear();
        engine->applySettings(s);
        // Every change, whichever field it touches, produces all seventeen setter calls in this
        // fixed order.
        EXPECT_EQ(names(*log), (std::vector<std::string>{
                                   "set_speed", "set_user_pitch", "set_volume", "set_volume_boost",
                                   "set_emoji_enabled", "set_inflection_level", "set_acceleration",
                                   "set_head_size", "set_breathiness", "set_roughness", "set_brightness",
                                   "set_sentence_pause", "set_comma_pause", "set_newline_pause",
                                   "set_number_mode", "set_spelling_speed", "set_spelling_mode"}));
        for (const auto& call : *log) {
            if (call.name == c.setter) {
                EXPECT_EQ(call.argument, c.passed);
            }
        }
    }
    log->clear();
    engine->setProsody(1.5f, 0.75f, 0.5f);
    EXPECT_EQ(names(*log), (std::vector<std::string>{"set_speed", "set_user_pitch", "set_volume"}));
    // The pitch is the second call, shown with to_string's six decimals.
    EXPECT_EQ((*log)[1].argument, "0.750000");
}

TEST(BridgeSynthesis, PlainAndSpelledOnTheRealEngine)
{
    for (const char* voice : {"gorjan", "rovek"}) {
        SCOPED_TRACE(voice);
        TralmekEngine engine(realEngineApi(), resources());
        engine.loadVoice(voice, DictionaryState::disabled());
        EXPECT_TRUE(engine.isInitialized());
        const auto plain = engine.synthesize("Dobar dan.", false, true);
        EXPECT_GT(plain.samples.size(), 1000u);
        EXPECT_EQ(plain.sampleRate, 22050);
        EXPECT_EQ(plain.channels, 1);
        // Plain text reports no final pause.
        EXPECT_EQ(plain.finalPause, 0);

        const auto without = engine.synthesize("abc", true, false);
        const auto with = engine.synthesize("abc", true, true);
        EXPECT_GT(without.finalPause, 0);
        EXPECT_EQ(with.finalPause, without.finalPause);
        const double gap = static_cast<double>(with.samples.size() - without.samples.size());
        // Spelled text reports its final pause in seconds, and appending it adds that much
        // silence. For example, a pause of 0.3 s at 22050 Hz is about 6615 samples. The tolerance
        // of 0.002 s allows about 44 samples of difference.
        EXPECT_NEAR(gap / 22050.0, with.finalPause, 0.002);

        // Text is read up to an embedded NUL.
        EXPECT_EQ(engine.synthesize(std::string("Dobar dan.\0Još nešto", 20), false, false).samples,
                  plain.samples);
    }
}

// User dictionaries and an accent lexicon that cannot be read whole (a
// FIFO, an endless device, a folder, a file the user may not read, one past
// the size bound, one that is not UTF-8 or does not parse) are passed over:
// the voice loads at once and speaks as it does without them, and each file
// is logged once, with its name and why, however often it is loaded as it is.
TEST(BridgeSynthesis, UnreadableUserFilesAreLeftOutAndLoggedOnce)
{
    const auto where = tralmek_test::runUnprivileged();
    // This follows the same privilege pattern as the store test: the body runs unless childRan is
    // reported, and rootOnly skips the unreadable case.
    if (where == tralmek_test::Privilege::childRan)
        return;
    TralmekEngine clean(realEngineApi(), resources());
    clean.loadVoice("gorjan", DictionaryState::disabled());
    // The reference audio comes from an engine without user files. Each bad case must match it
    // exactly.
    const auto expected = clean.synthesize("TV kuća", false, false).samples;
    ASSERT_FALSE(expected.empty());

    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    // A null reason means only the common prefix of the log line is checked, because the wording
    // for that file varies.
    const std::vector<Case> cases = {
        {"fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        // Not a regular file, or a device the user may not open.
        {"symlink to /dev/zero", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
         nullptr},
        {"folder", [](const auto& p) { std::filesystem::create_directory(p); }, "not a regular file"},
        {"unreadable",
         [](const auto& p) {
             std::ofstream(p) << R"({"entries":[{"grapheme":"TV","phoneme":"televizija","word":"k/uća"}]})";
             ::chmod(p.c_str(), 0);
         },
         "Permission denied"},
        {"too large",
         [](const auto& p) {
             std::ofstream(p) << R"({"entries":[{"grapheme":"TV","phoneme":"televizija","word":"k/uća"}]})";
             // Resizing pads with zero bytes to one byte past 64 MiB, just over the bound.
             std::filesystem::resize_file(p, (std::uintmax_t{64} << 20) + 1);
         },
         "larger than 64 MB"},
        {"not UTF-8",
         [](const auto& p) { std::ofstream(p) << "{\"entries\":[{\"grapheme\":\"TV\xff\",\"phoneme\":\"x\"}]}"; },
         "not UTF-8 text"},
        {"unparsable", [](const auto& p) { std::ofstream(p) << R"({"entries":[{"grapheme":"TV",)"; },
         "not valid JSON"},
    };
    // Log records go to the recording sink for the whole loop. The previous sink is put back
    // afterwards.
    auto sink = std::make_shared<tralmek::platform::RecordingLogSink>();
    const auto previousSink = tralmek::platform::setLogSink(sink);
    for (const Case& c : cases) {
        if (where == tralmek_test::Privilege::rootOnly && std::string(c.name) == "unreadable")
            continue;  // root reads it
        SCOPED_TRACE(c.name);
        TempDir dir;
        DictionaryState state;
        // Every type gets the same kind of bad file. Accents goes in its own field, all others in
        // urls.
        for (const auto type : kAllDictionaryTypes) {
            const auto file = dir.path / fileName(type);
            c.make(file);
            if (type == DictionaryType::accents)
                state.accentLexiconURL = file;
            else
                state.urls[type] = file;
        }
        state.stamp = c.name;
        sink->clear();
        // A fresh engine per case means "once" is counted per engine, across its two loads below.
        TralmekEngine engine(realEngineApi(), resources());
        engine.loadVoice("gorjan", state);
        EXPECT_TRUE(engine.isInitialized());
        EXPECT_EQ(engine.synthesize("TV kuća", false, false).samples, expected);
        // The second load of the unchanged files must add no new records.
        engine.loadVoice("gorjan", state);
        const auto records = sink->records();
        // There is exactly one record per type across both loads.
        ASSERT_EQ(records.size(), std::size(kAllDictionaryTypes));
        for (std::size_t i = 0; i < records.size(); ++i) {
            // Records are expected in the order of kAllDictionaryTypes.
            const std::string file = (dir.path / fileName(kAllDictionaryTypes[i])).string();
            const std::string& line = records[i].message;
            // rfind anchored at position 0 tests that the line starts with the file name and the
            // fixed phrase.
            EXPECT_EQ(line.rfind(file + " cannot be used (", 0), 0u) << line;
            if (c.reason) {
                EXPECT_EQ(line, file + " cannot be used (" + c.reason + "); speaking without it");
            }
        }
    }
    tralmek::platform::setLogSink(previousSink);
}

// The pieces of a text joined, with the final pause they report.
struct Joined {
    std::vector<std::int16_t> samples;
    std::size_t pieces = 0;
    double finalPause = 0;
};

Joined joinPieces(TralmekEngine& engine, const std::string& text, bool spelled, bool appendFinalPause,
                  std::size_t stopAfter = 0)
{
    // The piece callback keeps going while it returns true. Because the count is incremented
    // before the comparison, a stopAfter of 0 never stops, and 1 stops after the first piece.
    Joined j;
    j.finalPause = engine.synthesizePieces(text, spelled, appendFinalPause, [&](TralmekEngine::AudioChunk&& piece) {
        EXPECT_FALSE(piece.samples.empty());
        if (!spelled) {
            // Only plain text is bounded by kPieceSamples; spelled pieces may be longer.
            EXPECT_LE(piece.samples.size(), TralmekEngine::kPieceSamples);
        }
        j.samples.insert(j.samples.end(), piece.samples.begin(), piece.samples.end());
        return ++j.pieces != stopAfter;
    });
    return j;
}

TEST(BridgeSynthesis, PiecesJoinToTheWholeText)
{
    for (const char* voice : {"gorjan", "rovek"}) {
        SCOPED_TRACE(voice);
        TralmekEngine engine(realEngineApi(), resources());
        engine.loadVoice(voice, DictionaryState::disabled());
        // Clauses short and long; a spelled text of more than one piece, with
        // two-byte letters and a cut-off character at its end.
        const std::string plain =
            "Dobar dan, dragi prijatelji. Danas je lijep i sunčan dan u Zagrebu, a sutra će padati kiša "
            "od jutra do kasne večeri. Kako ste? Dobro!";
        // The trailing 0xC5 is a lead byte with nothing after it.
        const std::string spelled = std::string("Šđčćž abc 12 xyz!") + "\xC5";
        for (bool append : {false, true}) {
            SCOPED_TRACE(append);
            const Joined pieces = joinPieces(engine, plain, false, append);
            EXPECT_GE(pieces.pieces, 4u);
            EXPECT_EQ(pieces.finalPause, 0);
            // Joining the pieces gives the same samples as synthesizing the whole text, with or
            // without the appended pause.
            EXPECT_TRUE(pieces.samples == engine.synthesize(plain, false, append).samples);

            const Joined letters = joinPieces(engine, spelled, true, append);
            const auto whole = engine.synthesize(spelled, true, append);
            EXPECT_GE(letters.pieces, 2u);
            // Spelled pieces report the same final pause as the whole spelled text.
            EXPECT_EQ(letters.finalPause, whole.finalPause);
            EXPECT_TRUE(letters.samples == whole.samples);
        }
        // Stopped after its first piece: nothing more is made, and the engine
        // is free for the next text at once.
        EXPECT_EQ(joinPieces(engine, plain, false, true, 1).pieces, 1u);
        EXPECT_EQ(joinPieces(engine, spelled, true, true, 1).pieces, 1u);
        EXPECT_FALSE(engine.synthesize("Dobar dan.", false, true).samples.empty());
        // Text without audio hands on nothing; spelled text read up to a NUL.
        EXPECT_EQ(joinPieces(engine, "...", false, true).pieces, 0u);
        EXPECT_TRUE(joinPieces(engine, std::string("ab\0cd", 5), true, true).samples ==
                    engine.synthesize("ab", true, true).samples);
    }
}

// A text that fails part way (its audio past the engine's result limit)
// fails as the whole text does, after the pieces made before the failure: a
// stream's early end is not its end.
TEST(BridgeSynthesis, AFailurePartWayThroughThePiecesThrowsLikeTheWholeText)
{
    const std::string text = "Dobar dan, dragi prijatelji. Danas je lijep i sunčan dan u Zagrebu, a sutra "
                             "će padati kiša od jutra do kasne večeri. Kako ste? Dobro!";
    TralmekEngine reference(realEngineApi(), resources());
    reference.loadVoice("gorjan", DictionaryState::disabled());
    const auto whole = reference.synthesize(text, false, true).samples;
    // The limit lies past the first clause's audio.
    const std::size_t limit = whole.size() / 2;
    EngineApi api = realEngineApi();
    // Both entry points set the limit on the handle before starting, so the streamed path and the
    // whole-text path fail alike.
    api.stream_begin = [limit](tralmek_handle* h, const char* t) {
        h->engine.set_result_sample_limit(limit);
        return tralmek_stream_begin(h, t);
    };
    api.synthesize = [limit](tralmek_handle* h, const char* t, std::int16_t** out, tralmek_audio_format* f) {
        h->engine.set_result_sample_limit(limit);
        return tralmek_synthesize(h, t, out, f);
    };
    TralmekEngine engine(api, resources());
    engine.loadVoice("gorjan", DictionaryState::disabled());
    std::vector<std::int16_t> heard;
    for (bool pieces : {false, true}) {
        SCOPED_TRACE(pieces);
        try {
            if (pieces) {
                engine.synthesizePieces(text, false, true, [&](TralmekEngine::AudioChunk&& piece) {
                    heard.insert(heard.end(), piece.samples.begin(), piece.samples.end());
                    return true;
                });
            } else {
                engine.synthesize(text, false, true);
            }
            FAIL() << "no failure";
        } catch (const TralmekEngineError& e) {
            // Both paths report the same api error, not a cancellation, so a caller does not
            // mistake the stream's early end for a finished text.
            EXPECT_EQ(e.kind(), TralmekEngineError::Kind::api);
            EXPECT_EQ(e.errorDescription(), "Audio data too large");
            EXPECT_FALSE(e.cancelled());
        }
    }
    EXPECT_FALSE(heard.empty());
    EXPECT_LE(heard.size(), limit);
    // What was delivered before the failure is a prefix of the full audio and stays within the
    // limit.
    EXPECT_TRUE(std::equal(heard.begin(), heard.end(), whole.begin()));
}

TEST(BridgeSynthesis, NoAudioIsAnEmptyChunkAndFailuresThrow)
{
    TralmekEngine engine(realEngineApi(), resources());
    engine.loadVoice("gorjan", DictionaryState::disabled());
    for (const char* silent : {"", "...", "!?"}) {
        const auto chunk = engine.synthesize(silent, false, false);
        EXPECT_TRUE(chunk.samples.empty()) << silent;
        // Even an empty result carries the usual 22050 Hz mono format.
        EXPECT_EQ(chunk.sampleRate, 22050);
        EXPECT_EQ(chunk.channels, 1);
        EXPECT_EQ(chunk.finalPause, 0);
    }

    struct Case {
        std::int32_t count;
        bool buffer;
        const char* message;
        const char* expected;
        bool cancelled;  // told from a failure by the engine's status
    };
    // A negative count with a message passes the message on. A null message becomes "Unknown
    // engine error". A positive count with a null buffer is a failure carrying the engine's empty
    // message. Only the cancelled status sets cancelled().
    const Case cases[] = {
        {-5, false, "Synthesis failed: boom", "Synthesis failed: boom", false},
        {-5, false, nullptr, "Unknown engine error", false},
        {10, false, "", "", false},  // samples announced without a buffer
        {TRALMEK_ERR_CANCELLED, false, "Operation cancelled", "Operation cancelled", true},
    };
    for (const auto& c : cases) {
        EngineApi api = realEngineApi();
        api.synthesize = [c](tralmek_handle*, const char*, std::int16_t** out, tralmek_audio_format*) {
            *out = c.buffer ? new std::int16_t[1] : nullptr;
            return c.count;
        };
        // The fake message is read only once synthesis has failed, so it supplies the error text.
        api.get_error_message = [c](tralmek_handle*) { return c.message; };
        TralmekEngine faulty(api, resources());
        try {
            faulty.synthesize("x", false, false);
            FAIL();
        } catch (const TralmekEngineError& e) {
            EXPECT_EQ(e.kind(), TralmekEngineError::Kind::api);
            EXPECT_EQ(e.errorDescription(), c.expected);
            EXPECT_EQ(e.cancelled(), c.cancelled) << c.count;
        }
    }
}

TEST(BridgeAccentCheck, AcceptedRejectedAndCut)
{
    // An accepted entry gives nullopt; a rejected one gives the engine's complaint text.
    EXPECT_EQ(TralmekEngine::checkAccentEntry(R"({"entries":[{"word":"j/edan"}]})"), std::nullopt);
    const auto both = TralmekEngine::checkAccentEntry(R"({"entries":[{"word":"j/edan","verb":"p/isati"}]})");
    ASSERT_TRUE(both);
    EXPECT_NE(both->find("both word and verb"), std::string::npos) << *both;

    EngineApi api = realEngineApi();
    api.check_accent_lexicon = [](const char*, std::size_t, char*, std::size_t) { return 1; };
    // When the hook returns a failure without writing any text, the result is "rejected".
    EXPECT_EQ(TralmekEngine::checkAccentEntry("{}", api), "rejected");

    // A complaint longer than the buffer: the engine cuts it at a character
    // boundary, and what arrives is valid UTF-8 of at most 511 bytes.
    std::string longWord;
    // Each "ž" is two bytes, so the word is 800 bytes, longer than the complaint can be.
    for (int i = 0; i < 400; ++i)
        longWord += "ž";
    const auto cut = TralmekEngine::checkAccentEntry(
        R"({"entries":[{"word":")" + longWord + R"(","language":"xx"}]})");
    ASSERT_TRUE(cut);
    EXPECT_LE(cut->size(), 511u);
    // The three bytes are UTF-8 for U+FFFD. Their absence shows the cut fell between whole
    // characters rather than being patched afterwards.
    EXPECT_EQ(cut->find("\xEF\xBF\xBD"), std::string::npos);  // no replacement character

    // Broken bytes from the engine are replaced, not passed on.
    api.check_accent_lexicon = [](const char*, std::size_t, char* buffer, std::size_t) {
        std::strcpy(buffer, "bad \xC5");
        return 1;
    };
    // The lone 0xC5 at the end is replaced with U+FFFD.
    EXPECT_EQ(TralmekEngine::checkAccentEntry("{}", api), "bad \xEF\xBF\xBD");
}

}  // namespace
