// The ADF panel's records: element chain, mouse list, variables and descriptor.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqadfg.h"

#ifndef ADF_COLOUR
#define ADF_COLOUR 0x00afafaf
#endif

namespace adf {
namespace {

using namespace gauge;

enum : uint32_t { kBmpBackground = 0x100, kBmpOverlay = 0x200, kBmpSwitch = 0x300 };

double adf_switch(ElementRef&) { return state.adf_switch; }

// The window decodes at every draw: the frequency token in its own slot, the extension as
// refreshed at the last update; 8888.8 under the lamp test.
double frequency_window(ElementRef& e) {
  const float value = panel.test == 1 ? 8888.8f
                                      : adf_frequency(e.value_word(),
                                                      sim_word(SimAdfFrequencyExtension));
  e.set_lit(true);
  e.set_hidden(state.powered != 1);
  e.print("%06.1f", value);
  return 0.0;
}

constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpOverlay, OverlayForm::Hiding),
    icon(kBmpSwitch, {90, 60}, 2, &adf_switch),
    text({60, 15}, {80, 20, ADF_COLOUR, "Quartz", 400}, &frequency_window, SimAdfFrequency),
};

template <const KeyEventId& Key>
void knob(const MouseEvent&) {
  tune(Key);
}

// Outer rings first (left inc, left dec, right inc, right dec), then the inner ones.
constexpr MouseRow kMouse[] = {
    {90, 60, 30, 30, CursorToggle, MouseClick, [](const MouseEvent&) { switch_click(); }},
    {45, 100, 15, 20, CursorIncrease, MouseRepeat, &knob<KeyAdfDigit1Inc>},
    {0, 100, 15, 20, CursorDecrease, MouseRepeat, &knob<KeyAdfDigit1Dec>},
    {185, 100, 15, 20, CursorIncrease, MouseRepeat, &knob<KeyAdfDigit3Inc>},
    {140, 100, 15, 20, CursorDecrease, MouseRepeat, &knob<KeyAdfDigit3Dec>},
    {15, 100, 15, 20, CursorDecrease, MouseRepeat, &knob<KeyAdfDigit2Dec>},
    {30, 100, 15, 20, CursorIncrease, MouseRepeat, &knob<KeyAdfDigit2Inc>},
    {155, 100, 15, 20, CursorDecrease, MouseRepeat, &knob<KeyAdfDigit4Dec>},
    {170, 100, 15, 20, CursorIncrease, MouseRepeat, &knob<KeyAdfDigit4Inc>},
};

constexpr SimToken kTokens[] = {SimBusVolts, SimAdfFrequencyExtension};

NamedVar* const kBindings[] = {&lbus, &pedlights, &test};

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

}  // namespace adf

GAUGE_MODULE(adf::kModule)
