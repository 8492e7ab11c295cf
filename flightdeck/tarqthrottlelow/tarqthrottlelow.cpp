// Lower throttle quadrant logic: the FUEL levers and the two gear horns with the silence latch.
#include "tarqthrottlelow.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace throttlelow {

using namespace gauge;

State state{};

NamedVar lcutoff{pv::lcutoff};
NamedVar rcutoff{pv::rcutoff};
NamedVar gearcb{pv::gearcb};
NamedVar pedlights{pv::pedlights};

namespace {
constexpr const char* kHorn = "sound\\wovran\\gearhorn.wav";
}

// The click tests the variable itself and not the copy, so two clicks between updates cancel out.
// Any value other than 0 goes to 0.
void left_fuel_lever() { lcutoff.set(lcutoff.get() == 0 ? 1 : 0); }
void right_fuel_lever() { rcutoff.set(rcutoff.get() == 0 ? 1 : 0); }
// This only sets the latch; the horn stops at the next update(), which is also where the latch is
// cleared.
void gear_horn_off() { state.silence_latch = 1; }

void update() {
  state.rcutoff = rcutoff.get();
  state.lcutoff = lcutoff.get();
  panel.lights_on = panel_lights_on(sim(SimBusVolts), pedlights.get());

  // One leg below 16000 is enough.
  state.gear_not_down = sim(SimGearNosePosition) < 16000 || sim(SimGearLeftPosition) < 16000 ||
                        sim(SimGearRightPosition) < 16000;
  const double throttle1 = sim(SimThrottle1Position), throttle2 = sim(SimThrottle2Position);
  const double airspeed = sim(SimAirspeed), flaps = sim(SimFlapPositionLeft);
  const bool breaker_pulled = gearcb.get() == 1;
  // The limits are strict here and in the latch test below: at exactly 210 the horn is silent, yet
  // that speed does not clear the latch either. Flaps at 26 behave the same way.
  state.gear_horn = state.silence_latch == 0 && gearcb.get() == 0 && state.gear_not_down &&
                    (throttle1 < 2000 || throttle2 < 2000) && airspeed < 210 && flaps < 26;
  if (state.silence_latch == 1 &&
      (airspeed > 210 || !state.gear_not_down || breaker_pulled ||
       (throttle1 > 2000 && throttle2 > 2000) || flaps > 26))
    state.silence_latch = 0;

  // The gear horn gives way to the gear-flap horn as the last update left it.
  loop_sound(state.gear_horn == 1 && gearcb.get() == 0 && state.gearflap_playing == 0, kHorn,
             "gear");
  const bool gearflap = gearcb.get() == 0 && state.gear_not_down && flaps > 26;
  loop_sound(gearflap, kHorn, "gearflap");
  // Stored after the gear horn was decided, so when the gear-flap horn stops, the gear horn waits
  // one more update.
  state.gearflap_playing = gearflap ? 1 : 0;
}

// Clearing the state also drops the silence latch.
void power_up() { state = State{}; }

}  // namespace throttlelow
