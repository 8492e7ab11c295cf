// The element callbacks and needle tables the three RMI styles share; each style's
// panel_table.cpp puts them in its own chain order.
#pragma once

#include "gauge_module.h"
#include "simulator_catalogue.h"
#include "panel_elements.h"
#include "tarqrmi.h"

namespace rmi {

using gauge::ElementRef;
using gauge::NeedlePoint;

// Cards: 0 straight up, 180 straight down. Pointers: 0 straight up and 359 one step to its left,
// so a pointer turns a full circle over 0..359. Flag needles: 0..18 between their two stops.
inline constexpr NeedlePoint kCardPoints[] = {{150, 40, 0.0, 0.0}, {150, 260, 180.0, 0.0}};
inline constexpr NeedlePoint kPointerPoints[] = {{150, 50, 0.0, 0.0}, {149, 50, 359.0, 0.0}};
inline constexpr NeedlePoint kFlagPoints[] = {{60, 70, 0.0, 0.0}, {30, 70, 18.0, 0.0}};

// Needle card on SimHeading (glass and steam): lit with the panel, high draw bit cleared.
inline double card_needle(ElementRef& e) {
  gauge::light_with_panel(e);
  e.clear_high_bit();
  return e.value();
}

// Sprite card (card style): turned by its further source, SimHeading; it does not move.
inline double card_sprite_position(ElementRef& e) {
  gauge::light_with_panel(e);
  return e.value();
}
inline double card_sprite_angle(ElementRef& e) {
  gauge::light_with_panel(e);
  return e.further_source_value();
}

template <Pointer P>
double pointer(ElementRef& e) {
  gauge::light_with_panel(e);
  return pointer_value(P, e.value());
}

// Flag needles: element ramps, one unit per drawn frame.
inline double hdg_flag_needle(ElementRef& e) {
  gauge::light_with_panel(e);
  return hdg_flag_ramp(e.value());
}
template <Pointer P>
double pointer_flag_needle(ElementRef& e) {
  gauge::light_with_panel(e);
  return pointer_flag_ramp(P, e.value());
}

// Flag icons of the card style: no ramp, shown while flagged.
inline double flag_icon(ElementRef& e, bool flagged) {
  gauge::light_with_panel(e);
  e.set_hidden(!flagged);
  return flagged ? 1.0 : 0.0;
}
inline double hdg_flag_icon(ElementRef& e) {
  return flag_icon(e, state.rbus == 0);
}
template <Pointer P>
double pointer_flag_icon(ElementRef& e) {
  return flag_icon(e, state.pointer_flag[P] == 1);
}

// Knob pictures show the selector; only the card style lights them with the panel.
template <Pointer P>
double knob(ElementRef&) {
  return state.source[P];
}
template <Pointer P>
double knob_lit(ElementRef& e) {
  gauge::light_with_panel(e);
  return state.source[P];
}

inline void knob1_click(const gauge::MouseEvent&) {
  toggle_source(kPointer1);
}
inline void knob2_click(const gauge::MouseEvent&) {
  toggle_source(kPointer2);
}

// The three variants share their mouse list (knob 1 left, knob 2 right) and their simulator
// variables; only their chains and binding orders differ.
inline constexpr gauge::MouseRow kRmiMouse[] = {
    {40, 262, 28, 28, gauge::CursorToggle, gauge::MouseClick, &knob1_click},
    {232, 262, 28, 28, gauge::CursorToggle, gauge::MouseClick, &knob2_click},
};

inline constexpr gauge::SimToken kRmiTokens[] = {
    gauge::SimBusVolts,    gauge::SimVor1Bearing, gauge::SimAdfBearing,
    gauge::SimVor2Bearing, gauge::SimNav1ToFrom,  gauge::SimNav2ToFrom};

}  // namespace rmi
