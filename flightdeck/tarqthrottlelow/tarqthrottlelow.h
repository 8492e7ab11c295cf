// Lower throttle quadrant: the two FUEL levers, the GEAR HORN OFF button and the gear warning
// horns.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace throttlelow {

struct State {
  int32_t lcutoff, rcutoff;  // copies: 1 lever up at ON, 0 down at OFF
  int32_t gear_not_down;     // a leg below 16000
  int32_t silence_latch;     // GEAR HORN OFF
  int32_t gear_horn;         // the gear horn's condition
  int32_t gearflap_playing;  // the gear-flap horn, as left by the last update
};
extern State state;

extern gauge::NamedVar lcutoff, rcutoff, gearcb, pedlights;

void update();
void power_up();

void left_fuel_lever();
void right_fuel_lever();
void gear_horn_off();

}  // namespace throttlelow
