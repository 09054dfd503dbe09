#pragma once
// The four background tracks and the three effects of the game.

#include "Score.h"

#include <string>

namespace snd {

// Track 1..4: a complete song description (tempo, parts, drums, room).
Song track(int number);
// A short title for logs.
std::string trackTitle(int number);

// The effects, as stereo signals that start and end in silence.
Stereo buttonTouch();
Stereo blockMove();
Stereo victory();

}  // namespace snd
