/*
 * Checks the parameter setters and getters of the C interface: defaults on fresh and null handles,
 * rejection of a null handle, clamping of out-of-range values, fallback for non-finite ones, pause
 * caps, and the resets done by tralmek_set_voice_params. Some tests read the handle's fields and
 * the engine directly. The pitch the engine uses is the product of the selected voice's base
 * factor and the caller's factor, which the interface getters alone do not show. Table-driven
 * tests give each row its own HandleGuard so no row inherits an earlier value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "api_fixture.h"
#include "core/handle.h"
#include "tralmek.h"

namespace {

using tralmek_test::HandleGuard;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Returns the pitch the engine actually uses, the combined factor, read through
// tralmek_get_voice_params; a failed read also fails the calling test.
float engine_pitch(tralmek_handle* h) {
    tralmek_voice_params p{};
    EXPECT_EQ(tralmek_get_voice_params(h, &p), TRALMEK_OK);
    return p.pitch;
}

// Every getter, read on a fresh handle and on a null handle.
struct Getters {
    float speed, user_pitch, inflection, acceleration;
    int boost, head, breath, rough, bright, emoji, spelling_mode, spelling_speed, number_mode;
    uint32_t sentence, comma, newline, spelling;
};

// The braced list fills Getters by position, so the calls must stay in the struct's field order.
Getters read_all(tralmek_handle* h) {
    return {tralmek_get_speed(h),          tralmek_get_user_pitch(h),
            tralmek_get_inflection_level(h), tralmek_get_acceleration(h),
            tralmek_get_volume_boost(h),   tralmek_get_head_size(h),
            tralmek_get_breathiness(h),    tralmek_get_roughness(h),
            tralmek_get_brightness(h),     tralmek_is_emoji_enabled(h),
            tralmek_get_spelling_mode(h),  tralmek_get_spelling_speed(h),
            tralmek_get_number_mode(h),    tralmek_get_sentence_pause(h),
            tralmek_get_comma_pause(h),    tralmek_get_newline_pause(h),
            tralmek_get_spelling_pause(h)};
}

// A null handle returns the same defaults as a fresh one rather than an error value; spelling_mode
// is the one getter where they differ.
TEST(ApiParams, DefaultsOnFreshAndNullHandle) {
    HandleGuard g;
    const Getters fresh = read_all(g.h);
    const Getters null = read_all(nullptr);
    for (const Getters& v : {fresh, null}) {
        EXPECT_FLOAT_EQ(v.speed, 1.0f);
        EXPECT_FLOAT_EQ(v.user_pitch, 1.0f);
        EXPECT_FLOAT_EQ(v.inflection, 0.5f);
        EXPECT_FLOAT_EQ(v.acceleration, 1.0f);
        EXPECT_EQ(v.boost, 0);
        EXPECT_EQ(v.head, 50);
        EXPECT_EQ(v.breath, 50);
        EXPECT_EQ(v.rough, 50);
        EXPECT_EQ(v.bright, 50);
        EXPECT_EQ(v.emoji, 0);
        EXPECT_EQ(v.spelling_speed, 50);
        EXPECT_EQ(v.number_mode, 0);
        EXPECT_EQ(v.sentence, 100u);
        EXPECT_EQ(v.comma, 100u);
        EXPECT_EQ(v.newline, 100u);
        EXPECT_EQ(v.spelling, 200u);
    }
    // Sounds is the engine default; a null handle reports 0.
    EXPECT_EQ(fresh.spelling_mode, 1);
    EXPECT_EQ(null.spelling_mode, 0);
}

// tralmek_get_voice_params with both arguments null still reports the handle error, so the handle
// is checked before the output pointer.
TEST(ApiParams, SettersRejectNullHandle) {
    const tralmek_voice_params vp{1, 1, 1};
    const tralmek_status results[] = {
        tralmek_set_voice_params(nullptr, &vp),  tralmek_get_voice_params(nullptr, nullptr),
        tralmek_set_speed(nullptr, 1),           tralmek_set_pitch(nullptr, 1),
        tralmek_set_user_pitch(nullptr, 1),      tralmek_set_volume(nullptr, 1),
        tralmek_set_volume_boost(nullptr, 1),    tralmek_set_inflection_level(nullptr, 1),
        tralmek_set_acceleration(nullptr, 1),    tralmek_set_head_size(nullptr, 1),
        tralmek_set_breathiness(nullptr, 1),     tralmek_set_roughness(nullptr, 1),
        tralmek_set_brightness(nullptr, 1),      tralmek_set_emoji_enabled(nullptr, 1),
        tralmek_set_sentence_pause(nullptr, 1),  tralmek_set_comma_pause(nullptr, 1),
        tralmek_set_newline_pause(nullptr, 1),   tralmek_set_spelling_pause(nullptr, 1),
        tralmek_set_spelling_mode(nullptr, 1),   tralmek_set_spelling_speed(nullptr, 1),
        tralmek_set_number_mode(nullptr, 1),
    };
    for (tralmek_status s : results) EXPECT_EQ(s, TRALMEK_ERR_INVALID_HANDLE);
}

// Finite values are clamped to a range, while NaN and infinities reset to the default: speed 9
// becomes 4 but NaN becomes 1, and inflection -0.2 becomes 0 but -inf becomes 0.5.
TEST(ApiParams, FloatSettersClampAndFallBack) {
    const struct {
        tralmek_status (*set)(tralmek_handle*, float);
        float (*get)(tralmek_handle*);
        float input;
        float expected;
    } cases[] = {
        {tralmek_set_speed, tralmek_get_speed, 2.5f, 2.5f},
        {tralmek_set_speed, tralmek_get_speed, 9.0f, 4.0f},
        {tralmek_set_speed, tralmek_get_speed, kNaN, 1.0f},
        {tralmek_set_user_pitch, tralmek_get_user_pitch, 0.1f, 0.25f},
        {tralmek_set_user_pitch, tralmek_get_user_pitch, kInf, 1.0f},
        {tralmek_set_inflection_level, tralmek_get_inflection_level, -0.2f, 0.0f},
        {tralmek_set_inflection_level, tralmek_get_inflection_level, -kInf, 0.5f},
        {tralmek_set_acceleration, tralmek_get_acceleration, 0.1f, 0.5f},
        {tralmek_set_acceleration, tralmek_get_acceleration, 2.0f, 2.0f},
    };
    for (const auto& c : cases) {
        HandleGuard g;
        EXPECT_EQ(c.set(g.h, c.input), TRALMEK_OK);
        EXPECT_FLOAT_EQ(c.get(g.h), c.expected) << c.input;
    }
}

// The size-like settings clamp to 0..100, while the mode and flag settings map values instead of
// clamping: spelling mode 2 and number mode 5 give 0, volume boost 7 gives 1, and emoji -1 gives
// 1, so any nonzero value turns it on.
TEST(ApiParams, IntSettersClamp) {
    const struct {
        tralmek_status (*set)(tralmek_handle*, int);
        int (*get)(tralmek_handle*);
        int input;
        int expected;
    } cases[] = {
        {tralmek_set_head_size, tralmek_get_head_size, -7, 0},
        {tralmek_set_head_size, tralmek_get_head_size, 130, 100},
        {tralmek_set_head_size, tralmek_get_head_size, 64, 64},
        {tralmek_set_breathiness, tralmek_get_breathiness, 101, 100},
        {tralmek_set_roughness, tralmek_get_roughness, -1, 0},
        {tralmek_set_brightness, tralmek_get_brightness, 250, 100},
        {tralmek_set_spelling_speed, tralmek_get_spelling_speed, 180, 100},
        {tralmek_set_spelling_speed, tralmek_get_spelling_speed, 30, 30},
        {tralmek_set_spelling_mode, tralmek_get_spelling_mode, 2, 0},
        {tralmek_set_spelling_mode, tralmek_get_spelling_mode, 0, 0},
        {tralmek_set_spelling_mode, tralmek_get_spelling_mode, 1, 1},
        {tralmek_set_number_mode, tralmek_get_number_mode, 1, 1},
        {tralmek_set_number_mode, tralmek_get_number_mode, 5, 0},
        {tralmek_set_volume_boost, tralmek_get_volume_boost, 7, 1},
        {tralmek_set_volume_boost, tralmek_get_volume_boost, 0, 0},
        {tralmek_set_emoji_enabled, tralmek_is_emoji_enabled, -1, 1},
        {tralmek_set_emoji_enabled, tralmek_is_emoji_enabled, 0, 0},
    };
    for (const auto& c : cases) {
        HandleGuard g;
        if (c.input == 0) c.set(g.h, 1);  // make the change to 0 visible
        EXPECT_EQ(c.set(g.h, c.input), TRALMEK_OK);
        EXPECT_EQ(c.get(g.h), c.expected) << c.input;
    }
}

// The sentence and comma pauses are held at 2000, even for 0xFFFFFFFF, and setting one pause
// leaves the others at their own values.
TEST(ApiParams, PausesAreCappedAndIndependent) {
    HandleGuard g;
    EXPECT_EQ(tralmek_set_sentence_pause(g.h, 5000), TRALMEK_OK);
    EXPECT_EQ(tralmek_set_comma_pause(g.h, 0xFFFFFFFFu), TRALMEK_OK);
    EXPECT_EQ(tralmek_set_newline_pause(g.h, 250), TRALMEK_OK);
    EXPECT_EQ(tralmek_set_spelling_pause(g.h, 300), TRALMEK_OK);
    EXPECT_EQ(tralmek_get_sentence_pause(g.h), 2000u);
    EXPECT_EQ(tralmek_get_comma_pause(g.h), 2000u);
    EXPECT_EQ(tralmek_get_newline_pause(g.h), 250u);
    EXPECT_EQ(tralmek_get_spelling_pause(g.h), 300u);
    // The pauses after clauses live in the segmenter too; both copies agree.
    const tralmek::PauseSettings seg = g.h->engine.pause_settings();
    // The segmenter's copy holds the same capped values as the interface getters.
    EXPECT_EQ(seg.sentence, 2000u);
    EXPECT_EQ(seg.comma, 2000u);
}

// A full voice record resets other settings to their defaults: comma pause 100 (in the handle and
// in the segmenter), head size 50, user pitch 1 and number mode 0.
TEST(ApiParams, SetVoiceParamsResetsTheRest) {
    HandleGuard g;
    ASSERT_EQ(tralmek_set_comma_pause(g.h, 300), TRALMEK_OK);
    ASSERT_EQ(tralmek_set_head_size(g.h, 10), TRALMEK_OK);
    ASSERT_EQ(tralmek_set_user_pitch(g.h, 2.0f), TRALMEK_OK);
    ASSERT_EQ(tralmek_set_number_mode(g.h, 1), TRALMEK_OK);
    // A caller pitch of 3 set first shows below that the reset leaves the handle's user_pitch
    // field alone.
    ASSERT_EQ(tralmek_set_pitch(g.h, 3.0f), TRALMEK_OK);

    const tralmek_voice_params in{1.5f, 0.8f, 0.4f};
    ASSERT_EQ(tralmek_set_voice_params(g.h, &in), TRALMEK_OK);
    tralmek_voice_params out{};
    ASSERT_EQ(tralmek_get_voice_params(g.h, &out), TRALMEK_OK);
    EXPECT_FLOAT_EQ(out.speed, 1.5f);
    EXPECT_FLOAT_EQ(out.pitch, 0.8f);
    EXPECT_FLOAT_EQ(out.volume, 0.4f);
    EXPECT_EQ(tralmek_get_comma_pause(g.h), 100u);
    EXPECT_EQ(g.h->engine.pause_settings().comma, 100u);
    EXPECT_EQ(tralmek_get_head_size(g.h), 50);
    EXPECT_FLOAT_EQ(tralmek_get_user_pitch(g.h), 1.0f);
    EXPECT_EQ(tralmek_get_number_mode(g.h), 0);
    // The handle's own pitch fields are not touched.
    EXPECT_FLOAT_EQ(g.h->user_pitch, 3.0f);

    // Record values follow the single setters: NaN speed falls back to 1, pitch 9 is held at 4 and
    // volume 1.5 at 1.
    const tralmek_voice_params wild{kNaN, 9.0f, 1.5f};
    ASSERT_EQ(tralmek_set_voice_params(g.h, &wild), TRALMEK_OK);
    ASSERT_EQ(tralmek_get_voice_params(g.h, &out), TRALMEK_OK);
    EXPECT_FLOAT_EQ(out.speed, 1.0f);
    EXPECT_FLOAT_EQ(out.pitch, 4.0f);
    EXPECT_FLOAT_EQ(out.volume, 1.0f);
}

// A null record on set or get is rejected with its own message on the handle.
TEST(ApiParams, RecordArgumentErrors) {
    HandleGuard g;
    EXPECT_EQ(tralmek_set_voice_params(g.h, nullptr), TRALMEK_ERR_INVALID_PARAM);
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Voice params is NULL");
    EXPECT_EQ(tralmek_get_voice_params(g.h, nullptr), TRALMEK_ERR_INVALID_PARAM);
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Output params is NULL");
    // A later success keeps the message.
    EXPECT_EQ(tralmek_set_speed(g.h, 1.2f), TRALMEK_OK);
    // Success does not clear the stored message, so it only describes the last failed call.
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Output params is NULL");
}

// The engine pitch is base times caller factor, held within 0.25..4. So 1.5 x 3 = 4.5 gives 4,
// 0.75 x 0.2 = 0.15 gives 0.25, and 0.75 x 2 = 1.5 passes unchanged. A non-finite caller factor is
// stored as 1, so the engine uses the base alone, for example 1.2.
TEST(ApiParams, PitchCombinesVoiceAndCallerFactors) {
    HandleGuard g;
    const struct {
        float base;  // the selected voice's own factor
        float caller;
        float stored_caller;
        float engine;
    } cases[] = {
        {1.0f, 3.0f, 3.0f, 3.0f},  {1.5f, 3.0f, 3.0f, 4.0f},  {0.75f, 0.2f, 0.2f, 0.25f},
        {1.2f, kNaN, 1.0f, 1.2f},  {1.0f, -kInf, 1.0f, 1.0f}, {0.75f, 2.0f, 2.0f, 1.5f},
    };
    for (const auto& c : cases) {
        // Writing base_pitch directly lets any voice factor be tried without loading voice data.
        g.h->base_pitch = c.base;
        ASSERT_EQ(tralmek_set_pitch(g.h, c.caller), TRALMEK_OK);
        EXPECT_FLOAT_EQ(g.h->user_pitch, c.stored_caller) << c.caller;
        EXPECT_FLOAT_EQ(engine_pitch(g.h), c.engine) << c.base << " x " << c.caller;
    }
    // The caller's factor is separate from the user pitch parameter.
    EXPECT_FLOAT_EQ(tralmek_get_user_pitch(g.h), 1.0f);
}

// A caller factor set before any voice is kept and applied once a voice is chosen. The default
// voice has base 1, so the engine pitch becomes 3.
TEST(ApiParams, VoiceSelectionAppliesThePitchFactor) {
    HandleGuard g;
    ASSERT_EQ(tralmek_set_pitch(g.h, 3.0f), TRALMEK_OK);
    TRALMEK_REQUIRE_SPEECH(g.h);
    EXPECT_FLOAT_EQ(g.h->base_pitch, 1.0f);
    EXPECT_FLOAT_EQ(engine_pitch(g.h), 3.0f);
}

}  // namespace
