// Electromechanical horizontal situation indicator: compass card, course pointer and deviation
// bar, TO/FROM arrow, heading marker, glide-slope pointer, the HEADING, NAV and GS flags and the
// two DME windows. It only displays: no controls, no key events, no sounds.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace hsi {

// The indicator's state. Angles in degrees; the glide-slope pointer in deviation units.
struct State {
  int32_t powered;              // emergac 1 and the simulator's HSI failure 0
  float card_heading_deg;       // the heading the card shows while it aligns
  int32_t card_aligning;        // 1 while the card slews toward the heading
  int32_t heading_flag;         // HEADING flag: 0 fully in view .. -20 out of view
  int32_t glide_slope_pointer;  // -160 parked at the bottom
  int32_t glide_slope_parked;   // 1 until the pointer is captured again; kept over power-up
  int32_t to_from;              // 1 TO, 0 FROM
  int32_t glide_slope_valid;    // trunc(SimGlideSlopeValid)
  int32_t localizer_powered;    // localizer flag, 0 while unpowered
  int32_t glide_slope_powered;  // glide-slope flag, 0 while unpowered
  int32_t rbus;                 // copy: powers the MILES NO 2 window
};
extern State state;

// The NAV flags as the readers decoded them at the last draw (the update uses these).
struct NavFlags {
  int32_t localizer, glide_slope, dme1, dme2;
};
extern NavFlags flags;

extern gauge::NamedVar rbus, leftlights, emergac;

inline constexpr int32_t kHeadingFlagInView = 0;
inline constexpr int32_t kHeadingFlagOut = -20;
inline constexpr int32_t kPointerParked = -160;

void update();
void power_up();

// What the elements show, from the last update.
double card_angle_deg();      // C: the heading while powered and aligned, else the card's
double course_pointer_deg();  // course - C, wrapped above 0
double nav_flag_deg();        // course - C, no wrap
double to_from_arrow_deg();   // course - card heading, pointing TO or FROM
double heading_marker_deg();  // autopilot heading - C, no wrap
bool nav_flag_shown();
bool to_from_shown();
double gs_flag_ramp(double previous);  // one step per draw toward in view (30) or out (0)

// The TO/FROM decision on whole degrees: 1 while the bearing lies strictly within 90 degrees
// of the reference direction.
int32_t to_from_decision(double heading_deg, double bearing_deg, double reference_deg);

}  // namespace hsi
