// The trim panel's records: element chain, mouse list, variables and descriptor.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqtrim.h"

namespace trim {
namespace {

using namespace gauge;

enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpOverlay = 0x200,
  kBmpRudderPointer = 0x300,
  kBmpRudderNeedle = 0x400,
  kBmpLowerPointer = 0x500,
  kBmpLever = 0x600,
};

// The rudder trim pointers show the simulator's value and keep their draw flags.
double rudder_trim(ElementRef& e) { return e.value(); }

double lower_pointer_x(ElementRef& e) {
  light_with_panel(e);
  return e.value();
}
double lower_pointer_y(ElementRef& e) {
  light_with_panel(e);
  return e.y_source_value();
}

double left_lever_picture(ElementRef& e) { return picture(state.lxfeedair, e.row().pictures); }
double right_lever_picture(ElementRef& e) { return picture(state.rxfeedair, e.row().pictures); }

// The NOSE arc: -0.17 at its left end, 0 at the top, 0.17 at its right end.
constexpr NeedlePoint kRudderArc[] = {{40, 60, -0.17, 0}, {100, 20, 0.0, 0}, {160, 60, 0.17, 0}};
constexpr double kLowerScale = 305.882;

constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpOverlay, OverlayForm::Dimming),
    needle(kBmpRudderPointer, {100, 80}, {3, 60}, kRudderArc, &rudder_trim, SimRudderTrim),
    needle(kBmpRudderNeedle, {100, 80}, {2, 70}, kRudderArc, &rudder_trim, SimRudderTrim),
    slider(kBmpLowerPointer, {100, 140}, kLowerScale, 0.0, &lower_pointer_x, &lower_pointer_y,
           SimLowerScaleTrim),
    icon(kBmpLever, {20, 170}, 2, &left_lever_picture),
    icon(kBmpLever, {150, 170}, 2, &right_lever_picture),
};

// The NOSE arc's right half comes before its left half; on the lower scale the left half
// comes first.
constexpr MouseRow kMouse[] = {
    {100, 20, 60, 60, CursorIncrease, MouseRepeat, &on_mouse<rudder_trim_right>},
    {40, 20, 60, 60, CursorDecrease, MouseRepeat, &on_mouse<rudder_trim_left>},
    {40, 130, 60, 20, CursorDecrease, MouseRepeat, &on_mouse<lower_trim_left>},
    {100, 130, 60, 20, CursorIncrease, MouseRepeat, &on_mouse<lower_trim_right>},
    {20, 170, 30, 40, CursorToggle, MouseClick, &on_mouse<left_lever>},
    {150, 170, 30, 40, CursorToggle, MouseClick, &on_mouse<right_lever>},
};

constexpr SimToken kTokens[] = {SimBusVolts};

NamedVar* const kBindings[] = {&lxfeedair, &rxfeedair, &pedlights, &rfire, &lfire};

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

}  // namespace trim

GAUGE_MODULE(trim::kModule)
