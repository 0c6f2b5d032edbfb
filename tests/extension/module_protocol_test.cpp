/*
 * Checks ModuleProtocol against scripted sessions: it feeds command text in, collects what the
 * protocol writes through a ModuleOutput, and compares that with a recording handler's call log.
 * Every session in the table is run twice, once fed whole and once one byte per feed call, and
 * both runs must match the same expected reply and calls. The reply and calls must therefore not
 * depend on how the input is split into reads. Other tests cover a failed init and oversized lines
 * and messages, which must not stop the protocol from reading on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extension/module/module_protocol.h"

namespace {

using namespace tralmek::sd;

// Records what the protocol asks of the module, in one line per call.
struct RecordingHandler final : ModuleHandler {
    // One entry per handler call, in the order the protocol made them; replies to the server are
    // not logged here.
    std::vector<std::string> calls;
    bool initSucceeds = true;
    // Returned by speaking(); a session sets it to see how SPEAK is answered while the handler
    // reports it is busy.
    bool busy = false;

    bool init(std::string& status) override {
        calls.push_back("init");
        // The status text comes back in the reply: "ready" becomes "299-ready" before the final
        // 299 line.
        status = initSucceeds ? "ready" : "no voices";
        return initSucceeds;
    }
    bool audio(const Settings& settings, std::string&) override {
        // Only the number of settings is logged; the audio session sends two lines and expects
        // "audio 2".
        calls.push_back("audio " + std::to_string(settings.size()));
        return true;
    }
    void set(const Settings& settings) override {
        std::string line = "set";
        for (const auto& [k, v] : settings) line += " " + k + "=" + v;
        calls.push_back(line);
    }
    std::vector<std::string> listVoices() override { return {"a\thr-HR\tmale", "b\tsl-SI\tfemale"}; }
    bool speaking() override { return busy; }
    // The kind is logged as its integer: SPEAK gives 0, CHAR 1, KEY 2 and SOUND_ICON 3 in the
    // sessions below.
    void speak(MessageKind kind, std::string data) override {
        calls.push_back("speak " + std::to_string(static_cast<int>(kind)) + " [" + data + "]");
    }
    void stop() override { calls.push_back("stop"); }
    void pause() override { calls.push_back("pause"); }
    void quit() override { calls.push_back("quit"); }
};

struct Session {
    // Printed with a failing expectation so the broken session can be found.
    const char* name;
    std::string input;
    std::string output;
    std::vector<std::string> calls;
    bool busy = false;
};

// A SET line without "=" gets 302 and no set call, yet the next INIT is still answered. A ".."
// line arrives as "." and the newline before the closing "." is dropped. With busy set, SPEAK is
// refused with 301 and its data line "x" is then read as an unknown command. Nothing after QUIT is
// answered, and input without a final newline gets no reply.
const Session kSessions[] = {
    {"init", "INIT\n", "299-ready\n299 OK LOADED SUCCESSFULLY\n", {"init"}},
    {"init with CRLF", "INIT\r\n", "299-ready\n299 OK LOADED SUCCESSFULLY\n", {"init"}},
    {"audio", "AUDIO\naudio_output_method=server\naudio_alsa_device=NULL\n.\n",
     "207 OK RECEIVING AUDIO SETTINGS\n203 OK AUDIO INITIALIZED\n", {"audio 2"}},
    {"set", "SET\nrate=20\npitch=-10\npunctuation_some=NULL\n.\n",
     "203 OK RECEIVING SETTINGS\n203 OK SETTINGS RECEIVED\n",
     {"set rate=20 pitch=-10 punctuation_some=NULL"}},
    {"malformed set", "SET\nrate 20\n.\nINIT\n",
     "203 OK RECEIVING SETTINGS\n302 ERROR BAD SYNTAX\n299-ready\n299 OK LOADED SUCCESSFULLY\n", {"init"}},
    {"loglevel", "LOGLEVEL\nlog_level=5\n.\n", "207 OK RECEIVING LOGLEVEL SETTINGS\n203 OK LOGLEVEL SET\n", {}},
    {"list voices", "LIST VOICES\n", "200-a\thr-HR\tmale\n200-b\tsl-SI\tfemale\n200 OK VOICE LIST SENT\n", {}},
    {"speak with an escaped dot line", "SPEAK\n<speak>\nDobar dan.\n..\n</speak>\n.\n",
     "202 OK SEND DATA\n200 OK SPEAKING\n", {"speak 0 [<speak>\nDobar dan.\n.\n</speak>]"}},
    {"char", "CHAR\nž\n.\n", "202 OK SEND DATA\n200 OK SPEAKING\n", {"speak 1 [ž]"}},
    {"key", "KEY\nshift_a\n.\n", "202 OK SEND DATA\n200 OK SPEAKING\n", {"speak 2 [shift_a]"}},
    {"sound icon", "SOUND_ICON\nmessage\n.\n", "202 OK SEND DATA\n200 OK SPEAKING\n", {"speak 3 [message]"}},
    {"char of two lines", "CHAR\na\nb\n.\n", "202 OK SEND DATA\n305 ERROR INVALID DATA\n", {}},
    {"speak without data", "SPEAK\n.\n", "202 OK SEND DATA\n305 ERROR INVALID DATA\n", {}},
    {"speak while speaking", "SPEAK\nx\n", "301 ERROR CANT SPEAK\n300 ERR UNKNOWN COMMAND\n", {}, true},
    {"stop and pause have no reply", "STOP\nPAUSE\n", "", {"stop", "pause"}},
    {"unknown and empty commands", "HELLO\n\nspeak\n",
     "300 ERR UNKNOWN COMMAND\n300 ERR UNKNOWN COMMAND\n300 ERR UNKNOWN COMMAND\n", {}},
    {"quit ends reading", "QUIT\nINIT\n", "210 OK QUIT\n", {"quit"}},
    {"an unfinished line waits", "INIT", "", {}},
};

std::string run(const Session& s, bool byteByByte, RecordingHandler& handler) {
    std::string out;
    // A fresh output and protocol for each run, so no half-read line carries over between runs.
    ModuleOutput output([&](std::string_view t) { out.append(t); });
    ModuleProtocol protocol(handler, output);
    if (byteByByte) {
        // Each byte goes in as its own one-character view, which splits CRLF pairs and multi-byte
        // characters such as "ž" across feed calls.
        for (char c : s.input) protocol.feed(std::string_view(&c, 1));
    } else {
        protocol.feed(s.input);
    }
    return out;
}

TEST(ModuleProtocol, SessionsAsTheServerDrivesThem) {
    for (const Session& s : kSessions) {
        for (bool byteByByte : {false, true}) {
            RecordingHandler handler;
            handler.busy = s.busy;
            EXPECT_EQ(run(s, byteByByte, handler), s.output) << s.name;
            EXPECT_EQ(handler.calls, s.calls) << s.name;
        }
    }
}

TEST(ModuleProtocol, FailedInitIsReported) {
    RecordingHandler handler;
    handler.initSucceeds = false;
    // A failed init reports its status and final line with 399 instead of 299.
    EXPECT_EQ(run({"", "INIT\n", "", {}}, false, handler), "399-no voices\n399 ERR CANT INIT MODULE\n");
}

TEST(ModuleProtocol, OversizedLinesAndMessagesAreRefusedAndReadingGoesOn) {
    // No newline is sent until the next feed, so the protocol must refuse this line while still
    // waiting for its end.
    std::string huge(ModuleProtocol::kMaxMessageBytes + 10, 'x');
    RecordingHandler handler;
    std::string out;
    ModuleOutput output([&](std::string_view t) { out.append(t); });
    ModuleProtocol protocol(handler, output);
    protocol.feed(huge);
    protocol.feed("\nINIT\n");
    // The over-long line is answered once with 300, and reading goes on with the next command.
    EXPECT_EQ(out, "300 ERR LINE TOO LONG\n299-ready\n299 OK LOADED SUCCESSFULLY\n");

    out.clear();
    std::string line(1 << 20, 'y');
    protocol.feed("SPEAK\n");
    // Seventeen 1 MiB lines: each fits as a line, since no "LINE TOO LONG" reply comes, but
    // together they exceed the message limit.
    for (int i = 0; i < 17; ++i) protocol.feed(line + "\n");
    protocol.feed(".\nLIST VOICES\n");
    // The first 41 bytes are the 17-byte "202 OK SEND DATA\n" and the 24-byte refusal that follows
    // it.
    EXPECT_EQ(out.substr(0, 41), "202 OK SEND DATA\n305 ERROR DATA TOO LONG\n");
    EXPECT_NE(out.find("200 OK VOICE LIST SENT\n"), std::string::npos);
    // The refused message never reaches speak, so the log still holds only the init call.
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"init"}));
}

}  // namespace
