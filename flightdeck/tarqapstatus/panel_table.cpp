// The autopilot status panel's records: element chain, mouse list, simulator tokens, bindings
// and descriptor. Every annunciation is lit and shown only with the left DC bus and its condition.
#include <cmath>

#include "gauge_module.h"
#include "panel.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqapstatus.h"

namespace apstatus {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpThrottleLamp = 0x200,
  kBmpApLamp = 0x300,
  kBmpLampTest = 0x400,
  kBmpMachSpd = 0x500,
  kBmpAlt = 0x600,
  kBmpVor = 0x700,
  kBmpIls = 0x800,
  kBmpLoc = 0x900,
  kBmpLnd = 0xa00,
  kBmpHdgHld = 0xb00,
  kBmpHdgSel = 0xc00,
  kBmpVorTrk = 0xd00,
  kBmpLocTrk = 0xe00,
  kBmpNavTrk = 0xf00,
  // In the names ending in 2 or 3 the digit matches the window the element table gives the
  // picture: kBmpTakeOff2 sits in kWindow2, kBmpTakeOff3 in kWindow3.
  kBmpTakeOff2 = 0x1000,
  kBmpVertSpd = 0x1100,
  kBmpTakeOff3 = 0x1200,
  kBmpAltHld = 0x1300,
  kBmpGsTrk = 0x1400,
  kBmpEprMode = 0x1500,
  kBmpDigit = 0x1600,  // one drum strip for the three speed digits
  kBmpAutLnd2 = 0x1900,
  kBmpAutLnd3 = 0x1a00,
  kBmpAln = 0x1b00,
  kBmpFlar = 0x1c00,
  kBmpRetd = 0x1d00,
  kBmpRolOut2 = 0x1e00,
  kBmpRolOut3 = 0x1f00,
  kBmpGoAroundArmed = 0x2000,
  kBmpGoRnd2 = 0x2100,
  kBmpGoRnd3 = 0x2200,
  kBmpClmp = 0x2300,
  kBmpNoFlr = 0x2400,
  kBmpFlapLim = 0x2500,
  kBmpVnav = 0x2600,
  kBmpWngLvl = 0x2700,
  kBmpTurb = 0x2800,
  kBmpApNumber = 0x2900,
  kBmpNoAutoland = 0x2a00,
  kBmpTestWindshear = 0x2b00,
};

// The four windows: L (speed and thrust), then the autopilot mode windows 1, 2 and 3.
constexpr Point kWindowL{10, 12};
constexpr Point kWindow1{80, 12};
constexpr Point kWindow2{150, 12};
// The mouse table repeats this origin as plain numbers for window_3_area(), so moving the window
// means changing both places.
constexpr Point kWindow3{220, 12};

// Reads the copy taken in step 1 of update(), not the variable itself, so a bus change reaches the
// panel with the next update. show() joins this to the condition of the annunciation.
bool powered() {
  return bus_on(copy.ldcbus);
}
bool lamp_test() {
  return panel.test == 1;
}
// The phase comes from the tick copied by the update, not from a counter per element, so
// annunciations using this function flash in step. Tick 155 gives 155 mod 18 = 11, which is in the
// dark half.
bool blink_18() {
  return blink_phase(panel.tick, 18);
}  // lit 9 ticks of 18
bool blink_16() {
  return blink_phase(panel.tick, 16);
}  // lit 8 ticks of 16
// Exact comparison is meant for tokens that hold whole values. Testing for 0 is not the opposite
// of testing for 1: a token at 2 fails both.
bool is(SimToken token, double value) {
  return sim(token) == value;
}
// SimSpeedModeB is the Mach hold, for which update() puts Mach x 1000 in the readout;
// SimSpeedModeA is the airspeed hold.
bool speed_hold() {
  return is(SimSpeedModeB, 1) || is(SimSpeedModeA, 1);
}

// Writes both flags on each call, so nothing is left over from the previous draw. A dark
// annunciation is therefore hidden but still lit, and its callback goes on returning a value.
void show(ElementRef& e, bool condition) {
  e.set_lit(true);
  e.set_hidden(!(powered() && condition));
}

// Annunciations without a picture index show their own element value.
double annunciation_icon(ElementRef& e) {
  show(e, e.row().condition());
  return e.value();
}
// Strips have one callback per axis. Both evaluate the same condition on the same state, so the
// result does not depend on which runs last.
double annunciation_x(ElementRef& e) {
  show(e, e.row().condition());
  return e.value();
}
double annunciation_y(ElementRef& e) {
  show(e, e.row().condition());
  return e.y_source_value();
}

