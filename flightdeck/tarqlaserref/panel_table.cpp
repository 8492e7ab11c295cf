// The IRS panel's records: element chain, mouse list, variables and descriptor.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqlaserref.h"

namespace laserref {
namespace {

using namespace gauge;

// Joins the panel logic to the host: the descriptor hands over the element, mouse, token and
// variable tables together with power_up and update. Drawing callbacks read what the last update
// or click left in panel and state, while mouse callbacks change knobs and variables between
// updates. The system number is a template argument, so plain function pointers serve both
// systems.
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpOverlay = 0x200,
  kBmpFault = 0x300,
  kBmpDcFail = 0x400,
  kBmpOnDc = 0x500,
  kBmpAlign = 0x600,
  kBmpKnob = 0x700,
};

// A lamp: always drawn lit, picture the dim copy, shown by its own rule.
double lamp(ElementRef& e, bool shown) {
  e.set_lit(true);
  e.set_hidden(!shown);
  // The dim value is held to the pictures the row has: with 2 pictures, dim 5 gives picture 1.
  return picture(panel.dim, e.row().pictures);
}

// Lit by the lamp test alone; a latched state.fault shows as a blinking ALIGN instead.
template <int N>
double fault_lamp(ElementRef& e) {
  return lamp(e, panel.test == 1);
}
template <int N>
double dc_fail_lamp(ElementRef& e) {
  return lamp(e, panel.test == 1);
}
template <int N>
double on_dc(ElementRef& e) {
  return lamp(e, on_dc_lamp(N));
}
template <int N>
double align(ElementRef& e) {
  return lamp(e, align_lamp(N));
}
template <int N>
double knob(ElementRef&) {
  return state.sys[N].selector;
}

// The four knob positions, OFF to ATT.
constexpr NeedlePoint kKnob1[] = {{40, 100, 0, 0}, {50, 85, 1, 0}, {65, 85, 2, 0}, {75, 100, 3, 0}};
// The third number of a point matches the selector value that knob() returns. These points are
// kKnob1 moved 130 to the right, as are the needle positions 57 and 187.
constexpr NeedlePoint kKnob2[] = {{170, 100, 0, 0}, {180, 85, 1, 0}, {195, 85, 2, 0}, {205, 100, 3, 0}};

// Chain: background, overlay, the four lamps of system 1, those of system 2, then the knobs,
// knob 2's first.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpOverlay, OverlayForm::Hiding),
    icon(kBmpFault, {90, 20}, 2, &fault_lamp<0>),
    icon(kBmpDcFail, {90, 40}, 2, &dc_fail_lamp<0>),
    icon(kBmpOnDc, {90, 60}, 2, &on_dc<0>),
    icon(kBmpAlign, {90, 80}, 2, &align<0>),
    icon(kBmpFault, {130, 20}, 2, &fault_lamp<1>),
    icon(kBmpDcFail, {130, 40}, 2, &dc_fail_lamp<1>),
    icon(kBmpOnDc, {130, 60}, 2, &on_dc<1>),
    icon(kBmpAlign, {130, 80}, 2, &align<1>),
    needle(kBmpKnob, {187, 100}, {3, 20}, kKnob2, &knob<1>),
    needle(kBmpKnob, {57, 100}, {3, 20}, kKnob1, &knob<0>),
};

template <void (*Action)(int), int N>
void act(const MouseEvent&) {
  Action(N);
}

// The tests address these rows by index, so their order matters. A knob's two halves meet at its
// needle position: 27 + 30 = 57 and 157 + 30 = 187, left half down, right half up.
constexpr MouseRow kMouse[] = {
    {57, 80, 30, 40, CursorIncrease, MouseClick, &act<knob_up, 0>},
    {27, 80, 30, 40, CursorDecrease, MouseClick, &act<knob_down, 0>},
    {187, 80, 30, 40, CursorIncrease, MouseClick, &act<knob_up, 1>},
    {157, 80, 30, 40, CursorDecrease, MouseClick, &act<knob_down, 1>},
    {90, 20, 70, 80, CursorNormal, MouseClick,
     [](const MouseEvent&) { load_present_position(); }},
};

constexpr SimToken kTokens[] = {SimBusVolts,    SimTickCount,   SimOnGround, SimIrsFaultValue,
                                SimClockMinute, SimClockSecond, SimIrsUnused835};

NamedVar* const kBindings[] = {&irs,     &test,     &dim,      &ohlights, &fmcload,
                               &fmcavail, &attmode, &attmode2, &boxes};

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

}  // namespace laserref

GAUGE_MODULE(laserref::kModule)
