// Aft pedestal trim panel: the rudder trim arc, the lower trim scale and the two PNEU X-FEED
// VALVE OPEN levers. Opening a valve pushes the same side's fire handle back in.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace trim {

struct State {
  int32_t lxfeedair, rxfeedair;  // copies
};
extern State state;

extern gauge::NamedVar lxfeedair, rxfeedair, pedlights, rfire, lfire;

void update();
void power_up();

void rudder_trim_right();
void rudder_trim_left();
void lower_trim_left();
void lower_trim_right();
void left_lever();
void right_lever();

}  // namespace trim
