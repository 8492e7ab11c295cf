// Ice protection annunciator logic. The caution edges are watched with or without lamp power;
// the valve and TEMP LOW timers run on the simulator's second clock.
#include "tarqannice.h"

#include "simulator_catalogue.h"

namespace annice {

using namespace gauge;

State state;

NamedVar airfoil{pv::airfoil}, tailice{pv::tailice}, wingicelow{pv::wingicelow}, dim{pv::dim},
    test{pv::test}, ohlights{pv::ohlights}, caution{pv::caution};

namespace {

constexpr int32_t kValveTransitS = 2;
constexpr int32_t kLeftTempLowS = 3;   // after anti-ice is back in use
constexpr int32_t kRightTempLowS = 2;  // after the left one

bool pitot_heater_on() {
  return sim(SimPitotHeat) == 1;
}
bool airfoil_press_normal() {
  return state.wingicelow == 0;
}

// The master caution edges, in the order they are watched.
EdgeLatch cautions[] = {
    {&pitot_heater_off, &pitot_heater_on},
    {&airfoil_press_abnormal, &airfoil_press_normal},
};

// The valve takes the switch's value once it has differed for two seconds; a switch that
// comes back before then drops the timer and leaves the valve where it was.
void follow(Valve& valve, double valve_switch, double second) {
  if (valve_switch != valve.position && valve.deadline.idle())
    valve.deadline.start(second, kValveTransitS);
  if (valve_switch != valve.position && valve.deadline.due(second)) {
    valve.position = trunc_i32(valve_switch);
    valve.deadline.reset();
  }
  if (valve_switch == valve.position) valve.deadline.reset();
}

}  // namespace

bool pitot_heater_off() {
  return sim(SimPitotHeat) == 0;
}
bool airfoil_press_abnormal() {
  return state.wingicelow == 1;
}

void power_up() {
  state = State{};
  reset_edge_latches(cautions);
}

void update() {
  State& s = state;
  // 1. Lamp power, lighting and copies.
  const double volts = sim(SimBusVolts);
  const double second = sim(SimClockSecond);
  panel.powered = powered_by(volts);
  panel.lights_on = panel_lights_on(volts, ohlights.get());
  panel.test = test.get();
  panel.dim = dim.get();
  s.airfoil = airfoil.get();
  s.tailice = tailice.get();
  s.wingicelow = wingicelow.get();

  // 2. Caution edges: PITOT/STALL HEATER OFF, then AIRFOIL ICE PROT PRESS ABNORM.
  run_edge_latches(cautions, caution);

  // 3. The engine anti-ice valves.
  follow(s.left, sim(SimEngine1AntiIce), second);
  follow(s.right, sim(SimEngine2AntiIce), second);

  // 4. Low wing anti-ice pressure latches both TEMP LOW lights.
  if (s.wingicelow == 1) {
    s.temp_low_left = 1;
    s.temp_low_right = 1;
  }
  // 5. Pressure back with wing or tail anti-ice in use: the left goes out 3 s later...
  const bool anti_ice_in_use = s.airfoil == 1 || s.tailice == 1;
  const bool latched = s.temp_low_left == 1 || s.temp_low_right == 1;
  if (anti_ice_in_use && s.wingicelow == 0 && latched && s.temp_low_deadline.idle())
    s.temp_low_deadline.start(second, kLeftTempLowS);
  // 6. ...and the right 2 s after the left. An armed timer runs whatever the conditions.
  if (s.temp_low_deadline.due(second) && s.temp_low_left == 1) {
    s.temp_low_deadline.start(second, kRightTempLowS);
    s.temp_low_left = 0;
  }
  if (s.temp_low_deadline.due(second) && s.temp_low_right == 1) {
    s.temp_low_right = 0;
    s.temp_low_deadline.reset();
  }
  // 7. On the ground both go out at once.
  if (sim(SimOnGround) == 1) {
    s.temp_low_left = 0;
    s.temp_low_right = 0;
    s.temp_low_deadline.reset();
  }
}

}  // namespace annice
