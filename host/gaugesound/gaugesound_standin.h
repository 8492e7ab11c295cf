// The stand-in for the sound module GaugeSound: it plays nothing and keeps a log of every
// call, attributed to the calling module by the call's return address. The stand-in host
// reads the log through the extra entries below.
#pragma once

#include <cstdint>

namespace host {

enum class SoundCall : int32_t { Play = 1, Stop = 2, Terminate = 3 };

// What a call did to the calling module's sounds.
enum class SoundEffect : int32_t {
  Started = 1,         // a looping sound began
  AlreadyPlaying = 2,  // a play of a playing alias: nothing changes
  OneShot = 3,         // a sound played once
  Stopped = 4,         // a looping sound ended
  NotPlaying = 5,      // a stop of a silent alias: nothing changes
  Terminated = 6,      // every sound of the module stopped
};

struct SoundEvent {
  void* module;  // HMODULE of the caller, 0 when the caller is no module
  SoundCall call;
  SoundEffect effect;
  int32_t loop;
  int32_t stopped_count;  // Terminate: how many loops it ended
  char file[128];
  char alias[64];
};

}  // namespace host

extern "C" {
// The sound module's own entries.
__declspec(dllexport) void __cdecl GaugePlaySound(const char* file, const char* alias, int32_t loop,
                                                  int32_t unused);
__declspec(dllexport) void __cdecl GaugeStopSound(const char* alias);
__declspec(dllexport) void __cdecl TerminateSounds();

// For the stand-in host.
__declspec(dllexport) const host::SoundEvent* __cdecl StandinSoundEvents(uint32_t* count);
__declspec(dllexport) int32_t __cdecl StandinSoundPlaying(void* module, const char* alias);
__declspec(dllexport) void __cdecl StandinSoundReset();
}
