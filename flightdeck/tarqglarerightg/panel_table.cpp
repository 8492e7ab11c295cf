// The flight guidance panel's records: element chain, mouse list, simulator tokens, bindings and
// descriptor. Readouts are orange Quartz text, hidden without the left DC bus.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqglarerightg.h"

namespace glarerightg {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,
  kBmpMode792Lamp = 0x300,
  kBmpAutothrottleLamp = 0x400,
  kBmpAutopilotLamp = 0x500,
  kBmpTurbulenceLamp = 0x600,
  kBmpHeadingKnob = 0x700,
  kBmpSpeedKnob = 0x800,
};

constexpr TextStyle kReadout{60, 20, 0x0080ff, "Quartz", 200};

// Lamp-test values of the readouts.
constexpr float kTest888 = 888;
constexpr float kTest8888 = 8888;
constexpr float kTest88888 = 88888;

bool powered() {
  return bus_on(state.ldcbus_copy);
}
bool lamp_test() {
  return panel.test == 1;
}

// Every readout is drawn lit, and hidden unless its show condition holds.
void show_window(ElementRef& e, bool shown) {
  e.set_lit(true);
  e.set_hidden(!shown);
}

float token_value(SimToken token) {
  return static_cast<float>(sim(token));
}

double mach_window(ElementRef& e) {
  show_window(e, powered() && state.speed_window_mode == kMach);
  const float v = lamp_test() ? kTest888 : static_cast<float>(1000 * sim(SimAutopilotMach));
  e.print(".%03.0f", v);
  return 0;
}

double ias_window(ElementRef& e) {
  show_window(e, powered() && state.speed_window_mode == kIas);
  e.print("%03.0f", lamp_test() ? kTest888 : token_value(SimAutopilotAirspeed));
  return 0;
}

double heading_window(ElementRef& e) {
  show_window(e, powered());
  float v = lamp_test() ? kTest888 : token_value(SimAutopilotHeading);
  if (v == 0) v = 360;  // north shows as 360, never 000
  e.print("%03.0f", v);
  return 0;
}

double climb_window(ElementRef& e) {
  const float v = lamp_test() ? kTest8888 : token_value(SimAutopilotVerticalSpeed);
  show_window(e, powered() && v > 0);
  e.print("+%04.0f", v);
  return 0;
}

double altitude_five_digits(ElementRef& e) {
  show_window(e, powered() && (state.altitude_window_ft > 9900 || lamp_test()));
  e.print("%05.0f", lamp_test() ? kTest88888 : static_cast<float>(state.altitude_window_ft));
  return 0;
}

// The three button lamps show their simulator token, with their draw flags as loaded.
double token_lamp(ElementRef& e) {
  return picture(trunc_i32(e.value()), e.row().pictures);
}

double turbulence_lamp(ElementRef& e) {
  show_window(e, powered());
  return picture(state.turb_copy, e.row().pictures);
}

double heading_knob_pointer(ElementRef&) {
  return state.heading_knob_turns;
}
double speed_knob_pointer(ElementRef&) {
  return state.speed_knob_turns;
}

// The descent and zero readouts have no lamp-test value: they keep showing in the lamp test.
double descent_window(ElementRef& e) {
  const float v = token_value(SimAutopilotVerticalSpeed);
  show_window(e, powered() && v < 0);
  e.print("%05.0f", v);
  return 0;
}

// Formats the element's own value (no token: 0.0), so it reads 0000.
double zero_window(ElementRef& e) {
  show_window(e, powered() && sim(SimAutopilotVerticalSpeed) == 0);
  e.print("%04.0f", static_cast<float>(e.value()));
  return 0;
}

double altitude_four_digits(ElementRef& e) {
  show_window(e, powered() && state.altitude_window_ft <= 9999 && !lamp_test());
  e.print("=%4.0f", static_cast<float>(state.altitude_window_ft));
  return 0;
}

// Knob pointers: turn count 0 points straight up from the pivot, 4 straight down.
constexpr NeedlePoint kHeadingKnobPoints[] = {{205, 38, 0.0, 0.0}, {205, 58, 4.0, 0.0}};
constexpr NeedlePoint kSpeedKnobPoints[] = {{95, 38, 0.0, 0.0}, {95, 58, 4.0, 0.0}};

// Chain order: background, lighting, Mach, IAS, heading, climb, altitude (five digits), the
// lamps of mode 792, autothrottle and autopilot, the turbulence lamp, the heading and speed knob
// pointers, the glide-slope and localizer readers, descent, zero, altitude (four digits).
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpLighting, OverlayForm::Hiding),
    text({10, 10}, kReadout, &mach_window),
    text({10, 10}, kReadout, &ias_window),
    text({130, 10}, kReadout, &heading_window),
    text({240, 10}, kReadout, &climb_window),
    text({330, 10}, kReadout, &altitude_five_digits),
    icon(kBmpMode792Lamp, {470, 50}, 2, &token_lamp, SimAutopilotMode792),
    icon(kBmpAutothrottleLamp, {502, 50}, 2, &token_lamp, SimAutothrottleArmed),
    icon(kBmpAutopilotLamp, {534, 50}, 2, &token_lamp, SimAutopilotEngaged),
    icon(kBmpTurbulenceLamp, {272, 50}, 2, &turbulence_lamp),
    needle(kBmpHeadingKnob, {205, 48}, {2, 10}, kHeadingKnobPoints, &heading_knob_pointer),
    needle(kBmpSpeedKnob, {95, 48}, {2, 10}, kSpeedKnobPoints, &speed_knob_pointer),
    nav_flag_reader({0, 0}, SimNav1Flags, NavFlag::GlideSlope, &state.glide_slope_flag, "%.2f"),
    nav_flag_reader({0, 0}, SimNav1Flags, NavFlag::Localizer, &state.localizer_flag, "%.2f"),
    text({240, 10}, kReadout, &descent_window),
    text({240, 10}, kReadout, &zero_window),
    text({330, 10}, kReadout, &altitude_four_digits),
};

