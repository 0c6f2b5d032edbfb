// Life cycle and frame calls of the C interface.
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

#include "core/handle.h"
#include "tralmek.h"

namespace tralmek::api {

namespace {

// Replaces the text under the lock. When the copy cannot be allocated the
// failure is still recorded: "Out of memory" fits the string's own storage.
template <typename Text>
void store_error(tralmek_handle* h, const Text& text) noexcept {
    // Taking the lock can throw; the outer catch keeps this noexcept function from terminating,
    // and the old message then stays as it was.
    try {
        std::lock_guard<std::mutex> lock(h->mutex);
        try {
            h->last_error = text;
        } catch (...) {
            h->last_error.assign("Out of memory");
        }
    } catch (...) {
    }
}

}  // namespace

void set_last_error(tralmek_handle* h, const char* text) noexcept {
    // A null text is stored as an empty message rather than read.
    store_error(h, text ? text : "");
}

void set_last_error(tralmek_handle* h, const std::string& text) noexcept { store_error(h, text); }

}  // namespace tralmek::api

namespace {

// Each thread gets its own copy, so the pointer handed out stays valid until this thread asks
// again, even if another thread records a new error meanwhile.
thread_local std::string t_error_copy;

tralmek::span<const std::uint8_t> key_span(const uint8_t* key, size_t key_length) {
    // A null key or a zero length both give an empty span, so the loader never sees a null pointer
    // with a nonzero length.
    if (key == nullptr || key_length == 0) return {};
    return {key, key_length};
}

}  // namespace

using tralmek::api::guarded;
using tralmek::api::set_last_error;

extern "C" {

tralmek_handle* tralmek_create(void) {
    try {
        // Any exception from allocation or construction becomes nullptr, so none crosses the C
        // boundary.
        return new tralmek_handle();
    } catch (...) {
        return nullptr;
    }
}

void tralmek_destroy(tralmek_handle* handle) {
    // A null handle is ignored, so destroying one twice through a cleared pointer does nothing.
    if (!handle) return;
    // The engine goes first, while the rest of the handle is whole: a stream
    // still reading from it makes the rest of its audio then, and one read on
    // another thread may still record a failure on the handle.
    { const tralmek::TTSEngine engine = std::move(handle->engine); }
    delete handle;
}

tralmek_status tralmek_init_from_file(tralmek_handle* handle, const char* path,
                                      const uint8_t* key, size_t key_length) {
    if (!handle) return TRALMEK_ERR_INVALID_HANDLE;
    if (!path) {
        set_last_error(handle, "Phoneme data path is NULL");
        return TRALMEK_ERR_INVALID_PATH;
    }
    return guarded(handle, TRALMEK_ERR_LOAD_FAILED, [&]() -> tralmek_status {
        if (!handle->engine.initialize(path, key_span(key, key_length))) {
            set_last_error(handle, "Failed to load phoneme data from file");
            return TRALMEK_ERR_LOAD_FAILED;
        }
        return TRALMEK_OK;
    });
}

tralmek_status tralmek_init_from_memory(tralmek_handle* handle, const uint8_t* data,
                                        size_t length, const uint8_t* key, size_t key_length) {
    if (!handle) return TRALMEK_ERR_INVALID_HANDLE;
    // Null or empty data is refused before the engine is touched, so the engine keeps whatever
    // voice it had.
    if (!data || length == 0) {
        set_last_error(handle, "Invalid data pointer or size");
        return TRALMEK_ERR_INVALID_PARAM;
    }
    return guarded(handle, TRALMEK_ERR_LOAD_FAILED, [&]() -> tralmek_status {
        if (!handle->engine.initialize_from_memory(data, length, key_span(key, key_length))) {
            set_last_error(handle, "Failed to load phoneme data from memory");
            return TRALMEK_ERR_LOAD_FAILED;
        }
        return TRALMEK_OK;
    });
}

tralmek_status tralmek_init_from_directory(tralmek_handle* handle, const char* path) {
    if (!handle) return TRALMEK_ERR_INVALID_HANDLE;
    if (!path) {
        set_last_error(handle, "Phoneme directory is NULL");
        return TRALMEK_ERR_INVALID_PATH;
    }
    return guarded(handle, TRALMEK_ERR_LOAD_FAILED, [&]() -> tralmek_status {
        // The path goes through the same loader as a file path: an existing path that is not a
        // folder is read as a packed file, with no key.
        if (!handle->engine.initialize(path, {})) {
            set_last_error(handle, "Failed to load phoneme data from directory");
            return TRALMEK_ERR_LOAD_FAILED;
        }
        return TRALMEK_OK;
    });
}

int tralmek_is_initialized(tralmek_handle* handle) {
    // A null handle counts as not initialized.
    return handle && handle->engine.is_initialized() ? 1 : 0;
}

const char* tralmek_get_error_message(tralmek_handle* handle) {
    if (!handle) return "Invalid handle";
    try {
        std::lock_guard<std::mutex> lock(handle->mutex);
        // The message is copied under the lock so a concurrent store cannot change it midway.
        t_error_copy = handle->last_error;
    } catch (...) {
        // Failing to lock or to copy returns a fixed literal, which needs no storage.
        return "Out of memory";
    }
    return t_error_copy.c_str();
}

const char* tralmek_error_to_string(int code) {
    static const char* const kTexts[] = {
        "OK",
        "Invalid handle",
        "Engine not initialized",
        "Invalid path",
        "Failed to load data",
        "Synthesis failed",
        "Out of memory",
        "Operation cancelled",
        "Invalid parameter",
        "Decryption failed",
        "File not found",
        "Invalid file format",
    };
    // Status codes run from 0 down to -11 and are found by negating: -4 gives kTexts[4], "Failed
    // to load data"; anything outside that range is unknown.
    if (code > 0 || code < -11) return "Unknown error";
    return kTexts[-code];
}

const char* tralmek_get_version(void) { return tralmek::TTSEngine::version(); }

void tralmek_get_default_format(tralmek_audio_format* format) {
    if (!format) return;
    // These are the formant rate and format; a recorded voice may run at its own data's rate.
    format->sample_rate = 22050;
    format->bits_per_sample = 16;
    format->channels = 1;
}

// Only memory from the C allocator may be passed here, since it goes to std::free.
void tralmek_free_buffer(void* buffer) { std::free(buffer); }

void tralmek_cancel(tralmek_handle* handle) {
    // Only sets the engine's cancel state; a null handle is ignored.
    if (handle) handle->engine.cancel();
}

}  // extern "C"
