// Callbacks of the shared element patterns.
#include "panel_elements.h"

namespace gauge {

// Lit is set on every call and only the hidden flag follows the lights, so the overlay returns
// already lit when lights_on becomes 1 again.
double overlay_x(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(panel.lights_on != 1);
  return e.value();
}

double overlay_y(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(panel.lights_on != 1);
  return e.y_source_value();
}

namespace {
void dim_overlay(ElementRef& e) {
  e.set_lit(panel.lights_on == 1);
  // Clears the high bit whichever way the lit flag went, lights on or off.
  e.clear_high_bit();
}
}  // namespace

double overlay_dimming_x(ElementRef& e) {
  dim_overlay(e);
  return e.value();
}

double overlay_dimming_y(ElementRef& e) {
  dim_overlay(e);
  return e.y_source_value();
}

double ohpanel_picture(ElementRef& e) {
  e.set_lit(true);
  // A row without a variable counts as 0; picture then limits the index, so a copy of 5 with two
  // pictures shows picture 1.
  const int32_t copy = e.row().variable != nullptr ? *e.row().variable : 0;
  return picture(copy, e.row().pictures);
}

bool annunciator_shown(const ElementRow& row) {
  // A power test in the row replaces panel.powered and is not combined with it.
  const bool powered = row.power != nullptr ? row.power() : panel.powered == 1;
  // The lamp test stands in for the condition but not for power: an unpowered light stays hidden
  // during the test.
  const bool on = (row.condition != nullptr && row.condition()) || panel.test == 1;
  return powered && on;
}

double annunciator_state(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(!annunciator_shown(e.row()));
  return picture(panel.dim, e.row().pictures);
}

double drum_x(ElementRef& e) {
  light_with_panel(e);
  return e.value();
}

double drum_y(ElementRef& e) {
  light_with_panel(e);
  return e.row().total != nullptr ? drum_position(*e.row().total, e.row().parameter) : 0.0;
}

double comm_reader(ElementRef& e) {
  const float decoded = decode_comm_frequency(e.value_word());
  if (e.row().number != nullptr)
    *e.row().number = panel.test != 0 ? static_cast<float>(e.row().test_value) : decoded;
  e.print("%.2f", decoded);
  e.set_hidden(true);
  return 0.0;
}

double nav_flag_reader_text(ElementRef& e) {
  // parameter carries the mask that nav_flag_reader stored, for example 0x80 for the localizer.
  const int32_t flag = nav_flag(e.value_word(), static_cast<NavFlag>(e.row().parameter));
  if (e.row().variable != nullptr) *e.row().variable = flag;
  e.print(e.row().format != nullptr ? e.row().format : "%.0f", static_cast<double>(flag));
  e.set_hidden(true);
  return 0.0;
}

}  // namespace gauge
