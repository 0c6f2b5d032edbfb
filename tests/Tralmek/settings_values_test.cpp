// The settings form's value texts, rate scales, rounding and the
// words-per-minute reach of the acceleration, without any widget.
#include "settings_values.h"

#include "tralmek/platform/localization.h"
#include "tralmek/shared/engine_api.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tralmek::app {
namespace {

using shared::Voice;

Voice formantVoice() {
    // With no data file set this voice counts as formant; recordedVoice's data file is what makes
    // it recorded.
    Voice v;
    v.id = "formant";
    return v;
}

Voice recordedVoice() {
    Voice v;
    v.id = "recorded";
    v.dataFilename = "recorded.bin";
    return v;
}

class SettingsValuesTest : public testing::Test {
protected:
    // The texts compared below are the English ones.
    void SetUp() override { platform::setPreferredLanguages(std::vector<std::string>{"en-US"}); }
};

// Hundredths show only when they are not zero: 1.05 keeps both digits, 1.0 shows one.
TEST_F(SettingsValuesTest, MultiplierTextsShowHundredthsOnlyWhenTheyMatter) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{0.35f, "0.35x"}, {0.3f, "0.3x"}, {4.0f, "4.0x"}, {1.05f, "1.05x"}, {1.0f, "1.0x"},
                 {0.25f, "0.25x"}, {2.5f, "2.5x"},  {0.5f, "0.5x"},  {1.95f, "1.95x"}};
    for (const auto& c : cases) EXPECT_EQ(multiplierText(c.value), c.text) << c.value;
    // What a slider from 0.25 in steps of 0.05 actually yields.
    EXPECT_EQ(multiplierText(0.25f + 2 * 0.05f), "0.35x");
    EXPECT_EQ(multiplierText(0.25f + 1 * 0.05f), "0.3x");
    EXPECT_EQ(multiplierText(0.5f + 15 * 0.1f), "2.0x");
}

// percentText takes a fraction (0.125 → 12.5 → 13%); wholePercentText takes a value already in
// percent, so 0.5 there rounds to 1%.
TEST_F(SettingsValuesTest, PercentTextsRoundHalvesAwayFromZero) {
    const struct {
        float value;
        const char* percent;
        const char* whole;
    } cases[] = {{0.5f, "50%", "1%"}, {0.05f, "5%", "0%"}, {0.0f, "0%", "0%"},
                 {1.0f, "100%", "1%"}, {0.125f, "13%", "0%"}};
    for (const auto& c : cases) EXPECT_EQ(percentText(c.value), c.percent) << c.value;
    const struct {
        float value;
        const char* text;
    } whole[] = {{50.0f, "50%"}, {52.5f, "53%"}, {47.5f, "48%"}, {100.0f, "100%"}, {0.0f, "0%"}, {35.0f, "35%"}};
    for (const auto& c : whole) EXPECT_EQ(wholePercentText(c.value), c.text) << c.value;
}

