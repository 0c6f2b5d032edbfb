// The one seam through which the shared layer calls the engine: a table of
// the engine interface's functions. The real engine is the default; tests
// wrap entries to count calls or make them fail.
#pragma once

#include <cstdint>
#include <functional>

#include "tralmek.h"

namespace tralmek::shared {

// Each field has the signature of one engine interface function, and the engine bridge and the
// catalogue loaders reach the engine only through these fields. Calling a field that holds no
// function throws std::bad_function_call, so a table built by hand must fill every entry the code
// in use reaches.
struct EngineApi {
    std::function<tralmek_handle*()> create;
    std::function<void(tralmek_handle*)> destroy;
    std::function<int(tralmek_handle*)> is_initialized;
    std::function<const char*(tralmek_handle*)> get_error_message;
    std::function<void(tralmek_handle*)> cancel;

    // These catalogue queries take no handle. Voice::load and Language::load ask for the count,
    // then fetch each index in turn, skipping any index whose status is not zero.
    std::function<std::uint32_t()> get_voice_count;
    std::function<tralmek_status(std::uint32_t, tralmek_voice_info*)> get_voice_info;
    std::function<std::uint32_t()> get_language_count;
    std::function<tralmek_status(std::uint32_t, tralmek_language_info*)> get_language_info;
    std::function<const char*()> get_default_voice;
    std::function<float(const char*)> get_nominal_wpm;

    // Voice and language selection on a handle; the engine bridge turns a refused language into a
    // TralmekEngineError of kind api.
    std::function<tralmek_status(tralmek_handle*, const char*, const char*)> set_voice;
    std::function<const char*(tralmek_handle*)> get_current_voice;
    std::function<tralmek_status(tralmek_handle*, const char*)> set_language;

    // There is one setter per tuning setting of SettingsSnapshot. Their argument kinds follow the
    // snapshot fields: floats, ints and unsigned pause lengths, with the two boolean switches
    // (volume boost, emoji) passed as int.
    std::function<tralmek_status(tralmek_handle*, float)> set_speed;
    std::function<tralmek_status(tralmek_handle*, float)> set_user_pitch;
    std::function<tralmek_status(tralmek_handle*, float)> set_volume;
    std::function<tralmek_status(tralmek_handle*, int)> set_volume_boost;
    std::function<tralmek_status(tralmek_handle*, int)> set_emoji_enabled;
    std::function<tralmek_status(tralmek_handle*, float)> set_inflection_level;
    std::function<tralmek_status(tralmek_handle*, float)> set_acceleration;
    std::function<tralmek_status(tralmek_handle*, int)> set_head_size;
    std::function<tralmek_status(tralmek_handle*, int)> set_breathiness;
    std::function<tralmek_status(tralmek_handle*, int)> set_roughness;
    std::function<tralmek_status(tralmek_handle*, int)> set_brightness;
    std::function<tralmek_status(tralmek_handle*, std::uint32_t)> set_sentence_pause;
    std::function<tralmek_status(tralmek_handle*, std::uint32_t)> set_comma_pause;
    std::function<tralmek_status(tralmek_handle*, std::uint32_t)> set_newline_pause;
    std::function<tralmek_status(tralmek_handle*, int)> set_number_mode;
    std::function<tralmek_status(tralmek_handle*, int)> set_spelling_speed;
    std::function<tralmek_status(tralmek_handle*, int)> set_spelling_mode;

    // For each dictionary, load replaces its contents from a path, append adds to them and clear
    // empties them; the accent lexicon has only load and clear, no append.
    std::function<tralmek_status(tralmek_handle*, const char*)> load_dictionary;
    std::function<tralmek_status(tralmek_handle*, const char*)> append_dictionary;
    std::function<void(tralmek_handle*)> clear_dictionary;
    std::function<tralmek_status(tralmek_handle*, const char*)> load_spelling_dictionary;
    std::function<tralmek_status(tralmek_handle*, const char*)> append_spelling_dictionary;
    std::function<void(tralmek_handle*)> clear_spelling_dictionary;
    std::function<tralmek_status(tralmek_handle*, const char*)> load_emoji_dictionary;
    std::function<tralmek_status(tralmek_handle*, const char*)> append_emoji_dictionary;
    std::function<void(tralmek_handle*)> clear_emoji_dictionary;
    std::function<tralmek_status(tralmek_handle*, const char*)> load_accent_lexicon;
    std::function<void(tralmek_handle*)> clear_accent_lexicon;
    // Takes no handle, which lets checkAccentEntry check lexicon text before any engine exists;
    // the char pointer and second size are a caller buffer and its length.
    std::function<std::int32_t(const char*, std::size_t, char*, std::size_t)> check_accent_lexicon;

    // Returns an int32 status and hands back the sample buffer and its audio format through the
    // two output pointers.
    std::function<std::int32_t(tralmek_handle*, const char*, std::int16_t**, tralmek_audio_format*)>
        synthesize;
    std::function<std::int32_t(tralmek_handle*, const char*, int, std::uint32_t*, std::int16_t**,
                               tralmek_audio_format*)>
        synthesize_spelled_ex;
    std::function<void(void*)> free_buffer;
    // stream_begin opens a stream on a handle for one text, stream_read fills a caller buffer of
    // the given sample count, and stream_destroy ends the stream.
    std::function<tralmek_stream*(tralmek_handle*, const char*)> stream_begin;
    std::function<std::int32_t(tralmek_stream*, std::int16_t*, std::size_t)> stream_read;
    std::function<void(tralmek_stream*)> stream_destroy;
};

// The table of the linked engine.
const EngineApi& realEngineApi();

}  // namespace tralmek::shared
