// The overhead fuel and engine start panel's records: element chain, mouse list, tokens,
// bindings and descriptor.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqfuelpanelstm.h"

namespace fuelpanel {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,
  kBmpPneuDial = 0x300,
  kBmpPneuDialLighting = 0x400,
  kBmpStartPump = 0x500,
  kBmpPneuNeedle = 0x600,
  kBmpStartSwitch = 0x700,  // shared by L and R START
  kBmpPump = 0x800,         // shared by the six pumps
  kBmpFuelHeat = 0x900,     // shared by L and R FUEL HEAT
  kBmpIgnition = 0xa00,     // shared by L and R IGN OVRD
};

// Pictures of the panel's own switches and of the START and IGN OVRD copies; none of them
// depends on the panel lights. A copy of a named variable stays within the icon's pictures.
double switch_picture(ElementRef& e) {
  return picture(*e.row().variable, e.row().pictures);
}

constexpr ElementRow switch_icon(uint32_t id, Point at, int32_t pictures, int32_t* value) {
  ElementRow r = icon(id, at, pictures, &switch_picture);
  r.variable = value;
  return r;
}

double pneu_needle(ElementRef& e) {
  light_with_panel(e);
  return pneu_press_ramp(e.value());
}

// PNEU PRESS scale, psi: 0 at the lower left of the dial, 32 at the lower right.
constexpr NeedlePoint kPneuScale[] = {
    {172, 78, 0.0, 0.0},  {170, 30, 10.0, 0.0}, {200, 16, 16.0, 0.0},
    {230, 30, 22.0, 0.0}, {228, 78, 32.0, 0.0},
};

// Controls on the 400 x 260 panel: START PUMP top left, the PNEU PRESS dial top centre, the
// IGN OVRD and START switches in the middle row with FUEL HEAT between them, the AFT and FWD
// pump rows at the bottom.
constexpr Point kStartPumpAt{20, 20};
constexpr Point kStartAt[2] = {{80, 100}, {280, 100}};
constexpr Point kIgnitionAt[2] = {{20, 100}, {340, 100}};
constexpr Point kFuelHeatAt[2] = {{140, 110}, {220, 110}};
constexpr Point kPumpAt[kPumpCount] = {{60, 180}, {180, 180}, {300, 180},
                                       {60, 220}, {180, 220}, {300, 220}};

// Chain order: background, lighting overlay, PNEU PRESS dial and its lighting, START PUMP,
// PNEU PRESS needle, L and R START, the six pumps (LEFT AFT, CTR AFT, RIGHT AFT, LEFT FWD,
// CTR FWD, RIGHT FWD), L and R FUEL HEAT, L and R IGN OVRD.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpLighting, OverlayForm::Hiding),
    static_image(kBmpPneuDial, {160, 10}),
    lighting_overlay(kBmpPneuDialLighting, OverlayForm::Hiding, {160, 10}),
    switch_icon(kBmpStartPump, kStartPumpAt, 2, &state.start_pump),
    needle(kBmpPneuNeedle, {200, 50}, {2, 30}, kPneuScale, &pneu_needle),
    switch_icon(kBmpStartSwitch, kStartAt[kLeft], 3, &state.start_copy[kLeft]),
    switch_icon(kBmpStartSwitch, kStartAt[kRight], 3, &state.start_copy[kRight]),
    switch_icon(kBmpPump, kPumpAt[kLeftAft], 2, &state.pumps[kLeftAft]),
    switch_icon(kBmpPump, kPumpAt[kCtrAft], 2, &state.pumps[kCtrAft]),
    switch_icon(kBmpPump, kPumpAt[kRightAft], 2, &state.pumps[kRightAft]),
    switch_icon(kBmpPump, kPumpAt[kLeftFwd], 2, &state.pumps[kLeftFwd]),
    switch_icon(kBmpPump, kPumpAt[kCtrFwd], 2, &state.pumps[kCtrFwd]),
    switch_icon(kBmpPump, kPumpAt[kRightFwd], 2, &state.pumps[kRightFwd]),
    switch_icon(kBmpFuelHeat, kFuelHeatAt[kLeft], 2, &state.heat[kLeft].latch),
    switch_icon(kBmpFuelHeat, kFuelHeatAt[kRight], 2, &state.heat[kRight].latch),
    switch_icon(kBmpIgnition, kIgnitionAt[kLeft], 3, &state.ignition_copy[kLeft]),
    switch_icon(kBmpIgnition, kIgnitionAt[kRight], 3, &state.ignition_copy[kRight]),
};

