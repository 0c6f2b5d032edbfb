// The synthesis parameter record every back end reads, and its validation.
#pragma once

#include <cstdint>

namespace tralmek {

struct PauseSettings {
    std::uint32_t sentence = 100;
    std::uint32_t comma = 100;
    std::uint32_t newline = 100;
    std::uint32_t spelling = 200;

    static constexpr std::uint32_t max_ms = 2000;
    void clamp();
};

enum class NumberMode : std::uint8_t { Words = 0, Digits = 1 };
enum class SpellingMode : std::uint8_t { Names = 0, Sounds = 1 };

struct VoiceParams {
    float speed = 1.0f;
    float pitch = 1.0f;
    float user_pitch = 1.0f;
    float volume = 1.0f;
    bool volume_boost = false;
    float inflection_level = 0.5f;
    float acceleration = 1.0f;
    bool emoji = false;
    NumberMode number_mode = NumberMode::Words;
    PauseSettings pauses;
    SpellingMode spelling_mode = SpellingMode::Sounds;
    std::int32_t spelling_speed = 50;
    std::int32_t head_size = 50;
    std::int32_t breathiness = 50;
    std::int32_t roughness = 50;
    std::int32_t brightness = 50;

    // Clamps every field into its range in place; never rejects.
    void validate();
};

}  // namespace tralmek
