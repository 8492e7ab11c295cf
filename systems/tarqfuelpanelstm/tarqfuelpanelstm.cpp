// Overhead fuel and engine start panel logic: boost pressure from the pumps and buses, the
// fuel selector rules, the FUEL HEAT timers, the switch steps and the PNEU PRESS ramp.
#include "tarqfuelpanelstm.h"

#include "simulator_catalogue.h"

namespace fuelpanel {

using namespace gauge;

State state;

NamedVar apuair{pv::apuair};
NamedVar lxfeedair{pv::lxfeedair};
NamedVar rxfeedair{pv::rxfeedair};
NamedVar fuelxfeed{pv::fuelxfeed};
NamedVar lbus{pv::lbus};
NamedVar rbus{pv::rbus};
NamedVar ohlights{pv::ohlights};
NamedVar startair{pv::startair};
NamedVar lboost{pv::lboost};
NamedVar rboost{pv::rboost};
NamedVar ctrlow{pv::ctrlow};
NamedVar ctrpump{pv::ctrpump};
NamedVar lfuelheat{pv::lfuelheat};
NamedVar rfuelheat{pv::rfuelheat};
NamedVar lstart{pv::lstart};
NamedVar rstart{pv::rstart};
NamedVar lignition{pv::lignition};
NamedVar rignition{pv::rignition};

namespace {

NamedVar* const kStartVar[2] = {&lstart, &rstart};
NamedVar* const kIgnitionVar[2] = {&lignition, &rignition};
NamedVar* const kHeatVar[2] = {&lfuelheat, &rfuelheat};

constexpr double kCentreLowGal = 2.0;      // selector rules and ctrlow; exactly 2 is neither
constexpr double kPowerUpCentreGal = 5.0;  // centre pumps on at power-up above this
constexpr double kTurningN2 = 10.0;        // power-up: an engine turning, percent
constexpr double kCrossBleedN2 = 40.0;     // a turning engine gives cross-bleed start air
constexpr int32_t kButtonTicks = 18;       // FUEL HEAT button picture held in, 1 s

// The simulator's fuel selector positions.
constexpr double kTankLeft = 2, kTankRight = 3, kTankCentre = 6;

// PNEU PRESS needle, psi.
constexpr double kPneuFull = 32;      // start air, no starter
constexpr double kPneuStarting = 18;  // start air with a starter engaged

// What the selector rules look at in one update.
struct SelectorInputs {
  double q;   // centre tank, gallons
  double s1;  // engine 1 selector
  double s2;  // engine 2 selector
  bool xfeed_lever, centre_pump, lboost, rboost, feeding_left, feeding_right;

