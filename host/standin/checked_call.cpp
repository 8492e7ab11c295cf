/*
 * Calls a function through an external C-linkage routine that fills a HostCallState, reduces that
 * state to a CallOutcome, and words a bad outcome as text.
 */
#include "checked_call.h"

#include <cstdio>
#include <vector>

extern "C" {
struct HostCallState {
  uint32_t esp_before, esp_after, ebx, esi, edi, ebp;
  double result;
};
uint32_t host_checked_call(const void* fn, const uint32_t* args, uint32_t nargs,
                           uint32_t returns_double, HostCallState* state);
}

namespace host {

std::string CallOutcome::problem() const {
  std::string text;
  if (esp_error != 0) {
    char buffer[96];
    snprintf(buffer, sizeof buffer, "stack pointer off by %d bytes after the call", esp_error);
    text = buffer;
  }
  if (!registers_kept) {
    if (!text.empty()) text += "; ";
    text += "callee-saved register (EBX, ESI, EDI or EBP) changed";
  }
  return text;
}

CallOutcome checked_call(const void* function, std::initializer_list<uint32_t> args,
                         bool returns_double) {
  std::vector<uint32_t> words(args);
  HostCallState state{};
  CallOutcome out;
  out.eax = host_checked_call(function, words.data(), static_cast<uint32_t>(words.size()),
                              returns_double ? 1 : 0, &state);
  out.result = state.result;
  // The unsigned difference cast to signed gives the direction: a pointer 8 lower afterwards
  // yields -8, one 4 higher yields 4.
  out.esp_error = static_cast<int32_t>(state.esp_after - state.esp_before);
  // Each register must hold its own exact pattern; one mismatch clears the flag, and problem()
  // does not say which.
  out.registers_kept = state.ebx == 0x5eb05eb0 && state.esi == 0x51515151 &&
                       state.edi == 0xd1d1d1d1 && state.ebp == 0xbebebebe;
  return out;
}

}  // namespace host
