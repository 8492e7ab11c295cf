// Flight guidance panel on the glareshield: speed, heading, vertical speed and altitude windows
// with their knobs, the mode buttons and their lamps. It commands the simulator's autopilot by
// key events only, keeps its own speed-window mode, approach selection and altitude window, and
// holds the thrust rating computer's EPR limit by nudging the throttles once per clock second.
#pragma once

#include <cstdint>

#include "gauge_module.h"
#include "panel.h"

namespace glarerightg {

inline constexpr int32_t kIas = 0;   // SpeedWindowMode: the IAS window
inline constexpr int32_t kMach = 1;  // SpeedWindowMode: the Mach window

struct State {
  int32_t speed_window_mode = kIas;  // also published as machselb
  int32_t approach_select = 0;       // the panel's approach selection, synced to SimApproachMode
  int32_t altitude_window_ft = 0;    // also published as altwindow; no upper limit
  int32_t hundred_foot_altitude_ft = 0;  // aircraft altitude cut toward zero to whole hundreds
  gauge::TickDeadline autoland_test{gauge::Clock::Tick, 0};     // the 1080-tick ground test
  gauge::TickDeadline altitude_capture{gauge::Clock::Tick, 0};  // altitude hold one tick later
  gauge::TickDeadline epr_nudge{gauge::Clock::Second};          // one nudge per clock second
  int32_t speed_knob_turns = 0;  // knob pointer pictures: 0 up, 4 down
  int32_t heading_knob_turns = 0;
  int32_t localizer_flag = 0;  // NAV 1 flags of the last draw of the readers
  int32_t glide_slope_flag = 0;
  float epr_now = 0;          // eprnew / 100
  float epr_lower_bound = 0;  // (tcpepr - 1) / 100
  float epr_upper_bound = 0;  // (tcpepr + 1) / 100
  int32_t ldcbus_copy = 0;    // powers every window and the turbulence lamp
  int32_t turb_copy = 0;      // the turbulence lamp, one update behind turb
};
extern State state;

// The named variables, in binding order.
extern gauge::NamedVar takeoff, ldcbus, toload, autolndtest, autoland, machselb, goaroundb,
    goaroundp, centerlights, altarm, vnavseton, vnavap, altwindow, test, gapload, gabload, turb,
    irs, tcpepr, eprlim, trimode, eprnew;

void power_up();
void update();

// Buttons and knobs; each acts on every call, so a held repeat area acts on every repeat.
void mach_button();
void ias_button();
void speed_mode_toggle();
void speed_knob(int direction);  // -1 down, +1 up
void heading_knob(int direction);
void heading_select();
void vertical_speed_wheel(int direction);  // -1 upper area, +1 lower area
void altitude_up(int32_t step_ft);
void altitude_down(int32_t step_ft, int32_t only_above_ft);
void altitude_select();
void altitude_hold();
void vnav_button();
void epr_limit_button();
void approach_off();
void approach_on();
void approach_button();
void mode_792_button();
void turbulence_button();
void autoland_button();
void go_around_button();
void autothrottle_button();
void autopilot_button();
void guidance_10162_button();

}  // namespace glarerightg
