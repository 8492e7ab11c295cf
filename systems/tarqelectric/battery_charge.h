// The battery charge after emergency power, on the simulator's clock second. While the right AC
// bus is powered the battery charges for a short while every minute, and longer after a stretch
// on EMER PWR: every 2 s on emergency power add one step, and every update back on the bus adds
// the steps to a debt that lengthens the next charge.
#pragma once

#include <cstdint>

#include "panel.h"

namespace electric {

struct BatteryCharge {
  static constexpr int32_t kIdle = gauge::TickDeadline::kIdle;

  // Second at which the charge count grows; it stays set, so it comes round every minute.
  gauge::TickDeadline charge_start{gauge::Clock::Second};
  // Second at which charging ends. It is not brought back below 60: a charge whose end lies
  // past second 59 never ends, and the battery-current needle then stays at full charge.
  int32_t charge_end = kIdle;
  gauge::TickDeadline step{gauge::Clock::Second};  // next emergency step
  int32_t last_step_second = 0;
  int32_t charge_count = 0;    // seconds of charge, 2 more a minute
  int32_t steps = 0;           // emergency steps, one per 2 s on EMER PWR
  int32_t emergency_debt = 0;  // grows by the steps on every update back on the bus
  int32_t charging = 0;

  // One update, in the panel's order. The counts saturate at the int32 maximum: a charge that
  // never ends keeps adding to them for as long as the flight lasts.
  void update(double second, int32_t emerpwr, int32_t rbus);
};

}  // namespace electric
