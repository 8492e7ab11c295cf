// RMI logic: the copies and pointer flags of each update, the pointers and flag ramps of each
// draw, and the selector knobs.
#include "tarqrmi.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace rmi {

using namespace gauge;

State state{};

NamedVar rbus{pv::rbus};
NamedVar lbus{pv::lbus};
NamedVar emergac{pv::emergac};
NamedVar emergdc{pv::emergdc};
NamedVar leftlights{pv::leftlights};

namespace {

// Pointer 1 is powered by the right AC bus and the emergency buses, pointer 2 by the right AC
// bus; on VOR without a localizer, a missing TO/FROM indication also flags the pointer.
void compute_pointer_flags() {
  State& s = state;
  const bool emergency_off = emergac.get() == 0 && emergdc.get() == 0;
  s.pointer_flag[kPointer1] = s.rbus == 0 || emergency_off ||
                                      (s.source[kPointer1] == Vor && s.localizer[0] == 0 &&
                                       sim(SimNav1ToFrom) == 0.0 && s.emergency == 1)
                                  ? 1
                                  : 0;
  s.pointer_flag[kPointer2] = s.rbus == 0 || (s.source[kPointer2] == Vor && s.localizer[1] == 0 &&
                                              sim(SimNav2ToFrom) == 0.0 && s.rbus == 1)
                                  ? 1
                                  : 0;
}

}  // namespace

void update() {
  State& s = state;
  s.rbus = rbus.get();
  s.lbus = lbus.get();
  s.emergency = emergac.get() == 1 || emergdc.get() == 1 ? 1 : 0;
  panel.lights_on = panel_lights_on(sim(SimBusVolts), leftlights.get());
  if constexpr (kFlagsPointers) compute_pointer_flags();
}

void power_up() {
  state = State{};
}  // both pointers on VOR

void toggle_source(Pointer p) {
  toggle(state.source[p]);
  click();
}

// With a localizer tuned the VOR pointer holds its last bearing; without the right AC bus both
// park at 90, and pointer 2 on ADF also needs the left AC bus.
double pointer_value(Pointer p, double previous) {
  const State& s = state;
  const bool vor = s.source[p] == Vor;
  const double vor_bearing = sim(p == kPointer1 ? SimVor1Bearing : SimVor2Bearing);
  const bool adf_powered = p == kPointer1 ? s.rbus == 1 : s.rbus == 1 && s.lbus == 1;
  if (vor && s.rbus == 1 && s.localizer[p] == 0) return vor_bearing;
  if (!vor && adf_powered) return sim(SimAdfBearing);
  if (s.rbus == 0) return kPointerParkedDeg;
  if (p == kPointer2 && !vor && s.lbus == 0) return kPointerParkedDeg;
  return previous;
}

double hdg_flag_ramp(double previous) {
  // Glass: 0 is in view and power takes it out; steam: 18 is in view and loss brings it in.
  const bool toward_travel_end = kVariant == Variant::Steam ? state.rbus == 0 : state.rbus == 1;
  return slew(previous, toward_travel_end ? kFlagTravel : 0.0, 1.0);
}

double pointer_flag_ramp(Pointer p, double previous) {
  return slew(previous, state.pointer_flag[p] == 1 ? 0.0 : kFlagTravel, 1.0);
}

bool dme_window_shown(Pointer p) {
  const int32_t power = p == kPointer1 ? state.emergency : state.rbus;
  return power == 1 && state.dme[p] == 1;
}

bool dme_shutter_shown(Pointer p) {
  const int32_t power = p == kPointer1 ? state.emergency : state.rbus;
  return power == 1 && state.dme[p] == 0;
}

}  // namespace rmi