// Halves go away from zero on both sides (-2.5 → -3), values beyond int64 saturate at its limits,
// and NaN gives 0.
TEST_F(SettingsValuesTest, RoundingGoesHalvesAwayFromZeroAndSaturates) {
    const struct {
        double value;
        std::int64_t rounded;
    } cases[] = {
        {52.5, 53}, {47.5, 48}, {100.0, 100}, {149.6, 150}, {125.5, 126}, {49.999, 50}, {124.4, 124},
        {-0.5, -1}, {-2.5, -3}, {0.49, 0},   {1e30, std::numeric_limits<std::int64_t>::max()},
        {-1e30, std::numeric_limits<std::int64_t>::min()}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(roundedWhole(c.value), c.rounded) << c.value;
}

TEST_F(SettingsValuesTest, TheRateScaleFollowsTheKindOfVoice) {
    EXPECT_EQ(rateScale(formantVoice()), (SliderScale{0.25f, 4.0f, 0.05f}));
    EXPECT_EQ(rateScale(recordedVoice()), (SliderScale{0.5f, 2.0f, 0.1f}));
    // With no voice the recorded scale applies.
    EXPECT_EQ(rateScale(std::nullopt), (SliderScale{0.5f, 2.0f, 0.1f}));
}

// Top rate is the speed when forced, otherwise twice the speed clamped to the voice's scale; the
// reach is nominal × top × acceleration, capped at 4× nominal for recorded voices and 8× for
// formant ones, then rounded. For example, recorded at speed 0.2: 0.4 is raised to 0.5, so 0.5 × 1
// × 186 = 93.
TEST_F(SettingsValuesTest, TheAccelerationReachesTheNominalRateTimesTopRateTimesAccelerationWithinItsCap) {
    const struct {
        std::optional<Voice> voice;
        float speed;
        bool forced;
        float acceleration;
        std::int64_t reach;
    } cases[] = {
        {recordedVoice(), 1.0f, true, 1.0f, 186},   // forced: the top is the speed itself
        {recordedVoice(), 1.0f, false, 1.0f, 372},  // twice the speed
        {recordedVoice(), 1.0f, false, 3.0f, 744},  // capped at 4 x 186
        {formantVoice(), 1.0f, false, 3.0f, 1116},  // 6 x 186, under the cap of 8
        {recordedVoice(), 2.0f, false, 1.0f, 372},  // 2 x 2.0 lowered to 2.0
        {formantVoice(), 2.0f, false, 1.0f, 744},   // 4.0 stays
        {formantVoice(), 4.0f, false, 3.0f, 1488},  // capped at 8 x 186
        {recordedVoice(), 0.2f, false, 1.0f, 93},   // 0.4 raised to 0.5
        {recordedVoice(), 0.5f, true, 0.5f, 47},    // 46.5 rounds up
        {std::nullopt, 1.0f, false, 1.0f, 0},       // unknown voice: no rate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(accelerationReach(c.acceleration, c.voice, 186.0f, c.speed, c.forced), c.reach)
            << (c.voice ? c.voice->id : "none") << " speed " << c.speed << " forced " << c.forced << " a "
            << c.acceleration;
    }
}

// One decimal, even for a float sum such as 0.5 + 25 × 0.1, followed by the reach in WPM.
TEST_F(SettingsValuesTest, TheAccelerationTextHasOneDecimalAndTheReach) {
    EXPECT_EQ(accelerationText(1.0f, 186), "1.0x (up to 186 WPM)");
    EXPECT_EQ(accelerationText(1.0f, 372), "1.0x (up to 372 WPM)");
    EXPECT_EQ(accelerationText(3.0f, 744), "3.0x (up to 744 WPM)");
    EXPECT_EQ(accelerationText(0.5f + 25 * 0.1f, 744), "3.0x (up to 744 WPM)");
    EXPECT_EQ(accelerationText(1.0f, 0), "1.0x (up to 0 WPM)");
}

// Runs against the real engine API: each catalogue voice with no data file must report a positive
// nominal rate and reach six times it at acceleration 3. The count proves at least one such voice
// exists, and an unknown id reports 0.
TEST_F(SettingsValuesTest, AFormantVoiceOfTheEngineReachesSixTimesItsNominalRateAtAcceleration3) {
    const auto& api = shared::realEngineApi();
    int checked = 0;
    for (const auto& voice : Voice::all()) {
        if (voice.dataFilename) continue;
        const float wpm = api.get_nominal_wpm(voice.id.c_str());
        ASSERT_GT(wpm, 0.0f) << voice.id;
        EXPECT_EQ(accelerationReach(3.0f, voice, wpm, 1.0f, false), roundedWhole(6.0 * wpm)) << voice.id;
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(api.get_nominal_wpm("no-such-voice"), 0.0f);
}

}  // namespace
}  // namespace tralmek::app
