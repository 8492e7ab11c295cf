// GaugeSound stand-in: per-module looping aliases and a call log.
#include "gaugesound_standin.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using host::SoundCall;
using host::SoundEffect;
using host::SoundEvent;

// log_call and StandinSoundEvents hand out addresses inside this vector, so a later push_back or a
// clear can leave them dangling.
std::vector<SoundEvent> g_events;
// A pair is added only after is_playing finds none, so it occurs at most once and a stop can end
// at its first match.
std::vector<std::pair<void*, std::string>> g_playing;  // (module, alias) of looping sounds

void* caller_module(void* return_address) {
  HMODULE module = nullptr;
  // UNCHANGED_REFCOUNT takes no reference on the caller's module, so there is nothing to release
  // and the log does not keep it loaded.
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCSTR>(return_address), &module))
    return nullptr;
  return module;
}

void copy(char* out, size_t size, const char* text) {
  if (text == nullptr) text = "";
  strncpy(out, text, size - 1);
  // strncpy writes no terminator when the text fills its limit; a 64-byte alias keeps 63
  // characters.
  out[size - 1] = '\0';
}

// The caller fills in the effect through the returned reference, which must not be used after
// another event is logged.
SoundEvent& log_call(void* module, SoundCall call, const char* file, const char* alias) {
  SoundEvent e{};
  e.module = module;
  e.call = call;
  copy(e.file, sizeof e.file, file);
  copy(e.alias, sizeof e.alias, alias);
  g_events.push_back(e);
  return g_events.back();
}

// The program that loaded the sound module may take every call as it happens.
void hand_to_host(const SoundEvent& e) {
  using Sink = void(__cdecl*)(const SoundEvent*);
  auto sink = reinterpret_cast<Sink>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), "StandinSoundSink")));
  if (sink != nullptr) sink(&e);
}

bool is_playing(void* module, const std::string& alias) {
  for (const auto& p : g_playing)
    if (p.first == module && p.second == alias) return true;
  return false;
}

}  // namespace

extern "C" {

void __cdecl GaugePlaySound(const char* file, const char* alias, int32_t loop, int32_t) {
  // Taken in the exported function itself, since inside a helper the return address would lie in
  // this module.
  void* module = caller_module(__builtin_return_address(0));
  SoundEvent& e = log_call(module, SoundCall::Play, file, alias);
  e.loop = loop;
  // The full alias is matched here, so two that differ only after character 63 stay separate loops
  // though their log entries look alike.
  const std::string name = alias != nullptr ? alias : "";
  if (loop == 0) {
    e.effect = SoundEffect::OneShot;  // one-shots may overlap; they end by themselves
  } else if (is_playing(module, name)) {
    e.effect = SoundEffect::AlreadyPlaying;
  } else {
    g_playing.emplace_back(module, name);
    e.effect = SoundEffect::Started;
  }
  // Last, so that the sink sees the effect already set.
  hand_to_host(e);
}

void __cdecl GaugeStopSound(const char* alias) {
  void* module = caller_module(__builtin_return_address(0));
  SoundEvent& e = log_call(module, SoundCall::Stop, "", alias);
  const std::string name = alias != nullptr ? alias : "";
  e.effect = SoundEffect::NotPlaying;
  for (auto it = g_playing.begin(); it != g_playing.end(); ++it) {
    if (it->first == module && it->second == name) {
      g_playing.erase(it);
      e.effect = SoundEffect::Stopped;
      break;
    }
  }
  hand_to_host(e);
}

void __cdecl TerminateSounds() {
  void* module = caller_module(__builtin_return_address(0));
  SoundEvent& e = log_call(module, SoundCall::Terminate, "", "");
  e.effect = SoundEffect::Terminated;
  // With loops of modules A, B, A, a call from A leaves B's and counts 2.
  for (auto it = g_playing.begin(); it != g_playing.end();) {
    if (it->first == module) {
      it = g_playing.erase(it);
      ++e.stopped_count;
    } else {
      ++it;
    }
  }
  hand_to_host(e);
}

const SoundEvent* __cdecl StandinSoundEvents(uint32_t* count) {
  if (count != nullptr) *count = static_cast<uint32_t>(g_events.size());
  return g_events.data();
}

int32_t __cdecl StandinSoundPlaying(void* module, const char* alias) {
  return is_playing(module, alias != nullptr ? alias : "") ? 1 : 0;
}

// Forgets the loops too, so the next looping play of an alias reports Started again.
void __cdecl StandinSoundReset() {
  g_events.clear();
  g_playing.clear();
}

}  // extern "C"
