/* Tralmek text-to-speech engine: flat C interface. */
#ifndef TRALMEK_H
#define TRALMEK_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tralmek_handle tralmek_handle;
typedef int32_t tralmek_status;

enum {
    TRALMEK_OK = 0,
    TRALMEK_ERR_INVALID_HANDLE = -1,
    TRALMEK_ERR_NOT_INITIALIZED = -2,
    TRALMEK_ERR_INVALID_PATH = -3,
    TRALMEK_ERR_LOAD_FAILED = -4,
    TRALMEK_ERR_SYNTHESIS_FAILED = -5,
    TRALMEK_ERR_OUT_OF_MEMORY = -6,
    TRALMEK_ERR_CANCELLED = -7,
    TRALMEK_ERR_INVALID_PARAM = -8,
    TRALMEK_ERR_DECRYPTION_FAILED = -9,
    TRALMEK_ERR_FILE_NOT_FOUND = -10,
    TRALMEK_ERR_INVALID_FORMAT = -11
};

typedef struct tralmek_audio_format {
    uint32_t sample_rate;
    uint16_t bits_per_sample;
    uint16_t channels;
} tralmek_audio_format;

/* Voice parameters of the combined parameter calls. */
typedef struct tralmek_voice_params {
    float speed;
    float pitch;
    float volume;
} tralmek_voice_params;

/* One voice of the catalogue; every text points to static data. */
typedef struct tralmek_voice_info {
    const char* id;           /* canonical identifier */
    const char* name;         /* display name, UTF-8 */
    const char* language_tag; /* the voice's own language, e.g. "hr-HR" */
    uint16_t lcid;
    const char* gender;       /* "Male" or "Female" */
    const char* age;          /* "Child", "Adult" or "Senior" */
    float pitch_factor;
    const char* base_voice;   /* voice it is derived from, or NULL */
    const char* data_file;    /* recorded data file it needs, or NULL */
} tralmek_voice_info;

/* One of the four languages; every text points to static data. */
typedef struct tralmek_language_info {
    const char* tag;          /* e.g. "sl-SI" */
    const char* code;         /* ISO 639-1 */
    uint16_t lcid;
    const char* english_name;
    const char* native_name;
} tralmek_language_info;

/* Audio of one text, read in pieces. */
typedef struct tralmek_stream tralmek_stream;

/* Life cycle and frame. */
tralmek_handle* tralmek_create(void);
void tralmek_destroy(tralmek_handle* handle);
tralmek_status tralmek_init_from_file(tralmek_handle* handle, const char* path,
                                      const uint8_t* key, size_t key_length);
tralmek_status tralmek_init_from_memory(tralmek_handle* handle, const uint8_t* data,
                                        size_t length, const uint8_t* key, size_t key_length);
tralmek_status tralmek_init_from_directory(tralmek_handle* handle, const char* path);
int tralmek_is_initialized(tralmek_handle* handle);
const char* tralmek_get_error_message(tralmek_handle* handle);
const char* tralmek_error_to_string(int code);
const char* tralmek_get_version(void);
void tralmek_get_default_format(tralmek_audio_format* format);
void tralmek_free_buffer(void* buffer);
/* Safe from any thread at any time: the synthesis running on the handle (a
   whole text, the caller's buffer, spelled text or an open stream) stops at
   its next clause, phrase piece or spelled character and returns
   TRALMEK_ERR_CANCELLED; a cancelled stream's next read returns
   TRALMEK_ERR_CANCELLED and the stream is complete. With nothing running it
   changes nothing. */
void tralmek_cancel(tralmek_handle* handle);

/* Voices and languages. */
uint32_t tralmek_get_voice_count(void);
tralmek_status tralmek_get_voice_info(uint32_t index, tralmek_voice_info* info);
tralmek_status tralmek_get_voice_info_by_id(const char* voice_id, tralmek_voice_info* info);
tralmek_status tralmek_set_voice(tralmek_handle* handle, const char* voice_id,
                                 const char* data_dir);
const char* tralmek_get_current_voice(tralmek_handle* handle);
const char* tralmek_get_default_voice(void);
float tralmek_get_nominal_wpm(const char* voice_id);
uint32_t tralmek_get_language_count(void);
tralmek_status tralmek_get_language_info(uint32_t index, tralmek_language_info* info);
tralmek_status tralmek_set_language(tralmek_handle* handle, const char* language);
const char* tralmek_get_language(tralmek_handle* handle);

