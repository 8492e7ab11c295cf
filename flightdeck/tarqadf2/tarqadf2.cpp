// The second ADF control panel, placarded INOPERATIVE: its switch stays at OFF and it follows
// the panel lighting, nothing else.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"

namespace adf2 {
namespace {

using namespace gauge;

NamedVar pedlights{pv::pedlights};

void update() { panel.lights_on = panel_lights_on(sim(SimBusVolts), pedlights.get()); }

double switch_at_off(ElementRef&) { return 0; }

enum : uint32_t { kBmpBackground = 0x100, kBmpOverlay = 0x200, kBmpSwitch = 0x300 };

constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpOverlay, OverlayForm::Hiding),
    icon(kBmpSwitch, {90, 60}, 2, &switch_at_off),
};

// The extension token is refreshed and not used.
constexpr SimToken kTokens[] = {SimBusVolts, SimAdfFrequencyExtension};

NamedVar* const kBindings[] = {&pedlights};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .tokens = kTokens,
    .elements = kElements,
    .bindings = kBindings,
    .update = &update,
};

}  // namespace adf2

GAUGE_MODULE(adf2::kModule)
