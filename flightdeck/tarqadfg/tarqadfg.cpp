/*
 * Keeps the ADF panel's state: update derives power, lighting and lamp test for the draw
 * callbacks, while switch clicks and knob turns act at once.
 */
#include "tarqadfg.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace adf {

using namespace gauge;

State state{};

NamedVar lbus{pv::lbus};
NamedVar pedlights{pv::pedlights};
NamedVar test{pv::test};

float adf_frequency(uint32_t f, uint32_t x) {
  // Frequency 0x0234 with extension 0x0105 gives the digits 1, 2, 3, 4 and 5: 1234.5.
  return decode_adf_frequency((x >> 8) & 15, (f >> 8) & 15, (f >> 4) & 15, f & 15, x & 15);
}

void switch_click() {
  toggle(state.adf_switch);
  click();
}

void tune(KeyEventId key) {
  send_key(key, 0);
  click();
}

void update() {
  state.powered = lbus.get() == 1 && state.adf_switch == 1 ? 1 : 0;
  panel.lights_on = panel_lights_on(sim(SimBusVolts), pedlights.get());
  panel.test = test.get();
}

void power_up() {
  state = State{};
  // A cleared State would leave the switch at OFF.
  state.adf_switch = 1;
}

}  // namespace adf
