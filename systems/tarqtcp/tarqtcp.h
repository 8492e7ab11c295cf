// Thrust rating computer panel: six rating-mode buttons with lamps, the NO MODE lamp, TEST and
// the ASSUMED TEMP knob. It looks the EPR limit of the selected mode up by altitude and
// temperature and publishes it, slewing, as tcpepr, with the mode as trimode, tcpmode and flex.
#pragma once

#include <cstdint>

#include "panel.h"

namespace tcp {

enum ThrustRatingMode : int32_t {
  NoMode = 0,
  TakeOff = 1,      // T.O.
  FlexTakeOff = 2,  // TO FLEX
  GoAround = 3,     // GA
  MaxContinuous = 4,  // MCT
  Climb = 5,        // CL
  Cruise = 6,       // CR
};

struct State {
  int32_t mode;    // ThrustRatingMode
  int32_t limit;   // EPR x100, published as tcpepr
  int32_t target;  // EPR x100: the limit of the current mode
  int32_t takeoff_value, climb_value, cruise_value;  // EPR x100, from the tables
  int32_t climb_class, cruise_class;
  float outside_c;       // outside air temperature, degrees C
  int32_t table_c;       // the temperature the tables are read at
  int32_t altitude_ft;
  int32_t engine_anti_ice;
  int32_t no_mode;       // NO MODE condition
  int32_t test;          // the panel's TEST button: the limit runs to 2.04
  gauge::TickDeadline test_deadline{gauge::Clock::Tick, 0};
  int32_t lbus;          // copy: panel power
};
extern State state;

void update();
void power_up();

// Mouse actions.
void test_press();
void select_mode(ThrustRatingMode mode);
void assumed_temp_increase();
void assumed_temp_decrease();

}  // namespace tcp
