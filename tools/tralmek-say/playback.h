// Playing a WAV stream on the default sound device while it is being made.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>

namespace tralmek_say {

// aplay reading standard input through a pipe.
class Player {
public:
    // None when aplay is not on PATH or cannot be started.
    static std::unique_ptr<Player> start();
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Where the WAV stream goes; writes fail once the player has quit.
    std::FILE* input() const { return input_; }
    // Ends the stream and waits: true when the player played it all.
    bool finish();

private:
    Player(pid_t pid, std::FILE* input) : pid_(pid), input_(input) {}
    pid_t pid_;
    std::FILE* input_;
};

// A new, empty file for a temporary WAV; empty text when none can be made.
std::string make_temp_wav();

}  // namespace tralmek_say
