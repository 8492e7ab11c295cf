// The right throttle quadrant's records: element chain, mouse list, variables and descriptor.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqthrottleright.h"

namespace throttleright {
namespace {

using namespace gauge;

enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpOverlay = 0x200,
  kBmpValve = 0x300,
  kBmpHandle = 0x400,
  kBmpWheel = 0x500,
};

double own_slot(ElementRef& e) { return e.value(); }
double valve(ElementRef&) { return state.valve; }

// The value slot holds SimFlapHandlePosition, refreshed before each draw.
double flap_handle(ElementRef& e) {
  state.handle_picture = flap_handle_picture(e.value(), state.handle_picture);
  return state.handle_picture;
}

double wheel(ElementRef& e) {
  light_with_panel(e);
  return state.wheel;
}

// 100 valve units move the indicator 315 pixels up, from VALVE OPEN to VALVE CLOSE.
constexpr double kValveScale = -3.15;

constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpOverlay, OverlayForm::Dimming),
    slider(kBmpValve, {150, 340}, 0.0, kValveScale, &own_slot, &valve),
    icon(kBmpHandle, {40, 40}, 6, &flap_handle, SimFlapHandlePosition),
    moving_image(kBmpWheel, {100, 300}, 26.0, 0.0, &own_slot, &wheel),
};

// The detents have no cursor of their own: toggle.
constexpr MouseRow kMouse[] = {
    {10, 20, 80, 30, CursorToggle, MouseClick, &on_mouse<slats_retract>},
    {10, 60, 80, 30, CursorToggle, MouseClick, &on_mouse<detent_takeoff>},
    {10, 100, 80, 30, CursorToggle, MouseClick, &on_mouse<detent_11>},
    {10, 140, 80, 30, CursorToggle, MouseClick, &on_mouse<detent_15>},
    {10, 180, 80, 30, CursorToggle, MouseClick, &on_mouse<detent_28>},
    {10, 220, 80, 30, CursorToggle, MouseClick, &on_mouse<detent_last>},
    {100, 315, 20, 15, CursorDecrease, MouseRepeat, &on_mouse<wheel_down>},
    {100, 300, 20, 15, CursorIncrease, MouseRepeat, &on_mouse<wheel_up>},
};

constexpr SimToken kTokens[] = {SimOnGround, SimBusVolts};

NamedVar* const kBindings[] = {&pedlights};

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

}  // namespace throttleright

GAUGE_MODULE(throttleright::kModule)
