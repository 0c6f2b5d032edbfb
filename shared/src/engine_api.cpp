// The seam's default table: the linked engine's own functions.
#include "tralmek/shared/engine_api.h"

namespace tralmek::shared {

// Code that takes an EngineApi can be given this table, which points every slot at the linked
// engine's C function of the same role, or another table filled the same way.
const EngineApi& realEngineApi()
{
    // The lambda fills a local table and returns it, so the static is complete before any caller
    // can see it; C++ runs this initialisation once, even with concurrent first calls, and every
    // later call returns the same object.
    static const EngineApi api = [] {
        EngineApi a;
        a.create = tralmek_create;
        a.destroy = tralmek_destroy;
        a.is_initialized = tralmek_is_initialized;
        a.get_error_message = tralmek_get_error_message;
        a.cancel = tralmek_cancel;
        a.get_voice_count = tralmek_get_voice_count;
        a.get_voice_info = tralmek_get_voice_info;
        a.get_language_count = tralmek_get_language_count;
        a.get_language_info = tralmek_get_language_info;
        a.get_default_voice = tralmek_get_default_voice;
        a.get_nominal_wpm = tralmek_get_nominal_wpm;
        a.set_voice = tralmek_set_voice;
        a.get_current_voice = tralmek_get_current_voice;
        a.set_language = tralmek_set_language;
        a.set_speed = tralmek_set_speed;
        a.set_user_pitch = tralmek_set_user_pitch;
        a.set_volume = tralmek_set_volume;
        a.set_volume_boost = tralmek_set_volume_boost;
        a.set_emoji_enabled = tralmek_set_emoji_enabled;
        a.set_inflection_level = tralmek_set_inflection_level;
        a.set_acceleration = tralmek_set_acceleration;
        a.set_head_size = tralmek_set_head_size;
        a.set_breathiness = tralmek_set_breathiness;
        a.set_roughness = tralmek_set_roughness;
        a.set_brightness = tralmek_set_brightness;
        a.set_sentence_pause = tralmek_set_sentence_pause;
        a.set_comma_pause = tralmek_set_comma_pause;
        a.set_newline_pause = tralmek_set_newline_pause;
        a.set_number_mode = tralmek_set_number_mode;
        a.set_spelling_speed = tralmek_set_spelling_speed;
        a.set_spelling_mode = tralmek_set_spelling_mode;
        // The main, spelling and emoji dictionaries each get load, append and clear slots; the
        // accent lexicon gets load, clear and a check that needs no engine handle.
        a.load_dictionary = tralmek_load_dictionary;
        a.append_dictionary = tralmek_append_dictionary;
        a.clear_dictionary = tralmek_clear_dictionary;
        a.load_spelling_dictionary = tralmek_load_spelling_dictionary;
        a.append_spelling_dictionary = tralmek_append_spelling_dictionary;
        a.clear_spelling_dictionary = tralmek_clear_spelling_dictionary;
        a.load_emoji_dictionary = tralmek_load_emoji_dictionary;
        a.append_emoji_dictionary = tralmek_append_emoji_dictionary;
        a.clear_emoji_dictionary = tralmek_clear_emoji_dictionary;
        a.load_accent_lexicon = tralmek_load_accent_lexicon;
        a.clear_accent_lexicon = tralmek_clear_accent_lexicon;
        a.check_accent_lexicon = tralmek_check_accent_lexicon;
        // Both whole-text synthesis calls hand back a sample buffer that the caller releases
        // through free_buffer.
        a.synthesize = tralmek_synthesize;
        a.synthesize_spelled_ex = tralmek_synthesize_spelled_ex;
        a.free_buffer = tralmek_free_buffer;
        // A stream from stream_begin is read piece by piece with stream_read and closed with
        // stream_destroy.
        a.stream_begin = tralmek_stream_begin;
        a.stream_read = tralmek_stream_read;
        a.stream_destroy = tralmek_stream_destroy;
        return a;
    }();
    return api;
}

}  // namespace tralmek::shared
