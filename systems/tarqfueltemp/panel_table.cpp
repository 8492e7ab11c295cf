// The fuel temperature indicator's records: element chain, token, bindings and descriptor.
// It takes no mouse input.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqfueltemp.h"

namespace fueltemp {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,
  kBmpNeedle = 0x300,  // shared by both needles
  kBmpCover = 0x400,
};

double left_needle(ElementRef& e) {
  light_with_panel(e);
  return left_needle_c();
}
double right_needle(ElementRef& e) {
  light_with_panel(e);
  return right_needle_c();
}

// The two needles swing on opposite arcs of the 160 x 160 dial: the left one from 80 at the
// top to -40 at the bottom, the right one from -40 at the bottom to 80 at the top.
constexpr NeedlePoint kLeftScale[] = {{40, 20, 80.0, 0.0}, {40, 140, -40.0, 0.0}};
constexpr NeedlePoint kRightScale[] = {{120, 140, -40.0, 0.0}, {120, 20, 80.0, 0.0}};

// Chain order: background, lighting overlay (dimming form), left needle, right needle, cover.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpLighting, OverlayForm::Dimming),
    needle(kBmpNeedle, {80, 80}, {2, 40}, kLeftScale, &left_needle),
    needle(kBmpNeedle, {80, 80}, {2, 40}, kRightScale, &right_needle),
    static_image(kBmpCover, {60, 60}),
};

constexpr SimToken kTokens[] = {SimBusVolts};

NamedVar* const kBindings[] = {&ldcbus, &rdcbus, &centerlights, &lfueltemp, &rfueltemp};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .tokens = kTokens,
    .elements = kElements,
    .bindings = kBindings,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace fueltemp

GAUGE_MODULE(fueltemp::kModule)
