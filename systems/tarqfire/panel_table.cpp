// The fire protection panel's records: element chain, mouse list, variables and descriptor.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqfire.h"

namespace fire {
namespace {

using namespace gauge;

enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpOverlay = 0x200,
  kBmpAgent1Low = 0x300,
  kBmpAgent2Low = 0x400,
  kBmpHandleStowed = 0x500,
  kBmpHandlePulled = 0x600,
  kBmpHandleStowedLit = 0x700,
  kBmpHandlePulledLit = 0x800,
};

// The detection power of the AGENT LOW lights is rdcbus, not the bus voltage.
bool detection_powered() { return state.detection == 1; }

// A handle picture: shown for its alarm state and handle position; the lit pictures are drawn
// lit, the unlit ones are not. A stowed handle never turns; a pulled one shows its angle.
double handle_picture(ElementRef& e, const Side& side, bool lit_picture, bool pulled_picture) {
  const bool position = pulled_picture ? side.handle != Stowed : side.handle == Stowed;
  const bool shown = lit_picture ? state.detection == 1 && side.alarm == 1 && position
                                 : side.alarm == 0 && position;
  e.set_lit(lit_picture);
  e.set_hidden(!shown);
  return pulled_picture ? side.counter : 1.0;
}

double left_stowed(ElementRef& e) { return handle_picture(e, state.left, false, false); }
double left_pulled(ElementRef& e) { return handle_picture(e, state.left, false, true); }
double right_stowed(ElementRef& e) { return handle_picture(e, state.right, false, false); }
double right_pulled(ElementRef& e) { return handle_picture(e, state.right, false, true); }
double left_stowed_lit(ElementRef& e) { return handle_picture(e, state.left, true, false); }
double left_pulled_lit(ElementRef& e) { return handle_picture(e, state.left, true, true); }
double right_stowed_lit(ElementRef& e) { return handle_picture(e, state.right, true, false); }
double right_pulled_lit(ElementRef& e) { return handle_picture(e, state.right, true, true); }

// Pulled handles turn through 0 (DISCH 2), 9 (upright) and 18 (DISCH 1); stowed ones have two
// identical points so they never turn.
constexpr NeedlePoint kLeftStowed[] = {{60, 20, 1.0, 0}, {60, 20, 1.0, 0}};
constexpr NeedlePoint kLeftPulled[] = {{90, 40, 0.0, 0}, {60, 20, 9.0, 0}, {30, 40, 18.0, 0}};
constexpr NeedlePoint kRightStowed[] = {{200, 20, 1.0, 0}, {200, 20, 1.0, 0}};
constexpr NeedlePoint kRightPulled[] = {{230, 40, 0.0, 0}, {200, 20, 9.0, 0}, {170, 40, 18.0, 0}};

constexpr Point kLeftPivot{60, 70};
constexpr Point kRightPivot{200, 70};
constexpr Point kHandleCentre{20, 50};

// Chain: background, overlay, AGENT 1 LOW, AGENT 2 LOW, the unlit handle pictures (left
// stowed, left pulled, right stowed, right pulled), then the lit ones in the same order.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpOverlay, OverlayForm::Hiding),
    annunciator(kBmpAgent1Low, {110, 20},
                [] { return state.bottle1 == 1 || state.apuagent1 == 1; }, &detection_powered),
    annunciator(kBmpAgent2Low, {110, 45},
                [] { return state.bottle2 == 1 || state.apuagent2 == 1; }, &detection_powered),
    needle(kBmpHandleStowed, kLeftPivot, kHandleCentre, kLeftStowed, &left_stowed),
    needle(kBmpHandlePulled, kLeftPivot, kHandleCentre, kLeftPulled, &left_pulled),
    needle(kBmpHandleStowed, kRightPivot, kHandleCentre, kRightStowed, &right_stowed),
    needle(kBmpHandlePulled, kRightPivot, kHandleCentre, kRightPulled, &right_pulled),
    needle(kBmpHandleStowedLit, kLeftPivot, kHandleCentre, kLeftStowed, &left_stowed_lit),
    needle(kBmpHandlePulledLit, kLeftPivot, kHandleCentre, kLeftPulled, &left_pulled_lit),
    needle(kBmpHandleStowedLit, kRightPivot, kHandleCentre, kRightStowed, &right_stowed_lit),
    needle(kBmpHandlePulledLit, kRightPivot, kHandleCentre, kRightPulled, &right_pulled_lit),
};

// The turn areas' cursors run against the counter: "decrease" turns toward DISCH 1 (counter
// up), "increase" toward DISCH 2 (counter down).
constexpr MouseRow kMouse[] = {
    {40, 20, 40, 60, CursorToggle, MouseClick, &on_mouse<left_handle>},
    {10, 20, 30, 60, CursorDecrease, MouseClick, &on_mouse<left_turn_disch1>},
    {80, 20, 20, 60, CursorIncrease, MouseClick, &on_mouse<left_turn_disch2>},
    {180, 20, 40, 60, CursorToggle, MouseClick, &on_mouse<right_handle>},
    {150, 20, 30, 60, CursorDecrease, MouseClick, &on_mouse<right_turn_disch1>},
    {220, 20, 30, 60, CursorIncrease, MouseClick, &on_mouse<right_turn_disch2>},
    {110, 20, 30, 45, CursorNormal, MouseClick, &on_mouse<rearm>},
    {20, 100, 40, 20, CursorToggle, MouseClick, &on_mouse<loop_a_test>},
    {180, 100, 40, 20, CursorToggle, MouseClick, &on_mouse<loop_b_test>},
    {100, 100, 40, 20, CursorToggle, MouseClick, &on_mouse<bell_off>},
};

constexpr SimToken kTokens[] = {SimEngine1Fire,      SimEngine2Fire, SimBusVolts,
                                SimOnGround,         SimGroundPermissive,
                                SimEngine2N2,        SimEngine1N2,   SimTickCount};

NamedVar* const kBindings[] = {&lfire,     &rfire,     &fireloop, &bottleagent, &lxfeedair,
                               &rxfeedair, &apuagent1, &apuagent2, &lsimfire,   &rsimfire,
                               &rdcbus,    &centerlights, &dim,   &test};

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

}  // namespace fire

GAUGE_MODULE(fire::kModule)
