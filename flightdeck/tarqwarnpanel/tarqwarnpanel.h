// Overhead warning panel: 21 annunciator lights over fire, electrical, pressurization, inertial
// reference, ice protection, flight control and fuel heat states, its own rudder travel latch,
// and the four edge latches that raise the master warning (warn).
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace warnpanel {

// Copies of the named variables taken at each update; the lights read these.
struct Copies {
  int32_t emergac, emergdc;  // emergency AC and DC buses, 1 powered
  int32_t cabinalt;          // cabin altitude, feet
  int32_t airfoil, tailice;  // wing anti-ice on, tail de-ice on
  int32_t lfuelheat, rfuelheat;
  int32_t cargotest;
  int32_t attmode, attmode2;  // left and right IRS in attitude mode
  int32_t fireloop;
  int32_t printer;
};
extern Copies copies;

// Rudder travel latch: set below 165 kt, cleared above 200 kt.
extern int32_t rudder_travel;

inline constexpr double kRudderTravelBelowKt = 165.0;
inline constexpr double kRudderTravelClearAboveKt = 200.0;
inline constexpr int32_t kCabinAltitudeWarnAboveFt = 10000;
inline constexpr int32_t kCabinAltitudeClearAtOrBelowFt = 9999;
inline constexpr int32_t kCabinOxygenAboveFt = 14000;

extern gauge::NamedVar test, dim, emergac, emergdc, cabinalt, airfoil, tailice, lfuelheat,
    rfuelheat, warn, cargotest, attmode, attmode2, fireloop, printer;

void update();
void power_up();

}  // namespace warnpanel