// A three-position switch is 40 x 60: its upper half steps up, its lower half down.
constexpr MouseRow lower_half(Point at, MouseHandler h) {
  return {at.x, at.y + 30, 40, 30, CursorDecrease, MouseClick, h};
}
constexpr MouseRow upper_half(Point at, MouseHandler h) {
  return {at.x, at.y, 40, 30, CursorIncrease, MouseClick, h};
}
constexpr MouseRow toggle_area(Point at, int32_t width, int32_t height, MouseHandler h) {
  return {at.x, at.y, width, height, CursorToggle, MouseClick, h};
}

template <Pump P>
void pump(const MouseEvent&) {
  pump_click(P);
}

// List order: START PUMP; L START lower and upper halves; R START lower and upper; the six
// pumps in chain order; L and R FUEL HEAT; L IGN OVRD lower and upper; R IGN OVRD lower and
// upper. (The START cursors read "decrease" on the lower half, which counts the switch up.)
constexpr MouseRow kMouse[] = {
    toggle_area(kStartPumpAt, 40, 40, [](const MouseEvent&) { start_pump_click(); }),
    lower_half(kStartAt[kLeft], [](const MouseEvent&) { start_lower_half(kLeft); }),
    upper_half(kStartAt[kLeft], [](const MouseEvent&) { start_upper_half(kLeft); }),
    lower_half(kStartAt[kRight], [](const MouseEvent&) { start_lower_half(kRight); }),
    upper_half(kStartAt[kRight], [](const MouseEvent&) { start_upper_half(kRight); }),
    toggle_area(kPumpAt[kLeftAft], 40, 30, &pump<kLeftAft>),
    toggle_area(kPumpAt[kCtrAft], 40, 30, &pump<kCtrAft>),
    toggle_area(kPumpAt[kRightAft], 40, 30, &pump<kRightAft>),
    toggle_area(kPumpAt[kLeftFwd], 40, 30, &pump<kLeftFwd>),
    toggle_area(kPumpAt[kCtrFwd], 40, 30, &pump<kCtrFwd>),
    toggle_area(kPumpAt[kRightFwd], 40, 30, &pump<kRightFwd>),
    toggle_area(kFuelHeatAt[kLeft], 40, 30, [](const MouseEvent&) { fuel_heat_press(kLeft); }),
    toggle_area(kFuelHeatAt[kRight], 40, 30, [](const MouseEvent&) { fuel_heat_press(kRight); }),
    lower_half(kIgnitionAt[kLeft], [](const MouseEvent&) { ignition_lower_half(kLeft); }),
    upper_half(kIgnitionAt[kLeft], [](const MouseEvent&) { ignition_upper_half(kLeft); }),
    lower_half(kIgnitionAt[kRight], [](const MouseEvent&) { ignition_lower_half(kRight); }),
    upper_half(kIgnitionAt[kRight], [](const MouseEvent&) { ignition_upper_half(kRight); }),
};

constexpr SimToken kTokens[] = {
    SimEngine1N2,           SimEngine2N2,   SimEngine1Starter, SimEngine2Starter,
    SimFuelQuantityCenter,  SimBusVolts,    SimTickCount,      SimEngine1FuelSelector,
    SimEngine2FuelSelector, SimClockSecond,
};

// The ignition selector and the left-hand lighting flag are bound for components outside the
// flight deck and never used here.
NamedVar ignselect{pv::ignselect};
NamedVar lhlights{pv::lhlights};

NamedVar* const kBindings[] = {
    &apuair,    &lxfeedair, &rxfeedair, &fuelxfeed, &lbus,      &rbus,
    &ohlights,  &startair,  &lboost,    &rboost,    &ctrlow,    &ctrpump,
    &lfuelheat, &rfuelheat, &lstart,    &rstart,    &lignition, &rignition,
    &ignselect, &lhlights,
};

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

}  // namespace fuelpanel

GAUGE_MODULE(fuelpanel::kModule)
