// Interface calls for the pronunciation, spelling and emoji dictionaries.
#include <string>

#include "core/handle.h"
#include "tralmek.h"

namespace {

using tralmek::TTSEngine;
using tralmek::api::guarded;
using tralmek::api::set_last_error;

// The messages of one dictionary family.
struct Family {
    // Holds the four error messages of one family and pointers to its four TTSEngine members. The
    // helpers below call through these pointers as h->engine.*f.load and the like, so each public
    // call only picks a family.
    const char* path_is_null;
    const char* load_failed;
    const char* content_is_null;
    const char* parse_failed;
    bool (TTSEngine::*load)(const std::string&);
    bool (TTSEngine::*load_from_memory)(const char*, std::size_t);
    bool (TTSEngine::*append)(const std::string&);
    void (TTSEngine::*clear)();
};

// The three families differ only in their messages and engine members. A new family needs all
// eight fields, filled in the same order as Family declares them.
constexpr Family kPronunciation{
    "Dictionary path is NULL", "Failed to load dictionary",
    "Dictionary content is NULL", "Failed to parse dictionary content",
    &TTSEngine::load_dictionary, &TTSEngine::load_dictionary_from_memory,
    &TTSEngine::append_dictionary, &TTSEngine::clear_dictionary,
};

constexpr Family kSpelling{
    "Spelling dictionary path is NULL", "Failed to load spelling dictionary",
    "Spelling dictionary content is NULL", "Failed to parse spelling dictionary content",
    &TTSEngine::load_spelling_dictionary, &TTSEngine::load_spelling_dictionary_from_memory,
    &TTSEngine::append_spelling_dictionary, &TTSEngine::clear_spelling_dictionary,
};

constexpr Family kEmoji{
    "Emoji dictionary path is NULL", "Failed to load emoji dictionary",
    "Emoji dictionary content is NULL", "Failed to parse emoji dictionary content",
    &TTSEngine::load_emoji_dictionary, &TTSEngine::load_emoji_dictionary_from_memory,
    &TTSEngine::append_emoji_dictionary, &TTSEngine::clear_emoji_dictionary,
};

// A null handle returns without a message, since there is no handle to keep one. A null path
// records the family's message and gives TRALMEK_ERR_INVALID_PATH.
tralmek_status load(tralmek_handle* h, const Family& f, const char* path) {
    if (!h) return TRALMEK_ERR_INVALID_HANDLE;
    if (!path) {
        set_last_error(h, f.path_is_null);
        return TRALMEK_ERR_INVALID_PATH;
    }
    // A false from the engine sets the family's load message and returns TRALMEK_ERR_LOAD_FAILED,
    // which is also the fallback status handed to guarded.
    return guarded(h, TRALMEK_ERR_LOAD_FAILED, [&]() -> tralmek_status {
        if (!(h->engine.*f.load)(path)) {
            set_last_error(h, f.load_failed);
            return TRALMEK_ERR_LOAD_FAILED;
        }
        return TRALMEK_OK;
    });
}

tralmek_status load_from_memory(tralmek_handle* h, const Family& f, const char* content,
                                size_t length) {
    if (!h) return TRALMEK_ERR_INVALID_HANDLE;
    // Null content is TRALMEK_ERR_INVALID_PARAM, not the invalid-path status that load uses. The
    // length is passed to the engine unchanged.
    if (!content) {
        set_last_error(h, f.content_is_null);
        return TRALMEK_ERR_INVALID_PARAM;
    }
    return guarded(h, TRALMEK_ERR_LOAD_FAILED, [&]() -> tralmek_status {
        if (!(h->engine.*f.load_from_memory)(content, length)) {
            set_last_error(h, f.parse_failed);
            return TRALMEK_ERR_LOAD_FAILED;
        }
        return TRALMEK_OK;
    });
}

// Appending reports every problem as an invalid parameter without a message:
// a missing user file is an ordinary case for the caller.
tralmek_status append(tralmek_handle* h, const Family& f, const char* path) {
    if (!h) return TRALMEK_ERR_INVALID_HANDLE;
    if (!path) return TRALMEK_ERR_INVALID_PARAM;
    // guarded also gets TRALMEK_ERR_INVALID_PARAM as its fallback, so a thrown failure shares the
    // status of a false from the engine, and no message is set here.
    return guarded(h, TRALMEK_ERR_INVALID_PARAM, [&]() -> tralmek_status {
        return (h->engine.*f.append)(path) ? TRALMEK_OK : TRALMEK_ERR_INVALID_PARAM;
    });
}

// Returns nothing: a null handle is ignored, and the status from guarded, including any fallback
// after a throw, is discarded.
void clear(tralmek_handle* h, const Family& f) {
    if (!h) return;
    guarded(h, TRALMEK_ERR_LOAD_FAILED, [&]() -> tralmek_status {
        (h->engine.*f.clear)();
        return TRALMEK_OK;
    });
}

}  // namespace

extern "C" {

// Each exported call below only pairs its arguments with a family, so the null and failure rules
// are those of the helpers above.
tralmek_status tralmek_load_dictionary(tralmek_handle* handle, const char* path) {
    return load(handle, kPronunciation, path);
}

tralmek_status tralmek_load_dictionary_from_memory(tralmek_handle* handle, const char* content,
                                                   size_t length) {
    return load_from_memory(handle, kPronunciation, content, length);
}

tralmek_status tralmek_append_dictionary(tralmek_handle* handle, const char* path) {
    return append(handle, kPronunciation, path);
}

void tralmek_clear_dictionary(tralmek_handle* handle) { clear(handle, kPronunciation); }

tralmek_status tralmek_load_spelling_dictionary(tralmek_handle* handle, const char* path) {
    return load(handle, kSpelling, path);
}

tralmek_status tralmek_load_spelling_dictionary_from_memory(tralmek_handle* handle,
                                                            const char* content, size_t length) {
    return load_from_memory(handle, kSpelling, content, length);
}

tralmek_status tralmek_append_spelling_dictionary(tralmek_handle* handle, const char* path) {
    return append(handle, kSpelling, path);
}

tralmek_status tralmek_add_spelling_entry(tralmek_handle* handle, const char* character,
                                          const char* spoken) {
    if (!handle) return TRALMEK_ERR_INVALID_HANDLE;
    // Both strings must be non-null and non-empty. For example, a character of "" with spoken
    // "bee" returns TRALMEK_ERR_INVALID_PARAM before the engine is touched.
    if (!character || !spoken || !*character || !*spoken) return TRALMEK_ERR_INVALID_PARAM;
    return guarded(handle, TRALMEK_ERR_INVALID_PARAM, [&]() -> tralmek_status {
        // Single entries have no Family helper. The engine call's outcome is not inspected, so
        // only a throw turns this into an error, which guarded maps to TRALMEK_ERR_INVALID_PARAM.
        handle->engine.add_spelling_entry(character, spoken);
        return TRALMEK_OK;
    });
}

void tralmek_clear_spelling_dictionary(tralmek_handle* handle) { clear(handle, kSpelling); }

tralmek_status tralmek_load_emoji_dictionary(tralmek_handle* handle, const char* path) {
    return load(handle, kEmoji, path);
}

tralmek_status tralmek_load_emoji_dictionary_from_memory(tralmek_handle* handle,
                                                         const char* content, size_t length) {
    return load_from_memory(handle, kEmoji, content, length);
}

tralmek_status tralmek_append_emoji_dictionary(tralmek_handle* handle, const char* path) {
    return append(handle, kEmoji, path);
}

void tralmek_clear_emoji_dictionary(tralmek_handle* handle) { clear(handle, kEmoji); }

}  // extern "C"
