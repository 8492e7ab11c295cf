// The fuel control panel's records: element chain, mouse list with its tooltip area, tokens,
// the one binding and the descriptor.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqfueltest.h"

namespace fueltest {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLettering = 0x200,
  kBmpJetPump = 0x300,     // shared by L and R
  kBmpBoostPump = 0x400,   // shared by L and R
  kBmpFuelTrans = 0x500,   // shared by L and R
  kBmpBoostLight = 0x600,  // shared by L and R
  kBmpTransLight = 0x700,  // shared by L and R
  kBmpFuelXfeedLight = 0x800,
  kBmpXfeedLight = 0x900,
  kBmpLhJetPumpLight = 0xa00,
  kBmpRhJetPumpLight = 0xb00,
  kBmpXfeedKnob = 0xc00,
};

// The lettering: blank (picture 0) until the first update, always lit.
double lettering(ElementRef& e) {
  e.set_lit(true);
  return state.lettering;
}

double switch_picture(ElementRef& e) {
  return *e.row().variable;
}

constexpr ElementRow switch_icon(uint32_t id, Point at, int32_t* position) {
  ElementRow r = icon(id, at, id == kBmpJetPump ? 2 : 3, &switch_picture);
  r.variable = position;
  return r;
}

double boost_pump_switch(ElementRef&) {
  return kBoostPumpAuto;
}

// A light: picture 1 while lamp power is on and its condition or the lamp test holds, else
// the dark picture 0; always drawn lit.
double fuel_light(ElementRef& e) {
  e.set_lit(true);
  return panel.powered == 1 && (e.row().condition() || panel.test == 1) ? 1.0 : 0.0;
}

constexpr ElementRow light(uint32_t id, Point at, Condition condition) {
  ElementRow r = icon(id, at, 2, &fuel_light);
  r.condition = condition;
  return r;
}

// The crossfeed knob shows the selector; it is lit with the panel lights and lamp power.
double crossfeed_knob(ElementRef& e) {
  e.set_lit(sim(SimPanelLights) == 1 && panel.powered == 1);
  return state.crossfeed;
}

constexpr NeedlePoint kKnobPositions[] = {
    {165, 50, kLeftTank, 0.0}, {180, 42, kNorm, 0.0}, {195, 50, kRightTank, 0.0}};

// The 360 x 190 panel: the jet pump and valve lights in the top row, the crossfeed knob in the
// middle, and the JET PUMP, BOOST PUMP and FUEL TRANS switches (30 x 50) at the bottom with
// their lights above them.
constexpr Point kJetPumpAt[2] = {{20, 120}, {70, 120}};
constexpr Point kBoostPumpAt[2] = {{130, 120}, {180, 120}};
constexpr Point kFuelTransAt[2] = {{240, 120}, {290, 120}};

// Chain order: background, lettering, JET PUMP L and R, BOOST PUMP L and R, FUEL TRANS L and
// R, the lights above BOOST PUMP L and R and above FUEL TRANS L and R, FUEL XFEED, XFEED,
// LH JET PUMP, RH JET PUMP, and the crossfeed knob.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    icon(kBmpLettering, {0, 0}, 3, &lettering),
    switch_icon(kBmpJetPump, kJetPumpAt[kLeft], &state.jet_pump[kLeft]),
    switch_icon(kBmpJetPump, kJetPumpAt[kRight], &state.jet_pump[kRight]),
    icon(kBmpBoostPump, kBoostPumpAt[kLeft], 3, &boost_pump_switch),
    icon(kBmpBoostPump, kBoostPumpAt[kRight], 3, &boost_pump_switch),
    switch_icon(kBmpFuelTrans, kFuelTransAt[kLeft], &state.fuel_trans[kLeft]),
    switch_icon(kBmpFuelTrans, kFuelTransAt[kRight], &state.fuel_trans[kRight]),
    light(kBmpBoostLight, {130, 95}, [] { return boost_light_on(kLeft); }),
    light(kBmpBoostLight, {180, 95}, [] { return boost_light_on(kRight); }),
    light(kBmpTransLight, {240, 95}, [] { return fuel_trans_light_on(kLeft); }),
    light(kBmpTransLight, {290, 95}, [] { return fuel_trans_light_on(kRight); }),
    light(kBmpFuelXfeedLight, {110, 10}, [] { return state.valve_open == 1; }),
    light(kBmpXfeedLight, {200, 10}, [] { return state.valve_in_transit == 1; }),
    light(kBmpLhJetPumpLight, {20, 10}, [] { return state.right_switching == 1; }),
    light(kBmpRhJetPumpLight, {280, 10}, [] { return state.left_switching == 1; }),
    needle(kBmpXfeedKnob, {180, 60}, {3, 18}, kKnobPositions, &crossfeed_knob),
};

constexpr MouseRow toggle_area(Point at, MouseHandler h) {
  return {at.x, at.y, 30, 50, CursorToggle, MouseClick, h};
}
constexpr MouseRow upper_half(Point at, MouseHandler h) {
  return {at.x, at.y, 30, 25, CursorIncrease, MouseClick, h};
}
constexpr MouseRow lower_half(Point at, MouseHandler h) {
  return {at.x, at.y + 25, 30, 25, CursorDecrease, MouseClick, h};
}

// List order: JET PUMP L and R; FUEL TRANS upper halves L and R, then lower halves L and R;
// the crossfeed knob's right half, then its left half; the tooltip area after them.
constexpr MouseRow kMouse[] = {
    toggle_area(kJetPumpAt[kLeft], [](const MouseEvent&) { jet_pump_click(kLeft); }),
    toggle_area(kJetPumpAt[kRight], [](const MouseEvent&) { jet_pump_click(kRight); }),
    upper_half(kFuelTransAt[kLeft], [](const MouseEvent&) { fuel_trans_upper_half(kLeft); }),
    upper_half(kFuelTransAt[kRight], [](const MouseEvent&) { fuel_trans_upper_half(kRight); }),
    lower_half(kFuelTransAt[kLeft], [](const MouseEvent&) { fuel_trans_lower_half(kLeft); }),
    lower_half(kFuelTransAt[kRight], [](const MouseEvent&) { fuel_trans_lower_half(kRight); }),
    {180, 40, 30, 40, CursorIncrease, MouseClick,
     [](const MouseEvent&) { crossfeed_right_half(); }},
    {150, 40, 30, 40, CursorDecrease, MouseClick, [](const MouseEvent&) { crossfeed_left_half(); }},
};

constexpr char kTooltip[] = "Fuel control: jet pumps, boost pumps, fuel transfer and crossfeed";
constexpr UserArea kTooltipArea{0, 0, 360, 190, kTooltip, &state};

constexpr SimToken kTokens[] = {
    SimFuelQuantityLeft, SimFuelQuantityRight, SimFuelQuantityCenter, SimEngine1FuelSelector,
    SimEngine1Starter,   SimEngine2Starter,    SimEngine1Generator,   SimEngine2Generator,
    SimBusVolts,         SimPanelLights,       SimTickCount,
};

NamedVar* const kBindings[] = {&test};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .tokens = kTokens,
    .elements = kElements,
    .mouse = kMouse,
    .bindings = kBindings,
    .user_area = &kTooltipArea,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace fueltest

GAUGE_MODULE(fueltest::kModule)
