// The exterior light switches' records: element chain, mouse list, tokens, bindings and
// descriptor. No switch element changes its lit flag.
#include "gauge_module.h"
#include "panel.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqrightlights.h"

namespace rightlights {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,
  kBmpAntiCollision = 0x300,
  kBmpFlood = 0x400,  // both FLOOD LTS switches
  kBmpWing = 0x500,
  kBmpPosStrobe = 0x600,
};

// ANTI COLLISION and WING/NACL show the simulator's light, read through their own source
// token just before the draw.
double simulator_light(ElementRef& e) {
  return picture(trunc_i32(e.value()), e.row().pictures);
}
template <int32_t Switches::*Value>
double switch_picture(ElementRef& e) {
  return picture(switches.*Value, e.row().pictures);
}

// Chain: background, lighting, ANTI COLLISION, FLOOD LTS left and right, WING/NACL, POS/STROBE.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpLighting, OverlayForm::Hiding),
    icon(kBmpAntiCollision, {10, 20}, 2, &simulator_light, SimAntiCollisionLight),
    icon(kBmpFlood, {50, 20}, 2, &switch_picture<&Switches::flood_left>),
    icon(kBmpFlood, {90, 20}, 2, &switch_picture<&Switches::flood_right>),
    icon(kBmpWing, {130, 20}, 2, &simulator_light, SimWingLight),
    icon(kBmpPosStrobe, {170, 20}, 3, &switch_picture<&Switches::strobesw>),
};

// ANTI COLLISION, FLOOD LTS left and right, WING/NACL, POS/STROBE upper then lower area.
constexpr MouseRow kMouse[] = {
    {10, 20, 30, 40, CursorToggle, MouseClick, [](const MouseEvent&) { anti_collision(); }},
    {50, 20, 30, 40, CursorToggle, MouseClick, [](const MouseEvent&) { flood_left(); }},
    {90, 20, 30, 40, CursorToggle, MouseClick, [](const MouseEvent&) { flood_right(); }},
    {130, 20, 30, 40, CursorToggle, MouseClick, [](const MouseEvent&) { wing_lights(); }},
    {170, 20, 30, 20, CursorIncrease, MouseClick, [](const MouseEvent&) { strobe_up(); }},
    {170, 40, 30, 20, CursorDecrease, MouseClick, [](const MouseEvent&) { strobe_down(); }},
};

// The two light switches read their own element tokens; only the bus voltage is refreshed here.
constexpr SimToken kTokens[] = {SimBusVolts};

NamedVar* const kBindings[] = {&strobesw, &centerlights};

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

}  // namespace rightlights

GAUGE_MODULE(rightlights::kModule)
