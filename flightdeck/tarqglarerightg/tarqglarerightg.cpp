// Flight guidance panel logic: the update (mode clean-up, approach sync, altitude capture and the
// EPR-limit hold) and the actions of its buttons and knobs, in the order the panel runs them.
#include "tarqglarerightg.h"

#include <cmath>

#include "simulator_catalogue.h"

namespace glarerightg {

using namespace gauge;

State state;

NamedVar takeoff{pv::takeoff};
NamedVar ldcbus{pv::ldcbus};
NamedVar toload{pv::toload};
NamedVar autolndtest{pv::autolndtest};
NamedVar autoland{pv::autoland};
NamedVar machselb{pv::machselb};
NamedVar goaroundb{pv::goaroundb};
NamedVar goaroundp{pv::goaroundp};
NamedVar centerlights{pv::centerlights};
NamedVar altarm{pv::altarm};
NamedVar vnavseton{pv::vnavseton};
NamedVar vnavap{pv::vnavap};
NamedVar altwindow{pv::altwindow};
NamedVar test{pv::test};
NamedVar gapload{pv::gapload};
NamedVar gabload{pv::gabload};
NamedVar turb{pv::turb};
NamedVar irs{pv::irs};
NamedVar tcpepr{pv::tcpepr};
NamedVar eprlim{pv::eprlim};
NamedVar trimode{pv::trimode};
NamedVar eprnew{pv::eprnew};

namespace {

// Power-up speed target of the autopilot, knots.
constexpr int32_t kPowerUpAirspeedKt = 250;
// The autoland pre-flight test: one minute at 18 updates a second.
constexpr double kAutolandTestTicks = 1080;
// Throttle lever positions the EPR LIM button (take-off modes) and the go-around button set.
constexpr int32_t kTakeoffThrottle = 11500;
constexpr int32_t kGoAroundThrottle = 12000;
// Vertical speed targets, ft/min.
constexpr int32_t kTakeoffClimbFpm = 1500;
constexpr int32_t kGoAroundClimbFpm = 2000;

// Thrust rating modes as the thrust rating computer publishes them in trimode.
constexpr int32_t kTakeoff = 1;
constexpr int32_t kFlexTakeoff = 2;

bool is(SimToken token, double value) {
  return sim(token) == value;
}
bool on_ground() {
  return is(SimOnGround, 1);
}
bool autothrottle_armed() {
  return is(SimAutothrottleArmed, 1);
}

// The bounds of the EPR-limit hold: an EPR x 100 integer as EPR, stored as a 32-bit float. All
// three go through this one computation, so eprnew = tcpepr +- 1 compares equal to a bound.
float epr(double epr_x100) {
  return static_cast<float>(epr_x100 * 0.01);
}

void clear_takeoff() {
  takeoff.set(0);
  toload.set(0);
}

// Altitude hold at the aircraft's present altitude, in whole hundreds, and level flight.
void hold_present_altitude() {
  send_key(KeyAltitudeSet, state.hundred_foot_altitude_ft);
  send_key(KeyAltitudeHold, 0);
  send_key(KeyVerticalSpeedSet, 0);
}

void nudge_throttles(KeyEventId key) {
  state.epr_nudge.start(sim(SimClockSecond), 1);
  send_key(key, 0);
}

// While the hold is on, at most one nudge per clock second toward the published limit: up while
// the EPR is 2 or more below it, down while 2 or more above. Nothing goes out until both the
// limit and the engine's EPR have been published (above 0).
void epr_limit_hold() {
  state.epr_now = epr(eprnew.get());
  state.epr_upper_bound = epr(static_cast<double>(tcpepr.get()) + 1);
  state.epr_lower_bound = epr(static_cast<double>(tcpepr.get()) - 1);
  const bool published = tcpepr.get() > 0 && eprnew.get() > 0;

  if (eprlim.get() == 1 && !autothrottle_armed()) eprlim.set(0);
  if (published && eprlim.get() == 1 && state.epr_lower_bound > state.epr_now &&
      state.epr_nudge.idle())
    nudge_throttles(KeyThrottlesIncrease);
  if (published && eprlim.get() == 1 && state.epr_now > state.epr_upper_bound &&
      state.epr_nudge.idle())
    nudge_throttles(KeyThrottlesDecrease);
  // The deadline was wrapped at 60 when it was set; the second that shows it re-opens the hold.
  state.epr_nudge.fires(sim(SimClockSecond));
}

}  // namespace

void power_up() {
  state = State{};
  state.altitude_window_ft = trunc_i32(sim(SimAutopilotAltitude));
  send_key(KeyAirspeedSet, kPowerUpAirspeedKt);
}

void update() {
  machselb.set(state.speed_window_mode);
  const int32_t altitude_ft = trunc_i32(sim(SimAltitude));
  panel.test = test.get();
  state.turb_copy = turb.get();

  panel.lights_on = panel_lights_on(sim(SimBusVolts), centerlights.get());
  state.ldcbus_copy = ldcbus.get();

  // The end of the autoland test also ends take-off mode; a tick counter of 0 ends both too.
  const double tick = sim(SimTickCount);
  if (state.autoland_test.fires(tick) || tick == 0) {
    autolndtest.set(0);
    state.autoland_test.reset();
    clear_takeoff();
  }

  // Repeats on every update until the simulator's approach mode follows the panel's.
  if ((state.approach_select == 1 && is(SimApproachMode, 0)) ||
      (state.approach_select == 0 && is(SimApproachMode, 1)))
    send_key(KeyApproachModeToggle, 0);

  altarm.set(state.altitude_window_ft == sim(SimAutopilotAltitude) && is(SimAltitudeHold, 1) ? 1
                                                                                             : 0);
  state.hundred_foot_altitude_ft = trunc_i32(altitude_ft - std::fmod(altitude_ft, 100.0));

  if (state.altitude_capture.fires_when_set(tick)) send_key(KeyAltitudeHold, 0);

  if (vnavap.get() == 1 && vnavseton.get() == 0) vnavap.set(0);
  altwindow.set(state.altitude_window_ft);

  // Turbulence mode ends without heading hold or with altitude hold; while it lasts it keeps
  // disarming the autothrottle.
  if (turb.get() == 1 && (is(SimAutopilotMode104, 0) || is(SimAltitudeHold, 1))) turb.set(0);
  if (turb.get() == 1 && autothrottle_armed()) send_key(KeyGuidance10144, 0);

  if (is(SimAutopilotMode792, 0) && on_ground()) clear_takeoff();
  if (is(SimAutopilotMode104, 1) && (state.approach_select == 1 || autoland.get() == 1)) {
    state.approach_select = 0;
    autoland.set(0);
  }

  epr_limit_hold();
}

// ---- Buttons and knobs ----------------------------------------------------------------------

void mach_button() {
  send_key(KeySpeedModeMach, 0);
  click();
  eprlim.set(0);
  state.speed_window_mode = kMach;
}

void ias_button() {
  send_key(KeySpeedModeAirspeed, 0);
  click();
  eprlim.set(0);
  state.speed_window_mode = kIas;
}

void speed_mode_toggle() {
  state.speed_window_mode = state.speed_window_mode == kMach ? kIas : kMach;
  click();
}

void speed_knob(int direction) {
  if (state.speed_window_mode == kMach) {
    send_key(direction < 0 ? KeyMachSelectDec : KeyMachSelectInc, 0);
  } else {
    send_key(direction < 0 ? KeyAirspeedSelectDec : KeyAirspeedSelectInc, 0);
  }
  click();
  state.speed_knob_turns = saturating_add(state.speed_knob_turns, direction);
}

void heading_knob(int direction) {
  send_key(direction < 0 ? KeyHeadingBugDec : KeyHeadingBugInc, 0);
  click();
  state.heading_knob_turns = saturating_add(state.heading_knob_turns, direction);
}

// Refused (no key, no click) while the autopilot is already in heading select.
void heading_select() {
  if (!is(SimAutopilotMode106, 0)) return;
  send_key(KeyGuidance1010F, 0);
  click();
  send_key(KeyGuidance10115, 0);
  send_key(KeyGuidance10116, 0);
  autoland.set(0);
  state.approach_select = 0;
}

// The wheel makes no click; turning it ends take-off mode (takeoff only, not toload).
void vertical_speed_wheel(int direction) {
  send_key(direction < 0 ? KeyVerticalSpeedDec : KeyVerticalSpeedInc, 0);
  takeoff.set(0);
}

void altitude_up(int32_t step_ft) {
  state.altitude_window_ft = saturating_add(state.altitude_window_ft, step_ft);
  click();
}

// -100 acts while the window is above 0, -1000 while above 900: both may go below 0 once
// (50 - 100 gives -50), then stop.
void altitude_down(int32_t step_ft, int32_t only_above_ft) {
  if (state.altitude_window_ft <= only_above_ft) return;
  state.altitude_window_ft = saturating_add(state.altitude_window_ft, -step_ft);
  click();
}

// Sets the window's altitude as the autopilot's target; altitude hold follows on the update
// that sees the next tick. In VNAV the push only clicks.
void altitude_select() {
  if (vnavap.get() != 0) {
    click();
    return;
  }
  send_key(KeyAltitudeSet, state.altitude_window_ft);
  send_key(KeyGuidance10118, 0);
  state.altitude_capture.start(sim(SimTickCount), 1);
  click();
}

void altitude_hold() {
  hold_present_altitude();
  vnavap.set(0);
  click();
}

void vnav_button() {
  if (vnavseton.get() == 1) {
    vnavap.set(vnavap.get() == 0 ? 1 : 0);
  } else {
    vnavap.set(0);
  }
  click();
}

// Steps eprlim 0 -> 1 -> 0 with the autothrottle armed and a rating mode selected (the take-off
// modes also set the take-off throttle). Refused presses make no click, and every press ends
// with the two EPR keys.
void epr_limit_button() {
  const uint32_t mode = static_cast<uint32_t>(trimode.get());  // above 2 compares unsigned
  if (autothrottle_armed() && mode > 2) {
    click();
    eprlim.set(saturating_add(eprlim.get(), 1));
  }
  if (autothrottle_armed() && (mode == kTakeoff || mode == kFlexTakeoff)) {
    click();
    eprlim.set(saturating_add(eprlim.get(), 1));
    send_key(KeyThrottle1Set, kTakeoffThrottle);
    send_key(KeyThrottle2Set, kTakeoffThrottle);
  }
  if (eprlim.get() == 2) eprlim.set(0);
  send_key(KeyGuidance1022E, 0);
  send_key(KeyGuidance10232, 0);
}

void approach_off() {
  state.approach_select = 0;
  send_key(KeyGuidance10113, 0);
  click();
}

void approach_on() {
  click();
  state.approach_select = 1;
  send_key(KeyGuidance10113, 0);
}

// Only with a localizer and a glide slope tuned (the flags of the last draw).
void approach_button() {
  if (state.glide_slope_flag != 1 || state.localizer_flag != 1) return;
  send_key(KeyGuidance1010E, 0);
  click();
  state.approach_select = 0;
}

void mode_792_button() {
  send_key(KeyGuidance102F0, 0);
  click();
  // Engaging the mode on the ground (its last refreshed value still 0) levels off at the
  // present altitude.
  if (on_ground() && is(SimAutopilotMode792, 0)) {
    state.approach_select = 0;
    hold_present_altitude();
  }
}

void turbulence_button() {
  send_key(KeyGuidance10111, 0);
  turb.set(1);
  send_key(KeyGuidance10116, 0);
  send_key(KeyGuidance10115, 0);
  send_key(KeyGuidance10118, 0);
}

// On the ground with the inertial reference aligned: the pre-flight test (a second press
// restarts it). In flight with both NAV flags and speed hold: autoland, with approach mode
// engaged first when it is off.
void autoland_button() {
  if (on_ground() && irs.get() == 1) {
    autolndtest.set(1);
    state.autoland_test.start(sim(SimTickCount), kAutolandTestTicks);
  }
  if (!on_ground() && state.localizer_flag == 1 && state.glide_slope_flag == 1 &&
      is(SimSpeedModeA, 1)) {
    if (is(SimAutopilotMode112, 1)) autoland.set(1);
    if (is(SimAutopilotMode112, 0)) {
      send_key(KeyGuidance1010E, 0);
      autoland.set(1);
    }
  }
  click();
}

// In flight: go-around (with the go-around throttle and the EPR hold when the autothrottle is
// armed). On the ground with mode 792: take-off mode.
void go_around_button() {
  if (!on_ground()) {
    goaroundb.set(1);
    goaroundp.set(1);
    send_key(KeyGuidance10111, 0);
    send_key(KeyVerticalSpeedSet, kGoAroundClimbFpm);
    send_key(KeyGuidance10145, 0);
    gapload.set(1);
    gabload.set(1);
    if (autothrottle_armed()) {
      eprlim.set(1);
      send_key(KeyThrottle1Set, kGoAroundThrottle);
      send_key(KeyThrottle2Set, kGoAroundThrottle);
    }
  }
  if (on_ground() && is(SimAutopilotMode792, 1)) {
    state.approach_select = 0;
    takeoff.set(1);
    toload.set(1);
    send_key(KeyGuidance10118, 0);
    send_key(KeyVerticalSpeedSet, kTakeoffClimbFpm);
  }
  click();
}

void autothrottle_button() {
  send_key(KeyGuidance10144, 0);
  click();
}

void autopilot_button() {
  send_key(KeyGuidance1002C, 0);
  click();
}

void guidance_10162_button() {
  send_key(KeyGuidance10162, 0);
  click();
}

}  // namespace glarerightg
