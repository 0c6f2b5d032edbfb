// The engine bridge over the engine-call seam.
#include "tralmek/shared/engine.h"

#include <algorithm>
#include <cstring>

#include <unicode/unistr.h>

#include "tralmek/platform/identity.h"
#include "tralmek/platform/log.h"
#include "tralmek/shared/file_faults.h"

namespace tralmek::shared {
namespace {

int clampTo(std::int64_t value, std::int64_t upper)
{
    return static_cast<int>(value <= 0 ? 0 : value >= upper ? upper : value);
}

}  // namespace

TralmekEngine::TralmekEngine(EngineApi api, std::shared_ptr<const platform::Bundle> bundle)
    : api_(std::move(api)),
      bundle_(std::move(bundle)),
      queue_(platform::productIdentifier() + ".engine"),
      dictionaryFaults_([](const std::string& line) {
          static const platform::Logger logger(platform::productIdentifier(), "Dictionaries");
          logger.fault(line);
      })
{
    handle_ = api_.create();
    if (!handle_)
        throw TralmekEngineError::createFailed();
}

TralmekEngine::~TralmekEngine()
{
    // Work still queued may use the handle: let it finish first.
    queue_.sync([] {});
    api_.destroy(handle_);
}

TralmekEngineError TralmekEngine::apiError(std::int32_t status) const
{
    const char* message = api_.get_error_message(handle_);
    return TralmekEngineError::api(message ? message : "Unknown engine error", status < 0 ? status : 0);
}

bool TralmekEngine::isInitialized()
{
    return api_.is_initialized(handle_) != 0;
}

void TralmekEngine::loadVoice(const std::string& voiceID, const DictionaryState& state)
{
    const auto resources = bundle_ ? bundle_->resourcesDirectory() : std::nullopt;
    if (!resources)
        throw TralmekEngineError::resourcesMissing();
    if (api_.set_voice(handle_, voiceID.c_str(), resources->c_str()) != 0)
        throw apiError();
    const char* resolved = api_.get_current_voice(handle_);
    currentVoiceID_ = resolved ? std::string(resolved) : voiceID;

    // A base file that is missing still clears its dictionary, so user
    // entries appended by an earlier load do not pile up or outlive their
    // switch.
    struct Base {
        const char* name;
        const std::function<tralmek_status(tralmek_handle*, const char*)>& load;
        const std::function<void(tralmek_handle*)>& clear;
    };
    const Base bases[] = {
        {"internal", api_.load_dictionary, api_.clear_dictionary},
        {"spelling", api_.load_spelling_dictionary, api_.clear_spelling_dictionary},
        {"emoji", api_.load_emoji_dictionary, api_.clear_emoji_dictionary},
    };
    for (const auto& base : bases) {
        if (const auto file = bundle_->pathForResource(base.name, "json"))
            base.load(handle_, file->c_str());
        else
            base.clear(handle_);
    }

    struct User {
        DictionaryType type;
        const std::function<tralmek_status(tralmek_handle*, const char*)>& append;
    };
    const User users[] = {
        {DictionaryType::main, api_.append_dictionary},
        {DictionaryType::spelling, api_.append_spelling_dictionary},
        {DictionaryType::emoji, api_.append_emoji_dictionary},
    };
    // A user file that cannot be used is left out, with its fault logged
    // once per change of the file; the load goes on without it.
    auto usable = [this](const std::filesystem::path& file) {
        const auto fault = dictionaryFileFault(file);
        if (fault)
            dictionaryFaults_.report(file, *fault);
        return !fault;
    };
    for (const auto& user : users) {
        const auto it = state.urls.find(user.type);
        if (it != state.urls.end() && usable(it->second) && user.append(handle_, it->second.c_str()) != 0)
            dictionaryFaults_.report(it->second, "not a dictionary the engine can read");
    }

    if (state.accentLexiconURL && usable(*state.accentLexiconURL)) {
        if (api_.load_accent_lexicon(handle_, state.accentLexiconURL->c_str()) != 0)
            dictionaryFaults_.report(*state.accentLexiconURL, apiError().errorDescription());
    } else {
        api_.clear_accent_lexicon(handle_);
    }
    appliedDictionaryStamp_ = state.stamp;
}

void TralmekEngine::applyDictionaries(const DictionaryState& state)
{
    queue_.sync([&] {
        if (appliedDictionaryStamp_ && *appliedDictionaryStamp_ == state.stamp)
            return;
        if (!currentVoiceID_)
            return;
        try {
            const std::string voice = *currentVoiceID_;
            loadVoice(voice, state);
        } catch (const TralmekEngineError&) {
            // The next call with this stamp tries again.
        }
    });
}

void TralmekEngine::setLanguage(const std::string& code)
{
    if (chosenLanguageCode_ && *chosenLanguageCode_ == code)
        return;
    if (api_.set_language(handle_, code.c_str()) != 0)
        throw apiError();
    chosenLanguageCode_ = code;
}

void TralmekEngine::applySettings(const SettingsSnapshot& s)
{
    api_.set_speed(handle_, s.speed);
    api_.set_user_pitch(handle_, s.pitch);
    api_.set_volume(handle_, s.volume);
    api_.set_volume_boost(handle_, s.volumeBoost ? 1 : 0);
    api_.set_emoji_enabled(handle_, s.emojiEnabled ? 1 : 0);
    api_.set_inflection_level(handle_, s.inflectionLevel);
    api_.set_acceleration(handle_, s.acceleration);
    api_.set_head_size(handle_, clampTo(s.headSize, 100));
    api_.set_breathiness(handle_, clampTo(s.breathiness, 100));
    api_.set_roughness(handle_, clampTo(s.roughness, 100));
    api_.set_brightness(handle_, clampTo(s.brightness, 100));
    api_.set_sentence_pause(handle_, static_cast<std::uint32_t>(clampTo(s.sentencePause, 2000)));
    api_.set_comma_pause(handle_, static_cast<std::uint32_t>(clampTo(s.commaPause, 2000)));
    api_.set_newline_pause(handle_, static_cast<std::uint32_t>(clampTo(s.newlinePause, 2000)));
    api_.set_number_mode(handle_, s.numberMode == 1 ? 1 : 0);
    api_.set_spelling_speed(handle_, clampTo(s.spellingSpeed, 100));
    api_.set_spelling_mode(handle_, s.spellingMode == "sounds" ? 1 : 0);
}

TralmekEngine::AudioChunk TralmekEngine::synthesize(const std::string& text, bool spelled,
                                                    bool appendFinalPause)
{
    std::int16_t* samples = nullptr;
    tralmek_audio_format format{};
    std::uint32_t pauseMs = 0;
    // The engine reads the text up to its first NUL.
    const std::int32_t count =
        spelled ? api_.synthesize_spelled_ex(handle_, text.c_str(), appendFinalPause ? 1 : 0,
                                             &pauseMs, &samples, &format)
                : api_.synthesize(handle_, text.c_str(), &samples, &format);
    if (count == 0) {
        // Only punctuation, an emoji read as nothing: no audio, no error.
        api_.free_buffer(samples);
        return AudioChunk{};
    }
    if (count < 0 || !samples) {
        api_.free_buffer(samples);
        throw apiError(count);
    }
    AudioChunk chunk;
    chunk.samples.assign(samples, samples + count);
    chunk.sampleRate = format.sample_rate;
    chunk.channels = format.channels == 0 ? 1 : format.channels;
    chunk.finalPause = spelled ? pauseMs / 1000.0 : 0.0;
    api_.free_buffer(samples);
    return chunk;
}

namespace {

// Where the engine's spelling walk puts the next character: its length
// comes from its first byte alone, as the engine reads it.
std::size_t characterLength(unsigned char lead)
{
    if ((lead & 0xE0u) == 0xC0u)
        return 2;
    if ((lead & 0xF0u) == 0xE0u)
        return 3;
    if ((lead & 0xF8u) == 0xF0u)
        return 4;
    return 1;
}

}  // namespace

double TralmekEngine::synthesizePieces(const std::string& text, bool spelled, bool appendFinalPause,
                                       const PieceSink& piece)
{
    if (spelled) {
        // Spelling says each character on its own, so a text spelled a few
        // characters at a time, every gap but the last one kept, is the text
        // spelled whole.
        double finalPause = 0;
        bool anySaid = false;
        std::optional<TralmekEngineError> firstError;
        // The engine reads the text up to its first NUL.
        const std::string all = text.substr(0, text.find('\0'));
        for (std::size_t at = 0; at < all.size();) {
            std::size_t end = at;
            for (std::size_t n = 0; n < kSpelledCharactersPerPiece && end < all.size(); ++n)
                end += characterLength(static_cast<unsigned char>(all[end]));
            end = std::min(end, all.size());
            const bool last = end >= all.size();
            AudioChunk chunk;
            try {
                chunk = synthesize(std::string(all.substr(at, end - at)), true, last ? appendFinalPause : true);
                anySaid = true;
            } catch (const TralmekEngineError& e) {
                // A cancel ends the text; a piece whose characters all
                // failed adds nothing, as in the text spelled whole.
                if (e.cancelled())
                    throw;
                if (!firstError)
                    firstError = e;
            }
            at = end;
            if (last)
                finalPause = chunk.finalPause;
            if (!chunk.samples.empty() && !piece(std::move(chunk)))
                return finalPause;
        }
        if (!anySaid && firstError)
            throw *firstError;
        return finalPause;
    }

    tralmek_stream* stream = api_.stream_begin(handle_, text.c_str());
    if (!stream)
        throw apiError();
    // A stream left unread would make the rest of its text at the engine's
    // next call: it is destroyed on every way out.
    struct Close {
        const EngineApi& api;
        tralmek_stream* stream;
        ~Close() { api.stream_destroy(stream); }
    } close{api_, stream};
    // Every voice speaks at the engine's default rate, which a stream's
    // pieces keep (AudioChunk's own default).
    for (;;) {
        AudioChunk chunk;
        chunk.samples.resize(kPieceSamples);
        const std::int32_t n = api_.stream_read(stream, chunk.samples.data(), chunk.samples.size());
        // A cancel is the caller's own doing; any other early end fails the
        // text as a whole-text synthesis of it would.
        if (n == 0 || n == TRALMEK_ERR_CANCELLED)
            return 0;
        if (n < 0)
            throw apiError(n);
        chunk.samples.resize(static_cast<std::size_t>(n));
        chunk.samples.shrink_to_fit();
        if (!piece(std::move(chunk)))
            return 0;
    }
}

std::optional<std::string> TralmekEngine::checkAccentEntry(const std::string& text)
{
    return checkAccentEntry(text, realEngineApi());
}

std::optional<std::string> TralmekEngine::checkAccentEntry(const std::string& text,
                                                           const EngineApi& api)
{
    char buffer[512] = {};
    if (api.check_accent_lexicon(text.c_str(), 0, buffer, sizeof buffer) == 0)
        return std::nullopt;
    const std::size_t length = ::strnlen(buffer, sizeof buffer);
    std::string complaint;
    icu::UnicodeString::fromUTF8(icu::StringPiece(buffer, static_cast<std::int32_t>(length)))
        .toUTF8String(complaint);
    if (complaint.empty())
        return std::string("rejected");
    return complaint;
}

void TralmekEngine::setProsody(float rate, float pitch, float volume)
{
    api_.set_speed(handle_, rate);
    api_.set_user_pitch(handle_, pitch);
    api_.set_volume(handle_, volume);
}

}  // namespace tralmek::shared
