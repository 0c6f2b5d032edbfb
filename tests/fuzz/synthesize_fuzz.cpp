// Arbitrary text through the C interface; the first bytes choose the voice
// (speaking, singing, recorded and derived), the language and every voice parameter.
#include "fuzz_engine.h"

namespace {

// One voice of each kind: the three speaking formant voices, a singing one,
// both recorded voices and one derived from them. Every voice of a kind runs
// the same code; a handle per voice and language for all eighteen would take
// minutes to start.
const std::vector<std::string> kVoices = {"gorjan", "prevan", "kemlin", "trubac",
                                          "rovek", "tebor", "baba"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::warm_up(kVoices);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string& voice = kVoices[in.ConsumeIntegralInRange<size_t>(0, kVoices.size() - 1)];
    tralmek_handle* h = fuzz::handle_for(voice, fuzz::kLanguages[in.ConsumeIntegralInRange<int>(0, 3)]);
    if (!h) return 0;
    tralmek_set_speed(h, in.ConsumeFloatingPointInRange<float>(-1.0f, 8.0f));
    tralmek_set_user_pitch(h, in.ConsumeFloatingPointInRange<float>(-1.0f, 4.0f));
    tralmek_set_volume(h, in.ConsumeFloatingPointInRange<float>(-1.0f, 3.0f));
    tralmek_set_volume_boost(h, in.ConsumeBool());
    tralmek_set_inflection_level(h, in.ConsumeFloatingPointInRange<float>(-1.0f, 3.0f));
    tralmek_set_acceleration(h, in.ConsumeFloatingPointInRange<float>(-1.0f, 5.0f));
    tralmek_set_head_size(h, in.ConsumeIntegralInRange<int>(-200, 200));
    tralmek_set_breathiness(h, in.ConsumeIntegralInRange<int>(-200, 200));
    tralmek_set_roughness(h, in.ConsumeIntegralInRange<int>(-200, 200));
    tralmek_set_brightness(h, in.ConsumeIntegralInRange<int>(-200, 200));
    tralmek_set_emoji_enabled(h, in.ConsumeBool());
    tralmek_set_sentence_pause(h, in.ConsumeIntegralInRange<uint32_t>(0, 3000));
    tralmek_set_comma_pause(h, in.ConsumeIntegralInRange<uint32_t>(0, 3000));
    tralmek_set_newline_pause(h, in.ConsumeIntegralInRange<uint32_t>(0, 3000));
    tralmek_set_spelling_pause(h, in.ConsumeIntegralInRange<uint32_t>(0, 3000));
    tralmek_set_spelling_mode(h, in.ConsumeIntegralInRange<int>(0, 2));
    tralmek_set_spelling_speed(h, in.ConsumeIntegralInRange<int>(-10, 200));
    tralmek_set_number_mode(h, in.ConsumeIntegralInRange<int>(0, 2));
    const int mode = in.ConsumeIntegralInRange<int>(0, 3);
    // Long inputs only repeat what short ones reach, at many times the cost.
    const std::string text = in.ConsumeRandomLengthString(400);
    if (mode == 3) {
        int16_t buffer[4096];
        tralmek_audio_format format{};
        tralmek_synthesize_to_buffer(h, text.c_str(), buffer, sizeof buffer / sizeof *buffer, &format);
    } else if (mode == 2) {
        tralmek_stream* s = tralmek_stream_begin(h, text.c_str());
        int16_t buffer[2048];
        for (int i = 0; s && i < 100000 && !tralmek_stream_is_complete(s); ++i)
            if (tralmek_stream_read(s, buffer, sizeof buffer / sizeof *buffer) < 0) break;
        tralmek_stream_destroy(s);
    } else {
        fuzz::speak(h, text, mode == 1);
    }
    return 0;
}
