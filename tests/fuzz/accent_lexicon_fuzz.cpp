// The user accent lexicon from memory and the lexicon checker, then a short
// text in each language through the loaded lexicon.
#include <cstring>

#include "fuzz_engine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::warm_up({tralmek_get_default_voice()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string text = in.ConsumeRandomLengthString(48);
    const std::string lexicon = in.ConsumeRemainingBytesAsString();
    char complaint[64];
    const int32_t rejected = tralmek_check_accent_lexicon(lexicon.data(), lexicon.size(), complaint,
                                                          sizeof complaint);
    // The complaint is always a terminated string within the buffer.
    if (rejected >= 0 && std::memchr(complaint, 0, sizeof complaint) == nullptr)
        __builtin_trap();
    for (const char* language : fuzz::kLanguages) {
        tralmek_handle* h = fuzz::handle_for(tralmek_get_default_voice(), language);
        if (!h) continue;
        tralmek_load_accent_lexicon_from_memory(h, lexicon.data(), lexicon.size());
        (void)tralmek_get_accent_lexicon_report(h);
        fuzz::speak(h, text);
        tralmek_clear_accent_lexicon(h);
    }
    return 0;
}
