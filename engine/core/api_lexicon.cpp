// Interface calls for the user accent lexicon, and its check without a handle.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/handle.h"
#include "frontend/user_lexicon.h"
#include "tralmek.h"

namespace {

using tralmek::api::guarded;
using tralmek::api::set_last_error;

// The report of the last lexicon call on this thread stays valid until the
// next one.
thread_local std::string t_report_copy;

// Called only with a non-null handle. The last error becomes the engine's report behind a fixed
// prefix, and the status is always TRALMEK_ERR_LOAD_FAILED.
tralmek_status lexicon_failure(tralmek_handle* h) {
    set_last_error(h, "Accent lexicon: " + h->engine.accent_lexicon_report());
    return TRALMEK_ERR_LOAD_FAILED;
}

// Copies at most size-1 bytes and NUL, never cutting a UTF-8 character.
void copy_cut(std::string_view text, char* buffer, size_t size) {
    // size must be at least 1, which the only caller checks. Example: the bytes 61 C3 A9 with size
    // 3 give cut 2; byte A9 is a continuation byte, so cut falls to 1 and only the first byte is
    // copied.
    std::size_t cut = std::min<std::size_t>(text.size(), size - 1);
    if (cut < text.size()) {
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
    }
    std::memcpy(buffer, text.data(), cut);
    buffer[cut] = '\0';
}

}  // namespace

extern "C" {

tralmek_status tralmek_load_accent_lexicon(tralmek_handle* handle, const char* path) {
    if (!handle) return TRALMEK_ERR_INVALID_HANDLE;
    if (!path) return TRALMEK_ERR_INVALID_PARAM;
    return guarded(handle, TRALMEK_ERR_LOAD_FAILED, [&]() -> tralmek_status {
        return handle->engine.load_accent_lexicon(path) ? TRALMEK_OK : lexicon_failure(handle);
    });
}

tralmek_status tralmek_load_accent_lexicon_from_memory(tralmek_handle* handle, const char* text,
                                                       size_t length) {
    if (!handle) return TRALMEK_ERR_INVALID_HANDLE;
    if (!text) return TRALMEK_ERR_INVALID_PARAM;
    return guarded(handle, TRALMEK_ERR_LOAD_FAILED, [&]() -> tralmek_status {
        return handle->engine.load_accent_lexicon_from_memory(text, length)
                   ? TRALMEK_OK
                   : lexicon_failure(handle);
    });
}

void tralmek_clear_accent_lexicon(tralmek_handle* handle) {
    if (!handle) return;
    guarded(handle, TRALMEK_ERR_LOAD_FAILED, [&]() -> tralmek_status {
        handle->engine.clear_accent_lexicon();
        return TRALMEK_OK;
    });
}

const char* tralmek_get_accent_lexicon_report(tralmek_handle* handle) {
    if (!handle) return "";
    try {
        // The report is copied so that the returned pointer lives in this thread's string. A throw
        // leaves that string empty, and a null handle gets a literal empty string.
        t_report_copy = handle->engine.accent_lexicon_report();
    } catch (...) {
        t_report_copy.clear();
    }
    return t_report_copy.c_str();
}

int32_t tralmek_check_accent_lexicon(const char* text, size_t length, char* buffer,
                                     size_t buffer_size) {
    const bool usable = buffer != nullptr && buffer_size != 0;
    // The buffer is emptied first, so every later return, including null text and zero rejections,
    // leaves an empty string in a usable buffer.
    if (usable) buffer[0] = '\0';
    if (!text) return -1;
    try {
        const std::string_view view =
            length == 0 ? std::string_view(text) : std::string_view(text, length);
        tralmek::formant::UserLexicon::Report report;
        tralmek::formant::UserLexicon::parse(view, &report);
        if (report.rejected > 0 && usable) copy_cut(report.first_rejection, buffer, buffer_size);
        // The count is capped at INT32_MAX so it never wraps to a negative value that would read
        // as a status. Null text gives -1.
        return report.rejected > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(report.rejected);
    } catch (...) {
        return TRALMEK_ERR_OUT_OF_MEMORY;
    }
}

}  // extern "C"
