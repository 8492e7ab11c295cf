// Fuel control panel logic: the engine 1 selector events, the crossfeed valve and jet pump
// switching timeline, the FUEL TRANS spring-back and the light conditions.
#include "tarqfueltest.h"

#include "multimedia_sound.h"
#include "simulator_catalogue.h"

namespace fueltest {

using namespace gauge;

State state;

NamedVar test{pv::test};

namespace {

constexpr double kCentreGal = 5.0;        // selector logic, transfer and boost lights
constexpr double kLeftLowGal = 2.0;       // BOOST PUMP L light below this
constexpr double kRightLowGal = 2.5;      // BOOST PUMP R light below this
constexpr double kValveTravelTicks = 36;  // XFEED in transit, 2 s
constexpr double kSwitchingTicks = 54;    // the opposite JET PUMP light, 3 s
constexpr double kSpringBackTicks = 18;   // FUEL TRANS RESET back to AUTO, 1 s

// The simulator's engine 1 fuel selector positions.
constexpr double kTankAll = 1, kTankLeft = 2, kTankRight = 3, kTankCentre = 6;

constexpr const char* kClickFile = "sound\\kaltimoclick.wav";

void click() {
  play_multimedia_sound(kClickFile);
}

double tick() {
  return sim(SimTickCount);
}

// The crossfeed selector moves away from NORM: the valve travels, and the opposite side's
// JET PUMP light shows while the jet pumps switch over.
void leave_norm(Crossfeed to) {
  state.crossfeed = to;
  state.valve_travel_end.start(tick(), kValveTravelTicks);
  if (to == kRightTank) {
    state.right_switching_end[0].start(tick(), kSwitchingTicks);
    state.right_switching = 1;
  } else {
    state.left_switching_end.start(tick(), kSwitchingTicks);
    state.left_switching = 1;
  }
  state.valve_in_transit = 1;
  state.valve_open = 0;
  click();
}

// Back to NORM from a tank: the valve closes; a travel away from NORM still under way ends.
void return_to_norm(Crossfeed from) {
  state.crossfeed = kNorm;
  state.back_to_norm_end.start(tick(), kValveTravelTicks);
  if (from == kLeftTank) {
    state.left_switching_end.start(tick(), kSwitchingTicks);
    state.left_switching = 1;
  } else {
    state.right_switching_end[1].start(tick(), kSwitchingTicks);
    state.right_switching = 1;
  }
  state.valve_open = 0;
  state.valve_in_transit = 1;
  state.valve_travel_end.reset();
  click();
}

// Engine 1 selector events, in this order, every update while each holds; the centre tank
// at exactly 5 sends nothing.
void drive_selector(double q, double selector) {
  if (q > kCentreGal && selector != kTankCentre) send_key(KeyFuelSelector1Center, 0);
  if (q < kCentreGal) {
    if (state.crossfeed == kNorm && selector != kTankAll) send_key(KeyFuelSelector1All, 0);
    if (state.crossfeed == kLeftTank && selector != kTankLeft) send_key(KeyFuelSelector1Left, 0);
    if (state.crossfeed == kRightTank && selector != kTankRight) send_key(KeyFuelSelector1Right, 0);
  }
}

void run_valve_timeline(double t) {
  // The travel away from NORM ends: the valve opens (unless the selector is back at NORM).
  if (state.valve_in_transit == 1 && state.valve_travel_end.due(t) && state.crossfeed != kNorm) {
    state.valve_in_transit = 0;
    state.valve_open = 1;
    state.valve_travel_end.reset();
  }
  if (state.valve_in_transit == 1 && state.valve_travel_end.due(t) && state.crossfeed == kNorm) {
    state.valve_in_transit = 0;
    state.valve_travel_end.reset();
  }
  if (state.back_to_norm_end.due(t) && state.valve_in_transit == 1 && state.crossfeed == kNorm) {
    state.valve_in_transit = 0;
    state.back_to_norm_end.reset();
  }
  // Right-side switching ends at either of its deadlines (away from NORM or back from R TANK).
  if ((state.right_switching_end[0].due(t) || state.right_switching_end[1].due(t)) &&
      state.right_switching == 1) {
    state.right_switching = 0;
    state.right_switching_end[0].reset();
    state.right_switching_end[1].reset();
  }
  if (state.left_switching_end.due(t) && state.left_switching == 1) {
    state.left_switching = 0;
    state.left_switching_end.reset();
  }
}

}  // namespace

void update() {
  const double q = sim(SimFuelQuantityCenter);
  const double t = tick();

  // 1. Lamp power needs more than 10 V; the lamp test lights every lamp that has it.
  panel.test = test.get();
  panel.powered = powered_by(sim(SimBusVolts), kPoweredAboveHigh);

  // 2. BOOST PUMP lights: starting, tank low, jet pump off, or feeding from that side's tank.
  const bool lamp_test = panel.test == 1;
  state.boost_light[kLeft] = sim(SimEngine1Starter) == 1 ||
                             sim(SimFuelQuantityLeft) < kLeftLowGal ||
                             state.jet_pump[kLeft] == kJetOff ||
                             (state.crossfeed == kLeftTank && q < kCentreGal) || lamp_test;
  state.boost_light[kRight] = sim(SimEngine2Starter) == 1 ||
                              sim(SimFuelQuantityRight) < kRightLowGal ||
                              state.jet_pump[kRight] == kJetOff ||
                              (state.crossfeed == kRightTank && q < kCentreGal) || lamp_test;

  // 3. Engine 1 selector.
  drive_selector(q, sim(SimEngine1FuelSelector));

  // 4 to 7. Crossfeed valve and jet pump switching.
  run_valve_timeline(t);

  // 8. FUEL TRANS RESET springs back to AUTO.
  for (Side s : {kLeft, kRight}) {
    if (state.trans_spring_back[s].due(t) && state.fuel_trans[s] == kTransReset) {
      state.fuel_trans[s] = kTransAuto;
      state.trans_spring_back[s].reset();
    }
  }

  // 9. Lettering, and the generators for the transfer lights.
  state.lettering = 1;
  state.generator_available = sim(SimEngine1Generator) == 1 || sim(SimEngine2Generator) == 1;
}

void power_up() {
  state = State{};
}

bool boost_light_on(Side side) {
  return state.boost_light[side] == 1;
}

bool fuel_trans_light_on(Side side) {
  return state.fuel_trans[side] == kTransOn ||
         (state.generator_available == 1 && state.fuel_trans[side] == kTransAuto &&
          sim(SimFuelQuantityCenter) > kCentreGal);
}

void jet_pump_click(Side side) {
  state.jet_pump[side] = 1 - state.jet_pump[side];
  click();
}

void fuel_trans_upper_half(Side side) {
  if (state.fuel_trans[side] != kTransAuto) return;  // ON stays, RESET springs back alone
  state.fuel_trans[side] = kTransOn;
  click();
}

void fuel_trans_lower_half(Side side) {
  int32_t& position = state.fuel_trans[side];
  if (position == kTransOn) {
    position = kTransAuto;
  } else if (position == kTransAuto) {
    position = kTransReset;
    state.trans_spring_back[side].start(tick(), kSpringBackTicks);
  } else {
    return;
  }
  click();
}

void crossfeed_right_half() {
  if (state.crossfeed == kNorm) {
    leave_norm(kRightTank);
  } else if (state.crossfeed == kLeftTank) {
    return_to_norm(kLeftTank);
  }
}

void crossfeed_left_half() {
  if (state.crossfeed == kNorm) {
    leave_norm(kLeftTank);
  } else if (state.crossfeed == kRightTank) {
    return_to_norm(kRightTank);
  }
}

}  // namespace fueltest
