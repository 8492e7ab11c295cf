// The lower throttle quadrant's records: element chain, mouse list, variables and descriptor.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqthrottlelow.h"

namespace throttlelow {
namespace {

using namespace gauge;

// Both FUEL levers draw from the one kBmpFuelLever picture set.
enum : uint32_t { kBmpBackground = 0x100, kBmpOverlay = 0x200, kBmpFuelLever = 0x300 };

// The picture comes from the copy in state, not from the variable, so a click shows only after the
// next update(). picture() fits the value to the row's two pictures.
double left_lever(ElementRef& e) { return picture(state.lcutoff, e.row().pictures); }
double right_lever(ElementRef& e) { return picture(state.rcutoff, e.row().pictures); }

// An element's position is also its index for the tests: the left lever is element 2, after the
// background and the overlay.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpOverlay, OverlayForm::Hiding),
    icon(kBmpFuelLever, {30, 30}, 2, &left_lever),
    icon(kBmpFuelLever, {90, 30}, 2, &right_lever),
};

// Row order is the click index, so click 2 is GEAR HORN OFF. The first two areas start at the same
// corners as the lever icons.
constexpr MouseRow kMouse[] = {
    {30, 30, 30, 50, CursorToggle, MouseClick, &on_mouse<left_fuel_lever>},
    {90, 30, 30, 50, CursorToggle, MouseClick, &on_mouse<right_fuel_lever>},
    {60, 100, 30, 20, CursorToggle, MouseClick, &on_mouse<gear_horn_off>},
};

// The first record names no variable.
constexpr SimToken kTokens[] = {{0},
                                SimAirspeed,
                                SimGearNosePosition,
                                SimGearLeftPosition,
                                SimGearRightPosition,
                                SimThrottle1Position,
                                SimThrottle2Position,
                                SimFlapPositionLeft,
                                SimBusVolts};

// These are the variables the logic reads; the two cutoff ones are also written by the lever
// clicks.
NamedVar* const kBindings[] = {&lcutoff, &rcutoff, &gearcb, &pedlights};

}  // namespace

// power_up clears the state, and update then refills the copies that the elements draw.
constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .tokens = kTokens,
    .elements = kElements,
    .mouse = kMouse,
    .bindings = kBindings,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace throttlelow

GAUGE_MODULE(throttlelow::kModule)
