// Sounds played through the Windows multimedia call instead of GaugeSound.
#pragma once

namespace gauge {

// Plays a wave file by name, asynchronously, with no module handle.
void play_multimedia_sound(const char* file);

}  // namespace gauge
