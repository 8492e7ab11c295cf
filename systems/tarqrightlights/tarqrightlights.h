// The exterior light switches: ANTI COLLISION and WING/NACL act on the simulator by key events
// and show its light state, the two FLOOD LTS switches only change their own picture, and the
// POS/STROBE selector is published as strobesw.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace rightlights {

struct Switches {
  int32_t flood_left = 0, flood_right = 0;  // FLOOD LTS, 0/1
  int32_t strobesw = 0;                     // copy taken at each update: 0 OFF, 1 POS, 2 BOTH
};
extern Switches switches;

// Bound panel variables, in binding order.
extern gauge::NamedVar strobesw, centerlights;

void power_up();
void update();

// Mouse actions.
void anti_collision();
void flood_left();
void flood_right();
void wing_lights();
void strobe_up();    // upper area: toward OFF
void strobe_down();  // lower area: toward BOTH

}  // namespace rightlights
