// The pressurization panels' records: element chain, mouse list, tokens, bindings and
// descriptor. The glass panel (PRESSURE_GLASS) has one AUTO INOP light where the steam panel
// has TRANSFER LOCKOUT and STBY ON; everything else is the same.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqpressure.h"

namespace pressure {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt of each panel).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,
  kBmpRateLimit = 0x300,
  kBmpSelector = 0x400,
  kBmpTransferLockout = 0x500,  // steam panel
  kBmpStbyOn = 0x600,           // steam panel
  kBmpAutoInop = 0x700,         // glass panel
  kBmpFlow = 0x800,
  kBmpLandingAlt = 0x900,
  kBmpLandingBaro = 0xa00,
};

// RATE LIMIT pointer: -700 at the left stop, 0 straight up, +1300 at the right stop (ft/min).
constexpr NeedlePoint kRateLimitPoints[] = {
    {40, 95, -700, 0},
    {70, 60, 0, 0},
    {100, 95, 1300, 0},
};

double rate_limit(ElementRef&) {
  return cabin.rate_limit_fpm;
}
double selector(ElementRef& e) {
  return picture(cabin.selector, e.row().pictures);
}

// The LDG ALT and LDG BARO windows move vertically with their setting and are lit with the
// panel.
double window_slot(ElementRef& e) {
  light_with_panel(e);
  return e.value();
}
double landing_alt(ElementRef& e) {
  light_with_panel(e);
  return cabin.landing_alt_ft;
}
double landing_baro(ElementRef& e) {
  light_with_panel(e);
  return cabin.landing_baro_inhg;
}

// Chain: background, lighting (dimming), RATE LIMIT, selector, the selector lights (steam:
// TRANSFER LOCKOUT, STBY ON; glass: AUTO INOP), FLOW, LDG ALT, LDG BARO.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpLighting, OverlayForm::Dimming),
    needle(kBmpRateLimit, {70, 95}, {3, 30}, kRateLimitPoints, &rate_limit),
    icon(kBmpSelector, {140, 60}, 2, &selector),
#if PRESSURE_GLASS
    annunciator(kBmpAutoInop, {200, 20}, nullptr),  // lamp test only
#else
    annunciator(kBmpTransferLockout, {200, 20}, [] { return cabin.manual == 1; }),
    annunciator(kBmpStbyOn, {200, 45}, [] { return cabin.selector == 1; }),
#endif
    annunciator(kBmpFlow, {200, 80}, [] { return cabin.in_air == 1 && cabin.unpressurized == 1; }),
    moving_image(kBmpLandingAlt, {280, 30}, 8500, -1000, &window_slot, &landing_alt),
    moving_image(kBmpLandingBaro, {280, 80}, 31.0, 28.0, &window_slot, &landing_baro),
};

// In the order of the panel's controls: RATE LIMIT left then right, selector, the press-to-
// reset over the selector lights (one rectangle), LDG ALT right then left, LDG BARO right then
// left. The knobs repeat while held.
constexpr MouseRow kMouse[] = {
    {40, 60, 30, 50, CursorDecrease, MouseRepeat, [](const MouseEvent&) { rate_limit_down(); }},
    {70, 60, 30, 50, CursorIncrease, MouseRepeat, [](const MouseEvent&) { rate_limit_up(); }},
    {140, 60, 40, 40, CursorToggle, MouseClick, [](const MouseEvent&) { selector_toggle(); }},
    {200, 20, 50, 45, CursorToggle, MouseClick, [](const MouseEvent&) { lockout_reset(); }},
    {360, 20, 25, 30, CursorIncrease, MouseRepeat, [](const MouseEvent&) { landing_alt_up(); }},
    {335, 20, 25, 30, CursorDecrease, MouseRepeat, [](const MouseEvent&) { landing_alt_down(); }},
    {360, 70, 25, 30, CursorIncrease, MouseRepeat, [](const MouseEvent&) { landing_baro_up(); }},
    {335, 70, 25, 30, CursorDecrease, MouseRepeat, [](const MouseEvent&) { landing_baro_down(); }},
};

// Refreshed in the order of the update's first step.
constexpr SimToken kTokens[] = {
    SimAltitude, SimVerticalSpeed,     SimRadioHeight,      SimOnGround,
    SimBusVolts, SimAutopilotAltitude, SimAltimeterSetting,
};

// Bound in order: the four published values, then what the panel reads.
NamedVar* const kBindings[] = {
    &cabinalt, &cabinrate,   &cabwarnr, &diffprss, &bleedair,
    &simdump,  &airshutdown, &ohlights, &dim,      &test,
};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .skeleton = Skeleton::Plain,
    .tokens = kTokens,
    .elements = kElements,
    .mouse = kMouse,
    .bindings = kBindings,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace pressure

GAUGE_MODULE(pressure::kModule)
