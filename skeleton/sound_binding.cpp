// The GaugeSound entries a module holds, and how each skeleton takes and gives them back.
#include "sound_binding.h"

#include <windows.h>

#include "gauge_module.h"

namespace gauge {
namespace {

using PlayFn = void(GAUGE_CDECL*)(const char* file, const char* alias, int32_t loop,
                                  int32_t unused);
using StopFn = void(GAUGE_CDECL*)(const char* alias);
using TerminateFn = void(GAUGE_CDECL*)();

constexpr const char* kSoundModule = "GaugeSound";

HMODULE g_handle = nullptr;
int g_own_references = 0;  // loads of our own that succeeded and are not yet freed
PlayFn g_play = nullptr;
StopFn g_stop = nullptr;
TerminateFn g_terminate = nullptr;

template <typename Fn>
Fn entry(const char* name) {
  // A 0 handle would make GetProcAddress search the main program, so it is never passed.
  if (g_handle == nullptr) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(g_handle, name)));
}

void look_up(bool with_terminate) {
  g_play = entry<PlayFn>("GaugePlaySound");
  g_stop = entry<StopFn>("GaugeStopSound");
  g_terminate = with_terminate ? entry<TerminateFn>("TerminateSounds") : nullptr;
}

void load_own() {
  g_handle = LoadLibraryA(kSoundModule);
  if (g_handle != nullptr) ++g_own_references;
}

void forget() {
  g_handle = nullptr;
  g_play = nullptr;
  g_stop = nullptr;
  g_terminate = nullptr;
}

}  // namespace

namespace sound_binding {

void initialize_plain() {
  load_own();
  look_up(false);
}

void kill_plain() {
  if (g_handle != nullptr) FreeLibrary(g_handle);
  g_own_references = 0;
  forget();
}

void initialize_resolving() {
  if (g_handle == nullptr) load_own();
  look_up(true);
}

void resolve() {
  g_handle = GetModuleHandleA(kSoundModule);
  if (g_handle == nullptr) load_own();
  look_up(true);
}

void kill_resolving() {
  resolve();
  if (g_terminate != nullptr) g_terminate();
  // Another module's reference is not ours to drop: its held entries would dangle.
  if (g_handle != nullptr && g_own_references > 0) {
    FreeLibrary(g_handle);
    --g_own_references;
  }
  forget();
}

}  // namespace sound_binding

void play_sound(const char* file, const char* alias, int32_t loop) {
  if (g_play != nullptr) g_play(file, alias, loop, 0);
}

void stop_sound(const char* alias) {
  if (g_stop != nullptr) g_stop(alias);
}

}  // namespace gauge