  bool neither_feeding() const { return !feeding_left && !feeding_right; }
};

struct SelectorRule {
  bool (*holds)(const SelectorInputs&);
  KeyEventId first;
  KeyEventId second;  // kOneEvent: the rule sends one event
};
constexpr KeyEventId kOneEvent{0};

// Evaluated in this order every update; several may send in one update, and each keeps
// sending until the selector tokens report its tanks. With the centre tank at exactly 2 gal
// no rule holds.
constexpr SelectorRule kSelectorRules[] = {
    // 1. Centre fuel and a centre pump: both engines on the centre tank.
    {[](const SelectorInputs& in) {
       return in.q > kCentreLowGal && in.centre_pump &&
              (in.s1 != kTankCentre || in.s2 != kTankCentre);
     },
     KeyFuelSelector1Center, KeyFuelSelector2Center},
    // 2. Crossfeed open with the left side alone pressurized: both engines on the left tank.
    {[](const SelectorInputs& in) {
       return in.q > kCentreLowGal && in.xfeed_lever && !in.centre_pump && in.lboost &&
              !in.rboost && (in.s1 != kTankLeft || in.s2 != kTankLeft);
     },
     KeyFuelSelector1Left, KeyFuelSelector2Left},
    // 3. The same with the right side alone pressurized: both on the right tank.
    {[](const SelectorInputs& in) {
       return in.q > kCentreLowGal && in.xfeed_lever && !in.centre_pump && in.rboost &&
              !in.lboost && (in.s1 != kTankRight || in.s2 != kTankRight);
     },
     KeyFuelSelector1Right, KeyFuelSelector2Right},
    // 4, 5. No centre pump, no crossfeed feeding: each engine on its own side's tank.
    {[](const SelectorInputs& in) {
       return in.q > kCentreLowGal && in.neither_feeding() && !in.centre_pump && in.s1 != kTankLeft;
     },
     KeyFuelSelector1Left, kOneEvent},
    {[](const SelectorInputs& in) {
       return in.q > kCentreLowGal && in.neither_feeding() && !in.centre_pump &&
              in.s2 != kTankRight;
     },
     KeyFuelSelector2Right, kOneEvent},
    // 6, 7. Centre tank low: each engine on its own side, centre pumps or not.
    {[](const SelectorInputs& in) {
       return in.q < kCentreLowGal && in.neither_feeding() && in.s1 != kTankLeft;
     },
     KeyFuelSelector1Left, kOneEvent},
    {[](const SelectorInputs& in) {
       return in.q < kCentreLowGal && in.neither_feeding() && in.s2 != kTankRight;
     },
     KeyFuelSelector2Right, kOneEvent},
    // 8, 9. Centre tank low with crossfeed feeding: both engines on the pressurized side.
    {[](const SelectorInputs& in) {
       return in.q < kCentreLowGal && in.feeding_right &&
              (in.s1 != kTankRight || in.s2 != kTankRight);
     },
     KeyFuelSelector1Right, KeyFuelSelector2Right},
    {[](const SelectorInputs& in) {
       return in.q < kCentreLowGal && in.feeding_left && (in.s1 != kTankLeft || in.s2 != kTankLeft);
     },
     KeyFuelSelector1Left, KeyFuelSelector2Left},
};

void run_selector_rules(const SelectorInputs& in) {
  for (const SelectorRule& rule : kSelectorRules) {
    if (!rule.holds(in)) continue;
    send_key(rule.first, 0);
    if (rule.second.id != 0) send_key(rule.second, 0);
  }
}

bool on(int32_t v) {
  return v == 1;
}

}  // namespace

void update() {
  const double volts = sim(SimBusVolts);
  const double q = sim(SimFuelQuantityCenter);
  const double second = sim(SimClockSecond);
  const int32_t* pumps = state.pumps;

  // 1. Switch copies for the pictures, and the tick.
  for (Side s : {kLeft, kRight}) {
    state.start_copy[s] = kStartVar[s]->get();
    state.ignition_copy[s] = kIgnitionVar[s]->get();
  }
  state.tick = trunc_i32(sim(SimTickCount));

  // 2. Start air: APU air, or cross-bleed from an engine turning above 40 % N2.
  state.start_air = on(apuair.get()) ||
                    (sim(SimEngine1N2) > kCrossBleedN2 && on(lxfeedair.get())) ||
                    (sim(SimEngine2N2) > kCrossBleedN2 && on(rxfeedair.get()));
  startair.set(state.start_air);

  // 3. Panel lights.
  panel.lights_on = panel_lights_on(volts, ohlights.get());

  // 4. Boost pressure: AFT pumps on lbus, FWD pumps on rbus; START PUMP feeds the right side
  // from the bus voltage alone.
  const bool r_boost = (on(state.start_pump) && volts > 0) ||
                       (bus_on(lbus.get()) && on(pumps[kRightAft])) ||
                       (bus_on(rbus.get()) && on(pumps[kRightFwd]));
  const bool l_boost =
      (bus_on(lbus.get()) && on(pumps[kLeftAft])) || (bus_on(rbus.get()) && on(pumps[kLeftFwd]));
  rboost.set(r_boost);
  lboost.set(l_boost);

  // 5. Centre tank low with a centre pump on (the centre pumps need no bus).
  const bool centre_on = on(pumps[kCtrAft]) || on(pumps[kCtrFwd]);
  ctrlow.set(q < kCentreLowGal && centre_on);

  // 6. FUEL HEAT timers, right side first.
  for (Side s : {kRight, kLeft}) {
    FuelHeat& h = state.heat[s];
    if (state.tick != 0 && h.button.fires(state.tick)) h.latch = 0;
    if (h.minute.fires(second)) kHeatVar[s]->set(0);
  }

  // 7. Centre pump and crossfeed flags.
  state.centre_pump = centre_on;
  const bool lever = on(fuelxfeed.get());
  state.feeding_right = lever && !l_boost && r_boost;
  state.feeding_left = lever && l_boost && !r_boost;

  // 8. Fuel selector rules.
  run_selector_rules({q, sim(SimEngine1FuelSelector), sim(SimEngine2FuelSelector), lever,
                      state.centre_pump != 0, l_boost, r_boost, state.feeding_left != 0,
                      state.feeding_right != 0});

  // 9. A press at clock second 0 armed its minute timer at -1: it ends at second 59.
  for (FuelHeat& h : state.heat)
    if (h.minute.value() == -1) h.minute.set_unwrapped(59);

  // 10. Centre pump or crossfeed feeding one side.
  ctrpump.set(state.centre_pump || state.feeding_left || state.feeding_right);
}

void power_up() {
  // Token values read 0 when this draw comes before the first update: every pump off.
  const double n2_1 = sim(SimEngine1N2);
  const double n2_2 = sim(SimEngine2N2);
  state = State{};
  const int32_t side_pumps = n2_1 > kTurningN2 || n2_2 > kTurningN2;
  const int32_t centre_pumps = n2_1 + n2_2 != 0 && sim(SimFuelQuantityCenter) > kPowerUpCentreGal;
  for (Pump p : {kLeftAft, kRightAft, kLeftFwd, kRightFwd}) state.pumps[p] = side_pumps;
  for (Pump p : {kCtrAft, kCtrFwd}) state.pumps[p] = centre_pumps;
}

double pneu_press_ramp(double v) {
  const double starter1 = sim(SimEngine1Starter);
  const double starter2 = sim(SimEngine2Starter);
  if (state.start_air == 0) {
    if (v > 0) v -= 1;
  } else if (starter1 == 0 && starter2 == 0) {
    if (v < kPneuFull) v += 1;
  } else if (starter1 == 1 || starter2 == 1) {
    if (v > kPneuStarting) {
      v -= 1;
    } else if (v < kPneuStarting) {
      v += 1;
    }
  }
  return v;
}

void start_pump_click() {
  toggle(state.start_pump);
  click();
}

// START: the lower half counts up to 2, the upper half returns to 0.
void start_lower_half(Side side) {
  const int32_t v = kStartVar[side]->get();
  if (v > 1) return;
  kStartVar[side]->set(v + 1);
  click();
}

void start_upper_half(Side side) {
  if (kStartVar[side]->get() == 0) return;
  kStartVar[side]->set(0);
  click();
}

void pump_click(Pump pump) {
  toggle(state.pumps[pump]);
  click();
}

void fuel_heat_press(Side side) {
  FuelHeat& h = state.heat[side];
  if (h.latch == 0) {
    kHeatVar[side]->set(1);
    // Off again when the clock next shows the second before the press, about 59 s later;
    // a press at second 0 gives -1, which the update turns into 59.
    h.minute.set_unwrapped(trunc_i32(sim(SimClockSecond) - 1));
    h.latch = 1;
    h.button.set(saturating_add(state.tick, kButtonTicks));
  }
  click();  // a press while latched only clicks
}

// IGN OVRD: 0 OFF (centre), 1 the lower position, 2 the upper; one step per click, and a
// click from the far position goes back to OFF.
void ignition_lower_half(Side side) {
  NamedVar& v = *kIgnitionVar[side];
  if (v.get() == 0) {
    v.set(1);
  } else if (v.get() == 2) {
    v.set(0);
  } else {
    return;
  }
  click();
}

void ignition_upper_half(Side side) {
  NamedVar& v = *kIgnitionVar[side];
  if (v.get() == 0) {
    v.set(2);
  } else if (v.get() == 1) {
    v.set(0);
  } else {
    return;
  }
  click();
}

}  // namespace fuelpanel
