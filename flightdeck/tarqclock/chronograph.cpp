// The shared chronograph.
#include "chronograph.h"

#include <cmath>

#include "truncate.h"

namespace clocks {

using gauge::trunc_i32;

int32_t seconds_since(double now_s, int32_t base_s) {
  const int32_t s = trunc_i32(now_s - base_s);
  return s < 0 ? 0 : s;
}

void Chronograph::press(double now_s) {
  switch (mode) {
    case Reset:
      // Dropping the fraction can make the first second come early: a press at 10.9 stores 10, so
      // an update at 11.0 already counts 1.
      base_s = trunc_i32(now_s);
      mode = Run;
      break;
    case Run:
      hold_start_s = trunc_i32(now_s);
      mode = Hold;
      break;
    default:
      *this = Chronograph{};
      break;
  }
}

void Chronograph::update(double now_s) {
  // Entering Hold does not recount, so the count of the last running update stays; 125 gives sweep
  // 5 and minutes 2.
  if (mode == Run) seconds = seconds_since(now_s, base_s);
  sweep = trunc_i32(std::fmod(static_cast<double>(seconds), 60.0));
  minutes = seconds / 60;
}

}  // namespace clocks
