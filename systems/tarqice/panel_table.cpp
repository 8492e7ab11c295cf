// The ice protection panels' records: element chain, mouse list, tokens, bindings and
// descriptor. The wing panel (ICE_TWO_WING) has L SYS and R SYS where tarqice has AIR FOIL,
// two-position sign switches, and no AUTO tokens.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqice.h"

namespace ice {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt of each panel).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,
  kBmpMeterSelect = 0x300,
  kBmpHeaterCurrent = 0x400,
  kBmpEngine = 0x500,      // ENG L and ENG R
  kBmpAirFoil = 0x600,     // tarqice
  kBmpWingSys = 0x700,     // tarqice2wing: L SYS and R SYS
  kBmpWindshield = 0x800,  // ANTI-FOG and ANTI-ICE
  kBmpEmerLights = 0x900,
  kBmpSign = 0xa00,  // NO SMOKE and SEAT BELTS
  kBmpTail = 0xb00,
  kBmpAmmeterCover = 0xc00,
};

// METER SEL & HEAT pointer, one point per position clockwise from OFF: OFF, CAPT, AUX,
// F/O PITOT, RUD LIM, L STALL PROBE, R STALL PROBE, L STATIC, R STATIC, RAT PROBE.
constexpr NeedlePoint kMeterSelectPoints[] = {
    {40, 20, 0, 0}, {56, 24, 1, 0}, {66, 36, 2, 0}, {70, 50, 3, 0}, {66, 64, 4, 0},
    {56, 76, 5, 0}, {40, 80, 6, 0}, {24, 76, 7, 0}, {14, 64, 8, 0}, {10, 50, 9, 0},
};
// HEATER CUR ammeter, dial 0..10: its needle runs 0..9.
constexpr NeedlePoint kHeaterCurrentPoints[] = {{110, 70, 0, 0}, {150, 30, 9, 0}};

constexpr int32_t kHeaterFull = 9;

double meter_select(ElementRef&) {
  return panel_state.pitot;
}

// Element ramp: one unit per draw from its own last value, toward 9 while the heater
// current flows and toward 0 otherwise; lit with the panel.
double heater_current(ElementRef& e) {
  light_with_panel(e);
  return slew(e.value(), panel_state.heating == 1 ? kHeaterFull : 0.0, 1.0);
}

template <int32_t Switches::*Value>
double switch_picture(ElementRef& e) {
  return picture(panel_state.*Value, e.row().pictures);
}
template <Sign Switches::*Which>
double sign_picture(ElementRef& e) {
  return picture((panel_state.*Which).position, e.row().pictures);
}
double tail_picture(ElementRef&) {
  return tail_light_end.idle() ? 0 : 1;
}

// Chain: background, lighting, METER SEL, HEATER CUR, ENG L, ENG R, AIR FOIL (wing panel:
// L SYS, R SYS), ANTI-FOG, ANTI-ICE, EMER LTS, NO SMOKE, SEAT BELTS, TAIL, the ammeter cover.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpLighting, OverlayForm::Hiding),
    needle(kBmpMeterSelect, {40, 50}, {3, 30}, kMeterSelectPoints, &meter_select),
    needle(kBmpHeaterCurrent, {110, 70}, {2, 40}, kHeaterCurrentPoints, &heater_current),
    icon(kBmpEngine, {180, 20}, 2, &switch_picture<&Switches::lengice>),
    icon(kBmpEngine, {220, 20}, 2, &switch_picture<&Switches::rengice>),
#if ICE_TWO_WING
    icon(kBmpWingSys, {260, 20}, 2, &switch_picture<&Switches::left_sys>),
    icon(kBmpWingSys, {300, 20}, 2, &switch_picture<&Switches::right_sys>),
#else
    icon(kBmpAirFoil, {260, 20}, 2, &switch_picture<&Switches::air_foil>),
