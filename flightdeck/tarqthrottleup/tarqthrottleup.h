// Upper throttle quadrant: the two throttle levers (dragged) with their reverse pictures, the
// speed brake positions, the RUD HYD CONT switch and the FUEL X FEED lever.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace throttleup {

struct State {
  int32_t rudder_switch;  // RUD HYD CONT: 0 PWR, 1 MAN
  int32_t fuelxfeed;      // copy of fuelxfeed
};
extern State state;

extern gauge::NamedVar rudderman, fuelxfeed, rhydpress, pedlights;

// The throttle setting for a drag at row y of a lever's rectangle: not clamped, so the top
// row gives 16390 and the rows below 149 of the taller lever go negative.
constexpr int32_t throttle_value(int32_t y) { return (149 - y) * 110; }

void update();
void power_up();

void speed_brake_retract();
void speed_brake_extend();
void speed_brake_quarter();
void speed_brake_half();
void speed_brake_three_quarters();
void fuel_crossfeed_lever();
void rudder_switch();
void throttle1_drag(const gauge::MouseEvent& e);
void throttle2_drag(const gauge::MouseEvent& e);

}  // namespace throttleup
