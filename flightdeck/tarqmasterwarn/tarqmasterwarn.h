// Master warning and caution lights on the glareshield: MASTER CAUTION and MASTER WARNING show
// the shared flags that the annunciator panels raise and a click acknowledges; STALL and the
// stick pusher light with its PUSH TO CANCEL latch, which publishes stickcancel.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace masterwarn {

// Copies taken at each update (dim, test and the tick are in the panel state).
struct Copies {
  int32_t caution, warn, stalltest;
};
extern Copies copies;

// PUSH TO CANCEL: 1 hides the pusher light during a stall warning.
extern int32_t pusher_cancel;

// Blink periods, ticks: lit for the first half of each.
inline constexpr int32_t kCautionBlinkTicks = 18;  // MASTER CAUTION and STALL
inline constexpr int32_t kWarningBlinkTicks = 16;  // MASTER WARNING

extern gauge::NamedVar caution, test, dim, warn, stalltest, stickcancel, windshear;

void update();
void power_up();

// Mouse actions; none plays a sound.
void acknowledge_caution();
void acknowledge_warning();
void toggle_pusher_cancel();

}  // namespace masterwarn
