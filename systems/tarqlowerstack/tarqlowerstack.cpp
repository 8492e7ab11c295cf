// Lower engine stack logic: the bus copies and lighting, the fuel-used totalizer, and the
// display rules of the fuel flow, N2 and flap needles.
#include "tarqlowerstack.h"

#include "engine_dials.h"
#include "gauge_module.h"
#include "panel.h"
#include "simulator_catalogue.h"

namespace lowerstack {

using namespace gauge;

State state{};

// Bound in panel_table.cpp.
extern NamedVar emergdc, ldcbus, rdcbus, lbus, rbus, centerlights, usedreset;

namespace {
constexpr SimToken kFuelFlow[kEngines] = {SimEngine1FuelFlow, SimEngine2FuelFlow};
constexpr SimToken kFlapPosition[] = {SimFlapPositionLeft, SimFlapPositionRight};
}  // namespace

double n2_shown(double n2_percent) { return state.n2_factor * n2_percent; }

double fuel_flow_needle_pph(int engine) {
  const bool powered =
      bus_on(engine == 0 ? state.ldcbus : state.rdcbus) || bus_on(state.emergdc);
  if (!powered) return 0;
  const double flow = sim(kFuelFlow[engine]);
  return flow > engines::kFuelFlowFullScalePph ? engines::kFuelFlowFullScalePph : flow;
}

double flap_needle_deg(int side) {
  return bus_on(side == 0 ? state.lbus : state.rbus) ? sim(kFlapPosition[side]) : 0;
}

void update() {
  state.emergdc = emergdc.get();
  state.ldcbus = ldcbus.get();
  state.rdcbus = rdcbus.get();
  state.lbus = lbus.get();
  state.rbus = rbus.get();
  panel.lights_on = panel_lights_on(sim(SimBusVolts), centerlights.get());

  const double flow[kEngines] = {sim(SimEngine1FuelFlow), sim(SimEngine2FuelFlow)};
  state.fuel_used.run(flow, sim(SimRate), sim(SimClockSecond), usedreset.get());
}

void power_up() { state = State{}; }

}  // namespace lowerstack
