// Flight data recorder entry panel: seven digit wheels, a three-position mode selector and the
// TEST and EVENT buttons with their lamps. It owns the flight deck's lamp test (test).
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace fdrentry {

// The ten variables the panel registers, in registration order.
struct Registered {
  int32_t fdrmode;  // mode selector 0..2
  int32_t test;     // lamp test of the whole flight deck
  int32_t evnt;     // event mark
  int32_t digits[7];  // a .. g, left to right
};
extern Registered vars;

// The copy of ohpanel taken at the last update, which the lighting and the digits show.
extern int32_t lights_copy;
extern gauge::NamedVar ohpanel;  // the panel's lighting switch

void update();
void power_up();

// Mouse actions.
void mode_up();
void mode_down();
void test_press();
void event_press();
void digit_up(int digit);
void digit_down(int digit);

}  // namespace fdrentry
