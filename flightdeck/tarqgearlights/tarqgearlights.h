// Landing gear lights: a red and a green light per leg (LEFT, NOSE, RIGHT) and GEAR DOOR OPEN;
// a click on the leg lights sends the gear toggle key while the right hydraulic system has
// pressure. tarqgearlightsb is a build with its own artwork, separate lamp-test pictures, red
// lights that skip the lamp test, and a lower power threshold.
#pragma once

#include <cstdint>

#include "gauge_module.h"
#include "panel.h"

namespace gearlights {

// The build parameter: 0 for tarqgearlights, 1 for tarqgearlightsb.
#ifndef GEAR_LIGHTS_B
#define GEAR_LIGHTS_B 0
#endif
inline constexpr bool kVariantB = GEAR_LIGHTS_B != 0;

// The differences between the two builds.
inline constexpr double kPoweredAboveVolts =
    kVariantB ? gauge::kPoweredAbove : gauge::kPoweredAboveHigh;
inline constexpr bool kRedTakesLampTest = !kVariantB;

inline constexpr double kDownAbove = 16000;             // gear and handle positions, 0..16383
inline constexpr int32_t kClickNeedsPressureAbove = 5;  // rhydpress, hundreds of psi
inline constexpr int32_t kDoorTimerNeedsPressureAbove = 5;
inline constexpr int32_t kDoorTimerCancelAtOrBelow = 4;
inline constexpr double kDoorOpenAfterGearTicks = 36;  // 2 s
inline constexpr int32_t kHydraulicLossAtOrBelow = 1;
inline constexpr double kHydraulicLossAfterTicks = 1200;  // about 67 s on the ground
inline constexpr int32_t kHydraulicLossClearAbove = 10;

// The gear door transit: on while the handle differs from the left gear, and for 36 ticks
// after they agree again.
extern int32_t door_transit;
extern gauge::TickDeadline door_transit_end;  // idle -5
// GEAR DOOR OPEN after 1200 ticks on the ground without hydraulic pressure.
extern int32_t hydraulic_loss;
extern gauge::TickDeadline hydraulic_loss_start;  // idle 0

extern gauge::NamedVar dim, test, rhydpress;

void update();
void power_up();

// The click on the leg lights.
void gear_handle();

}  // namespace gearlights
