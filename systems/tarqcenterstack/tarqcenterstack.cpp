// Centre engine stack logic: the update steps in their order (copies, altitude factor, displayed
// EPR, lighting, reference markers, CMD windows, readouts, fuel used, eprnew), the display rules
// and the CMD knobs.
#include "tarqcenterstack.h"

#include <cmath>

#include "engine_dials.h"
#include "panel.h"
#include "simulator_catalogue.h"

namespace centrestack {

using namespace gauge;

State state{};

// Bound in panel_table.cpp.
extern NamedVar ldcbus, rdcbus, emergdc, tcpepr, centerlights, eprnew, usedreset;

namespace {

constexpr SimToken kPressureRatio[kEngines] = {SimEngine1PressureRatio, SimEngine2PressureRatio};
constexpr SimToken kEgt[kEngines] = {SimEngine1Egt, SimEngine2Egt};
constexpr SimToken kFuelFlow[kEngines] = {SimEngine1FuelFlow, SimEngine2FuelFlow};

// EprAltitudeFactor bands, feet; the factor grows 0.00004135 per foot between them.
constexpr double kFactorBandBottomFt = 25000;
constexpr double kFactorBandTopFt = 35000;
constexpr double kFactorPerFoot = 0.00004135;
constexpr float kTopFactor = 1.3375f;  // 0.924 + 10000 x 0.00004135

// EPR needle: resting stop unpowered, and the displayed range when powered.
constexpr double kEprNeedleRest = 0.8;
constexpr double kEprNeedleLowest = 1.0;
constexpr double kEprNeedleHighest = 2.4;
constexpr float kReadoutLowest = 1.0f;  // below it the readout shows 1.00

// Engine 2's EGT reads 2 % low; engine 1 has no such factor.
constexpr double kEgtFactor[kEngines] = {1.0, 0.98};

void readout_drums(Engine& g) {
  if (g.epr < kReadoutLowest) {
    g.readout[0] = 0;
    g.readout[1] = 0;
    g.readout[2] = 1;
    return;
  }
  for (int k = 0; k < 3; ++k) g.readout[k] = drum_position(g.epr_x100, k);
}

}  // namespace

float epr_altitude_factor(double altitude_ft) {
  if (altitude_ft <= kFactorBandBottomFt) return state.base_factor;
  if (altitude_ft < kFactorBandTopFt)
    return static_cast<float>((10000 - (kFactorBandTopFt - altitude_ft)) * kFactorPerFoot +
                              state.base_factor);
  return kTopFactor;
}

bool side_powered(int engine) {
  return bus_on(engine == 0 ? state.ldcbus : state.rdcbus) || bus_on(state.emergdc);
}

double epr_needle(int engine) {
  if (!side_powered(engine)) return kEprNeedleRest;
  const double epr = state.engine[engine].epr;
  if (epr < kEprNeedleLowest) return kEprNeedleLowest;
  return epr > kEprNeedleHighest ? kEprNeedleHighest : epr;
}

double egt_needle_c(int engine) {
  if (!side_powered(engine)) return 0;
  const double rankine = sim(kEgt[engine]);
  const double celsius = (rankine - 459.67 - 32) * 0.5555555555555556;
  return kEgtFactor[engine] * celsius;
}

double fuel_flow_needle_pph(int engine) {
  if (!side_powered(engine)) return 0;
  const double flow = sim(kFuelFlow[engine]);
  return flow > engines::kFuelFlowFullScalePph ? engines::kFuelFlowFullScalePph : flow;
}

double n1_shown(double n1_percent) { return state.n1_factor * n1_percent; }

double cmd_window_digit(int engine, int digit) {
  const double v = state.engine[engine].cmd_window;
  switch (digit) {
    case 2: return (v - std::fmod(v, 100)) / 100;
    case 1: return std::fmod((v - std::fmod(v, 10)) / 10, 10);
    default: return std::fmod(v, 10);
  }
}

void update() {
  state.emergdc = emergdc.get();
  state.ldcbus = ldcbus.get();
  state.rdcbus = rdcbus.get();
  state.tcpepr = static_cast<float>(tcpepr.get());

  state.altitude_factor = epr_altitude_factor(sim(SimAltitude));
  for (int e = 0; e < kEngines; ++e)
    state.engine[e].epr = static_cast<float>(state.altitude_factor * sim(kPressureRatio[e]));

  panel.lights_on = panel_lights_on(sim(SimBusVolts), centerlights.get());

  // Markers one unit (0.01 EPR) per update toward the knob or tcpepr; engine 1 first.
  for (Engine& g : state.engine) {
    const float target = g.marker_mode == Manual ? g.knob : state.tcpepr;
    g.marker = slew(g.marker, target, 1.0f);
  }

  for (Engine& g : state.engine)
    g.cmd_window = trunc_i32(kElectromechanical ? g.marker : g.knob);

  for (Engine& g : state.engine) {
    g.epr_x100 = 100.0f * g.epr;
    readout_drums(g);
  }

  if constexpr (!kElectromechanical) {
    const double flow[kEngines] = {sim(SimEngine1FuelFlow), sim(SimEngine2FuelFlow)};
    state.fuel_used.run(flow, sim(SimRate), sim(SimClockSecond), usedreset.get());
  }

  // Written on every update, powered or not: the engine 1 readout's value, truncated.
  eprnew.set(trunc_i32(state.engine[0].epr_x100));
}

void power_up() {
  state = State{};
  for (Engine& g : state.engine) {
    g.marker_mode = Auto;
    g.knob = 180;
    g.marker = 180;
  }
}

void knob_increase(int engine) {
  Engine& g = state.engine[engine];
  g.knob_clicks = saturating_add(g.knob_clicks, 1);
  if (g.marker_mode == Manual && g.knob < kKnobHighest) g.knob += 1;
}

void knob_decrease(int engine) {
  Engine& g = state.engine[engine];
  g.knob_clicks = saturating_add(g.knob_clicks, -1);
  if (g.marker_mode == Manual && g.knob > kKnobLowest) g.knob -= 1;
}

void knob_centre(int engine) { toggle(state.engine[engine].marker_mode); }

}  // namespace centrestack