/* Voice parameters and pauses. Setters return a status; getters return the
   default value for a NULL handle. */
tralmek_status tralmek_set_voice_params(tralmek_handle* handle, const tralmek_voice_params* params);
tralmek_status tralmek_get_voice_params(tralmek_handle* handle, tralmek_voice_params* params);
tralmek_status tralmek_set_speed(tralmek_handle* handle, float speed);
float tralmek_get_speed(tralmek_handle* handle);
tralmek_status tralmek_set_pitch(tralmek_handle* handle, float pitch);
tralmek_status tralmek_set_user_pitch(tralmek_handle* handle, float pitch);
float tralmek_get_user_pitch(tralmek_handle* handle);
tralmek_status tralmek_set_volume(tralmek_handle* handle, float volume);
tralmek_status tralmek_set_volume_boost(tralmek_handle* handle, int enabled);
int tralmek_get_volume_boost(tralmek_handle* handle);
tralmek_status tralmek_set_inflection_level(tralmek_handle* handle, float level);
float tralmek_get_inflection_level(tralmek_handle* handle);
tralmek_status tralmek_set_acceleration(tralmek_handle* handle, float acceleration);
float tralmek_get_acceleration(tralmek_handle* handle);
tralmek_status tralmek_set_head_size(tralmek_handle* handle, int value);
int tralmek_get_head_size(tralmek_handle* handle);
tralmek_status tralmek_set_breathiness(tralmek_handle* handle, int value);
int tralmek_get_breathiness(tralmek_handle* handle);
tralmek_status tralmek_set_roughness(tralmek_handle* handle, int value);
int tralmek_get_roughness(tralmek_handle* handle);
tralmek_status tralmek_set_brightness(tralmek_handle* handle, int value);
int tralmek_get_brightness(tralmek_handle* handle);
tralmek_status tralmek_set_emoji_enabled(tralmek_handle* handle, int enabled);
int tralmek_is_emoji_enabled(tralmek_handle* handle);
tralmek_status tralmek_set_sentence_pause(tralmek_handle* handle, uint32_t ms);
uint32_t tralmek_get_sentence_pause(tralmek_handle* handle);
tralmek_status tralmek_set_comma_pause(tralmek_handle* handle, uint32_t ms);
uint32_t tralmek_get_comma_pause(tralmek_handle* handle);
tralmek_status tralmek_set_newline_pause(tralmek_handle* handle, uint32_t ms);
uint32_t tralmek_get_newline_pause(tralmek_handle* handle);
tralmek_status tralmek_set_spelling_pause(tralmek_handle* handle, uint32_t ms);
uint32_t tralmek_get_spelling_pause(tralmek_handle* handle);
tralmek_status tralmek_set_spelling_mode(tralmek_handle* handle, int mode); /* 1 sounds, else names */
int tralmek_get_spelling_mode(tralmek_handle* handle);
tralmek_status tralmek_set_spelling_speed(tralmek_handle* handle, int speed);
int tralmek_get_spelling_speed(tralmek_handle* handle);
tralmek_status tralmek_set_number_mode(tralmek_handle* handle, int mode); /* 1 digits, else words */
int tralmek_get_number_mode(tralmek_handle* handle);

/* Synthesis. The counts are numbers of 16-bit mono samples; a negative
   result is a status. Buffers returned through out_samples are released
   with tralmek_free_buffer. */
int32_t tralmek_synthesize(tralmek_handle* handle, const char* text, int16_t** out_samples,
                           tralmek_audio_format* out_format);
int32_t tralmek_synthesize_to_buffer(tralmek_handle* handle, const char* text, int16_t* buffer,
                                     size_t capacity, tralmek_audio_format* out_format);
/* Spelled character by character; the plain call ends with the pause after
   the last character. With trailing_pause 0 that pause is left out and its
   length in milliseconds is stored in last_pause_ms (set to 0 first, before
   any check). */
int32_t tralmek_synthesize_spelled(tralmek_handle* handle, const char* text,
                                   int16_t** out_samples, tralmek_audio_format* out_format);
int32_t tralmek_synthesize_spelled_ex(tralmek_handle* handle, const char* text,
                                      int trailing_pause, uint32_t* last_pause_ms,
                                      int16_t** out_samples, tralmek_audio_format* out_format);
