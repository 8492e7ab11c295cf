// Radio altimeter logic: the readout, the DH light cycle with its reset latch, the tone and the
// published decision height, once per update; the DH knob and reset clicks; element values.
#include "tarqradioalt.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace radioalt {

using namespace gauge;

State state{};

NamedVar lbus{pv::lbus};
NamedVar dhlight{pv::dhlight};
NamedVar dim{pv::dim};
NamedVar test{pv::test};
NamedVar leftlights{pv::leftlights};
NamedVar dh{pv::dh};

namespace {

constexpr double kFeetPerMetre = 3.28084;
constexpr double kReadoutOffsetFt = 8.0;  // the readout shows -8 at zero height
constexpr int32_t kToneArmAboveFt = 100;
constexpr int32_t kToneBandFt = 50;
constexpr int32_t kDecisionHeightMaxFt = 999;
constexpr double kMarkerTravel = 93.0;
constexpr double kPowerFlagInView = 18.0;

// Descending through DH lights the DH light; the reset area puts it out and latches it out
// until the climb above DH; at exactly DH nothing changes. Without lbus it is out and unlatched.
void dh_light_cycle() {
  State& s = state;
  if (s.readout_ft > s.decision_height_ft) {
    s.dh_reset_latch = 0;
    dhlight.set(0);
  }
  if (s.readout_ft < s.decision_height_ft && s.dh_reset_latch == 0) dhlight.set(1);
  if (s.lbus == 0) {
    dhlight.set(0);
    s.dh_reset_latch = 0;
  }
}

// Armed above DH + 100 ft, it sounds in the 50 ft above DH and is disarmed below DH. An
// unpowered altimeter never sounds, and loses its arming, so power returning low stays quiet.
void tone() {
  State& s = state;
  if (s.lbus == 1) {
    if (s.readout_ft > s.decision_height_ft + kToneArmAboveFt) s.tone_armed = 1;
    if (s.readout_ft < s.decision_height_ft) s.tone_armed = 0;
  } else {
    s.tone_armed = 0;
  }
  const bool in_band =
      s.decision_height_ft < s.readout_ft && s.readout_ft < s.decision_height_ft + kToneBandFt;
  loop_sound(s.lbus == 1 && s.tone_armed == 1 && in_band, kToneFile, kToneAlias);
}

}  // namespace

void update() {
  State& s = state;
  s.readout_ft = trunc_i32(kFeetPerMetre * sim(SimRadioHeight) - kReadoutOffsetFt);
  s.lbus = lbus.get();
  s.dhlight = dhlight.get();
  panel.test = test.get();
  panel.dim = dim.get();
  panel.lights_on = panel_lights_on(sim(SimBusVolts), leftlights.get());

  dh_light_cycle();
  tone();
  dh.set(s.decision_height_ft);
}

void power_up() {
  state = State{};
  state.decision_height_ft = kDecisionHeightAtPowerUpFt;
}

void dh_reset() {  // at once, without a click
  state.dh_reset_latch = 1;
  dhlight.set(0);
}

// The knob clicks and turns its pointer on every call, even at the ends of the DH range.
void knob_increase() {
  if (state.decision_height_ft <= kDecisionHeightMaxFt - 1) ++state.decision_height_ft;
  click();
  ++state.knob_turns;
}
void knob_decrease() {
  if (state.decision_height_ft > 0) --state.decision_height_ft;
  click();
  --state.knob_turns;
}

double tape_position_ft() {
  return state.lbus == 1 ? state.readout_ft : 0.0;
}
bool tape_shown() {
  return state.readout_ft <= kTapeTopFt;
}

double dh_marker_offset() {
  const double d = static_cast<double>(state.readout_ft) - state.decision_height_ft;
  return d < -kMarkerTravel ? -kMarkerTravel : (d > kMarkerTravel ? kMarkerTravel : d);
}

double power_flag_ramp(double previous) {
  return slew(previous, state.lbus == 0 ? kPowerFlagInView : 0.0, 1.0);
}

// The lamp shows the dhlight copy taken at the start of the update.
bool dh_lamp_condition() {
  return state.dhlight == 1;
}
bool dh_lamp_power() {
  return state.lbus == 1;
}

}  // namespace radioalt
