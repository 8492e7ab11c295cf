// TCAS/ATC control panel: the four-digit code window, the three-ring code knob, the TCAS mode
// selector and the ALT and XPDR 1 / 2 switches. Only the code acts on the simulator.
// The readout colour (XPNDR_COLOUR) is the build parameter of its second build.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace xpnder {

struct State {
  int32_t powered;  // emergdc or emergac
  int32_t alt_switch, xpdr_switch;
  int32_t mode;     // 0 STBY, 1 TA/RA, 2 TA, 3 XPDR
};
extern State state;

extern gauge::NamedVar emergdc, emergac, pedlights, test;

void update();
void power_up();

void alt_switch_click();
void xpdr_switch_click();
void code_key(gauge::KeyEventId key);  // every press and repeat: one key, one click
void mode_up();
void mode_down();

}  // namespace xpnder