/* A stream makes its text's audio a clause at a time, as it is read, from
   the handle's engine and with the settings the engine had at
   tralmek_stream_begin. Any other call on that handle that uses or changes
   the engine (a setter, a load, a synthesis call, another stream) first makes
   the rest of the open stream's text at once, keeps it in memory for later
   reads, and lets the engine go: that call then costs as much as
   synthesising the rest of the text, and a reader on another thread waits for
   it. Destroy a stream, or read it to the end, before changing settings on
   its handle.
   tralmek_stream_begin makes the first clause before it returns, so that a
   text that cannot be spoken fails at once: it returns NULL (the reason in
   tralmek_get_error_message) for a handle that is not initialised, a failure
   in that clause, or a tralmek_cancel from another thread that lands while
   it makes that clause ("Operation cancelled").
   A read returns the number of samples copied, and 0 once the whole text has
   been read. A text that cannot be spoken to its end (a clause that fails,
   audio past the engine's limit, out of memory, a cancel) ends the stream
   after the audio made before it: the read that finds the end returns that
   failure's negative status instead of 0 (TRALMEK_ERR_SYNTHESIS_FAILED,
   TRALMEK_ERR_OUT_OF_MEMORY or TRALMEK_ERR_CANCELLED), and so does every
   later read; the failure's message is the handle's last error when the
   handle still exists and was not put to other use meanwhile. An invalid
   argument gives TRALMEK_ERR_INVALID_PARAM. */
tralmek_stream* tralmek_stream_begin(tralmek_handle* handle, const char* text);
int32_t tralmek_stream_read(tralmek_stream* stream, int16_t* buffer, size_t max_samples);
float tralmek_stream_progress(const tralmek_stream* stream);
int tralmek_stream_is_complete(const tralmek_stream* stream);
void tralmek_stream_destroy(tralmek_stream* stream);

/* Dictionaries. A from-memory length of 0 means a NUL-terminated text. */
tralmek_status tralmek_load_dictionary(tralmek_handle* handle, const char* path);
tralmek_status tralmek_load_dictionary_from_memory(tralmek_handle* handle, const char* content,
                                                   size_t length);
tralmek_status tralmek_append_dictionary(tralmek_handle* handle, const char* path);
void tralmek_clear_dictionary(tralmek_handle* handle);
tralmek_status tralmek_load_spelling_dictionary(tralmek_handle* handle, const char* path);
tralmek_status tralmek_load_spelling_dictionary_from_memory(tralmek_handle* handle,
                                                            const char* content, size_t length);
tralmek_status tralmek_append_spelling_dictionary(tralmek_handle* handle, const char* path);
tralmek_status tralmek_add_spelling_entry(tralmek_handle* handle, const char* character,
                                          const char* spoken);
void tralmek_clear_spelling_dictionary(tralmek_handle* handle);
tralmek_status tralmek_load_emoji_dictionary(tralmek_handle* handle, const char* path);
tralmek_status tralmek_load_emoji_dictionary_from_memory(tralmek_handle* handle,
                                                         const char* content, size_t length);
tralmek_status tralmek_append_emoji_dictionary(tralmek_handle* handle, const char* path);
void tralmek_clear_emoji_dictionary(tralmek_handle* handle);

/* User accent lexicon (a JSON text of "word" and "verb" entries). A failed
   load sets the last error to "Accent lexicon: " and the report. The report
   reads "N words, M verbs[; K rejected (first: ...)]" or "cannot open PATH";
   it stays valid until this thread asks for it again. */
tralmek_status tralmek_load_accent_lexicon(tralmek_handle* handle, const char* path);
tralmek_status tralmek_load_accent_lexicon_from_memory(tralmek_handle* handle, const char* text,
                                                       size_t length);
void tralmek_clear_accent_lexicon(tralmek_handle* handle);
const char* tralmek_get_accent_lexicon_report(tralmek_handle* handle);
/* Checks a lexicon text without a handle: returns the number of rejected
   entries (-1 for a NULL text) and copies the first rejection into the buffer,
   cut to fit without splitting a UTF-8 character. */
int32_t tralmek_check_accent_lexicon(const char* text, size_t length, char* buffer,
                                     size_t buffer_size);


/* Per-user configuration directory ($XDG_CONFIG_HOME/Tralmek or ~/.config/Tralmek).
 * The length results are the full length; the buffer receives what fits plus NUL. */
int tralmek_get_config_directory(char* buffer, size_t size);
tralmek_status tralmek_load_user_config(tralmek_handle* handle);
int tralmek_user_dictionary_exists(const char* name);
int tralmek_get_user_dictionary_path(const char* name, char* buffer, size_t size);

#ifdef __cplusplus
}
#endif

#endif /* TRALMEK_H */
