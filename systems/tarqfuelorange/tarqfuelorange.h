// Fuel quantity and gross weight display: tank quantities, total and gross weight in pounds,
// the zero fuel weight knob, the quantity test button and the help overlay. Built twice
// (tarqfuelorange, tarqfuelorangeS); the builds differ only in the help overlay's bitmap.
#pragma once

#include <cstdint>

#include "gauge_module.h"
#include "panel.h"

namespace fuelorange {

inline constexpr int32_t kPowerUpZeroFuelWeightLb = 107870;

struct State {
  int32_t ohshow_copy = 0;
  int32_t left_lb = 0;    // 8888 while the lamp test is on
  int32_t right_lb = 0;   // 8888 while the lamp test is on
  int32_t centre_lb = 0;  // may be negative (unusable fuel subtracted); 88888 under the test
  int32_t gross_lb = 0;   // left + right + centre + zero fuel weight
  int32_t zero_fuel_weight_lb = kPowerUpZeroFuelWeightLb;
  int32_t quantity_test = 0;  // 90-tick test of the readouts
  gauge::TickDeadline quantity_test_end{gauge::Clock::Tick, 0};
  int32_t weight_setting = 0;  // 60-tick display of the zero fuel weight
  gauge::TickDeadline weight_setting_end{gauge::Clock::Tick, 0};
  int32_t knob_count = 0;  // turns the knob picture, unbounded
  int32_t help_index = 0;  // 0..7: the help picture
};
extern State state;

void update();
void power_up();

// What each readout shows at the latest update, in pounds.
double left_readout();
double right_readout();
double centre_readout();
double total_readout();
double gross_weight_readout();
double zero_fuel_weight_readout();

// Mouse actions.
void quantity_test_press();
void weight_press();
void knob_turn(int32_t direction);  // +1 right half, -1 left half
void help_switch_click();
void help_area(int32_t index);

extern gauge::NamedVar centerlights, test, ohshow;

}  // namespace fuelorange
