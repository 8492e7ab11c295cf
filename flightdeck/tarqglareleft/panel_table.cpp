// The left glareshield panel's records: element chain, mouse list, simulator tokens, bindings
// and descriptor.
#include "gauge_module.h"
#include "panel.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqglareleft.h"

namespace glareleft {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,
  kBmpToggleLamp = 0x300,
  kBmpSelector = 0x400,
  kBmpCourseKnob = 0x500,
};

constexpr TextStyle kReadout{80, 20, 0x0080ff, "Quartz", 200};

// Lamp-test values of the two windows.
constexpr float kTestFrequencyMhz = 888.88f;
constexpr float kTestCourseDeg = 888;

bool lamp_test() {
  return panel.test == 1;
}

void show_window(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(state.powered != 1);
}

// Decodes its own packed-decimal token: 0x1090 reads "110.90".
double frequency_window(ElementRef& e) {
  show_window(e);
  const float mhz = lamp_test() ? kTestFrequencyMhz : decode_comm_frequency(e.value_word());
  e.print("%.2f", mhz);
  return 0;
}

double course_window(ElementRef& e) {
  show_window(e);
  float deg = lamp_test() ? kTestCourseDeg : static_cast<float>(sim(SimNav1Course));
  if (deg == 0) deg = 360;  // north shows as 360, never 000
  e.print("%03.0f", deg);
  return 0;
}

// The lamp and the selector keep their draw flags as loaded.
double toggle_lamp(ElementRef& e) {
  return picture(trunc_i32(e.value()), e.row().pictures);
}
double selector(ElementRef& e) {
  return picture(state.selector, e.row().pictures);
}
double course_knob_pointer(ElementRef&) {
  return state.course_knob_turns;
}

// Knob pointer: turn count 0 points straight up from the pivot, 4 straight down.
constexpr NeedlePoint kCourseKnobPoints[] = {{160, 28, 0.0, 0.0}, {160, 48, 4.0, 0.0}};

// Chain order: background, lighting, frequency, course, toggle lamp, selector, course knob.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpLighting, OverlayForm::Hiding),
    text({20, 10}, kReadout, &frequency_window, SimNav1Frequency),
    text({120, 10}, kReadout, &course_window),
    icon(kBmpToggleLamp, {210, 10}, 2, &toggle_lamp, SimGlareshieldLamp),
    icon(kBmpSelector, {250, 10}, 3, &selector),
    needle(kBmpCourseKnob, {160, 38}, {2, 10}, kCourseKnobPoints, &course_knob_pointer),
};

// List order: NAV inner up, outer up, inner down, outer down (left to right under the window
// they run outer down, inner down, inner up, outer up), course down and up, toggle button,
// selector upper and lower areas.
constexpr MouseRow kMouse[] = {
    {60, 32, 20, 16, CursorIncrease, MouseRepeat,
     [](const MouseEvent&) { nav_knob(KeyNav1InnerInc); }},
    {80, 32, 20, 16, CursorIncrease, MouseRepeat,
     [](const MouseEvent&) { nav_knob(KeyNav1OuterInc); }},
    {40, 32, 20, 16, CursorDecrease, MouseRepeat,
     [](const MouseEvent&) { nav_knob(KeyNav1InnerDec); }},
    {20, 32, 20, 16, CursorDecrease, MouseRepeat,
     [](const MouseEvent&) { nav_knob(KeyNav1OuterDec); }},
    {140, 32, 20, 16, CursorDecrease, MouseRepeat, [](const MouseEvent&) { course_knob(-1); }},
    {160, 32, 20, 16, CursorIncrease, MouseRepeat, [](const MouseEvent&) { course_knob(+1); }},
    {210, 10, 24, 24, CursorToggle, MouseClick, [](const MouseEvent&) { toggle_button(); }},
    {250, 10, 24, 20, CursorDecrease, MouseClick, [](const MouseEvent&) { selector_up(); }},
    {250, 30, 24, 20, CursorIncrease, MouseClick, [](const MouseEvent&) { selector_down(); }},
};

// Refreshed in this order; the frequency and the lamp are element sources.
constexpr SimToken kTokens[] = {SimBusVolts, SimGlareshieldSelectorB, SimGlareshieldSelectorA,
                                SimNav1Course};

NamedVar* const kBindings[] = {&centerlights, &emergac, &emergdc, &test};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .skeleton = Skeleton::Plain,
    .tokens = kTokens,
    .elements = kElements,
    .mouse = kMouse,
    .bindings = kBindings,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace glareleft

GAUGE_MODULE(glareleft::kModule)
