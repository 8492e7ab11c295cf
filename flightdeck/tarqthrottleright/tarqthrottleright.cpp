/*
 * Turns clicks on the flap detents into simulator keys and keeps the thumbwheel and valve
 * positions in the shared state, from which the panel draws them. The clicks change the wheel at
 * once, while the valve moves only in update(). The handle picture is worked out at drawing time
 * from the simulator's handle value and the last picture.
 */
#include "tarqthrottleright.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace throttleright {

using namespace gauge;

State state{};

NamedVar pedlights{pv::pedlights};

// The bounds are strict, so 4000 is already between detents and returns previous.
int32_t flap_handle_picture(double h, int32_t previous) {
  if (h == 0) return 0;
  if (h > 3000 && h < 4000) return 1;
  if (h > 6000 && h < 7000) return 2;
  if (h > 9000 && h < 10000) return 3;
  if (h > 13000 && h < 14000) return 4;
  if (h > 16000) return 5;
  return previous;
}

void slats_retract() { send_key(KeyFlapsRetract, 0); }
void detent_takeoff() { send_key(KeyFlapsDetent1, 0); }
void detent_11() { send_key(KeyFlapsDetent2, 0); }
void detent_15() { send_key(KeyFlapsDetent3, 0); }
void detent_28() { send_key(KeyFlapsSet, 13107); }
void detent_last() { send_key(KeyFlapsFull, 0); }

void wheel_down() {
  if (state.wheel > 0) --state.wheel;
}
void wheel_up() {
  // The last step allowed is from 25 to 26.
  if (state.wheel <= 25) ++state.wheel;
}

void update() {
  // The outflow valve closes in 100 updates after lift-off and opens again after touchdown.
  const double on_ground = sim(SimOnGround);
  // One unit per update; a value other than exactly 0 or 1 would leave the valve where it is.
  if (on_ground == 0 && state.valve <= 99) ++state.valve;
  if (on_ground == 1 && state.valve > 0) --state.valve;
  panel.lights_on = panel_lights_on(sim(SimBusVolts), pedlights.get());
}

void power_up() {
  state = State{};
  // Must follow the reset, which sets the wheel to 0.
  state.wheel = 26;
}

}  // namespace throttleright
