// The transponder panel's records: element chain, mouse list, variables and descriptor.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqxpnderg.h"

#ifndef XPNDR_COLOUR
#define XPNDR_COLOUR 0x00afafaf
#endif

namespace xpnder {
namespace {

using namespace gauge;

enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpOverlay = 0x200,
  kBmpAlt = 0x300,
  kBmpXpdr = 0x400,
  kBmpMode = 0x500,
};

// The window decodes the code itself at every draw; 8888 under the lamp test.
double code_window(ElementRef& e) {
  const float code = panel.test == 1 ? 8888.0f : decode_transponder_code(e.value_word());
  e.set_lit(true);
  e.set_hidden(state.powered != 1);
  e.print("%04.0f", code);
  return 0.0;
}

double alt(ElementRef&) { return state.alt_switch; }
double xpdr(ElementRef&) { return state.xpdr_switch; }
double mode(ElementRef&) { return state.mode; }

constexpr NeedlePoint kModePositions[] = {
    {150, 70, 0, 0}, {160, 60, 1, 0}, {175, 60, 2, 0}, {185, 70, 3, 0}};

constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpOverlay, OverlayForm::Hiding),
    text({60, 15}, {70, 20, XPNDR_COLOUR, "Quartz", 400}, &code_window, SimTransponderCode),
    icon(kBmpAlt, {20, 60}, 2, &alt),
    icon(kBmpXpdr, {60, 60}, 2, &xpdr),
    needle(kBmpMode, {167, 75}, {3, 20}, kModePositions, &mode),
};

template <const KeyEventId& Key>
void ring(const MouseEvent&) {
  code_key(Key);
}

// Across the knob the areas run outer down, middle down, inner down, inner up, middle up,
// outer up; the list order is the panel's own.
constexpr MouseRow kMouse[] = {
    {20, 60, 30, 30, CursorToggle, MouseClick, [](const MouseEvent&) { alt_switch_click(); }},
    {60, 60, 30, 30, CursorToggle, MouseClick, [](const MouseEvent&) { xpdr_switch_click(); }},
    {100, 100, 10, 20, CursorIncrease, MouseRepeat, &ring<KeyTransponderKnob3Inc>},
    {90, 100, 10, 20, CursorDecrease, MouseRepeat, &ring<KeyTransponderKnob3Dec>},
    {110, 100, 10, 20, CursorIncrease, MouseRepeat, &ring<KeyTransponderKnob2Inc>},
    {120, 100, 10, 20, CursorIncrease, MouseRepeat, &ring<KeyTransponderKnob1Inc>},
    {80, 100, 10, 20, CursorDecrease, MouseRepeat, &ring<KeyTransponderKnob2Dec>},
    {70, 100, 10, 20, CursorDecrease, MouseRepeat, &ring<KeyTransponderKnob1Dec>},
    {167, 55, 20, 30, CursorIncrease, MouseClick, [](const MouseEvent&) { mode_up(); }},
    {147, 55, 20, 30, CursorDecrease, MouseClick, [](const MouseEvent&) { mode_down(); }},
};

constexpr SimToken kTokens[] = {SimOnGround, SimBusVolts};

NamedVar* const kBindings[] = {&emergdc, &emergac, &pedlights, &test};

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

}  // namespace xpnder

GAUGE_MODULE(xpnder::kModule)
