// Radio altimeter: a height tape up to 2649 ft, a decision-height marker, the DH knob and
// readout, the DH lamp with its reset area, a power-off flag and the tone in the 50 ft above
// the decision height. Powered by lbus; publishes dh and owns dhlight.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace radioalt {

struct State {
  int32_t readout_ft;          // trunc(3.28084 x radio height in metres - 8)
  int32_t decision_height_ft;  // 0..999, set by the knob
  int32_t dh_reset_latch;      // 1 after a DH reset below DH, until the climb above it
  int32_t tone_armed;          // armed above DH + 100 ft, disarmed below DH
  int32_t knob_turns;          // the knob pointer's position, one per knob call
  int32_t lbus, dhlight;       // copies taken at the start of the update
};
extern State state;

extern gauge::NamedVar lbus, dhlight, dim, test, leftlights, dh;

inline constexpr int32_t kDecisionHeightAtPowerUpFt = 200;
inline constexpr int32_t kTapeTopFt = 2649;
inline constexpr const char* kToneFile = "sound\\wovran\\ratone.wav";
inline constexpr const char* kToneAlias = "tone";

void update();
void power_up();

// Mouse actions.
void dh_reset();
void knob_increase();
void knob_decrease();

// Element values.
double tape_position_ft();
bool tape_shown();
double dh_marker_offset();  // readout - DH, within the marker's travel
double power_flag_ramp(double previous);
bool dh_lamp_condition();
bool dh_lamp_power();

}  // namespace radioalt
