// The overhead ICE PROTECT annunciator panel: thirteen lights, the master caution edges of the
// probe heat and wing anti-ice pressure, the engine anti-ice valves in transit, and the
// ICE PROTECT TEMP LOW latches with their timer.
#pragma once

#include <cstdint>

#include "gauge_module.h"
#include "panel.h"

namespace annice {

// An engine anti-ice valve: its position follows the switch token two seconds late, and the
// VALVE light shows while the two differ.
struct Valve {
  int32_t position = 0;
  gauge::TickDeadline deadline{gauge::Clock::Second};
};

struct State {
  // Copies taken at each update.
  int32_t airfoil = 0, tailice = 0, wingicelow = 0;
  Valve left, right;
  // L and R ICE PROTECT TEMP LOW, and their one timer.
  int32_t temp_low_left = 0, temp_low_right = 0;
  gauge::TickDeadline temp_low_deadline{gauge::Clock::Second};
};
extern State state;

// Bound panel variables, in binding order.
extern gauge::NamedVar airfoil, tailice, wingicelow, dim, test, ohlights, caution;

void power_up();
void update();

// The lights' conditions (also the caution edges' on-conditions).
bool pitot_heater_off();
bool airfoil_press_abnormal();

}  // namespace annice
