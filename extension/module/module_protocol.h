// The speech-dispatcher output-module protocol, read from bytes as they come
// on standard input: commands, their SET/AUDIO blocks and SPEAK data, with
// the replies written at once. What the commands do is the handler's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "extension/module/module_output.h"

namespace tralmek::sd {

using Settings = std::vector<std::pair<std::string, std::string>>;

enum class MessageKind { text, character, key, soundIcon };

class ModuleHandler {
public:
    virtual ~ModuleHandler() = default;
    // False with a reason when the synthesiser cannot start.
    virtual bool init(std::string& status) = 0;
    virtual bool audio(const Settings& settings, std::string& error) = 0;
    virtual void set(const Settings& settings) = 0;
    // One line per voice: name, language, variant, separated by tabs.
    virtual std::vector<std::string> listVoices() = 0;
    // A message is being spoken (from its acceptance to its END or STOP).
    virtual bool speaking() = 0;
    // Called after "200 OK SPEAKING" has been written.
    virtual void speak(MessageKind kind, std::string data) = 0;
    virtual void stop() = 0;
    // Stop at the next mark the server placed (a name starting "__spd_").
    virtual void pause() = 0;
    virtual void quit() = 0;
};

class ModuleProtocol {
public:
    // Longest message or command line accepted; longer ones are refused.
    static constexpr std::size_t kMaxMessageBytes = 16u << 20;

    ModuleProtocol(ModuleHandler& handler, ModuleOutput& output) : handler_(handler), output_(output) {}

    // Takes the next bytes of standard input, in any pieces.
    void feed(std::string_view bytes);

    // QUIT was answered; nothing more is read.
    bool finished() const { return state_ == State::quit; }

private:
    enum class State { command, settings, audio, logLevel, data, quit };

    void line(std::string_view text);
    void command(std::string_view text);
    void endOfBlock();

    ModuleHandler& handler_;
    ModuleOutput& output_;
    State state_ = State::command;
    MessageKind kind_ = MessageKind::text;
    std::string partial_;
    bool partialTooLong_ = false;
    std::vector<std::string> lines_;
    std::size_t blockBytes_ = 0;
    bool blockTooLong_ = false;
};

}  // namespace tralmek::sd