// Rows are built at compile time, so a condition captures nothing and reads only the global state,
// the copies and the simulator tokens when the callback runs.
constexpr ElementRow lamp(uint32_t id, Point at, Condition shown) {
  ElementRow r = icon(id, at, 2, &annunciation_icon);
  r.condition = shown;
  return r;
}
constexpr ElementRow strip(uint32_t id, Point at, Condition shown) {
  ElementRow r = slider(id, at, 0.0, 0.0, &annunciation_x, &annunciation_y);
  r.condition = shown;
  return r;
}

// ---- Annunciations with their own picture ---------------------------------------------------

double mach_spd(ElementRef& e) {  // 0 MACH, 1 SPD
  // The window shows for either hold, but the picture follows SimSpeedModeA alone: with only the
  // Mach hold on it is 0, which selects MACH.
  show(e, speed_hold());
  return picture(trunc_i32(sim(SimSpeedModeA)), e.row().pictures);
}

// EPR T/O, EPR (flex), EPR G/A, EPR MCT, EPR CL, EPR CR for trimode 1..6; any other mode (0
// after a go-around set eprlim) has no picture and the window stays dark.
double epr_mode(ElementRef& e) {
  // trimode 3 gives index 2, EPR G/A; trimode 0 gives -1 and 7 gives 6, both outside the six
  // pictures. The index is then returned as 0, so the callback never hands back one out of range,
  // even while hidden.
  const int32_t index = copy.trimode - 1;
  const bool has_picture = index >= 0 && index < e.row().pictures;
  show(e, copy.eprlim == 1 && has_picture);
  return has_picture ? index : 0;
}

double go_around_armed(ElementRef& e) {  // 0 AUT G/A, 1 F/D G/A
  show(e, state.go_around_armed == 1);
  // AUT G/A needs all three: airborne, autopilot engaged and airspeed hold on. Losing one of them
  // turns the picture to F/D G/A without disarming the go-around here.
  const bool flight_director =
      is(SimOnGround, 1) || is(SimAutopilotEngaged, 0) || is(SimSpeedModeA, 0);
  return flight_director ? 1 : 0;
}

double flap_limit(ElementRef& e) {  // 0 FLAP LIM, 1 SLAT LIM
  show(e, state.flap_overspeed == 1);
  // Flaps at 3 degrees select SLAT LIM. Flaps at exactly 5 or more select FLAP LIM, as does 0,
  // though flap_overspeed() is false for flaps up.
  return copy.flaps_deg > 0 && copy.flaps_deg < 5 ? 1 : 0;
}

double vnav_mode(ElementRef& e) {  // 0 VNAV LVL, 1 VNAV DES
  show(e, copy.vnavap == 1);
  return picture(copy.vnavscale, e.row().pictures);
}

double ap_number(ElementRef& e) {  // 0 AP 1, 1 AP 2 in the lamp test
  show(e, true);
  return lamp_test() ? 1 : 0;
}

// 0 lamp test, 1 AUTO LND PRE FLT TEST, 2 WIND SHR, in that priority.
double test_windshear(ElementRef& e) {
  show(e, lamp_test() || copy.autolndtest == 1 || copy.windshear == 1);
  // Must come before the autoland test so that the lamp test wins when several are on. With none
  // of the three on, the function falls through to 2, which does no harm because the element is
  // hidden.
  if (lamp_test()) return 0;
  return copy.autolndtest == 1 ? 1 : 2;
}

// ---- Speed window digit drums ---------------------------------------------------------------

enum Drum : int32_t { kUnits, kTens, kHundreds };

bool in_flex() {
  return copy.flex == 1;
}

// Units and tens show the assumed temperature in flex (even with no speed hold); the hundreds
// always come from the speed readout and show only with a speed hold.
bool drum_shown(int32_t drum) {
  if (drum == kHundreds) return speed_hold();
  return speed_hold() || in_flex();
}

double drum_digit(int32_t drum) {
  // Both sources are whole numbers, so the drums jump from digit to digit and do not rest between
  // two. Outside flex, 250 gives units 0 and tens 25, reduced to 5; in Mach hold 0.78 arrives as
  // 780 and reads 7, 8, 0.
  const double v = in_flex() ? copy.asstemp : state.speed_readout;
  const double units = std::fmod(v, 10.0);
  switch (drum) {
    case kUnits:
      return units;
    case kTens: {
      const double tens = (v - units) / 10.0;
      // The assumed temperature is not reduced, so 45 gives 4 but a value of 100 or more would
      // give a tens result above 9.
      return in_flex() ? tens : std::fmod(tens, 10.0);
    }
    default: {
      // Takes the speed again instead of v, which holds the temperature in flex: at 250 kt with
      // flex 45 the drums read 2, 4, 5. The result is not reduced either, so 1234 gives 12.
      const double speed = state.speed_readout;
      return (speed - std::fmod(speed, 100.0)) / 100.0;
    }
  }
}

