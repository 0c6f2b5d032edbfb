// The audio of a text, piece by piece as the engine makes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tralmek.h"

namespace tralmek_say {

// Spoken text comes through the engine's stream, a clause at a time; spelled
// text a few characters at a time (the spelled call has no stream, and each
// character is spelled on its own anyway). Memory holds one piece.
class Speech {
public:
    // Spoken text is handed on to the engine's stream, spelled text kept.
    Speech(tralmek_handle* handle, std::string text, bool spell);
    ~Speech();
    Speech(const Speech&) = delete;
    Speech& operator=(const Speech&) = delete;

    // Makes the first audio; false with the engine's message when the text
    // cannot be spoken.
    bool start(std::string& error);
    std::uint32_t sample_rate() const { return sample_rate_; }
    // The next piece; false at the end of the text, or when the engine failed
    // on the way (error() then says why).
    bool next(const std::int16_t*& data, std::size_t& count);
    const std::string& error() const { return error_; }

private:
    bool next_spelled(const std::int16_t*& data, std::size_t& count);

    tralmek_handle* handle_;
    std::string text_;
    bool spell_;
    std::uint32_t sample_rate_ = 22050;
    std::string error_;
    tralmek_stream* stream_ = nullptr;
    std::vector<std::int16_t> buffer_;
    std::size_t spelled_at_ = 0;  // next character to spell
    int16_t* spelled_ = nullptr;  // the last piece spelled
    std::size_t pending_ = 0;     // samples of the first piece not handed out yet
};

}  // namespace tralmek_say
