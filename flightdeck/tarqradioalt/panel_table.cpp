// The radio altimeter's records: lit and unlit tape copies under a lighting overlay covering
// the tape window, the power flag, the DH lamp, knob pointer, readout and marker, the mouse.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqradioalt.h"

namespace radioalt {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpTape = 0x200,       // the lit copy
  kBmpTapeUnlit = 0x300,  // the same picture, drawn unlit
  kBmpTapeLighting = 0x400,
  kBmpPowerFlag = 0x500,
  kBmpFace = 0x600,
  kBmpDhLamp = 0x700,  // 2 pictures: dim, bright
  kBmpKnobPointer = 0x800,
  kBmpDhMarker = 0x900,
};

constexpr Point kTapeWindow{20, 20};
constexpr NeedlePoint kPowerFlagPoints[] = {{30, 60, 18.0, 0.0}, {10, 60, 0.0, 0.0}};
constexpr NeedlePoint kKnobPoints[] = {{160, 130, 0.0, 0.0}, {160, 170, 4.0, 0.0}};
constexpr TextStyle kDhText{40, 16, 0xffffff, "Arial", 400};

double own_x(ElementRef& e) {
  return e.value();
}

double tape_lit(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(!(tape_shown() && panel.lights_on == 1));
  return tape_position_ft();
}
double tape_unlit(ElementRef& e) {
  e.set_lit(false);
  e.set_hidden(!(tape_shown() && panel.lights_on != 1));
  return tape_position_ft();
}
double power_flag(ElementRef& e) {  // an element ramp, one unit per drawn frame
  light_with_panel(e);
  return power_flag_ramp(e.value());
}
double knob_pointer(ElementRef&) {
  return state.knob_turns;
}  // keeps its loaded draw flags
double dh_readout(ElementRef& e) {
  light_with_panel(e);
  e.print("%.0f", static_cast<double>(state.decision_height_ft));
  return 0.0;
}
double marker_x(ElementRef& e) {
  light_with_panel(e);
  return e.value();
}
double marker_y(ElementRef& e) {
  light_with_panel(e);
  return dh_marker_offset();
}

// Chain order: background, lit tape, unlit tape, tape lighting overlay, power flag, face, DH
// lamp, DH knob pointer, DH readout, DH marker.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    moving_image(kBmpTape, kTapeWindow, 2650.0, 0.0, &own_x, &tape_lit),
    moving_image(kBmpTapeUnlit, kTapeWindow, 2650.0, 0.0, &own_x, &tape_unlit),
    lighting_overlay(kBmpTapeLighting, OverlayForm::Hiding, kTapeWindow),
    needle(kBmpPowerFlag, {10, 70}, {2, 10}, kPowerFlagPoints, &power_flag),
    static_image(kBmpFace),
    annunciator(kBmpDhLamp, {120, 20}, &dh_lamp_condition, &dh_lamp_power),
    needle(kBmpKnobPointer, {160, 150}, {2, 18}, kKnobPoints, &knob_pointer),
    text({110, 60}, kDhText, &dh_readout),
    moving_image(kBmpDhMarker, {85, 20}, 103.0, -103.0, &marker_x, &marker_y),
};

// DH reset (on the lamp), knob right area (increase), knob left area (decrease).
constexpr MouseRow kMouse[] = {
    {120, 20, 30, 20, CursorToggle, MouseClick, [](const MouseEvent&) { dh_reset(); }},
    {160, 130, 20, 40, CursorIncrease, MouseRepeat, [](const MouseEvent&) { knob_increase(); }},
    {140, 130, 20, 40, CursorDecrease, MouseRepeat, [](const MouseEvent&) { knob_decrease(); }},
};

constexpr SimToken kTokens[] = {SimRadioHeight, SimBusVolts};

NamedVar* const kBindings[] = {&lbus, &dhlight, &dim, &test, &leftlights, &dh};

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

}  // namespace radioalt

GAUGE_MODULE(radioalt::kModule)
