// Playing a WAV file on the default sound device.
#pragma once

#include <string>

namespace tralmek_say {

// Plays the file with aplay when it is on PATH; false when there is no
// player or it could not play (no sound device, for instance).
bool play_wav(const std::string& path);

// A new, empty file for a temporary WAV; empty text when none can be made.
std::string make_temp_wav();

}  // namespace tralmek_say
