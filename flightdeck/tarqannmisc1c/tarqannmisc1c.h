// Miscellaneous annunciator panels: one panel in three builds. tarqannmisc1c watches the
// emergency buses, cabin altitude, GPWS and yaw damper and keeps the windshear lamp;
// tarqannmisc2c and tarqannmisc2cgps watch mach trim, APU oil, radio fan, flight recorder,
// stall indication and fire loop and keep the rudder travel latch. Each raises warn or caution
// through its edge latches.
#pragma once

#include <cstdint>

#include "gauge_module.h"
#include "panel.h"

namespace annmisc {

// The build parameter: which of the three panels this build is.
enum class Variant {
  Misc1,     // tarqannmisc1c, 13 lights
  Misc2,     // tarqannmisc2c, 12 lights
  Misc2Gps,  // tarqannmisc2cgps, 13 lights (adds the IRS attitude mode lights)
};
#ifndef ANNMISC_VARIANT
#define ANNMISC_VARIANT Misc1
#endif
inline constexpr Variant kVariant = Variant::ANNMISC_VARIANT;
inline constexpr bool kMisc1 = kVariant == Variant::Misc1;

// Copies of the bound variables taken at each update; the lights read these.
struct Copies {
  // tarqannmisc1c
  int32_t emergac, emergdc;  // emergency AC and DC buses, 1 powered
  int32_t cabinalt;          // cabin altitude, feet
  int32_t yawoff, gpwsfail;
  // tarqannmisc2c and tarqannmisc2cgps
  int32_t machtrim, apuoil, radiofan, fltrecordoff, stickcancel;
  int32_t attmode, attmode2;  // tarqannmisc2cgps only
  // all three
  int32_t fireloop;
};
extern Copies copies;

// tarqannmisc1c: the windshear lamp stays on while windshear is 1 and for 5 clock seconds after.
extern gauge::TickDeadline windshear_lamp;
inline constexpr double kWindshearLampSeconds = 5;

// tarqannmisc2c and tarqannmisc2cgps: rudder travel latch, set below 165 kt, cleared above
// 200 kt; it lights its lamp and raises no flag.
extern int32_t rudder_travel;
inline constexpr double kRudderTravelBelowKt = 165.0;
inline constexpr double kRudderTravelClearAboveKt = 200.0;

inline constexpr int32_t kCabinAltitudeWarnAboveFt = 10000;
inline constexpr int32_t kCabinAltitudeClearAtOrBelowFt = 9999;
inline constexpr int32_t kCabinOxygenAboveFt = 14000;

extern gauge::NamedVar test, dim, emergac, emergdc, cabinalt, yawoff, gpwsfail, caution, windshear,
    fireloop, warn, machtrim, apuoil, radiofan, fltrecordoff, stickcancel, attmode, attmode2;

void update();
void power_up();

}  // namespace annmisc
