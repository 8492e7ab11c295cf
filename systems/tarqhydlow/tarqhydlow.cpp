// Lower hydraulic panel logic: the switch steps, the supply of both sides and the AUX OVRD
// spring-back on the tick clock.
#include "tarqhydlow.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace hydlow {

using namespace gauge;
using namespace hydraulics;

Switches switches{};
Copies copies{};
Supply supply{};

NamedVar lhydpress{pv::lhydpress};
NamedVar rhydpress{pv::rhydpress};
NamedVar lfire{pv::lfire};
NamedVar rfire{pv::rfire};
NamedVar lsimhydfail{pv::lsimhydfail};
NamedVar rsimhydfail{pv::rsimhydfail};
NamedVar lbus{pv::lbus};
NamedVar rbus{pv::rbus};
NamedVar centerlights{pv::centerlights};

namespace {

// Targets of this panel, hundreds of psi.
constexpr SideTargets kLeftTargets{.high = 31, .transfer = 23, .low = 15, .transfer_low = 11};
constexpr SideTargets kRightTargets{.high = 30, .transfer = 22, .low = 15, .transfer_low = 10};

// OVRD springs back to OFF 18 ticks after the last press or repeat; 0 is idle.
TickDeadline aux_spring{Clock::Tick, 0};

void click_if(bool changed) {
  if (changed) click();
}

}  // namespace

void left_engine_up() { click_if(step_up(switches.left_engine, PumpHigh)); }
void left_engine_down() { click_if(step_down(switches.left_engine, PumpOff)); }
void right_engine_up() { click_if(step_up(switches.right_engine, PumpHigh)); }
void right_engine_down() { click_if(step_down(switches.right_engine, PumpOff)); }

void guard_toggle() {
  // The guard makes no sound; closing it throws TRANS off.
  if (switches.guard == 1) {
    switches.guard = 0;
    switches.transfer = 0;
  } else {
    switches.guard = 1;
  }
}

void transfer_up() {
  if (switches.guard != 1 || switches.transfer != 0) return;
  switches.transfer = 1;
  click();
}

void transfer_down() {
  if (switches.guard != 1 || switches.transfer != 1) return;
  switches.transfer = 0;
  click();
}

void aux_up() {
  if (switches.aux == AuxOff) {
    switches.aux = AuxOn;
    click();
  } else if (switches.aux == AuxOvrd) {
    switches.aux = AuxOff;
    click();
  }
}

void aux_down() {
  if (switches.aux == AuxOn) {
    switches.aux = AuxOff;
    click();
  } else if (switches.aux == AuxOff) {
    switches.aux = AuxOvrd;
    click();
    aux_spring.start(sim(SimTickCount), 18);
  } else if (switches.aux == AuxOvrd) {
    aux_spring.start(sim(SimTickCount), 18);  // held: re-armed silently
  }
}

void update() {
  copies = {lbus.get(), rbus.get(), lsimhydfail.get(), rsimhydfail.get()};
  const bool aux_running = copies.lbus == 1 && (switches.aux == AuxOn || switches.aux == AuxOvrd);
  panel.lights_on = panel_lights_on(sim(SimBusVolts), centerlights.get());

  const SupplyInputs in{
      .left_fire = lfire.get(),
      .right_fire = rfire.get(),
      .left_failure = copies.lsimhydfail,
      .right_failure = copies.rsimhydfail,
      .left_turning = sim(SimEngine1N2) > 10,
      .right_turning = sim(SimEngine2N2) > 10,
      .left_switch = switches.left_engine,
      .right_switch = switches.right_engine,
      .transfer = switches.transfer,
      .aux_running = aux_running,
  };
  supply = compute_supply(in, kLeftTargets, kRightTargets);
  step_pressures(supply, lhydpress, rhydpress);

  // The spring-back comes after the supply: AUX still runs on the update it falls back.
  if (aux_spring.fires_when_set(sim(SimTickCount))) switches.aux = AuxOff;
  if (switches.aux != AuxOvrd) aux_spring.reset();
}

void power_up() {
  // The right engine's N2 sets both pump switches.
  const int32_t engine = sim(SimEngine2N2) > 10 ? PumpHigh : PumpOff;
  switches = {engine, engine, 0, 0, AuxOff};
  aux_spring.reset();
  copies = {};
  supply = {};
}

}  // namespace hydlow
