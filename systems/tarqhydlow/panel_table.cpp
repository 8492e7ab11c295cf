// The lower hydraulic panel's records: element chain, mouse list, variables and descriptor.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqhydlow.h"

namespace hydlow {

namespace {

using namespace gauge;

enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpOverlay = 0x200,
  kBmpEngineSwitch = 0x300,
  kBmpTransfer = 0x400,
  kBmpQuantityNeedle = 0x500,
  kBmpGuard = 0x600,
  kBmpAux = 0x700,
};

// Icon values are the raw switch positions: 0 to 2 for the engine switches and AUX, 0 or 1 for
// TRANS and its guard, in line with the counts passed to icon() below.
double left_engine(ElementRef&) { return switches.left_engine; }
double right_engine(ElementRef&) { return switches.right_engine; }
double transfer(ElementRef&) { return switches.transfer; }
double guard(ElementRef&) { return switches.guard; }
double aux(ElementRef&) { return switches.aux; }

// Fluid quantity as a fraction 0..1 of the 0..15 quart dial; dead without the side's bus or
// with its simulated failure.
double left_quantity(ElementRef& e) {
  // Comes before the bus test, so the needle's lighting is handled even while the dial is dead.
  light_with_panel(e);
  // Reads the copies, not the bindings, so bus and failure are those of the last update. power_up
  // clears the copies, which holds the dial at 0 until an update sees lbus at 1. With lbus 1, no
  // failure and a quantity of 0.75 the result is 0.75.
  return copies.lbus == 1 && copies.lsimhydfail == 0 ? sim(SimHydraulicQuantityLeft) : 0.0;
}
// Mirrors the left dial but hangs on rbus, so one side can go dead while the other still reads.
double right_quantity(ElementRef& e) {
  light_with_panel(e);
  return copies.rbus == 1 && copies.rsimhydfail == 0 ? sim(SimHydraulicQuantityRight) : 0.0;
}

// Each point ties a dial position to a value: 0.0 at 40,150 and 1.0 at 80,110. The right dial has
// the same shape moved 100 to the right.
constexpr NeedlePoint kLeftQuantity[] = {{40, 150, 0.0, 0}, {80, 110, 1.0, 0}};
constexpr NeedlePoint kRightQuantity[] = {{140, 150, 0.0, 0}, {180, 110, 1.0, 0}};

// Chain: background, overlay, left and right ENG, TRANS, left and right quantity, guard
// (drawn above TRANS), AUX.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpOverlay, OverlayForm::Dimming),
    icon(kBmpEngineSwitch, {30, 30}, 3, &left_engine),
    icon(kBmpEngineSwitch, {150, 30}, 3, &right_engine),
    icon(kBmpTransfer, {90, 30}, 2, &transfer),
    needle(kBmpQuantityNeedle, {60, 150}, {2, 30}, kLeftQuantity, &left_quantity),
    needle(kBmpQuantityNeedle, {160, 150}, {2, 30}, kRightQuantity, &right_quantity),
    icon(kBmpGuard, {88, 26}, 2, &guard),
    icon(kBmpAux, {90, 80}, 3, &aux),
};

// Each switch's upper half before its lower half.
constexpr MouseRow kMouse[] = {
    {30, 30, 30, 20, CursorIncrease, MouseClick, &on_mouse<left_engine_up>},
    {30, 50, 30, 20, CursorDecrease, MouseClick, &on_mouse<left_engine_down>},
    {150, 30, 30, 20, CursorIncrease, MouseClick, &on_mouse<right_engine_up>},
    {150, 50, 30, 20, CursorDecrease, MouseClick, &on_mouse<right_engine_down>},
    {86, 22, 34, 8, CursorToggle, MouseClick, &on_mouse<guard_toggle>},
    {90, 30, 30, 20, CursorIncrease, MouseClick, &on_mouse<transfer_up>},
    {90, 50, 30, 20, CursorDecrease, MouseClick, &on_mouse<transfer_down>},
    {90, 80, 30, 20, CursorIncrease, MouseClick, &on_mouse<aux_up>},
    {90, 100, 30, 20, CursorDecrease, MouseRepeat, &on_mouse<aux_down>},
};

// The first three feed update, the quantities feed the dial callbacks, and the tick count times
// the AUX spring-back.
constexpr SimToken kTokens[] = {SimEngine2N2, SimEngine1N2, SimBusVolts,
                                SimHydraulicQuantityLeft, SimHydraulicQuantityRight, SimTickCount};

// rbus serves the right quantity dial alone; the AUX pump runs from lbus, although it supplies the
// right side.
NamedVar* const kBindings[] = {&lhydpress, &rhydpress,   &lfire, &rfire, &lsimhydfail,
                               &rsimhydfail, &lbus, &rbus, &centerlights};

}  // namespace

// The mouse actions change switches, update turns them into supply and refreshes the copies, and
// the element callbacks show both.
constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .tokens = kTokens,
    .elements = kElements,
    .mouse = kMouse,
    .bindings = kBindings,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace hydlow

GAUGE_MODULE(hydlow::kModule)
