/*
 * Sends throttle and speed brake input straight to the simulator as keys, and keeps the two
 * switches on the panel side. The crossfeed lever writes its shared variable at the click, whereas
 * the rudder switch changes only local state, which update() combines with the right hydraulic
 * pressure and publishes as rudderman.
 */
#include "tarqthrottleup.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace throttleup {

using namespace gauge;

State state{};

NamedVar rudderman{pv::rudderman};
NamedVar fuelxfeed{pv::fuelxfeed};
NamedVar rhydpress{pv::rhydpress};
NamedVar pedlights{pv::pedlights};

void speed_brake_retract() { send_key(KeySpoilersRetract, 0); }
void speed_brake_extend() { send_key(KeySpoilersExtend, 0); }
void speed_brake_quarter() { send_key(KeySpoilersSet, 6000); }
void speed_brake_half() { send_key(KeySpoilersSet, 8192); }
void speed_brake_three_quarters() { send_key(KeySpoilersSet, 12288); }

// Any value other than 0 counts as open, so 7 goes to 0.
void fuel_crossfeed_lever() { fuelxfeed.set(fuelxfeed.get() == 0 ? 1 : 0); }
void rudder_switch() { state.rudder_switch = state.rudder_switch == 0 ? 1 : 0; }

// The row becomes the setting as it stands, with no clamping: row 100 sends 5390.
void throttle1_drag(const MouseEvent& e) { send_key(KeyThrottle1Set, throttle_value(e.y)); }
void throttle2_drag(const MouseEvent& e) { send_key(KeyThrottle2Set, throttle_value(e.y)); }

void update() {
  state.fuelxfeed = fuelxfeed.get();
  // Manual rudder control at MAN, or with the right system at 4 or less (compared unsigned,
  // so a negative pressure counts as high).
  rudderman.set(state.rudder_switch == 1 || static_cast<uint32_t>(rhydpress.get()) <= 4 ? 1 : 0);
  panel.lights_on = panel_lights_on(sim(SimBusVolts), pedlights.get());
}

// The rudder switch returns to PWR.
void power_up() { state = State{}; }

}  // namespace throttleup
