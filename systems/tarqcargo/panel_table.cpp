// The cargo fire panel's records: element chain, mouse list, variables and descriptor.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqcargo.h"

namespace cargo {
namespace {

using namespace gauge;

enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpOverlay = 0x200,
  kBmpLamp = 0x300,
};

// The test lamp: picture 0 under the lamp test, 1 for the cargo test; always drawn lit.
double lamp(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(!(state.lamp_power == 1 && (state.cargotest == 1 || panel.test == 1)));
  return panel.test == 1 ? 0 : 1;
}

constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpOverlay, OverlayForm::Hiding),
    icon(kBmpLamp, {20, 20}, 2, &lamp),
};

constexpr MouseRow kMouse[] = {
    {20, 50, 40, 25, CursorToggle, MouseRepeat, [](const MouseEvent&) { system_test(); }},
};

constexpr SimToken kTokens[] = {SimBusVolts, SimTickCount};

NamedVar* const kBindings[] = {&cargotest, &test, &pedlights};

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

}  // namespace cargo

GAUGE_MODULE(cargo::kModule)
