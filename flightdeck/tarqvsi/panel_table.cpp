// The VSI's records: scale, needle and V/S FAIL over the background, all drawn lit; no mouse.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqvsi.h"

namespace vsi {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpScale = 0x200,  // 2 pictures
  kBmpNeedle = 0x300,
  kBmpFail = 0x400,  // 2 pictures
};

// Feet per minute: zero points left, climb upward, descent downward, 1000 ft/min apart.
constexpr NeedlePoint kNeedlePoints[] = {
    {75, 150, -6000.0, 0.0}, {58, 140, -5000.0, 0.0}, {44, 128, -4000.0, 0.0},
    {33, 115, -3000.0, 0.0}, {26, 102, -2000.0, 0.0}, {22, 90, -1000.0, 0.0},
    {20, 75, 0.0, 0.0},      {22, 60, 1000.0, 0.0},   {26, 48, 2000.0, 0.0},
    {33, 35, 3000.0, 0.0},   {44, 22, 4000.0, 0.0},   {58, 10, 5000.0, 0.0},
    {75, 0, 6000.0, 0.0},
};

double scale(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(!powered());
  return e.value();
}
double needle_value(ElementRef& e) {  // the slot holds SimVerticalSpeed, ft/s
  e.set_lit(true);
  e.set_hidden(!(powered() && !failed()));
  return needle_fpm(e.value());
}
double fail_message(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(!(powered() && failed()));
  return e.value();
}

// Chain order: background, scale picture, needle, V/S FAIL picture.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    icon(kBmpScale, {0, 0}, 2, &scale),
    needle(kBmpNeedle, {90, 75}, {2, 60}, kNeedlePoints, &needle_value, SimVerticalSpeed),
    icon(kBmpFail, {30, 60}, 2, &fail_message),
};

constexpr SimToken kTokens[] = {SimVsiFailureA, SimVsiFailureB};

NamedVar* const kBindings[] = {&emergac};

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

}  // namespace vsi

GAUGE_MODULE(vsi::kModule)
