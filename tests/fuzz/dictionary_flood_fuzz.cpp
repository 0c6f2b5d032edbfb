// Many hostile entries at once: the input's pieces become hundreds of
// pronunciation and emoji entries (patterns made of regular-expression
// syntax, replacements that grow the text), applied to a short text. The
// growth limit and the shared pattern allowance keep each input bounded in
// time and memory, which the fuzzer's timeout and memory limit check.
#include "fuzz_engine.h"

namespace {

std::string json_escape(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            out += ' ';
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::warm_up({tralmek_get_default_voice()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    static tralmek_handle* h = fuzz::handle_for(tralmek_get_default_voice());
    if (!h) return 0;
    tralmek_set_emoji_enabled(h, 1);
    const int copies = in.ConsumeIntegralInRange<int>(1, 400);
    const std::string grapheme = json_escape(in.ConsumeRandomLengthString(48));
    const std::string phoneme = json_escape(in.ConsumeRandomLengthString(64));
    const bool whole = in.ConsumeBool();
    std::string pron = "{\"entries\":[";
    std::string emoji = "{\"entries\":[";
    for (int i = 0; i < copies; ++i) {
        pron += std::string(i ? "," : "") + "{\"grapheme\":\"" + grapheme + "\",\"phoneme\":\"" +
                phoneme + "\",\"wholeWord\":" + (whole ? "true" : "false") + "}";
        emoji += std::string(i ? "," : "") + "{\"emoji\":\"" + grapheme + "\",\"text\":\"" +
                 phoneme + "\"}";
    }
    pron += "]}";
    emoji += "]}";
    tralmek_load_dictionary_from_memory(h, pron.data(), pron.size());
    tralmek_load_emoji_dictionary_from_memory(h, emoji.data(), emoji.size());
    fuzz::speak(h, in.ConsumeRemainingBytesAsString().substr(0, 48));
    tralmek_clear_dictionary(h);
    tralmek_clear_emoji_dictionary(h);
    return 0;
}
