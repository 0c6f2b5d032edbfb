// The engine bridge: the only road from the desktop application and the
// speech module to the engine. One object owns one engine handle and one
// serial queue; it loads a voice with the base and user dictionaries and the
// accent lexicon, reloads them when their stamp changes, applies a settings
// snapshot and synthesises plain or spelled text into audio chunks.
//
// Calling contract: isInitialized, loadVoice, setLanguage, applySettings,
// synthesize, loadedVoiceID and setProsody do not enter the queue; run each
// in one queue().sync(...) of its own. applyDictionaries enters the queue by
// itself. The constructor, destructor and checkAccentEntry run on the
// caller's thread.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tralmek/platform/bundle.h"
#include "tralmek/platform/serial_queue.h"
#include "tralmek/shared/dictionary_store.h"
#include "tralmek/shared/engine_api.h"
#include "tralmek/shared/file_faults.h"
#include "tralmek/shared/settings.h"

namespace tralmek::shared {

class TralmekEngineError : public std::exception {
public:
    enum class Kind { api, createFailed, resourcesMissing };

    // The engine's message, or "Unknown engine error" when it gives none, and
    // the engine's status when the failure came with one.
    static TralmekEngineError api(std::string message, std::int32_t status = 0)
    {
        TralmekEngineError error{Kind::api, std::move(message)};
        error.status_ = status;
        return error;
    }
    static TralmekEngineError createFailed() { return {Kind::createFailed, "Failed to create the TTS engine"}; }
    static TralmekEngineError resourcesMissing()
    {
        return {Kind::resourcesMissing, "Voice data is missing from the app bundle"};
    }

    Kind kind() const { return kind_; }
    // The engine stopped because it was cancelled, not because it failed.
    bool cancelled() const { return kind_ == Kind::api && status_ == TRALMEK_ERR_CANCELLED; }
    // The text a user sees (an English localisation key, or the engine's message).
    const std::string& errorDescription() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    TralmekEngineError(Kind kind, std::string description)
        : kind_(kind), description_(std::move(description))
    {
    }
    Kind kind_;
    std::string description_;
    std::int32_t status_ = 0;
};

class TralmekEngine {
public:
    struct AudioChunk {
        std::vector<std::int16_t> samples;
        double sampleRate = 22050;
        int channels = 1;
        double finalPause = 0;  // seconds; spelled text only
    };

    // Throws TralmekEngineError::createFailed when the engine gives no handle.
    explicit TralmekEngine(EngineApi api = realEngineApi(),
                           std::shared_ptr<const platform::Bundle> bundle = platform::mainBundle());
    ~TralmekEngine();
    TralmekEngine(const TralmekEngine&) = delete;
    TralmekEngine& operator=(const TralmekEngine&) = delete;

    // "<prefix>.tralmek.engine"
    platform::SerialQueue& queue() { return queue_; }

    bool isInitialized();
    // Starts the voice with the bundle's resources folder, then loads the base
    // dictionaries (a missing one clears that dictionary), appends the user
    // dictionaries, loads or clears the accent lexicon and records the stamp.
    // A user file that cannot be used is left out and its fault logged, once
    // per change of that file.
    // Throws resourcesMissing or api; a failure changes no field.
    void loadVoice(const std::string& voiceID, const DictionaryState& state);
    // Loads the current voice again when the stamp differs from the applied
    // one; before any voice, and on failure, nothing changes. Never throws.
    void applyDictionaries(const DictionaryState& state);
    // Throws api when the engine does not know the language.
    void setLanguage(const std::string& code);
    void applySettings(const SettingsSnapshot& snapshot);
    // Text that yields no audio gives an empty chunk (22050 Hz, one channel,
    // no final pause); a failure throws api.
    AudioChunk synthesize(const std::string& text, bool spelled, bool appendFinalPause);
    // The same audio a piece at a time, each handed to `piece` as soon as it
    // is made: a clause (at most kPieceSamples of it at once) of plain text,
    // a few characters of spelled text; joined, the pieces are the samples
    // synthesize gives. `piece` returns false to stop: nothing more is made.
    // Returns the final pause of spelled text in seconds, 0 for plain text.
    // A cancel (tralmek_cancel) ends plain text quietly after the piece in
    // hand; spelled text then throws api with the cancel's status. A failure
    // part way through throws api like synthesize, after the pieces made
    // before it.
    using PieceSink = std::function<bool(AudioChunk&& piece)>;
    static constexpr std::size_t kPieceSamples = 22050 * 2;
    // How far the pieces may run ahead of what is heard (four seconds), for
    // the module and the application alike: memory stays bounded.
    static constexpr std::size_t kLookAheadSamples = 22050 * 4;
    static constexpr std::size_t kSpelledCharactersPerPiece = 4;
    double synthesizePieces(const std::string& text, bool spelled, bool appendFinalPause,
                            const PieceSink& piece);

    // Nothing when the accent-lexicon text is accepted, else the engine's
    // complaint ("rejected" when it gives none). Needs no handle.
    static std::optional<std::string> checkAccentEntry(const std::string& text);
    static std::optional<std::string> checkAccentEntry(const std::string& text, const EngineApi& api);

    // For the speech module's request loop.
    std::optional<std::string> loadedVoiceID() const { return currentVoiceID_; }
    void setProsody(float rate, float pitch, float volume);

    // The fields the reload and language tests look at.
    const std::optional<std::string>& appliedDictionaryStamp() const { return appliedDictionaryStamp_; }
    const std::optional<std::string>& chosenLanguageCode() const { return chosenLanguageCode_; }

    // The handle, for the interface's cancel call and direct queries.
    tralmek_handle* handle() const { return handle_; }

private:
    TralmekEngineError apiError(std::int32_t status = 0) const;

    EngineApi api_;
    std::shared_ptr<const platform::Bundle> bundle_;
    tralmek_handle* handle_ = nullptr;
    platform::SerialQueue queue_;
    std::optional<std::string> currentVoiceID_;
    std::optional<std::string> appliedDictionaryStamp_;
    std::optional<std::string> chosenLanguageCode_;
    FileFaults dictionaryFaults_;
};

}  // namespace tralmek::shared