double speed_drum_x(ElementRef& e) {
  show(e, drum_shown(e.row().parameter));
  return e.value();
}
double speed_drum_y(ElementRef& e) {
  show(e, drum_shown(e.row().parameter));
  return drum_digit(e.row().parameter);
}

// The three drums share one strip and one pair of callbacks; the parameter stored in the row is
// what tells them which digit to work out and which showing rule to use.
constexpr ElementRow speed_drum(Point at, int32_t drum) {
  ElementRow r = moving_image(kBmpDigit, at, 10.0, 0.0, &speed_drum_x, &speed_drum_y);
  r.parameter = drum;
  return r;
}

// Chain order as the panel draws it; several pictures share a window and draw in this order.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    nav_flag_reader({0, 0}, SimNav1Flags, NavFlag::Localizer, &state.localizer_flag, "%.0f"),
    nav_flag_reader({0, 0}, SimNav1Flags, NavFlag::GlideSlope, &state.glide_slope_flag, "%.2f"),
    lamp(kBmpThrottleLamp, {300, 10},
         [] { return (lamp_test() || state.at_disconnect_warning == 1) && blink_18(); }),
    lamp(kBmpApLamp, {300, 30},
         [] { return (lamp_test() || state.ap_disconnect_warning == 1) && blink_16(); }),
    lamp(kBmpLampTest, {0, 0}, [] { return lamp_test(); }),
    icon(kBmpMachSpd, kWindowL, 2, &mach_spd),
    lamp(kBmpAlt, kWindow1,
         [] {
           // ALT means armed: altitude hold is on but the target is not captured yet. When
           // altitude_capture becomes 1 this goes dark and ALT HLD takes over in window 3.
           return is(SimAltitudeHold, 1) && state.altitude_capture == 0 &&
                  state.glide_slope_capture == 0 && state.autoland_armed == 0 && copy.altarm == 1 &&
                  copy.vnavap == 0;
         }),
    lamp(kBmpVor, kWindow1,
         [] { return copy.mode_105 == 1 && state.vor_track == 0 && is(SimApproachMode, 0); }),
    lamp(kBmpIls, kWindow1,
         [] {
           // With both beams tracked, ILS stays until 1500 ft and then goes dark, unless the flap
           // alert makes it flash. Selecting autoland hands the window to LND.
           return copy.mode_112 == 1 && is(SimApproachMode, 0) && state.localizer_flag == 1 &&
                  state.glide_slope_flag == 1 && copy.autoland == 0 &&
                  (state.loc_track == 0 || state.glide_slope_track == 0 ||
                   state.radio_height_ft > 1500 || (state.flap_alert == 1 && blink_18()));
         }),
    lamp(kBmpLoc, kWindow1,
         [] {
           return is(SimApproachMode, 0) && state.localizer_flag == 1 && state.loc_track == 0 &&
                  copy.mode_105 == 1;
         }),
    lamp(kBmpLnd, kWindow1,
         [] {
           // Steady while autoland is selected but not armed, flashing with the flap alert once
           // armed. The first half reads the copy, so after a cancel LND stays for one more draw.
           return (copy.autoland == 1 && state.autoland_armed == 0) ||
                  (state.autoland_armed == 1 && state.flap_alert == 1 && blink_18());
         }),
    lamp(kBmpHdgHld, kWindow2, [] { return state.heading_hold == 1 && copy.turb == 0; }),
    lamp(kBmpHdgSel, kWindow2, [] { return state.heading_select == 1; }),
    lamp(kBmpVorTrk, kWindow2, [] { return state.vor_track == 1; }),
    lamp(kBmpLocTrk, kWindow2, [] { return state.loc_track == 1 && state.autoland_armed == 0; }),
    lamp(kBmpNavTrk, kWindow2, [] { return state.nav_track == 1; }),
    lamp(kBmpTakeOff2, kWindow2, [] { return copy.mode_792 == 1 && copy.takeoff == 1; }),
    lamp(kBmpVertSpd, kWindow3,
         [] {
           // vertical_speed_mode was worked out before the glide-slope track of the same update,
           // so VERT SPD and G/S TRK can share window 3 for one draw.
           return is(SimAltitudeHold, 1) && (copy.mode_792 == 1 || is(SimAutopilotEngaged, 1)) &&
                  state.vertical_speed_mode == 1 && copy.takeoff == 0;
         }),
    strip(kBmpTakeOff3, kWindow3, [] { return copy.takeoff == 1 && copy.mode_792 == 1; }),
    strip(kBmpAltHld, kWindow3,
          [] {
            return state.altitude_capture == 1 ||
                   (is(SimAltitudeHold, 1) && is(SimAutopilotVerticalSpeed, 0));
          }),
    strip(kBmpGsTrk, kWindow3,
          [] {
            // Gives way to AUT LND once autoland arms, and to the flashing NO FLR below 100 ft
            // when it has not.
            return state.glide_slope_track == 1 && state.autoland_armed == 0 && state.no_flare == 0;
          }),
    icon(kBmpEprMode, kWindowL, 6, &epr_mode),
    speed_drum({12, 12}, kHundreds),
    speed_drum({22, 12}, kTens),
    speed_drum({32, 12}, kUnits),
    strip(kBmpAutLnd2, kWindow2,
          [] { return state.autoland_armed == 1 && state.radio_height_ft > 150; }),
    strip(kBmpAutLnd3, kWindow3,
          [] { return state.autoland_armed == 1 && state.radio_height_ft > 50; }),
    strip(kBmpAln, kWindow2, [] { return state.autoland_armed == 1 && state.align_mode == 1; }),
    strip(kBmpFlar, kWindow3, [] { return state.autoland_armed == 1 && state.flare_mode == 1; }),
    strip(kBmpRetd, kWindowL, [] { return state.retard_mode == 1; }),
    strip(kBmpRolOut2, kWindow2, [] { return state.autoland_armed == 1 && state.roll_out_a == 1; }),
    strip(kBmpRolOut3, kWindow3, [] { return state.autoland_armed == 1 && state.roll_out_b == 1; }),
    icon(kBmpGoAroundArmed, kWindow1, 2, &go_around_armed),
    strip(kBmpGoRnd2, kWindow2, [] { return copy.goaroundb == 1; }),
    strip(kBmpGoRnd3, kWindow3, [] { return copy.goaroundp == 1; }),
    strip(kBmpClmp, kWindowL, [] { return state.throttle_clamp == 1; }),
    strip(kBmpNoFlr, kWindow3, [] { return state.no_flare == 1 && blink_18(); }),
    icon(kBmpFlapLim, kWindowL, 2, &flap_limit),
    icon(kBmpVnav, kWindow3, 2, &vnav_mode),
    strip(kBmpWngLvl, kWindow2, [] { return copy.turb == 1; }),
    strip(kBmpTurb, kWindow3, [] { return copy.turb == 1; }),
    icon(kBmpApNumber, {400, 10}, 2, &ap_number),
    strip(kBmpNoAutoland, {400, 30}, [] { return lamp_test() || copy.autolndtest == 1; }),
    icon(kBmpTestWindshear, kWindowL, 3, &test_windshear),
};

