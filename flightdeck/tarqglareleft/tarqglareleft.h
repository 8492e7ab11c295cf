// Left glareshield panel: the NAV 1 frequency window with its concentric knob, the course window
// with its knob, a toggle button with a lamp and a three-position selector. Frequency and course
// belong to the simulator (the knobs send key events only); the selector is the panel's own, and
// the panel keeps the simulator's two selector flags in step with it.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace glareleft {

struct State {
  int32_t selector = 0;           // GlareshieldSelector: 0, 1 or 2
  int32_t course_knob_turns = 0;  // knob pointer pictures: 0 up, 4 down
  int32_t powered = 0;            // emergac or emergdc: powers both windows
};
extern State state;

// The named variables, in binding order.
extern gauge::NamedVar centerlights, emergac, emergdc, test;

void power_up();
void update();

// Knobs, button and selector: each plays the click once per call, also at the selector's ends.
void nav_knob(gauge::KeyEventId key);
void course_knob(int direction);  // -1 down, +1 up
void toggle_button();
void selector_up();    // toward position 0
void selector_down();  // toward position 2

}  // namespace glareleft
