// COMM radio logic: power, the test tone, the transfer and knob clicks.
#include "comm_radio.h"

#include "comm_radio_table.h"
#include "panel.h"
#include "simulator_catalogue.h"

namespace comm {

using namespace gauge;

State state{};

void transfer_click() {
  state.transfer = state.transfer == 0 ? 1 : 0;
  send_key(kRadio.swap, 0);
  click();
}

void test_switch_click() { state.test_switch = state.test_switch == 0 ? 1 : 0; }

void knob(int side, KeyEventId key) {
  // The left knob tunes while the left window shows standby (switch 1), the right one while
  // the right window does (switch 0). Every knob click sounds, sent or not.
  if ((side == 0 && state.transfer == 1) || (side == 1 && state.transfer == 0)) send_key(key, 0);
  click();
}

void update() {
  state.powered = radio_powered();
  panel.dim = bindings::dim.get();
  panel.test = bindings::test.get();
  panel.lights_on = panel_lights_on(sim(SimBusVolts), bindings::pedlights.get());
  const bool audio = sim(kRadio.audio[0]) == 1 || sim(kRadio.audio[1]) == 1;
  loop_sound(state.test_switch == 1 && audio && state.powered == 1, "sound\\wovran\\radio.wav",
             kRadio.tone_alias);
}

void power_up() { state = State{}; }

}  // namespace comm