// List order: Mach, speed knob down and up, vertical speed wheel upper and lower, heading knob
// down, up and push, altitude +100 and -100, altitude knob push, IAS, EPR LIM, approach off,
// approach, 10162, mode 792, autothrottle, autopilot, autoland, go-around, approach on, altitude
// hold, VNAV, turbulence, speed knob push, altitude +1000 and -1000.
constexpr MouseRow kMouse[] = {
    {10, 70, 28, 20, CursorToggle, MouseClick, [](const MouseEvent&) { mach_button(); }},
    {80, 35, 15, 25, CursorDecrease, MouseRepeat, [](const MouseEvent&) { speed_knob(-1); }},
    {95, 35, 15, 25, CursorIncrease, MouseRepeat, [](const MouseEvent&) { speed_knob(+1); }},
    {300, 10, 15, 25, CursorDecrease, MouseRepeat,
     [](const MouseEvent&) { vertical_speed_wheel(-1); }},
    {300, 35, 15, 25, CursorIncrease, MouseRepeat,
     [](const MouseEvent&) { vertical_speed_wheel(+1); }},
    {190, 35, 15, 25, CursorDecrease, MouseRepeat, [](const MouseEvent&) { heading_knob(-1); }},
    {205, 35, 15, 25, CursorIncrease, MouseRepeat, [](const MouseEvent&) { heading_knob(+1); }},
    {190, 10, 30, 20, CursorToggle, MouseClick, [](const MouseEvent&) { heading_select(); }},
    {365, 20, 35, 10, CursorIncrease, MouseRepeat, [](const MouseEvent&) { altitude_up(100); }},
    {330, 20, 35, 10, CursorDecrease, MouseRepeat,
     [](const MouseEvent&) { altitude_down(100, 0); }},
    {410, 10, 30, 20, CursorToggle, MouseClick, [](const MouseEvent&) { altitude_select(); }},
    {42, 70, 28, 20, CursorToggle, MouseClick, [](const MouseEvent&) { ias_button(); }},
    {410, 70, 28, 20, CursorToggle, MouseClick, [](const MouseEvent&) { epr_limit_button(); }},
    {130, 70, 28, 20, CursorToggle, MouseClick, [](const MouseEvent&) { approach_off(); }},
    {162, 70, 28, 20, CursorToggle, MouseClick, [](const MouseEvent&) { approach_button(); }},
    {240, 70, 28, 20, CursorToggle, MouseClick, [](const MouseEvent&) { guidance_10162_button(); }},
    {470, 70, 28, 20, CursorToggle, MouseClick, [](const MouseEvent&) { mode_792_button(); }},
    {502, 70, 28, 20, CursorToggle, MouseClick, [](const MouseEvent&) { autothrottle_button(); }},
    {534, 70, 28, 20, CursorToggle, MouseClick, [](const MouseEvent&) { autopilot_button(); }},
    {566, 70, 28, 20, CursorToggle, MouseClick, [](const MouseEvent&) { autoland_button(); }},
    {598, 70, 28, 20, CursorToggle, MouseClick, [](const MouseEvent&) { go_around_button(); }},
    {194, 70, 28, 20, CursorToggle, MouseClick, [](const MouseEvent&) { approach_on(); }},
    {330, 70, 28, 20, CursorToggle, MouseClick, [](const MouseEvent&) { altitude_hold(); }},
    {362, 70, 28, 20, CursorToggle, MouseClick, [](const MouseEvent&) { vnav_button(); }},
    {272, 70, 28, 20, CursorToggle, MouseClick, [](const MouseEvent&) { turbulence_button(); }},
    {80, 10, 30, 20, CursorToggle, MouseRepeat, [](const MouseEvent&) { speed_mode_toggle(); }},
    {365, 10, 35, 10, CursorIncrease, MouseRepeat, [](const MouseEvent&) { altitude_up(1000); }},
    {330, 10, 35, 10, CursorDecrease, MouseRepeat,
     [](const MouseEvent&) { altitude_down(1000, 900); }},
};

// Refreshed in this order; SimAutopilotEngaged and SimNav1Flags are only element sources.
constexpr SimToken kTokens[] = {
    SimBusVolts,          SimAutopilotAirspeed, SimAutopilotMach,    SimAutopilotAltitude,
    SimAltitudeHold,      SimAutopilotMode106,  SimOnGround,         SimAutopilotMode792,
    SimAutothrottleArmed, SimApproachMode,      SimTickCount,        SimAutopilotMode112,
    SimSpeedModeA,        SimAltitude,          SimAutopilotHeading, SimAutopilotVerticalSpeed,
    SimAutopilotMode104,  SimClockSecond,
};

NamedVar* const kBindings[] = {
    &takeoff,      &ldcbus, &toload,    &autolndtest, &autoland,  &machselb, &goaroundb, &goaroundp,
    &centerlights, &altarm, &vnavseton, &vnavap,      &altwindow, &test,     &gapload,   &gabload,
    &turb,         &irs,    &tcpepr,    &eprlim,      &trimode,   &eprnew,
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

}  // namespace glarerightg

GAUGE_MODULE(glarerightg::kModule)
