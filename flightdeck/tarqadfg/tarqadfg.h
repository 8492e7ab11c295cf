// ADF control panel: the frequency window, two concentric tuning knobs and the OFF / ON
// switch. The readout colour (ADF_COLOUR) is the build parameter of its second build.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace adf {

struct State {
  int32_t adf_switch;  // 0 OFF, 1 ON
  int32_t powered;     // lbus and the switch ON
};
extern State state;

extern gauge::NamedVar lbus, pedlights, test;

// The window's number: thousands and tenths from the extension token, hundreds, tens and
// units from the frequency token (bits 12-15 of the frequency are not used).
float adf_frequency(uint32_t frequency, uint32_t extension);

void update();
void power_up();

void switch_click();
void tune(gauge::KeyEventId key);  // every press and repeat: one key, one click

}  // namespace adf
