// Secondary engine display: digital readouts of air, fuel, oil and hydraulic figures for both
// sides, the oil and hydraulic limit lamps, the four SLATS lamps and the two flap tapes. It only
// displays: no named variable written, no key event, no sound.
#pragma once

#include <cstdint>

#include "panel.h"

namespace engine2 {

inline constexpr int kSides = 2;  // 0 left (engine 1), 1 right (engine 2)

// Per side.
struct Side {
  int32_t dcbus;          // copy of ldcbus / rdcbus
  int32_t hydpress;       // copy of lhydpress / rhydpress, hundreds of psi
  int32_t fueltemp;       // copy of lfueltemp / rfueltemp, degrees C
  int32_t simhydfail;     // copy of lsimhydfail / rsimhydfail
  int32_t oil_pressure;   // psi
  int32_t oil_temperature;  // degrees C, stored by the OIL TEMP readout as it is drawn
  int32_t oil_lamps_armed = 1;
  gauge::TickDeadline oil_lamp_deadline{gauge::Clock::Minute};  // idle -5
};

struct State {
  Side side[kSides];
  // The slat lamp sequence on the left flap position.
  int32_t slat_transit;  // lights DISAG while a transit runs
  int32_t takeoff_flag;  // SLATS T/O
  int32_t land_flag;     // SLATS LAND
  gauge::TickDeadline to_takeoff{gauge::Clock::Tick, 0};
  gauge::TickDeadline to_retracted{gauge::Clock::Tick, 0};
  gauge::TickDeadline to_land{gauge::Clock::Tick, 0};
  // The ground sequence of the flap handle: 0 idle, 1 auto slats for 5 s, 2 done.
  int32_t auto_slat_state;
  int32_t auto_slat_deadline_s;  // on SimTimeSeconds, fires when the time is past it
  int32_t auto_condition;        // slow, handle in the slat range and stall warning
};
extern State state;

void update();
void power_up();

}  // namespace engine2
