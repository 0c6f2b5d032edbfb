// Hostile texts: the scan must stay linear in time and flat in stack. The
// texts run on a thread with a small stack, so a recursive scan would crash,
// and a quadratic one would run past the test's time-out.
#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <string>

#include "extension/ssml_parser.h"

namespace {

using namespace tralmek::voices;

constexpr std::size_t kMegabyte = 1 << 20;

std::string repeat(const std::string& piece, std::size_t bytes) {
    std::string out;
    out.reserve(bytes + piece.size());
    while (out.size() < bytes) out += piece;
    return out;
}

void onSmallStack(const std::function<void()>& body) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 1024 * 1024);
    pthread_t thread;
    auto run = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&body)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

TEST(SSMLHostile, AMegabyteOfOpeningBrackets) {
    onSmallStack([] {
        std::string text = repeat("<", kMegabyte);
        auto parts = parseSSML(text);
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(parts[0].speech.text.size(), kMegabyte);
        EXPECT_EQ(parts[0].speech.text.find_first_not_of('<'), std::string::npos);
        EXPECT_EQ(ssmlTagSummary(text), "");
        // Closed once at the very end: the whole text is one tag.
        EXPECT_TRUE(parseSSML(text + ">").empty());
        EXPECT_EQ(ssmlTagSummary("x" + text + ">").size(), kMegabyte + 1);
    });
}

TEST(SSMLHostile, AMegabyteOfUnclosedAttributes) {
    onSmallStack([] {
        const std::string cases[] = {
            "<prosody rate=\"" + repeat("x", kMegabyte) + ">a</prosody>b",
            "<prosody" + repeat(" rate=", kMegabyte) + ">a</prosody>b",
            "<prosody" + repeat(" rate", kMegabyte) + ">a</prosody>b",
            "<prosody rate=\"" + repeat("rate='", kMegabyte) + ">a</prosody>b",
            "<prosody rate" + repeat(" ", kMegabyte) + ">a</prosody>b",
            "<prosody rate=" + repeat("\n", kMegabyte) + ">a</prosody>b",
            repeat("<prosody rate=\"", kMegabyte) + ">a</prosody>b",
        };
        for (const std::string& text : cases) {
            auto parts = parseSSML(text);
            ASSERT_EQ(parts.size(), 1u);
            EXPECT_TRUE(parts[0].speech.text == "ab") << parts[0].speech.text.size();
            EXPECT_EQ(parts[0].speech.rate, 1.0f);
        }
        // A megabyte-long value that does close is read whole.
        std::string value = repeat("x", kMegabyte);
        auto found = attributeValue("rate", "<prosody rate" + repeat(" ", kMegabyte) + "=\"" +
                                                value + "\">");
        ASSERT_TRUE(found.has_value());
        EXPECT_TRUE(*found == value);
        std::string unclosedBreak = "a<break time=\"" + repeat("1", kMegabyte) + "/>b";
        EXPECT_EQ(breakDuration(unclosedBreak.substr(1)), 0.25);
        EXPECT_EQ(parseSSML(unclosedBreak).size(), 3u);
    });
}

TEST(SSMLHostile, AMegabyteOfNestedProsodyAndSayAs) {
    onSmallStack([] {
        std::string open = repeat("<prosody rate=\"fast\">", kMegabyte / 2);
        std::size_t depth = open.size() / std::string("<prosody rate=\"fast\">").size();
        std::string text = open + "x" + repeat("</prosody>", depth * 10) + "y";
        auto parts = parseSSML(text);
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[0].speech.rate, 4.0f);
        EXPECT_EQ(parts[1].speech.text, "y");
        EXPECT_EQ(parts[1].speech.rate, 1.0f);

        // Every stretch inside a deep say-as nest is spelled and joins one part.
        std::string spelled = repeat("<say-as interpret-as=\"characters\">a", kMegabyte);
        auto spelledParts = parseSSML(spelled);
        ASSERT_EQ(spelledParts.size(), 1u);
        EXPECT_TRUE(spelledParts[0].speech.spellOut);

        // Many boundaries and pauses.
        auto many = parseSSML(repeat("<s>a</s><break/>", kMegabyte));
        EXPECT_GT(many.size(), kMegabyte / 10);
    });
}

TEST(SSMLHostile, AMegabyteOfEntities) {
    auto parts = parseSSML(repeat("&amp;lt;", kMegabyte));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].speech.text == repeat("&lt;", kMegabyte / 2));
}

}  // namespace
