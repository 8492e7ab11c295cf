// The chronograph both flight deck clocks share: the CHR button steps it Reset -> Run -> Hold
// -> Reset, and each update counts whole seconds of the simulator's running time (token 604).
#pragma once

#include <cstdint>

namespace clocks {

// Whole seconds from a base to now, never below 0: a simulator time that falls back below the
// base (a time reset) reads 0.
int32_t seconds_since(double now_s, int32_t base_s);

struct Chronograph {
  enum Mode : int32_t { Reset = 0, Run = 1, Hold = 2 };

  int32_t mode = Reset;
  int32_t base_s = 0;        // trunc(time) at the start
  int32_t hold_start_s = 0;  // trunc(time) at the hold
  int32_t seconds = 0;       // C, whole seconds counted
  int32_t sweep = 0;         // trunc(fmod(C, 60)): the sweep hand
  int32_t minutes = 0;       // C / 60, the whole count (not reduced modulo 60)

  void press(double now_s);   // one step per press
  void update(double now_s);  // counts while running; in Hold everything stays
};

}  // namespace clocks
