// Pronunciation, spelling and emoji dictionaries loaded from memory, a few
// spelling entries added, then a short text spoken and spelled through them.
#include "fuzz_engine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Handles for the default voice in all four languages exist before the first input, so
    // start-up work is not counted against any one input.
    fuzz::warm_up({tralmek_get_default_voice()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // The first draw picks one of the four languages. The handle is reused across inputs, so the
    // clear calls at the end remove this input's dictionaries before the next one.
    tralmek_handle* h = fuzz::handle_for(tralmek_get_default_voice(),
                                         fuzz::kLanguages[in.ConsumeIntegralInRange<int>(0, 3)]);
    if (!h) return 0;
    // Emoji handling is turned on so the emoji dictionary is actually consulted.
    tralmek_set_emoji_enabled(h, 1);
    const std::string pronunciation = in.ConsumeRandomLengthString(4096);
    const std::string spelling = in.ConsumeRandomLengthString(4096);
    const std::string emoji = in.ConsumeRandomLengthString(4096);
    tralmek_load_dictionary_from_memory(h, pronunciation.data(), pronunciation.size());
    tralmek_load_spelling_dictionary_from_memory(h, spelling.data(), spelling.size());
    tralmek_load_emoji_dictionary_from_memory(h, emoji.data(), emoji.size());
    // Zero to three spelling entries are added, each with a character of up to 8 bytes and spoken
    // text of up to 32.
    for (int i = in.ConsumeIntegralInRange<int>(0, 3); i > 0; --i) {
        const std::string character = in.ConsumeRandomLengthString(8);
        const std::string spoken = in.ConsumeRandomLengthString(32);
        tralmek_add_spelling_entry(h, character.c_str(), spoken.c_str());
    }
    const std::string text = in.ConsumeRandomLengthString(64);
    fuzz::speak(h, text);
    // The same text is spoken a second time, spelled, so the spelling entries are exercised as
    // well.
    fuzz::speak(h, text, true);
    tralmek_clear_dictionary(h);
    tralmek_clear_spelling_dictionary(h);
    tralmek_clear_emoji_dictionary(h);
    return 0;
}
