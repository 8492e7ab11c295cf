// Digital clock: GMT window, ET/CHR window (elapsed time, or the chronograph's minutes while it
// runs or holds), the chronograph sweep second hand, the CHR button and the elapsed-time switch
// HLD / RUN / RESET with its spring-back from RESET.
#pragma once

#include <cstdint>

#include "chronograph.h"
#include "gauge_module.h"
#include "panel.h"

namespace digitalclock {

struct ElapsedTime {
  enum Switch : int32_t { Hold = 0, Run = 1, Reset = 2 };
  enum Count : int32_t { Stopped = 0, Running = 1, Held = 2 };

  int32_t switch_position = Hold;
  gauge::TickDeadline spring_back{gauge::Clock::Tick, 0};  // RESET back to HLD; 0 idle
  int32_t count = Stopped;
  int32_t base_s = 0, previous_base_s = 0, hold_start_s = 0;
  int32_t seconds = 0;  // E
  int32_t hours = 0;    // E / 3600
  int32_t minutes = 0;  // (E / 60) mod 60
};

extern clocks::Chronograph chrono;
extern ElapsedTime elapsed;
extern int32_t emergac_copy;  // powers the readouts

extern gauge::NamedVar leftlights, emergac;

inline constexpr int32_t kSpringBackTicks = 9;

void update();
void power_up();

// Mouse actions.
void chr_press();
void switch_hold();
void switch_run();
void switch_reset();

}  // namespace digitalclock
