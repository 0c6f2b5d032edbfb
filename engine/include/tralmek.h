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
void tralmek_cancel(tralmek_handle* handle);

#ifdef __cplusplus
}
#endif

#endif /* TRALMEK_H */
