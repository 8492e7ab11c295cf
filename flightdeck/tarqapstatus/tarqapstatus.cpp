// Autopilot status logic: the 28 steps of the update in their order, which carry the track
// modes, captures and the autoland sequence from one update to the next, and the two controls.
// Steps that follow a write of a named variable read the value just written, so a cancel in one
// step clears everything that hangs on it in the same update.
#include "tarqapstatus.h"

#include <cmath>

#include "panel.h"
#include "simulator_catalogue.h"

namespace apstatus {

using namespace gauge;

State state;
Copies copy;

NamedVar test{pv::test};
NamedVar takeoff{pv::takeoff};
NamedVar autolndtest{pv::autolndtest};
NamedVar autoland{pv::autoland};
NamedVar goaroundp{pv::goaroundp};
NamedVar goaroundb{pv::goaroundb};
NamedVar asstemp{pv::asstemp};
NamedVar flex{pv::flex};
NamedVar altarm{pv::altarm};
NamedVar vnavap{pv::vnavap};
NamedVar vnavscale{pv::vnavscale};
NamedVar ldcbus{pv::ldcbus};
NamedVar trimode{pv::trimode};
NamedVar turb{pv::turb};
NamedVar windshear{pv::windshear};
NamedVar eprlim{pv::eprlim};
NamedVar apwarn{pv::apwarn};

namespace {

constexpr double kFeetPerMetre = 3.28084;

// Radio heights of the sequence, feet.
constexpr float kTakeoffEndsAboveFt = 1000;
constexpr float kAutolandArmsBelowFt = 1500;
constexpr float kAlignBelowFt = 151;
constexpr float kFlareBelowFt = 51;
constexpr float kAutolandNeedsApproachAboveFt = 200;
constexpr float kFlapAlertBelowFt = 1500;
constexpr float kFlapAlertKeyBelowFt = 300;
constexpr float kNoFlareBelowFt = 100;
constexpr float kGoAroundArmsBelowFt = 1500;

constexpr float kFlapAlertBelowDeg = 26;   // landing flaps are 26 and more
constexpr int32_t kCaptureWindowFt = 95;   // altitude capture: strictly within +-95 ft
constexpr double kGlideSlopeCapture = 20;  // deviation strictly within +-20
constexpr double kClampAboveKt = 60;

constexpr int32_t kTouchdownFpm = -1000;

// Thrust rating modes (trimode) in which the take-off throttle clamp engages.
constexpr int32_t kTakeoff = 1;
constexpr int32_t kFlexTakeoff = 2;

bool is(SimToken token, double value) {
  return sim(token) == value;
}
bool ap_engaged() {
  return is(SimAutopilotEngaged, 1);
}

void clear_tracks() {
  state.vor_track = 0;
  state.nav_track = 0;
  state.loc_track = 0;
}

void clear_autoland_sequence() {
  state.autoland_armed = 0;
  state.align_mode = 0;
  state.flare_mode = 0;
  state.retard_mode = 0;
  state.roll_out_a = 0;
  state.roll_out_b = 0;
}

void take_copies() {
  panel.test = test.get();
  copy.autolndtest = autolndtest.get();
  copy.autoland = autoland.get();
  copy.goaroundb = goaroundb.get();
  copy.goaroundp = goaroundp.get();
  copy.asstemp = asstemp.get();
  copy.flex = flex.get();
  copy.altarm = altarm.get();
  copy.vnavap = vnavap.get();
  copy.vnavscale = vnavscale.get();
  copy.trimode = trimode.get();
  copy.eprlim = eprlim.get();
  copy.ldcbus = ldcbus.get();
  copy.turb = turb.get();
  copy.windshear = windshear.get();
  panel.tick = trunc_i32(sim(SimTickCount));
  copy.flaps_deg = static_cast<float>(sim(SimFlapPositionLeft));
  copy.airspeed_kt = trunc_i32(sim(SimAutopilotAirspeed));
  copy.altitude_ft = trunc_i32(sim(SimAltitude));
}

// A warning is raised only with the left DC bus; RESET acknowledges it until its system is
// engaged again.
void disconnect_warnings() {
  if (ap_engaged()) state.ap_disconnect_ack = 0;
  if (is(SimAutothrottleArmed, 1)) state.at_disconnect_ack = 0;
  state.ap_disconnect_warning =
      is(SimAutopilotEngaged, 0) && state.ap_disconnect_ack == 0 && bus_on(copy.ldcbus) ? 1 : 0;
  state.at_disconnect_warning =
      is(SimAutothrottleArmed, 0) && state.at_disconnect_ack == 0 && bus_on(copy.ldcbus) ? 1 : 0;
}

void lateral_modes() {
  copy.mode_105 = trunc_i32(sim(SimAutopilotMode105));
  copy.mode_792 = trunc_i32(sim(SimAutopilotMode792));
  copy.mode_112 = trunc_i32(sim(SimAutopilotMode112));
  // VOR and localizer tracking need the autopilot free of approach mode, heading select and
  // heading hold.
  const bool free_to_track =
      is(SimApproachMode, 0) && is(SimAutopilotMode106, 0) && is(SimAutopilotMode104, 0);

  if (copy.mode_792 == 0 && is(SimAutopilotEngaged, 0)) clear_tracks();
  if (is(SimAutopilotMode106, 1)) {
    state.heading_select = 1;
    clear_tracks();
    takeoff.set(0);
  } else {
    state.heading_select = 0;
  }
  if (copy.mode_105 == 1 && free_to_track) {
    state.vor_track = 1;
    state.nav_track = 0;
  }
  if (copy.mode_105 == 1 && is(SimApproachMode, 1)) {
    state.nav_track = 1;
    state.vor_track = 0;
  }
  if (copy.mode_105 == 0) {
    state.vor_track = 0;
    state.nav_track = 0;
  }
  if ((copy.mode_105 == 1 || copy.mode_112 == 1) && free_to_track) state.loc_track = 1;
  if ((copy.mode_105 == 0 && copy.mode_112 == 0) || state.localizer_flag == 0) state.loc_track = 0;
  state.heading_hold = is(SimAutopilotMode104, 1) && goaroundb.get() == 0 ? 1 : 0;
}

void vertical_modes() {
  const double target_ft = sim(SimAutopilotAltitude);
  const bool hold = is(SimAltitudeHold, 1);
  if (hold && state.glide_slope_capture == 0 && copy.altitude_ft - kCaptureWindowFt < target_ft &&
      target_ft < copy.altitude_ft + kCaptureWindowFt && vnavap.get() == 0)
    state.altitude_capture = 1;
  // Uses the glide-slope track of the previous update: it is recomputed below.
  state.vertical_speed_mode = state.glide_slope_track == 0 && state.altitude_capture == 0 ? 1 : 0;
  if (state.altitude_capture == 1 && (is(SimAltitudeHold, 0) || vnavap.get() == 1))
    state.altitude_capture = 0;

  const double deviation = sim(SimGlideSlopeDeviation);
  if (copy.mode_112 == 0) state.glide_slope_capture = 0;
  if (is(SimAutopilotMode111, 1) && -kGlideSlopeCapture < deviation &&
      deviation < kGlideSlopeCapture && state.glide_slope_flag == 1)
    state.glide_slope_capture = 1;
  state.glide_slope_track = state.glide_slope_capture == 1 && copy.mode_112 == 1 &&
                                    is(SimAutopilotMode111, 1) && is(SimGlideSlopeValid, 1)
                                ? 1
                                : 0;
}

// Autoland ends at once when a NAV flag, the autopilot, approach mode above 200 ft, mode 792 or
// speed hold above 200 ft is lost, or on a go-around; the whole sequence ends with it.
void autoland_conditions() {
  const float rh = state.radio_height_ft;
  if (autoland.get() == 1 &&
      (state.glide_slope_flag == 0 || is(SimAutopilotEngaged, 0) || state.localizer_flag == 0 ||
       (rh > kAutolandNeedsApproachAboveFt && (copy.mode_112 == 0 || is(SimSpeedModeA, 0))) ||
       copy.mode_792 == 0 || goaroundp.get() == 1 || goaroundb.get() == 1))
    autoland.set(0);
  if (autoland.get() == 0) clear_autoland_sequence();
  if (autoland.get() == 1 && rh < kAutolandArmsBelowFt) state.autoland_armed = 1;
}

// Flare and retard keys go out on every update below 51 ft, nothing limits them; on the ground
// the touchdown key follows on every update while autoland stays armed.
void autoland_sequence() {
  const float rh = state.radio_height_ft;
  if (state.autoland_armed == 1) {
    if (rh < kAlignBelowFt && state.align_mode == 0) state.align_mode = 1;
    if (rh < kFlareBelowFt) {
      state.flare_mode = 1;
      send_key(KeyGuidance1022E, 0);
      send_key(KeyGuidance10044, 0);
      send_key(KeyGuidance10116, 0);
      send_key(KeyGuidance1010D, 0);
      state.retard_mode = 1;
      send_key(KeyGuidance10237, 0);
      send_key(KeyVerticalSpeedSet, 0);
    }
  }
  if (is(SimOnGround, 1)) {
    if (state.align_mode == 1) {
      state.align_mode = 0;
      state.roll_out_a = 1;
    }
    if (state.flare_mode == 1) {
      state.flare_mode = 0;
      state.roll_out_b = 1;
      send_key(KeyVerticalSpeedSet, kTouchdownFpm);
    }
  }
}

void go_around_arming() {
  const float rh = state.radio_height_ft;
  const bool ils_tracked = state.loc_track == 1 && state.glide_slope_track == 1;
  if (rh < kGoAroundArmsBelowFt && goaroundp.get() == 0 && goaroundb.get() == 0 &&
      (state.autoland_armed == 1 ||
       (copy.mode_112 == 1 && is(SimApproachMode, 0) && ils_tracked)) &&
      state.flap_alert == 0)
    state.go_around_armed = 1;
  if (state.go_around_armed == 1 &&
      (goaroundb.get() == 1 || goaroundp.get() == 1 || copy.mode_792 == 0 ||
       state.heading_select == 1 || is(SimApproachMode, 1) || rh > kGoAroundArmsBelowFt ||
       state.flap_alert == 1))
    state.go_around_armed = 0;
}

// Flap placard speeds, knots, by flap band; each boundary belongs to the band below it
// (13, 20, 25 and 31 degrees are the lower band's last values).
bool flap_overspeed(int32_t speed_kt, float flaps_deg) {
  return (speed_kt >= 281 && flaps_deg > 0 && flaps_deg <= 13) ||
         (speed_kt >= 241 && flaps_deg > 13) || (speed_kt >= 221 && flaps_deg > 20) ||
         (speed_kt >= 206 && flaps_deg > 25) || (speed_kt >= 201 && flaps_deg > 31);
}

}  // namespace

void power_up() {
  state = State{};
  copy = Copies{};
}

void update() {
  take_copies();                 // step 1
  disconnect_warnings();         // step 2
  lateral_modes();               // steps 3 to 9
  vertical_modes();              // steps 10 to 12
  copy.takeoff = takeoff.get();  // step 13

  state.radio_height_ft = static_cast<float>(kFeetPerMetre * sim(SimRadioHeight));  // step 14
  if (state.radio_height_ft > kTakeoffEndsAboveFt && takeoff.get() == 1) takeoff.set(0);

  state.speed_readout =
      is(SimSpeedModeB, 1) ? trunc_i32(1000 * sim(SimAutopilotMach)) : copy.airspeed_kt;  // step 15

  autoland_conditions();  // steps 16 to 18
  autoland_sequence();    // steps 19 and 20

  if (is(SimAutopilotMode106, 1) || copy.mode_105 == 1) goaroundb.set(0);  // step 21
  if (is(SimAltitudeHold, 1)) goaroundp.set(0);

  state.flap_alert =
      state.radio_height_ft < kFlapAlertBelowFt && copy.flaps_deg < kFlapAlertBelowDeg
          ? 1
          : 0;  // step 22

  if (ap_engaged() &&
      (state.autoland_armed == 1 || (state.loc_track == 1 && state.glide_slope_track == 1)) &&
      state.flap_alert == 1 && state.radio_height_ft < kFlapAlertKeyBelowFt)
    send_key(KeyGuidance100FF, 0);  // step 23

  go_around_arming();  // step 24

  state.no_flare = ap_engaged() && state.radio_height_ft < kNoFlareBelowFt &&
                           state.autoland_armed == 0 && state.glide_slope_track == 1
                       ? 1
                       : 0;  // step 25

  state.flap_overspeed =
      flap_overspeed(copy.airspeed_kt, copy.flaps_deg) && is(SimSpeedModeA, 1) ? 1 : 0;  // 26

  if (takeoff.get() == 1 && (copy.mode_105 == 1 || copy.mode_112 == 1)) takeoff.set(0);  // 27

  const int32_t mode = trimode.get();  // step 28
  if (eprlim.get() == 1 && is(SimOnGround, 1) && sim(SimAirspeed) > kClampAboveKt &&
      (mode == kTakeoff || mode == kFlexTakeoff))
    state.throttle_clamp = 1;
  if (mode == 0 || mode > 2) state.throttle_clamp = 0;
}

void reset_button() {
  if (state.ap_disconnect_warning == 1) state.ap_disconnect_ack = 1;
  if (state.at_disconnect_warning == 1) state.at_disconnect_ack = 1;
  apwarn.set(0);
}

void window_3_area() {
  send_key(KeyGuidance10145, 0);
}

}  // namespace apstatus
