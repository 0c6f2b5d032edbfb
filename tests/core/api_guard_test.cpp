/*
 * Checks the two wrappers that turn exceptions into results. guarded runs a body against a handle:
 * bad_alloc becomes TRALMEK_ERR_OUT_OF_MEMORY with a fixed message, whatever family is given; any
 * other std::exception becomes the family status with its what() text; and a throw of any other
 * type gives the family status with "Unknown error". value_or returns its fallback when the body
 * throws.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "api_fixture.h"
#include "core/handle.h"

namespace {

using tralmek::api::guarded;
using tralmek::api::value_or;
using tralmek_test::HandleGuard;

TEST(ApiGuard, ExceptionsBecomeStatusAndMessage) {
    HandleGuard g;
    const struct {
        void (*thrower)();
        tralmek_status family;
        tralmek_status status;
        const char* message;
    } cases[] = {
        {[] { throw std::bad_alloc(); }, TRALMEK_ERR_LOAD_FAILED, TRALMEK_ERR_OUT_OF_MEMORY,
         "Out of memory"},
        {[] { throw std::runtime_error("broken table"); }, TRALMEK_ERR_LOAD_FAILED,
         TRALMEK_ERR_LOAD_FAILED, "broken table"},
        {[] { throw std::length_error("too long"); }, TRALMEK_ERR_SYNTHESIS_FAILED,
         TRALMEK_ERR_SYNTHESIS_FAILED, "too long"},
        {[] { throw 42; }, TRALMEK_ERR_INVALID_PARAM, TRALMEK_ERR_INVALID_PARAM, "Unknown error"},
    };
    for (const auto& c : cases) {
        const tralmek_status s = guarded(g.h, c.family, [&]() -> tralmek_status {
            c.thrower();
            return TRALMEK_OK;
        });
        EXPECT_EQ(s, c.status) << c.message;
        EXPECT_STREQ(tralmek_get_error_message(g.h), c.message);
    }
    // A body that returns normally passes its result through untouched.
    EXPECT_EQ(guarded(g.h, TRALMEK_ERR_LOAD_FAILED, [] { return 1234; }), 1234);
    // The message is still the one the thrown 42 left, because a normal return does not touch it.
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Unknown error");
}

TEST(ApiGuard, ValueCallsFallBack) {
    EXPECT_EQ(value_or(7, []() -> int { throw std::bad_alloc(); }), 7);
    EXPECT_EQ(value_or(7, [] { return 3; }), 3);
}

}  // namespace
