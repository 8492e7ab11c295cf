// Centre engine instrument stack for both engines: EPR with its reference marker, CMD knob and
// window and digital readout, N1, EGT and, on the glass variant, fuel flow and fuel used. It
// publishes the displayed engine 1 EPR as eprnew. One source builds both variants.
#pragma once

#include <cstdint>

#include "fuel_used_totalizer.h"
#include "gauge_module.h"

// The build parameter: 1 builds the electromechanical variant (tarqcentersteam), which has no
// fuel flow or fuel-used displays, a dimming overlay and CMD windows that show the moving marker.
#ifndef CENTRE_STACK_ELECTROMECHANICAL
#define CENTRE_STACK_ELECTROMECHANICAL 0
#endif

namespace centrestack {

inline constexpr bool kElectromechanical = CENTRE_STACK_ELECTROMECHANICAL != 0;
inline constexpr int kEngines = 2;

// What the reference marker follows.
enum MarkerMode : int32_t {
  Manual = 0,  // the CMD knob
  Auto = 1,    // the thrust rating computer's tcpepr
};

inline constexpr float kKnobLowest = 80;    // EPR x100
inline constexpr float kKnobHighest = 240;  // EPR x100

struct Engine {
  int32_t marker_mode;
  float knob;           // CMD knob value, EPR x100
  float marker;         // EprReferenceMarker position, EPR x100
  int32_t knob_clicks;  // +1 / -1 per click of a knob half: turns the knob picture, unbounded
  int32_t cmd_window;   // the CMD window's value, EPR x100
  float epr;            // displayed EPR: altitude factor x the simulator's pressure ratio
  float epr_x100;
  float readout[3];     // EPR readout drums, in chain order: units, tenths, integer
};

struct State {
  int32_t ldcbus, rdcbus, emergdc;  // copies of the bus variables
  float tcpepr;                      // EPR x100
  float base_factor = 0.924f;        // EprAltitudeFactor up to 25000 ft; holds from load
  float altitude_factor;             // EprAltitudeFactor of this update
  float n1_factor = 0.97f;           // both N1 displays; holds from load
  Engine engine[kEngines];
  engines::FuelUsedTotalizer fuel_used;  // glass variant only
};
extern State state;

// EprAltitudeFactor at an altitude in feet.
float epr_altitude_factor(double altitude_ft);

// Display rules the element callbacks read.
bool side_powered(int engine);
double epr_needle(int engine);  // EPR, 0.8 .. 2.4
double egt_needle_c(int engine);
double fuel_flow_needle_pph(int engine);  // glass variant
double n1_shown(double n1_percent);
double cmd_window_digit(int engine, int digit);  // digit 0 units, 1 tens, 2 hundreds

void update();
void power_up();

// Mouse actions on a CMD knob.
void knob_increase(int engine);
void knob_decrease(int engine);
void knob_centre(int engine);

}  // namespace centrestack
