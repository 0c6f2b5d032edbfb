// Arbitrary text through the C interface; the first bytes choose the voice
// (formant, singing and recorded), the language and every voice parameter.
#include "fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const auto& voices = fuzz::voice_ids();
    if (voices.empty()) return 0;
    const std::string& voice = voices[in.ConsumeIntegralInRange<size_t>(0, voices.size() - 1)];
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
