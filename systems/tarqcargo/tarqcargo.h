// Cargo fire panel: the SYSTEM TEST button, which rings the cargo fire bell and lights the
// panel's test lamp.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace cargo {

struct State {
  int32_t lamp_power;  // SimBusVolts above 0
  int32_t cargotest;   // copy of cargotest
};
extern State state;

extern gauge::NamedVar cargotest, test, pedlights;

void update();
void power_up();
void system_test();  // every press and every repeat while held

}  // namespace cargo
