// The fuel-used counters of the engine stacks: per engine the pounds burnt, integrated from the
// fuel flow token on every update at normal simulation rate and once per clock second at any
// other rate. The glass centre stack and the lower stack run this same code.
#pragma once

#include <cstdint>

namespace engines {

struct FuelUsedTotalizer {
  static constexpr int kEngines = 2;
  static constexpr int kDrums = 5;  // units, tens, hundreds, thousands, ten-thousands

  float total_lb[kEngines];
  float increment_lb[kEngines];  // pounds added per integration step
  int32_t integrations;          // per-update integrations since the clock second last rose
  int32_t overrun;               // more than 18 integrations in one clock second
  int32_t last_integrated_second;  // SimClockSecond at the last once-a-second integration
  int32_t count_second;            // SimClockSecond at the last reset of the integration count
  float drum[kEngines][kDrums];    // RollingDrum positions, index k = drum k (0 the units)

  // One update. The fuel flows are the raw tokens in pounds per hour (neither capped nor gated
  // by power); a used_reset of 1 restarts both totals from 0 before this update integrates.
  void run(const double (&fuel_flow_pph)[kEngines], double sim_rate, double clock_second,
           int32_t used_reset);
};

}  // namespace engines
