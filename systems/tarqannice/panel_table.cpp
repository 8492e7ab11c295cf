// The ice protection annunciator panel's records: the lighting overlay and thirteen lights in
// drawing order, no mouse rectangles.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqannice.h"

namespace annice {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt); each light has its dim and bright picture.
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,
  kBmpLeftEngAntiIce = 0x300,
  kBmpRightEngAntiIce = 0x400,
  kBmpWingAntiIce = 0x500,
  kBmpTailDeIce = 0x600,
  kBmpBar = 0x700,
  kBmpPitotHeaterOff = 0x800,
  kBmpTempHigh = 0x900,
  kBmpPressAbnormal = 0xa00,
  kBmpSupplyPressHigh = 0xb00,
  kBmpLeftValve = 0xc00,
  kBmpRightValve = 0xd00,
  kBmpLeftTempLow = 0xe00,
  kBmpRightTempLow = 0xf00,
};

constexpr Point light_at(int column, int row) {
  return {10 + 70 * column, 10 + 25 * row};
}

// Drawing order; the unlabelled bar, TEMP HIGH and SUPPLY PRESS HI light only in the lamp test.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpLighting, OverlayForm::Hiding),
    annunciator(kBmpLeftEngAntiIce, light_at(0, 0), [] { return sim(SimEngine1AntiIce) == 1; }),
    annunciator(kBmpRightEngAntiIce, light_at(1, 0), [] { return sim(SimEngine2AntiIce) == 1; }),
    annunciator(kBmpWingAntiIce, light_at(2, 0),
                [] { return state.airfoil == 1 && state.tailice == 0; }),
    annunciator(kBmpTailDeIce, light_at(3, 0), [] { return state.tailice == 1; }),
    annunciator(kBmpBar, light_at(0, 1), nullptr),
    annunciator(kBmpPitotHeaterOff, light_at(1, 1), &pitot_heater_off),
    annunciator(kBmpTempHigh, light_at(2, 1), nullptr),
    annunciator(kBmpPressAbnormal, light_at(3, 1), &airfoil_press_abnormal),
    annunciator(kBmpSupplyPressHigh, light_at(0, 2), nullptr),
    annunciator(kBmpLeftValve, light_at(1, 2),
                [] { return state.left.position != sim(SimEngine1AntiIce); }),
    annunciator(kBmpRightValve, light_at(2, 2),
                [] { return state.right.position != sim(SimEngine2AntiIce); }),
    annunciator(kBmpLeftTempLow, light_at(0, 3), [] { return state.temp_low_left == 1; }),
    annunciator(kBmpRightTempLow, light_at(1, 3), [] { return state.temp_low_right == 1; }),
};

// Refreshed in the order of the update's first step.
constexpr SimToken kTokens[] = {SimBusVolts,  SimEngine1AntiIce, SimEngine2AntiIce,
                                SimPitotHeat, SimClockSecond,    SimOnGround};

// Bound in the order of the panel's inputs, then the caution it writes.
NamedVar* const kBindings[] = {&airfoil, &tailice, &wingicelow, &dim, &test, &ohlights, &caution};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .skeleton = Skeleton::Plain,
    .tokens = kTokens,
    .elements = kElements,
    .bindings = kBindings,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace annice

GAUGE_MODULE(annice::kModule)
