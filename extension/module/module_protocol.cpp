// The module protocol's reader and replies. A line too long, a message too
// large, a malformed setting or an unknown command gets a 3xx reply and the
// module reads on; the protocol never waits for more than one reply's worth.
#include "extension/module/module_protocol.h"

namespace tralmek::sd {

namespace {

// Drops only one trailing '\r', so lines ending in CRLF compare like LF lines.
std::string_view withoutCarriageReturn(std::string_view s) {
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    return s;
}

}  // namespace

void ModuleProtocol::feed(std::string_view bytes) {
    // Any bytes that come after QUIT in the same call are ignored.
    while (!bytes.empty() && state_ != State::quit) {
        auto end = bytes.find('\n');
        // Without a newline, piece is the rest of the input, and partial_ carries it over to the
        // next feed call.
        std::string_view piece = bytes.substr(0, end);
        if (!partialTooLong_) {
            // Once a line would exceed kMaxMessageBytes, what it has so far is freed and its
            // remaining pieces are skipped until its newline; the line is then refused as a whole.
            if (partial_.size() + piece.size() > kMaxMessageBytes) {
                partialTooLong_ = true;
                partial_.clear();
                partial_.shrink_to_fit();
            } else {
                partial_.append(piece);
            }
        }
        if (end == std::string_view::npos) return;
        bytes.remove_prefix(end + 1);
        // The moved-from string is cleared so the next line starts empty.
        std::string text = std::move(partial_);
        partial_.clear();
        bool tooLong = partialTooLong_;
        partialTooLong_ = false;
        if (tooLong) {
            // The line is lost: a command is refused, a block is marked.
            if (state_ == State::command) output_.send("300 ERR LINE TOO LONG\n");
            else blockTooLong_ = true;
            continue;
        }
        line(text);
    }
}

void ModuleProtocol::line(std::string_view text) {
    if (state_ == State::command) {
        command(withoutCarriageReturn(text));
        return;
    }
    if (withoutCarriageReturn(text) == ".") {
        endOfBlock();
        return;
    }
    // In SPEAK data a ".." line stands for a single "." (a lone "." ends the block). Data lines
    // keep any trailing '\r'.
    if (state_ == State::data && text == "..") text = ".";
    // Each line counts with its newline, so a block of many short lines is refused as well. After
    // the limit, lines are no longer stored, but reading goes on until ".".
    blockBytes_ += text.size() + 1;
    if (blockBytes_ > kMaxMessageBytes) blockTooLong_ = true;
    if (!blockTooLong_) lines_.emplace_back(text);
}

void ModuleProtocol::command(std::string_view text) {
    auto startBlock = [&](State next, std::string_view reply) {
        lines_.clear();
        blockBytes_ = 0;
        blockTooLong_ = false;
        state_ = next;
        output_.send(reply);
    };
    auto startData = [&](MessageKind kind) {
        // A new message while one is speaking gets 301, and the protocol stays in command state.
        if (handler_.speaking()) {
            output_.send("301 ERROR CANT SPEAK\n");
            return;
        }
        kind_ = kind;
        startBlock(State::data, "202 OK SEND DATA\n");
    };

    if (text == "INIT") {
        std::string status;
        bool ok = handler_.init(status);
        // A status of several lines (the folders looked at) gives one
        // continuation line each.
        const std::string code = ok ? "299" : "399";
        std::string reply;
        std::size_t start = 0;
        // The do-while always writes at least one continuation line, even for an empty status.
        // Status "a\nb" gives "299-a" and "299-b", and a trailing newline adds no empty line
        // because start then equals the size.
        do {
            std::size_t end = status.find('\n', start);
            if (end == std::string::npos) end = status.size();
            reply += code + "-" + status.substr(start, end - start) + "\n";
            start = end + 1;
        } while (start < status.size());
        output_.send(reply + (ok ? "299 OK LOADED SUCCESSFULLY\n" : "399 ERR CANT INIT MODULE\n"));
    } else if (text == "AUDIO") {
        startBlock(State::audio, "207 OK RECEIVING AUDIO SETTINGS\n");
    } else if (text == "SET") {
        startBlock(State::settings, "203 OK RECEIVING SETTINGS\n");
    } else if (text == "LOGLEVEL") {
        startBlock(State::logLevel, "207 OK RECEIVING LOGLEVEL SETTINGS\n");
    } else if (text == "LIST VOICES") {
        std::string reply;
        for (const std::string& voice : handler_.listVoices()) reply += "200-" + voice + "\n";
        output_.send(reply + "200 OK VOICE LIST SENT\n");
    } else if (text == "SPEAK") {
        startData(MessageKind::text);
    } else if (text == "CHAR") {
        startData(MessageKind::character);
    } else if (text == "KEY") {
        startData(MessageKind::key);
    } else if (text == "SOUND_ICON") {
        startData(MessageKind::soundIcon);
    } else if (text == "STOP") {
        // Asynchronous: no reply, the message ends with its STOP event.
        handler_.stop();
    } else if (text == "PAUSE") {
        // Asynchronous too: the message ends with its PAUSE event at the
        // next mark of the server's, or with its END.
        handler_.pause();
    } else if (text == "QUIT") {
        output_.send("210 OK QUIT\n");
        // Setting the quit state makes feed and the main loop stop reading; the reply is written
        // before the handler shuts down.
        state_ = State::quit;
        handler_.quit();
    } else {
        output_.send("300 ERR UNKNOWN COMMAND\n");
    }
}

void ModuleProtocol::endOfBlock() {
    State block = state_;
    // The state returns to command before any reply or handler call, so the next line is read as a
    // command.
    state_ = State::command;
    std::vector<std::string> lines = std::move(lines_);
    lines_.clear();
    if (block == State::data) {
        // SPEAK data may span lines, which are joined with '\n'; CHAR, KEY and SOUND_ICON need
        // exactly one line, and an empty block is invalid for every kind.
        bool oneLine = kind_ == MessageKind::text || lines.size() == 1;
        if (blockTooLong_ || lines.empty() || !oneLine) {
            output_.send(blockTooLong_ ? "305 ERROR DATA TOO LONG\n" : "305 ERROR INVALID DATA\n");
            return;
        }
        std::string data;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i) data += '\n';
            data += lines[i];
        }
        // The reply goes out before speak(), so the server reads 200 before any event the handler
        // writes.
        output_.send("200 OK SPEAKING\n");
        handler_.speak(kind_, std::move(data));
        return;
    }

    Settings settings;
    bool malformed = blockTooLong_;
    for (const std::string& l : lines) {
        std::string_view entry = withoutCarriageReturn(l);
        auto eq = entry.find('=');
        // Splits at the first '=', so a value may be empty or contain '=': "rate=10" gives
        // ("rate", "10"), while "=5" is malformed. One bad line refuses the whole block, and
        // nothing is applied.
        if (eq == std::string_view::npos || eq == 0) {
            malformed = true;
            continue;
        }
        settings.emplace_back(std::string(entry.substr(0, eq)), std::string(entry.substr(eq + 1)));
    }
    if (malformed) {
        output_.send("302 ERROR BAD SYNTAX\n");
        return;
    }
    if (block == State::settings) {
        handler_.set(settings);
        output_.send("203 OK SETTINGS RECEIVED\n");
    } else if (block == State::audio) {
        std::string error;
        if (handler_.audio(settings, error)) output_.send("203 OK AUDIO INITIALIZED\n");
        else output_.send("300-" + error + "\n300 UNKNOWN ERROR\n");
    } else {
        // The LOGLEVEL block is only checked for syntax; its values are not used.
        output_.send("203 OK LOGLEVEL SET\n");
    }
}

}  // namespace tralmek::sd
