// Hydraulic pump switch panel logic: switch steps and toggles, and the supply of both sides.
#include "tarqhyd.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace hyd {

using namespace gauge;
using namespace hydraulics;

Switches switches{};

NamedVar lhydpress{pv::lhydpress};
NamedVar rhydpress{pv::rhydpress};
NamedVar lfire{pv::lfire};
NamedVar rfire{pv::rfire};
NamedVar lsimhydfail{pv::lsimhydfail};
NamedVar rsimhydfail{pv::rsimhydfail};
NamedVar lbus{pv::lbus};
NamedVar leftlights{pv::leftlights};

namespace {

// Targets of this panel, hundreds of psi: the sides are the other way round from the lower
// panel's, and the right transfer from Low is higher.
constexpr SideTargets kLeftTargets{.high = 30, .transfer = 24, .low = 15, .transfer_low = 11};
constexpr SideTargets kRightTargets{.high = 31, .transfer = 23, .low = 15, .transfer_low = 12};

void click_if(bool changed) {
  if (changed) click();
}

}  // namespace

void left_engine_up() { click_if(step_up(switches.left_engine, PumpHigh)); }
void left_engine_down() { click_if(step_down(switches.left_engine, PumpOff)); }
void right_engine_up() { click_if(step_up(switches.right_engine, PumpHigh)); }
void right_engine_down() { click_if(step_down(switches.right_engine, PumpOff)); }

void aux_toggle() {
  toggle(switches.aux);
  click();
}

void transfer_toggle() {
  toggle(switches.transfer);
  click();
}

void update() {
  const bool aux_running = lbus.get() == 1 && switches.aux == 1;
  panel.lights_on = panel_lights_on(sim(SimBusVolts), leftlights.get());
  const SupplyInputs in{
      .left_fire = lfire.get(),
      .right_fire = rfire.get(),
      .left_failure = lsimhydfail.get(),
      .right_failure = rsimhydfail.get(),
      .left_turning = sim(SimEngine1N2) > 10,
      .right_turning = sim(SimEngine2N2) > 10,
      .left_switch = switches.left_engine,
      .right_switch = switches.right_engine,
      .transfer = switches.transfer,
      .aux_running = aux_running,
  };
  step_pressures(compute_supply(in, kLeftTargets, kRightTargets), lhydpress, rhydpress);
}

void power_up() {
  // The right engine's N2 sets both pump switches.
  const int32_t engine = sim(SimEngine2N2) > 10 ? PumpHigh : PumpOff;
  switches = {engine, engine, 0, 0};
}

}  // namespace hyd