// RESET, then the window 3 area.
constexpr MouseRow kMouse[] = {
    {360, 10, 30, 40, CursorToggle, MouseClick, [](const MouseEvent&) { reset_button(); }},
    {220, 12, 60, 20, CursorIncrease, MouseClick, [](const MouseEvent&) { window_3_area(); }},
};

// Refreshed in this order; SimNav1Flags is only the readers' source.
constexpr SimToken kTokens[] = {
    SimAutopilotEngaged, SimAutothrottleArmed, SimAutopilotMode792,
    SimAutopilotMode106, SimAltitudeHold,      SimAutopilotMode112,
    SimApproachMode,     SimAutopilotAltitude, SimAutopilotVerticalSpeed,
    SimAutopilotMode104, SimAutopilotMode111,  SimGlideSlopeDeviation,
    SimGlideSlopeValid,  SimAltitude,          SimAutopilotMode105,
    SimRadioHeight,      SimSpeedModeB,        SimSpeedModeA,
    SimAutopilotMach,    SimAutopilotAirspeed, SimOnGround,
    SimTickCount,        SimFlapPositionLeft,  SimAirspeed,
};

// The order is part of the module's record: RecordsBindingsAndNoSound compares the bound names
// with it one by one, so a new variable needs an entry there too.
NamedVar* const kBindings[] = {
    &test,    &takeoff, &autolndtest, &autoland, &goaroundp, &goaroundb,
    &asstemp, &flex,    &altarm,      &vnavap,   &vnavscale, &ldcbus,
    &trimode, &turb,    &windshear,   &eprlim,   &apwarn,
};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .skeleton = Skeleton::Plain,
    .tokens = kTokens,
    .elements = kElements,
    .mouse = kMouse,
    .bindings = kBindings,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace apstatus

GAUGE_MODULE(apstatus::kModule)
