/*
 * Advances the battery charge by one update from the clock second, EMER PWR and the right bus. A
 * deadline on the bus earns charge seconds, which fix the second at which charging ends and the
 * counts clear. Emergency steps come last, so debt added now is first used by the next update.
 */
#include "battery_charge.h"

#include "truncate.h"

namespace electric {

using gauge::saturating_add;
using gauge::trunc_i32;

void BatteryCharge::update(double s, int32_t emerpwr, int32_t rbus) {
  // Only the right bus charges the battery, and not while EMER PWR draws on it.
  if (emerpwr == 1 || rbus == 0) charge_start.reset();
  // Starting only from idle keeps the first deadline; restarting it would push it 15 s ahead on
  // every update.
  if (rbus == 1 && emerpwr == 0 && charge_start.idle()) charge_start.start(s, 15);
  if (charge_start.due(s)) charge_count = saturating_add(charge_count, 2);

  if (charging == 0 && (charge_count != 0 || emergency_debt != 0)) {
    charging = 1;
    charge_end = trunc_i32(s + static_cast<double>(charge_count) + emergency_debt);
  }
  if (s == static_cast<double>(charge_end)) {
    charging = 0;
    charge_count = 0;
    charge_end = kIdle;
    charge_start.reset();
    emergency_debt = 0;
    step.reset();
    steps = 0;
  }

  if (emerpwr == 1) {
    if (step.idle()) step.start(s, 2);
    if (step.due(s) && s != static_cast<double>(last_step_second)) {
      steps = saturating_add(steps, 1);
      last_step_second = trunc_i32(s);
      step.reset();
    }
  }
  if (emerpwr == 0 && steps != 0 && rbus == 1)
    emergency_debt = saturating_add(emergency_debt, steps);
}

}  // namespace electric
