// The upper throttle quadrant's records: element chain, mouse list, variables and descriptor.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqthrottleup.h"

namespace throttleup {
namespace {

using namespace gauge;

enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpOverlay = 0x200,
  kBmpCrossfeed = 0x300,
  kBmpRudder = 0x400,
  kBmpLever = 0x500,
  kBmpReverse = 0x600,
};

double crossfeed(ElementRef& e) { return picture(state.fuelxfeed, e.row().pictures); }
double rudder(ElementRef&) { return state.rudder_switch; }

// A lever is shown while its reverser is below 0.01, its reverse picture while above; at
// exactly 0.01 neither.
double lever_x(ElementRef& e) { return e.value(); }
double lever1_y(ElementRef& e) {
  e.set_hidden(!(sim(SimEngine1Reverser) < 0.01));
  return e.y_source_value();
}
double lever2_y(ElementRef& e) {
  e.set_hidden(!(sim(SimEngine2Reverser) < 0.01));
  return e.y_source_value();
}
double reverse1(ElementRef& e) {
  e.set_hidden(!(sim(SimEngine1Reverser) > 0.01));
  return 0;
}
double reverse2(ElementRef& e) {
  e.set_hidden(!(sim(SimEngine2Reverser) > 0.01));
  return 0;
}

// The full throttle range of 16384 moves a lever 101 pixels up.
constexpr double kLeverScale = -0.00616455;

constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpOverlay, OverlayForm::Hiding),
    icon(kBmpCrossfeed, {160, 20}, 2, &crossfeed),
    icon(kBmpRudder, {160, 80}, 2, &rudder),
    slider(kBmpLever, {40, 160}, 0.0, kLeverScale, &lever_x, &lever1_y, {0}, SimThrottle1Position),
    icon(kBmpReverse, {40, 160}, 2, &reverse1),
    slider(kBmpLever, {90, 160}, 0.0, kLeverScale, &lever_x, &lever2_y, {0}, SimThrottle2Position),
    icon(kBmpReverse, {90, 160}, 2, &reverse2),
};

// The speed brake positions and the two switches have no cursor of their own: toggle.
constexpr MouseRow kMouse[] = {
    {130, 150, 30, 15, CursorToggle, MouseClick, &on_mouse<speed_brake_retract>},
    {130, 20, 30, 15, CursorToggle, MouseClick, &on_mouse<speed_brake_extend>},
    {130, 110, 30, 15, CursorToggle, MouseClick, &on_mouse<speed_brake_quarter>},
    {130, 80, 30, 15, CursorToggle, MouseClick, &on_mouse<speed_brake_half>},
    {130, 50, 30, 15, CursorToggle, MouseClick, &on_mouse<speed_brake_three_quarters>},
    {160, 20, 30, 40, CursorToggle, MouseClick, &on_mouse<fuel_crossfeed_lever>},
    {160, 80, 30, 40, CursorToggle, MouseClick, &on_mouse<rudder_switch>},
    {30, 60, 40, 149, CursorToggle, MouseDrag, &throttle1_drag},
    {80, 60, 40, 158, CursorToggle, MouseDrag, &throttle2_drag},
};

constexpr SimToken kTokens[] = {SimSpeedBrakePosition, SimEngine1Reverser, SimEngine2Reverser,
                                SimBusVolts};

NamedVar* const kBindings[] = {&rudderman, &fuelxfeed, &rhydpress, &pedlights};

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

}  // namespace throttleup

GAUGE_MODULE(throttleup::kModule)
