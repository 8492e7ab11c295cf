// Right throttle quadrant: the FLAP/SLAT handle with its detents, the FLAP T.O. SLAT
// thumbwheel and the outflow VALVE indicator.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace throttleright {

struct State {
  int32_t valve;           // 0 VALVE OPEN .. 100 VALVE CLOSE
  int32_t wheel;           // FLAP T.O. SLAT 0..26
  int32_t handle_picture;  // the FLAP/SLAT handle's picture at the last draw
};
extern State state;

extern gauge::NamedVar pedlights;

// The handle's picture for the simulator's handle value; between detents the last picture.
int32_t flap_handle_picture(double handle, int32_t previous);

void update();
void power_up();

void slats_retract();
void detent_takeoff();
void detent_11();
void detent_15();
void detent_28();
void detent_last();
void wheel_down();
void wheel_up();

}  // namespace throttleright