#endif
    icon(kBmpWindshield, {180, 70}, 2, &switch_picture<&Switches::anti_fog>),
    icon(kBmpWindshield, {220, 70}, 2, &switch_picture<&Switches::anti_ice>),
    icon(kBmpEmerLights, {350, 20}, 3, &switch_picture<&Switches::emerlights>),
    icon(kBmpSign, {400, 20}, kSignPictures, &sign_picture<&Switches::no_smoke>),
    icon(kBmpSign, {440, 20}, kSignPictures, &sign_picture<&Switches::seat_belts>),
    icon(kBmpTail, {300, 70}, 2, &tail_picture),
    static_image(kBmpAmmeterCover, {100, 20}),
};

// METER SEL right then left half, ENG L, ENG R, ANTI-FOG, ANTI-ICE, EMER LTS lower then upper
// half, TAIL; then tarqice's AIR FOIL (one toggle for both directions) and the sign switches'
// upper and lower halves, NO SMOKE first; the wing panel's L SYS, R SYS, NO SMOKE, SEAT BELTS.
constexpr MouseRow kMouse[] = {
    {40, 20, 40, 60, CursorIncrease, MouseClick, [](const MouseEvent&) { meter_select_up(); }},
    {0, 20, 40, 60, CursorDecrease, MouseClick, [](const MouseEvent&) { meter_select_down(); }},
    {180, 20, 30, 40, CursorToggle, MouseClick, [](const MouseEvent&) { engine_left(); }},
    {220, 20, 30, 40, CursorToggle, MouseClick, [](const MouseEvent&) { engine_right(); }},
    {180, 70, 30, 40, CursorToggle, MouseClick, [](const MouseEvent&) { anti_fog(); }},
    {220, 70, 30, 40, CursorToggle, MouseClick, [](const MouseEvent&) { anti_ice(); }},
    {350, 40, 30, 20, CursorDecrease, MouseClick,
     [](const MouseEvent&) { emergency_lights_down(); }},
    {350, 20, 30, 20, CursorIncrease, MouseClick, [](const MouseEvent&) { emergency_lights_up(); }},
    {300, 70, 30, 30, CursorToggle, MouseClick, [](const MouseEvent&) { tail_button(); }},
#if ICE_TWO_WING
    {260, 20, 30, 40, CursorToggle, MouseClick, [](const MouseEvent&) { left_sys(); }},
    {300, 20, 30, 40, CursorToggle, MouseClick, [](const MouseEvent&) { right_sys(); }},
    {400, 20, 30, 40, CursorToggle, MouseClick,
     [](const MouseEvent&) { sign_toggle(panel_state.no_smoke); }},
    {440, 20, 30, 40, CursorToggle, MouseClick,
     [](const MouseEvent&) { sign_toggle(panel_state.seat_belts); }},
#else
    {260, 20, 30, 40, CursorToggle, MouseClick, [](const MouseEvent&) { air_foil(); }},
    {400, 20, 30, 20, CursorIncrease, MouseClick,
     [](const MouseEvent&) { sign_up(panel_state.no_smoke); }},
    {400, 40, 30, 20, CursorDecrease, MouseClick,
     [](const MouseEvent&) { sign_down(panel_state.no_smoke); }},
    {440, 20, 30, 20, CursorIncrease, MouseClick,
     [](const MouseEvent&) { sign_up(panel_state.seat_belts); }},
    {440, 40, 30, 20, CursorDecrease, MouseClick,
     [](const MouseEvent&) { sign_down(panel_state.seat_belts); }},
#endif
};

// Refreshed in the order of the panel's simulator variables; the wing panel has no AUTO and
// refreshes neither the gear handle nor the slat.
#if ICE_TWO_WING
constexpr SimToken kTokens[] = {SimPitotHeat, SimOnGround, SimBusVolts, SimTickCount,
                                SimClockMinute};
#else
constexpr SimToken kTokens[] = {SimPitotHeat,     SimOnGround,  SimBusVolts,   SimGearHandle,
                                SimSlatPosition1, SimTickCount, SimClockMinute};
#endif

// Bound in the order of the panel's shared variables.
NamedVar* const kBindings[] = {&pitot,   &lengice,    &rengice, &airfoil,
                               &tailice, &emerlights, &ohlights};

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

}  // namespace ice

GAUGE_MODULE(ice::kModule)
