// The engine annunciator panel's records: the lighting overlay and twelve lights in drawing
// order, no mouse rectangles.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqanneng.h"

namespace anneng {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt); each light has its dim and bright picture.
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,
  kBmpLeftFuelHeat = 0x300,
  kBmpRightFuelHeat = 0x400,
  kBmpEngSync = 0x500,
  kBmpArtInop = 0x600,
  kBmpLeftStartValve = 0x700,
  kBmpRightStartValve = 0x800,
  kBmpOilStrainer = 0x900,
  kBmpLeftOilPress = 0xa00,
  kBmpRightOilPress = 0xb00,
  kBmpLeftInletPress = 0xc00,
  kBmpRightInletPress = 0xd00,
  kBmpFuelFilter = 0xe00,
};

constexpr Point light_at(int column, int row) {
  return {10 + 70 * column, 10 + 25 * row};
}

// Drawing order; OIL STRAINER CLOGGING and FUEL FILTER PRESS DROP light only in the lamp test.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpLighting, OverlayForm::Hiding),
    annunciator(kBmpLeftFuelHeat, light_at(0, 0), [] { return state.lfuelheat == 1; }),
    annunciator(kBmpRightFuelHeat, light_at(1, 0), [] { return state.rfuelheat == 1; }),
    annunciator(kBmpEngSync, light_at(2, 0), [] { return state.engsync == 1; }),
    annunciator(kBmpArtInop, light_at(3, 0), [] { return state.artinop == 1; }),
    annunciator(kBmpLeftStartValve, light_at(0, 1), [] { return sim(SimEngine1Starter) == 1; }),
    annunciator(kBmpRightStartValve, light_at(1, 1), [] { return sim(SimEngine2Starter) == 1; }),
    annunciator(kBmpOilStrainer, light_at(2, 1), nullptr),
    annunciator(kBmpLeftOilPress, light_at(0, 2), [] { return state.left_oil_low == 1; }),
    annunciator(kBmpRightOilPress, light_at(1, 2), [] { return state.right_oil_low == 1; }),
    annunciator(kBmpLeftInletPress, light_at(2, 2), [] { return state.left_inlet_low == 1; }),
    annunciator(kBmpRightInletPress, light_at(3, 2), [] { return state.right_inlet_low == 1; }),
    annunciator(kBmpFuelFilter, light_at(3, 1), nullptr),
};

// Refreshed in this order: the bus voltage, then the two starters.
constexpr SimToken kTokens[] = {SimBusVolts, SimEngine1Starter, SimEngine2Starter};

// Bound in the order of the panel's inputs: the conditions, then dim, test, ohlights and
// the caution it writes.
NamedVar* const kBindings[] = {
    &lfuelheat, &rfuelheat, &engsync,      &artinop, &loillow, &roillow,  &bothoillow,
    &lpresslow, &rpresslow, &bothpresslow, &dim,     &test,    &ohlights, &caution,
};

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

}  // namespace anneng

GAUGE_MODULE(anneng::kModule)
