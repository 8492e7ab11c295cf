// The fuel-used integration, step for step in the order the counters need: reset, increments,
// per-update or per-second integration, drum positions, then the end-of-update bookkeeping of
// the over-run guard, the minute wrap and the count second.
#include "fuel_used_totalizer.h"

#include "panel.h"
#include "truncate.h"

namespace engines {

namespace {
// 18 updates a second: one update burns 1/(3600 x 18) of an hour's fuel.
constexpr double kUpdatesPerHour = 3600.0 * 18.0;
constexpr double kSecondsPerHour = 3600.0;
// At normal rate the 19th integration within one clock second is the last.
constexpr int32_t kMaxIntegrationsPerSecond = 18;
}  // namespace

void FuelUsedTotalizer::run(const double (&fuel_flow_pph)[kEngines], double sim_rate,
                            double clock_second, int32_t used_reset) {
  if (used_reset == 1)
    for (float& t : total_lb) t = 0.0f;

  const bool normal_rate = sim_rate == 1.0;
  for (int e = 0; e < kEngines; ++e)
    increment_lb[e] = static_cast<float>(fuel_flow_pph[e] /
                                         (normal_rate ? kUpdatesPerHour : kSecondsPerHour));

  if (normal_rate && overrun == 0) {
    for (int e = 0; e < kEngines; ++e) total_lb[e] += increment_lb[e];
    ++integrations;
  }
  // At other rates one second's fuel per rise of the clock second; the 59-to-0 wrap adds none.
  if (!normal_rate && clock_second > last_integrated_second) {
    for (int e = 0; e < kEngines; ++e) total_lb[e] += increment_lb[e];
    last_integrated_second = gauge::trunc_i32(clock_second);
  }

  for (int e = 0; e < kEngines; ++e)
    for (int k = 0; k < kDrums; ++k) drum[e][k] = gauge::drum_position(total_lb[e], k);

  // The flag takes the count of this update, before a rise of the second resets it, so
  // integration resumes only on the second update after the rise.
  overrun = integrations > kMaxIntegrationsPerSecond ? 1 : 0;
  if (last_integrated_second > clock_second) last_integrated_second = gauge::trunc_i32(clock_second);
  if (clock_second > count_second) {
    integrations = 0;
    count_second = gauge::trunc_i32(clock_second);
  } else if (count_second > clock_second) {
    count_second = gauge::trunc_i32(clock_second);  // the minute wrapped: the count runs on
  }
}

}  // namespace engines
