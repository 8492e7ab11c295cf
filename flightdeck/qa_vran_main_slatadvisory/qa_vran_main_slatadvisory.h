// Slat advisory lights T/O, DISAG, AUTO and LAND: a timed sequence that imitates the slats
// running out to the take-off position on the ground, with transient DISAG and AUTO, and LAND
// once both slats are out to the landing position. Binds no named variable; no power, no
// lamp test.
#pragma once

#include <cstdint>

#include "gauge_module.h"
#include "panel.h"

namespace slats {

// The sequence, stage by stage.
enum Stage : int32_t {
  kIdle = 0,        // waiting for the start conditions
  kTakeoffRun = 1,  // T/O, 12 ticks
  kDisagree = 2,    // DISAG, 9 ticks
  kAuto = 3,        // DISAG and AUTO, 10 ticks
  kSettle = 4,      // DISAG, 9 ticks
  kTakeoff = 5,     // T/O, held
  kLand = 6,        // handle past the landing detent, held until the slats are in
};
extern int32_t stage;
// D1 to D4: the ends of stages 1 to 4 on the tick clock (0 when not set).
extern gauge::TickDeadline stage_end[4];

// Slat surface positions (SimSlatPosition1 and 2) and the flap/slat handle, simulator units.
inline constexpr double kStartBelow = 4505.6;     // both slats, for the sequence to start
inline constexpr double kHandleAbove = 0;         // handle out of the retract detent ...
inline constexpr double kHandleBelow = 9820;      // ... and short of the landing range
inline constexpr double kLandHandleAbove = 9830;  // handle in the landing range: stage 6
inline constexpr double kTakeoffBelow = 11468.8;  // both slats, for T/O
inline constexpr double kLandAbove = 11468.7;     // both slats, for LAND
// Stage lengths in ticks (truncated when added to the tick).
inline constexpr double kStageTicks[4] = {12.6, 9, 10.8, 9};

void update();
void power_up();

}  // namespace slats
