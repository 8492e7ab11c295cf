// The upper hydraulic panel's records: element chain, variables and descriptor.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqhydtop.h"

namespace hydtop {
namespace {

using namespace gauge;

enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpOverlay = 0x200,
  kBmpNeedle = 0x300,
};

double left_oil(ElementRef& e) {
  light_with_panel(e);
  return oil_temperature(sim(SimEngine1OilTemperature), copies.lbus == 1 || copies.emergdc == 1,
                         115.0f);
}
double right_oil(ElementRef& e) {
  light_with_panel(e);
  return oil_temperature(sim(SimEngine2OilTemperature), copies.rbus == 1, 110.0f);
}
double left_pressure(ElementRef& e) {
  light_with_panel(e);
  return copies.lbus == 1 ? copies.lhydpress : 0;
}
double right_pressure(ElementRef& e) {
  light_with_panel(e);
  return copies.rbus == 1 ? copies.rhydpress : 0;
}

// OIL TEMP dials marked 20..170 with points at 20 and 120; HYD PRESS dials 0..4 psi x 1000
// with points at 0 and 30 (30 sits on the 3).
constexpr NeedlePoint kLeftOil[] = {{20, 60, 20.0, 0}, {60, 20, 120.0, 0}};
constexpr NeedlePoint kRightOil[] = {{120, 60, 20.0, 0}, {160, 20, 120.0, 0}};
constexpr NeedlePoint kLeftPressure[] = {{20, 150, 0.0, 0}, {60, 110, 30.0, 0}};
constexpr NeedlePoint kRightPressure[] = {{120, 150, 0.0, 0}, {160, 110, 30.0, 0}};

// Chain: background, overlay, the two OIL TEMP needles, then the two HYD PRESS needles.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpOverlay, OverlayForm::Dimming),
    needle(kBmpNeedle, {40, 60}, {2, 30}, kLeftOil, &left_oil),
    needle(kBmpNeedle, {140, 60}, {2, 30}, kRightOil, &right_oil),
    needle(kBmpNeedle, {40, 150}, {2, 30}, kLeftPressure, &left_pressure),
    needle(kBmpNeedle, {140, 150}, {2, 30}, kRightPressure, &right_pressure),
};

constexpr SimToken kTokens[] = {SimEngine1OilTemperature, SimEngine2OilTemperature, SimBusVolts};

NamedVar* const kBindings[] = {&lbus, &rbus, &lhydpress, &rhydpress, &emergdc, &centerlights};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .tokens = kTokens,
    .elements = kElements,
    .bindings = kBindings,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace hydtop

GAUGE_MODULE(hydtop::kModule)
