// The speech-dispatcher module's command reader fed arbitrary command
// streams in arbitrary pieces, over a handler that only records what it is
// asked to do.
#include <fuzzer/FuzzedDataProvider.h>

#include "extension/module/module_protocol.h"

namespace {

// The handler counts settings and bytes and tracks only whether speech is in progress. A nonempty
// speak sets speaking, and stop clears it, so the protocol sees a consistent speaking state.
class RecordingHandler : public tralmek::sd::ModuleHandler {
public:
    bool init(std::string& status) override {
        status = "ready";
        return true;
    }
    bool audio(const tralmek::sd::Settings&, std::string&) override { return true; }
    void set(const tralmek::sd::Settings& settings) override { settings_ += settings.size(); }
    // It reports one voice, given as a tab-separated line.
    std::vector<std::string> listVoices() override { return {"gorjan\thr\tnone"}; }
    bool speaking() override { return speaking_; }
    void speak(tralmek::sd::MessageKind, std::string data) override {
        speaking_ = !data.empty();
        bytes_ += data.size();
    }
    void stop() override { speaking_ = false; }
    void pause() override {}
    void quit() override {}

private:
    bool speaking_ = false;
    std::size_t settings_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    std::size_t written = 0;
    // The output sink only counts bytes, so replies cost nothing.
    tralmek::sd::ModuleOutput output([&](std::string_view bytes) { written += bytes.size(); });
    RecordingHandler handler;
    tralmek::sd::ModuleProtocol protocol(handler, output);
    // Input is fed in pieces of 1 to 64 bytes until it runs out or the protocol reports that it
    // has finished. This way commands and their data arrive split across calls to feed.
    while (in.remaining_bytes() > 0 && !protocol.finished()) {
        const std::string piece = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<size_t>(1, 64));
        protocol.feed(piece);
    }
    return 0;
}
