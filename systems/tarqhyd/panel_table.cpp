// The hydraulic pump switch panel's records: element chain, mouse list, variables, descriptor.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqhyd.h"

namespace hyd {
namespace {

using namespace gauge;

enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpOverlay = 0x200,
  kBmpEngineSwitch = 0x300,
  kBmpAux = 0x400,
  kBmpTransfer = 0x500,
};

// Icon callbacks, where the switch position itself is the value. Engine switches hold 0 to 2, AUX
// and TRANS 0 or 1, matching the 3 and 2 passed to icon() in kElements, so an added position needs
// a change there too.
double left_engine(ElementRef&) { return switches.left_engine; }
double right_engine(ElementRef&) { return switches.right_engine; }
double aux(ElementRef&) { return switches.aux; }
double transfer(ElementRef&) { return switches.transfer; }

// Chain: background, overlay, the two ENG switches, AUX, TRANS.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpOverlay, OverlayForm::Hiding),
    icon(kBmpEngineSwitch, {20, 30}, 3, &left_engine),
    icon(kBmpEngineSwitch, {120, 30}, 3, &right_engine),
    icon(kBmpAux, {70, 30}, 2, &aux),
    icon(kBmpTransfer, {70, 80}, 2, &transfer),
};

// Each engine switch splits at y 50: the upper row covers 30 to 49 and steps up, the lower 50 to
// 69 and steps down. AUX and TRANS have one row each because a click toggles them. The tests
// address rows by index, so order matters.
constexpr MouseRow kMouse[] = {
    {20, 30, 30, 20, CursorIncrease, MouseClick, &on_mouse<left_engine_up>},
    {20, 50, 30, 20, CursorDecrease, MouseClick, &on_mouse<left_engine_down>},
    {120, 30, 30, 20, CursorIncrease, MouseClick, &on_mouse<right_engine_up>},
    {120, 50, 30, 20, CursorDecrease, MouseClick, &on_mouse<right_engine_down>},
    {70, 30, 30, 40, CursorToggle, MouseClick, &on_mouse<aux_toggle>},
    {70, 80, 30, 30, CursorToggle, MouseClick, &on_mouse<transfer_toggle>},
};

// update reads all three; power_up needs the right engine's N2 alone.
constexpr SimToken kTokens[] = {SimEngine2N2, SimEngine1N2, SimBusVolts};

// The two pressures are stepped by update; the other six are its inputs.
NamedVar* const kBindings[] = {&lhydpress,   &rhydpress,   &lfire, &rfire,
                               &lsimhydfail, &rsimhydfail, &lbus,  &leftlights};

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

}  // namespace hyd

GAUGE_MODULE(hyd::kModule)
