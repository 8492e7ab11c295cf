// The battery charge counters on their own: a charge that never ends keeps adding to them on
// every update, which the electrical panel can run for as long as a flight lasts.
#include "battery_charge.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace electric {
namespace {

TEST(BatteryCharge, CountsThatCanNoLongerMatterSaturate) {
  BatteryCharge b;
  b.charging = 1;
  b.charge_end = 75;  // past second 59: never reached
  b.steps = 1000;
  b.emergency_debt = INT32_MAX - 1500;
  b.charge_count = INT32_MAX - 1;
  b.charge_start.set(30);
  b.update(30, 0, 1);
  EXPECT_EQ(b.charge_count, INT32_MAX) << "2 more a minute";
  EXPECT_EQ(b.emergency_debt, INT32_MAX - 500);
  b.update(30, 0, 1);
  EXPECT_EQ(b.emergency_debt, INT32_MAX) << "the steps on every update";
  b.update(31, 0, 1);
  EXPECT_EQ(b.emergency_debt, INT32_MAX);
  EXPECT_EQ(b.charging, 1);
}

TEST(BatteryCharge, ACountOrDebtAtItsMaximumGivesAChargeThatNeverEnds) {
  BatteryCharge b;
  b.emergency_debt = INT32_MAX;
  b.update(10, 0, 1);
  EXPECT_EQ(b.charging, 1);
  EXPECT_EQ(b.charge_end, INT32_MAX) << "second + count + debt, saturated";
}

}  // namespace
}  // namespace electric
