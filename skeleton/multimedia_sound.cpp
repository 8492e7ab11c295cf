#include "multimedia_sound.h"

#include <windows.h>
#include <mmsystem.h>

namespace gauge {

void play_multimedia_sound(const char* file) {
  // SND_FILENAME | SND_ASYNC: 0x20001.
  PlaySoundA(file, nullptr, SND_FILENAME | SND_ASYNC);
}

}  // namespace gauge
