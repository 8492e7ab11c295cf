// The fuel quantity display's records: element chain, mouse list, tokens, bindings and
// descriptor. The help overlay's bitmap id is the one parameter of the two builds.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqfuelorange.h"

// The help overlay bitmap: 0x1500 in tarqfuelorange, 0x1700 in tarqfuelorangeS.
#ifndef FUEL_HELP_OVERLAY_ID
#define FUEL_HELP_OVERLAY_ID 0x1500
#endif

namespace fuelorange {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,
  kBmpKnob = 0x300,
  kBmpHelpOverlay = FUEL_HELP_OVERLAY_ID,
  kBmpHelpPictures = 0x1800,  // eight pictures, one per help index
};

// When a readout is shown, besides needing bus volts: GROSS WEIGHT and ZERO FUEL WEIGHT share
// one place, and the weight setting mode swaps them.
enum class Shown { Always, OutsideWeightSetting, DuringWeightSetting };

using Readout = double (*)();

// An orange digital readout: always lit, hidden without bus volts, "%4.0f" or "%5.0f".
template <Readout value, int width, Shown when>
double readout(ElementRef& e) {
  const bool setting = state.weight_setting == 1;
  const bool out_of_turn = (when == Shown::OutsideWeightSetting && setting) ||
                           (when == Shown::DuringWeightSetting && !setting);
  e.set_lit(true);
  e.set_hidden(panel.powered != 1 || out_of_turn);
  if constexpr (width == 4) {
    e.print("%4.0f", value());
  } else {
    e.print("%5.0f", value());
  }
  return 0.0;
}

constexpr TextStyle kReadoutStyle{70, 20, 0x0080ff, "Quartz", 400};

// The help overlay and its picture, drawn lit while the ohshow copy is 1.
void show_with_help(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(state.ohshow_copy != 1);
}
double help_overlay_x(ElementRef& e) {
  show_with_help(e);
  return e.value();
}
double help_overlay_y(ElementRef& e) {
  show_with_help(e);
  return e.y_source_value();
}
double help_picture(ElementRef& e) {
  show_with_help(e);
  return state.help_index;
}

// The knob turns with its click count, lit with the panel lights.
double knob(ElementRef& e) {
  light_with_panel(e);
  return state.knob_count;
}

constexpr NeedlePoint kKnobScale[] = {
    {240, 160, 0.0, 0.0}, {240, 140, 1.0, 0.0}, {250, 130, 2.0, 0.0},
    {260, 140, 3.0, 0.0}, {260, 160, 4.0, 0.0},
};

// Places on the 300 x 200 display (readout boxes 70 x 20).
constexpr Point kLeftAt{15, 40}, kCentreAt{115, 40}, kRightAt{215, 40};
constexpr Point kTotalAt{115, 90}, kWeightAt{115, 140};

// Chain order: background, lighting overlay, the readouts LEFT, RIGHT, CENTER, TOTAL, GROSS
// WEIGHT and ZERO FUEL WEIGHT, the help overlay and its picture, the knob.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpLighting, OverlayForm::Hiding),
    text(kLeftAt, kReadoutStyle, &readout<&left_readout, 4, Shown::Always>),
    text(kRightAt, kReadoutStyle, &readout<&right_readout, 4, Shown::Always>),
    text(kCentreAt, kReadoutStyle, &readout<&centre_readout, 5, Shown::Always>),
    text(kTotalAt, kReadoutStyle, &readout<&total_readout, 5, Shown::Always>),
    text(kWeightAt, kReadoutStyle, &readout<&gross_weight_readout, 5, Shown::OutsideWeightSetting>),
    text(kWeightAt, kReadoutStyle,
         &readout<&zero_fuel_weight_readout, 5, Shown::DuringWeightSetting>),
    slider(kBmpHelpOverlay, {0, 0}, 0.0, 0.0, &help_overlay_x, &help_overlay_y),
    icon(kBmpHelpPictures, {0, 170}, 8, &help_picture),
    needle(kBmpKnob, {250, 150}, {2, 18}, kKnobScale, &knob),
};

template <int32_t Index>
void help(const MouseEvent&) {
  help_area(Index);
}
constexpr MouseRow help_area_over(Point at, MouseHandler h) {
  return {at.x, at.y - 15, 70, 15, CursorNormal, MouseMove, h};
}

// List order: quantity test button, weight button, knob right half, knob left half, help
// switch, then the seven help areas (move): 1 LEFT, 2 CENTER, 3 RIGHT, 4 TOTAL, 5 GROSS
// WEIGHT, 6 the two buttons, 7 the knob; each is the strip above its part of the display.
constexpr MouseRow kMouse[] = {
    {20, 140, 40, 20, CursorToggle, MouseClick, [](const MouseEvent&) { quantity_test_press(); }},
    {20, 170, 40, 20, CursorToggle, MouseClick, [](const MouseEvent&) { weight_press(); }},
    {250, 130, 20, 40, CursorIncrease, MouseRepeat, [](const MouseEvent&) { knob_turn(+1); }},
    {230, 130, 20, 40, CursorDecrease, MouseRepeat, [](const MouseEvent&) { knob_turn(-1); }},
    {280, 5, 15, 15, CursorNormal, MouseClick, [](const MouseEvent&) { help_switch_click(); }},
    help_area_over(kLeftAt, &help<1>),
    help_area_over(kCentreAt, &help<2>),
    help_area_over(kRightAt, &help<3>),
    help_area_over(kTotalAt, &help<4>),
    help_area_over(kWeightAt, &help<5>),
    {5, 120, 60, 15, CursorNormal, MouseMove, &help<6>},
    {225, 110, 60, 15, CursorNormal, MouseMove, &help<7>},
};

constexpr SimToken kTokens[] = {SimBusVolts, SimFuelQuantityLeft, SimFuelQuantityRight,
                                SimFuelQuantityCenter, SimTickCount};

NamedVar* const kBindings[] = {&centerlights, &test, &ohshow};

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

}  // namespace fuelorange

GAUGE_MODULE(fuelorange::kModule)
