#include "tarqxpnderg.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace xpnder {

using namespace gauge;

State state{};

NamedVar emergdc{pv::emergdc};
NamedVar emergac{pv::emergac};
NamedVar pedlights{pv::pedlights};
NamedVar test{pv::test};

void alt_switch_click() {
  toggle(state.alt_switch);
  click();
}

void xpdr_switch_click() {
  toggle(state.xpdr_switch);
  click();
}

void code_key(KeyEventId key) {
  send_key(key, 0);
  click();
}

void mode_up() {
  if (step_up(state.mode, 3)) click();
}

void mode_down() {
  if (step_down(state.mode, 0)) click();
}

void update() {
  state.powered = emergdc.get() == 1 || emergac.get() == 1 ? 1 : 0;
  panel.lights_on = panel_lights_on(sim(SimBusVolts), pedlights.get());
  panel.test = test.get();
}

void power_up() {
  state = State{};
  // XPDR in the air, STBY on the ground; a token not refreshed yet counts as airborne.
  state.mode = sim(SimOnGround) != 1 ? 3 : 0;
}

}  // namespace xpnder
