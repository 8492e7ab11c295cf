// The GPWS switch panel's records: the lighting overlay, three icons and three selector needles
// after the background, the mouse list, tokens and bindings.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqgpwsswitch.h"

namespace gpwsswitch {
namespace {

using namespace gauge;

// Bitmap ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,
  kBmpGpwsSwitch = 0x300,    // 3 pictures: Norm, Test, Ovrd
  kBmpGuard = 0x400,         // 2 pictures: closed, open
  kBmpWndshrButton = 0x500,  // 2 pictures: out, pressed
  kBmpEngSyncKnob = 0x600,
  kBmpCadcKnob = 0x700,
  kBmpFdKnob = 0x800,
};

// The icons and needles show their state and leave the draw flags as loaded.
double gpws_switch_picture(ElementRef&) {
  return state.gpws_switch;
}
double guard_picture(ElementRef&) {
  return state.guard_open;
}
double wndshr_button_picture(ElementRef&) {
  return state.wndshr_button;
}
double eng_sync_knob(ElementRef&) {
  return state.eng_sync;
}
double cadc_knob(ElementRef&) {
  return state.cadc_copy;
}
double fd_knob(ElementRef&) {
  return state.fd_copy;
}

// Selector knobs, pivot on the panel; the tip points left, up and right for 0, 1 and 2.
constexpr NeedlePoint knob_points(Point pivot, double value) {
  const int32_t dx = value == 0 ? -14 : value == 2 ? 14 : 0;
  const int32_t dy = value == 1 ? -14 : -8;
  return {pivot.x + dx, pivot.y + dy, value, 0};
}
constexpr Point kEngSyncPivot{40, 110}, kCadcPivot{120, 110}, kFdPivot{200, 110};
constexpr NeedlePoint kEngSyncPoints[] = {
    knob_points(kEngSyncPivot, 0), knob_points(kEngSyncPivot, 1), knob_points(kEngSyncPivot, 2)};
constexpr NeedlePoint kCadcPoints[] = {knob_points(kCadcPivot, 0), knob_points(kCadcPivot, 1),
                                       knob_points(kCadcPivot, 2)};
constexpr NeedlePoint kFdPoints[] = {knob_points(kFdPivot, 0), knob_points(kFdPivot, 1),
                                     knob_points(kFdPivot, 2)};
constexpr Point kKnobPivotInBitmap{3, 16};

// Chain order: background, lighting, GRD PROX WARN switch, guard, WNDSHR TEST button,
// ENG SYNC, CADC and FD CMD selectors.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpLighting, OverlayForm::Hiding),
    icon(kBmpGpwsSwitch, {20, 14}, 3, &gpws_switch_picture),
    icon(kBmpGuard, {14, 8}, 2, &guard_picture),
    icon(kBmpWndshrButton, {150, 20}, 2, &wndshr_button_picture),
    needle(kBmpEngSyncKnob, kEngSyncPivot, kKnobPivotInBitmap, kEngSyncPoints, &eng_sync_knob),
    needle(kBmpCadcKnob, kCadcPivot, kKnobPivotInBitmap, kCadcPoints, &cadc_knob),
    needle(kBmpFdKnob, kFdPivot, kKnobPivotInBitmap, kFdPoints, &fd_knob),
};

// Right half of a selector steps it up, left half down.
constexpr MouseRow right_half(Point pivot, MouseHandler h) {
  return {pivot.x, pivot.y - 20, 20, 40, CursorIncrease, MouseClick, h};
}
constexpr MouseRow left_half(Point pivot, MouseHandler h) {
  return {pivot.x - 20, pivot.y - 20, 20, 40, CursorDecrease, MouseClick, h};
}

// Guard, GRD PROX WARN lower and upper areas, WNDSHR TEST, then each selector right and left.
constexpr MouseRow kMouse[] = {
    {14, 8, 60, 10, CursorToggle, MouseClick, [](const MouseEvent&) { guard(); }},
    {20, 44, 48, 26, CursorDecrease, MouseClick, [](const MouseEvent&) { grd_prox_lower(); }},
    {20, 18, 48, 26, CursorIncrease, MouseClick, [](const MouseEvent&) { grd_prox_upper(); }},
    {150, 20, 50, 40, CursorToggle, MouseClick, [](const MouseEvent&) { wndshr_test(); }},
    right_half(kEngSyncPivot, [](const MouseEvent&) { eng_sync_right(); }),
    left_half(kEngSyncPivot, [](const MouseEvent&) { eng_sync_left(); }),
    right_half(kCadcPivot, [](const MouseEvent&) { selector_right(cadcswitch); }),
    left_half(kCadcPivot, [](const MouseEvent&) { selector_left(cadcswitch); }),
    right_half(kFdPivot, [](const MouseEvent&) { selector_right(fdswitch); }),
    left_half(kFdPivot, [](const MouseEvent&) { selector_left(fdswitch); }),
};

constexpr SimToken kTokens[] = {SimBusVolts, SimTickCount, SimGearHandle};

NamedVar* const kBindings[] = {&engsync,  &ohlights, &windshear, &cadcswitch, &fdswitch,
                               &gpwsfail, &gpwstest, &flapovrdb, &gpwscb};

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

}  // namespace gpwsswitch

GAUGE_MODULE(gpwsswitch::kModule)
