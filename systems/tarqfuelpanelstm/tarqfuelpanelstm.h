// Overhead fuel and engine start panel: START PUMP, the IGN OVRD and START switches, the PNEU
// PRESS gauge, the FUEL HEAT buttons and the AFT and FWD boost pumps. It turns the pumps, the
// crossfeed lever and the centre tank quantity into boost flags and fuel selector key events,
// publishes start air and the switch positions, and times the one-minute fuel heat.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gauge_module.h"
#include "panel.h"

namespace fuelpanel {

enum Side : size_t { kLeft, kRight };

// The six boost pump switches: AFT row (on lbus), then FWD row (on rbus).
enum Pump : size_t { kLeftAft, kCtrAft, kRightAft, kLeftFwd, kCtrFwd, kRightFwd, kPumpCount };

// One FUEL HEAT button: its picture is held in for 18 ticks, its variable for a minute.
struct FuelHeat {
  int32_t latch = 0;                                  // button picture, 0/1
  gauge::TickDeadline button{gauge::Clock::Tick, 0};  // on the tick copy, 0 idle
  gauge::TickDeadline minute{gauge::Clock::Second};   // on SimClockSecond, -5 idle
};

struct State {
  int32_t start_pump = 0;          // START PUMP switch 0/1
  int32_t pumps[kPumpCount] = {};  // 0/1 each
  int32_t centre_pump = 0;         // CTR AFT or CTR FWD on
  int32_t feeding_left = 0;        // crossfeed open, left side alone pressurized
  int32_t feeding_right = 0;       // crossfeed open, right side alone pressurized
  FuelHeat heat[2];                // kLeft, kRight
  int32_t tick = 0;                // trunc(SimTickCount) of the last update
  int32_t start_copy[2] = {};      // lstart, rstart as the last update read them
  int32_t ignition_copy[2] = {};   // lignition, rignition as the last update read them
  int32_t start_air = 0;           // the value written to startair
};
extern State state;

void update();
void power_up();

// The PNEU PRESS needle: one step per drawn frame from its last value toward 32 with start
// air, 18 while a starter runs, 0 without start air.
double pneu_press_ramp(double last_psi);

// Mouse actions.
void start_pump_click();
void start_lower_half(Side side);
void start_upper_half(Side side);
void pump_click(Pump pump);
void fuel_heat_press(Side side);
void ignition_lower_half(Side side);
void ignition_upper_half(Side side);

// Named variables, in binding order: read, then written.
extern gauge::NamedVar apuair, lxfeedair, rxfeedair, fuelxfeed, lbus, rbus, ohlights;
extern gauge::NamedVar startair, lboost, rboost, ctrlow, ctrpump, lfuelheat, rfuelheat;
extern gauge::NamedVar lstart, rstart, lignition, rignition;

}  // namespace fuelpanel
