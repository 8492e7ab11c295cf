// Autopilot and autoland status annunciator of the glareshield: four mode windows, the THROTTLE
// and AP disconnect lamps with RESET, AP 1 / AP 2, NO AUTOLAND and the autoland-test / windshear
// window. It decides each window's annunciation from the simulator's autopilot state and the
// flight guidance panel's mode flags, clears those flags when their conditions end, and runs the
// autoland sequence by radio height: armed below 1500 ft, align below 151, flare and retard
// below 51 (by key events on every update), roll-out on the ground.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace apstatus {

struct State {
  int32_t ap_disconnect_ack;  // RESET pressed while the AP warning was on
  int32_t at_disconnect_ack;  // RESET pressed while the THROTTLE warning was on
  int32_t ap_disconnect_warning;
  int32_t at_disconnect_warning;
  int32_t heading_select;       // HDG SEL
  int32_t heading_hold;         // HDG HLD
  int32_t vor_track;            // VOR TRK
  int32_t nav_track;            // NAV TRK
  int32_t loc_track;            // LOC TRK
  int32_t altitude_capture;     // ALT HLD by capture within 95 ft of the target
  int32_t vertical_speed_mode;  // VERT SPD allowed
  int32_t glide_slope_capture;  // latched until approach mode ends
  int32_t glide_slope_track;    // G/S TRK
  float radio_height_ft;
  int32_t speed_readout;    // knots, or Mach x 1000 in Mach hold
  int32_t autoland_armed;   // from below 1500 ft until autoland ends
  int32_t align_mode;       // ALN, below 151 ft
  int32_t flare_mode;       // FLAR, below 51 ft
  int32_t retard_mode;      // RET D, below 51 ft
  int32_t roll_out_a;       // ROL OUT, window 2
  int32_t roll_out_b;       // ROL OUT, window 3
  int32_t flap_alert;       // below 1500 ft with the flaps under 26
  int32_t go_around_armed;  // AUT G/A or F/D G/A
  int32_t no_flare;         // NO FLR
  int32_t flap_overspeed;   // FLAP LIM / SLAT LIM
  int32_t throttle_clamp;   // CLMP
  int32_t localizer_flag;   // NAV 1 flags of the last draw of the readers
  int32_t glide_slope_flag;
};
extern State state;

// The copies the element callbacks read: the named variables and the simulator values as the
// update found them (takeoff as step 13 found it), so a window driven directly by a copy
// changes one draw after the update that changed the variable.
struct Copies {
  int32_t autolndtest, autoland, goaroundb, goaroundp, asstemp, flex, altarm, vnavap, vnavscale,
      trimode, eprlim, ldcbus, turb, windshear, takeoff;
  float flaps_deg;                       // SimFlapPositionLeft
  int32_t airspeed_kt;                   // trunc(SimAutopilotAirspeed)
  int32_t altitude_ft;                   // trunc(SimAltitude)
  int32_t mode_105, mode_792, mode_112;  // trunc of the three autopilot modes
};
extern Copies copy;

// The named variables, in binding order.
extern gauge::NamedVar test, takeoff, autolndtest, autoland, goaroundp, goaroundb, asstemp, flex,
    altarm, vnavap, vnavscale, ldcbus, trimode, turb, windshear, eprlim, apwarn;

void power_up();
void update();

// RESET acknowledges the disconnect warnings that are on; neither control clicks.
void reset_button();
void window_3_area();

}  // namespace apstatus
