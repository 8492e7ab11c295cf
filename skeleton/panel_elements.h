// The element patterns the panels share: the lighting overlay, annunciator lights, the
// lighting icon of the ohpanel panels, digit drums, packed-decimal and NAV flag readers.
// A module puts a row of the pattern into its element chain and gives its own values; the
// pattern's callback reads the panel copies of panel.h.
#pragma once

#include "gauge_module.h"
#include "panel.h"

namespace gauge {

// ---- Lighting -------------------------------------------------------------------------------

enum class OverlayForm {
  Hiding,   // always lit; hidden while the panel lights are off
  Dimming,  // always drawn; lit (with the high bit cleared) while the lights are on, else unlit
};

double overlay_x(ElementRef& e);  // returns its own value slot, so it never moves
double overlay_y(ElementRef& e);  // returns its y source's value
double overlay_dimming_x(ElementRef& e);
double overlay_dimming_y(ElementRef& e);

// A full-size slider over the panel, both scales and both tokens 0.
constexpr ElementRow lighting_overlay(uint32_t id, OverlayForm form, Point at = {}) {
  return form == OverlayForm::Hiding
             ? slider(id, at, 0.0, 0.0, &overlay_x, &overlay_y)
             : slider(id, at, 0.0, 0.0, &overlay_dimming_x, &overlay_dimming_y);
}

// Sets DrawLit while PanelLightsOn and clears it while not: every lit element does this.
inline void light_with_panel(ElementRef& e) { e.set_lit(panel.lights_on == 1); }

// The lighting of the two panels switched by ohpanel: a two-picture icon right after the
// background showing the module's copy of ohpanel, always lit, with no bus-voltage condition.
double ohpanel_picture(ElementRef& e);
constexpr ElementRow ohpanel_lighting(uint32_t id, int32_t* ohpanel_copy) {
  ElementRow r = icon(id, {0, 0}, 2, &ohpanel_picture);
  r.variable = ohpanel_copy;
  return r;
}

// ---- Annunciator lights ---------------------------------------------------------------------

// A two-picture light: the picture is the dim copy (kept within the two pictures), it is always
// lit, and it is shown only while powered and while its condition or the lamp test holds.
// By default the power is the panel's powered flag; a light can name its own power test.
double annunciator_state(ElementRef& e);
bool annunciator_shown(const ElementRow& row);
constexpr ElementRow annunciator(uint32_t id, Point at, Condition condition,
                                 Condition power = nullptr) {
  ElementRow r = icon(id, at, 2, &annunciator_state);
  r.condition = condition;
  r.power = power;
  return r;
}

// ---- Digit drums ----------------------------------------------------------------------------

// Drums are lit elements: lit while PanelLightsOn.
double drum_x(ElementRef& e);  // its own value slot
double drum_y(ElementRef& e);  // drum_position(total, k)

// Drum k (0 the lowest) of a rolling total held by the module as a float.
constexpr ElementRow rolling_drum(uint32_t id, Point at, int32_t k, const float* total) {
  ElementRow r = moving_image(id, at, 10.0, 0.0, &drum_x, &drum_y);
  r.parameter = k;
  r.total = total;
  return r;
}

// ---- Readers --------------------------------------------------------------------------------

// A hidden text element that reads a COMM frequency from its token for the logic: it stores the
// decoded value in the module's float (the test value while the lamp test copy is not 0),
// prints the decoded value, hides itself and returns 0.
double comm_reader(ElementRef& e);
constexpr ElementRow reader_string(Point at, SimToken token, float* out, double test_value) {
  ElementRow r = text(at, {60, 12, 0x0000ff00, "Courier New", 400}, &comm_reader, token);
  r.number = out;
  r.test_value = test_value;
  return r;
}

// A hidden text element that reads one flag of a NAV flag word: it stores the flag (1 or 0) in
// the module's integer, prints it as a number with the module's format ("%.2f", "%.0f"), hides
// itself and returns 0. The logic uses the flag of the last draw.
double nav_flag_reader_text(ElementRef& e);
constexpr ElementRow nav_flag_reader(Point at, SimToken token, NavFlag flag, int32_t* out,
                                     const char* format = "%.2f") {
  ElementRow r = text(at, {60, 12, 0x0000ff00, "Courier New", 400}, &nav_flag_reader_text, token);
  r.parameter = static_cast<int32_t>(flag);
  r.variable = out;
  r.format = format;
  return r;
}

}  // namespace gauge
