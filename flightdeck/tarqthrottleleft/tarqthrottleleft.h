// Left throttle quadrant: the stabilizer trim wheel with the LONG TRIM scale and pointer, the
// take-off trim band with its window, the CG and FLAP thumbwheels that set it, the speed brake
// handle with the ground spoiler arming, and the trim clicker.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace throttleleft {

struct State {
  int32_t powered;          // SimBusVolts above 0
  float trim;               // SimElevatorTrim as read by the trim reader at its last draw
  int32_t trim_hundredths;  // trunc(100 x trim)
  int32_t clicker_latch;
  int32_t wheel_picture;    // 0 toward NOSE DN, 1 centred, 2 toward NOSE UP
  int32_t speed_brake;      // trunc(SimSpeedBrakePosition)
  int32_t hydraulics;       // lhydpress or rhydpress above 5, compared unsigned
  int32_t spoiler_arm;      // 0 disarmed, 1 armed
  float cg;                 // percent, 0..35
  float band_centre;        // LONG TRIM units
  float trim_units;         // the trim in LONG TRIM units
  int32_t toflap;           // copy of toflap
  int32_t handle_picture;   // the speed brake handle's picture at the last draw
};
extern State state;

extern gauge::NamedVar lhydpress, rhydpress, toflap, trimcb, pedlights, trimwarn;

void update();
void power_up();

// The speed brake handle's picture for the speed brake copy, keeping the previous picture
// between the bands.
int32_t handle_picture(int32_t speed_brake, int32_t armed, int32_t previous);

// Mouse actions.
void trim_nose_down();
void trim_nose_up();
void spoiler_arm_click();
void flap_wheel_down();
void flap_wheel_up();
void cg_wheel_up();
void cg_wheel_down();

}  // namespace throttleleft
