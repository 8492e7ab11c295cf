// The left throttle quadrant's records: element chain, mouse list, variables and descriptor.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqthrottleleft.h"

namespace throttleleft {
namespace {

using namespace gauge;

enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpOverlay = 0x200,
  kBmpBand = 0x300,
  kBmpWheel = 0x400,
  kBmpPointer = 0x500,
  kBmpHandle = 0x600,
  kBmpFlapWheel = 0x700,
  kBmpCgWheel = 0x800,
  kBmpWindow = 0x900,
};

double own_slot(ElementRef& e) { return e.value(); }
double band(ElementRef&) { return state.band_centre; }
double wheel(ElementRef&) { return state.wheel_picture; }
double pointer(ElementRef& e) { return e.y_source_value(); }

double speed_brake_handle(ElementRef&) {
  state.handle_picture = handle_picture(state.speed_brake, state.spoiler_arm, state.handle_picture);
  return state.handle_picture;
}

double flap_wheel(ElementRef& e) {
  light_with_panel(e);
  return state.toflap;
}
double cg_wheel(ElementRef& e) {
  light_with_panel(e);
  return state.cg;
}
double window(ElementRef& e) {
  light_with_panel(e);
  return state.band_centre;
}

// The trim reader keeps the token's double as a float (no round trip through its text).
double trim_reader(ElementRef& e) {
  state.trim = static_cast<float>(e.value());
  e.print("%.2f", e.value());
  e.set_hidden(true);
  return 0.0;
}

// LONG TRIM: 23.529411 units x 13.75 pixels per simulator trim unit.
constexpr double kBandScale = 13.75;
constexpr double kWheelScale = 30.0;
constexpr double kPointerScale = 323.529;

// Chain: background, overlay, band marker, trim wheel, LONG TRIM pointer, speed brake handle,
// FLAP wheel, CG wheel, take-off trim window, and last the trim reader, so that an update uses
// the trim of the previous draw.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpOverlay, OverlayForm::Dimming),
    slider(kBmpBand, {60, 40}, 0.0, kBandScale, &own_slot, &band),
    slider(kBmpWheel, {20, 60}, 0.0, kWheelScale, &own_slot, &wheel),
    slider(kBmpPointer, {60, 40}, 0.0, kPointerScale, &own_slot, &pointer, {0}, SimElevatorTrim),
    icon(kBmpHandle, {120, 40}, 6, &speed_brake_handle),
    moving_image(kBmpFlapWheel, {90, 200}, 25.0, 0.0, &own_slot, &flap_wheel),
    moving_image(kBmpCgWheel, {60, 200}, 35.0, 0.0, &own_slot, &cg_wheel),
    moving_image(kBmpWindow, {60, 170}, 10.0, 0.0, &own_slot, &window),
    text({0, 0}, {60, 12, 0x0000ff00, "Courier New", 400}, &trim_reader, SimElevatorTrim),
};

constexpr MouseRow kMouse[] = {
    {10, 40, 30, 40, CursorDecrease, MouseRepeat, &on_mouse<trim_nose_down>},
    {10, 80, 30, 40, CursorIncrease, MouseRepeat, &on_mouse<trim_nose_up>},
    {120, 40, 40, 60, CursorToggle, MouseClick, &on_mouse<spoiler_arm_click>},
    {90, 215, 20, 15, CursorDecrease, MouseRepeat, &on_mouse<flap_wheel_down>},
    {90, 200, 20, 15, CursorIncrease, MouseRepeat, &on_mouse<flap_wheel_up>},
    {60, 200, 20, 15, CursorIncrease, MouseRepeat, &on_mouse<cg_wheel_up>},
    {60, 215, 20, 15, CursorDecrease, MouseRepeat, &on_mouse<cg_wheel_down>},
};

constexpr SimToken kTokens[] = {SimTickCount, SimSpeedBrakePosition, SimSpoilersArmed,
                                SimBusVolts,  SimOnGround,           SimThrottle1Position};

NamedVar* const kBindings[] = {&lhydpress, &rhydpress, &toflap, &trimcb, &pedlights, &trimwarn};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .tokens = kTokens,
    .elements = kElements,
    .mouse = kMouse,
    .bindings = kBindings,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace throttleleft

GAUGE_MODULE(throttleleft::kModule)
