// The centre engine stack's records: element chain, mouse list, simulator variables, bindings
// and descriptor, for either variant (the electromechanical one leaves out the fuel rows).
#include <array>
#include <cmath>

#include "engine_dials.h"
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqcenterstack.h"

namespace centrestack {

using namespace gauge;

// These stand outside the unnamed namespace because tarqcenterstack.cpp reaches them through
// extern declarations; with internal linkage they would not link. usedreset is defined in both
// variants but bound only in the glass one.
NamedVar ldcbus{pv::ldcbus}, rdcbus{pv::rdcbus}, emergdc{pv::emergdc}, tcpepr{pv::tcpepr},
    centerlights{pv::centerlights}, eprnew{pv::eprnew}, usedreset{pv::usedreset};

namespace {

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,
  kBmpDrum = 0x300,  // every digit drum: CMD windows, EPR readouts, fuel used
  kBmpCover = 0x400,
  kBmpEprNeedle = 0x500,
  kBmpN1Needle = 0x600,
  kBmpDigitNeedle = 0x700,
  kBmpEgtNeedle = 0x800,
  kBmpMarker = 0x900,
  kBmpKnobAuto = 0xa00,
  kBmpKnobManual = 0xb00,
  kBmpFuelFlowNeedle = 0xc00,
  kBmpOffFlag = 0xd00,
};

// ---- Layout: engine 1 on the left, engine 2 on the right ------------------------------------

constexpr int32_t column(int engine) { return 180 * engine; }
// Coordinates are given for engine 1 and shifted 180 pixels right for engine 2, so at(1, 70, 90)
// is {250, 90}. Moving a part here moves it on both halves.
constexpr Point at(int engine, int32_t x, int32_t y) { return {column(engine) + x, y}; }

constexpr Point epr_pivot(int e) { return at(e, 70, 90); }
constexpr Point n1_pivot(int e) { return at(e, 70, 170); }
constexpr Point n1_digit_pivot(int e) { return at(e, 130, 170); }
constexpr Point egt_pivot(int e) { return at(e, 70, 250); }
constexpr Point knob_pivot(int e) { return at(e, 130, 28); }
constexpr Point fuel_flow_pivot(int e) { return at(e, 70, 330); }

// These pivots are measured inside the needle bitmaps, unlike the panel positions above.
constexpr Point kLongNeedlePivot{2, 30};  // in the 4x32 needle bitmaps
constexpr Point kDigitNeedlePivot{1, 14};
constexpr Point kMarkerPivot{4, 34};
constexpr Point kKnobPivot{12, 12};

// A dial stores absolute panel points, not offsets, so each engine needs its own copy. The steps
// are 0.4 EPR: 0.8 at the lower left, 1.6 at the top, 2.4 at the lower right.
constexpr engines::Dial<5> kEprDial[] = {engines::linear_dial(epr_pivot(0), 0.8, 2.4),
                                         engines::linear_dial(epr_pivot(1), 0.8, 2.4)};
// The same pivot and sweep as the EPR dial with the scale in hundredths, so marker and needle line
// up: 180 lies midway between the points for 160 and 200, just as 1.8 lies between 1.6 and 2.0.
// The ends equal kKnobLowest and kKnobHighest.
constexpr engines::Dial<5> kMarkerDial[] = {engines::linear_dial(epr_pivot(0), 80, 240),
                                            engines::linear_dial(epr_pivot(1), 80, 240)};
constexpr engines::Dial<5> kN1Dial[] = {engines::linear_dial(n1_pivot(0), 0, 100),
                                        engines::linear_dial(n1_pivot(1), 0, 100)};
constexpr engines::Dial<5> kN1DigitDial[] = {engines::digit_dial(n1_digit_pivot(0)),
                                             engines::digit_dial(n1_digit_pivot(1))};
constexpr engines::Dial<5> kEgtDial[] = {engines::linear_dial(egt_pivot(0), 0, 700),
                                         engines::linear_dial(egt_pivot(1), 0, 700)};
constexpr engines::Dial<3> kFuelFlowDial[] = {engines::fuel_flow_dial(fuel_flow_pivot(0)),
                                              engines::fuel_flow_dial(fuel_flow_pivot(1))};
// The knob pictures turn one step per click, a full turn every 6.
constexpr engines::Dial<7> knob_dial(Point p) {
  // The first and last points share one tip position, so 6 clicks bring the picture back to where
  // 0 put it.
  return engines::dial(p, {{0, -12, 0}, {10, -6, 1}, {10, 6, 2}, {0, 12, 3}, {-10, 6, 4},
                           {-10, -6, 5}, {0, -12, 6}});
}
constexpr engines::Dial<7> kKnobDial[] = {knob_dial(knob_pivot(0)), knob_dial(knob_pivot(1))};

// ---- Element callbacks ----------------------------------------------------------------------

// A row's parameter: the engine, and for a drum also the drum's place (engine x 8 + drum).
constexpr int32_t engine_drum(int engine, int drum) { return engine * 8 + drum; }
// Only for rows built with for_engine, whose parameter is the bare engine index. On a drum row it
// would return the packed number, such as 9, and index past the two engines.
int engine_of(const ElementRef& e) { return e.row().parameter; }
// Undoes engine_drum: engine 2's tens drum is stored as 1 x 8 + 1 = 9, and 9 / 8 gives engine 1, 9
// % 8 gives drum 1. The factor 8 leaves room for the highest place in use, 4.
int engine_of_drum(const ElementRef& e) { return e.row().parameter / 8; }
int drum_of(const ElementRef& e) { return e.row().parameter % 8; }
const Engine& engine(const ElementRef& e) { return state.engine[engine_of(e)]; }

// Drums: the x callback keeps its place, the y callback turns the drum.
double drum_x(ElementRef& e) { return e.value(); }
// The digits are cut from the whole-number cmd_window: 180 gives 1 for the hundreds, 8 for the
// tens and 0 for the units.
double cmd_window_y(ElementRef& e) {
  light_with_panel(e);
  return cmd_window_digit(engine_of_drum(e), drum_of(e));
}
double epr_readout_y(ElementRef& e) {
  light_with_panel(e);
  return state.engine[engine_of_drum(e)].readout[drum_of(e)];
}
double fuel_used_y(ElementRef& e) {
  light_with_panel(e);
  return state.fuel_used.drum[engine_of_drum(e)][drum_of(e)];
}

// The CMD window cover hides the window while its marker is automatic.
double cover_x(ElementRef& e) {
  // Both the x and the y callback set the same flag, so the result does not depend on which of
  // them runs last.
  e.set_hidden(engine(e).marker_mode != Auto);
  return e.value();
}
double cover_y(ElementRef& e) {
  e.set_hidden(engine(e).marker_mode != Auto);
  return e.y_source_value();
}

double epr_needle_value(ElementRef& e) {
  light_with_panel(e);
  return epr_needle(engine_of(e));
}
// The row carries the N1 token, so value() is the raw percentage, scaled here by n1_factor. Unlike
// the EPR, EGT and fuel flow needles, this one does not look at side_powered.
double n1_needle(ElementRef& e) {
  light_with_panel(e);
  return n1_shown(e.value());
}
// The remainder is taken after scaling so that this needle agrees with the main one: 90 % becomes
// 87.3 shown, and the digit needle stands at 7.3.
double n1_digit_needle(ElementRef& e) {
  light_with_panel(e);
  return std::fmod(n1_shown(e.value()), 10.0);
}
double egt_needle(ElementRef& e) {
  light_with_panel(e);
  return egt_needle_c(engine_of(e));
}
// The gradual movement comes from update, which slews the marker by at most one unit each time;
// this callback just reports where it has got to.
double marker_needle(ElementRef& e) {
  light_with_panel(e);
  return engine(e).marker;
}
// The auto and manual pictures share a pivot and test opposite modes, so one shows at a time. Both
// return knob_clicks even when hidden, which keeps the angle unchanged when the mode toggles.
double knob_auto_picture(ElementRef& e) {
  e.set_hidden(engine(e).marker_mode != Auto);
  return engine(e).knob_clicks;
}
double knob_manual_picture(ElementRef& e) {
  e.set_hidden(engine(e).marker_mode != Manual);
  return engine(e).knob_clicks;
}
// The needle value is capped at 16000 and drops to 0 without power, while the fuel-used counters
// integrate the raw flow.
double fuel_flow_needle(ElementRef& e) {
  light_with_panel(e);
  return fuel_flow_needle_pph(engine_of(e));
}

// The OFF flag covers an engine's readout while its side is unpowered.
void off_flag(ElementRef& e) {
  light_with_panel(e);
  e.set_hidden(side_powered(engine_of(e)));
}
double off_flag_x(ElementRef& e) {
  off_flag(e);
  return e.value();
}
double off_flag_y(ElementRef& e) {
  off_flag(e);
  return e.y_source_value();
}

// ---- Element rows ---------------------------------------------------------------------------

constexpr ElementRow for_engine(ElementRow r, int engine) {
  r.parameter = engine;
  return r;
}
constexpr ElementRow drum(int engine, int place, Point where, ElementHandler y) {
  ElementRow r = moving_image(kBmpDrum, where, 10.0, 0.0, &drum_x, y);
  r.parameter = engine_drum(engine, place);
  return r;
}

// The values must match the digit argument of cmd_window_digit, since they travel there through
// the row parameter.
enum CmdDigit { kUnits = 0, kTens = 1, kHundreds = 2 };

// Two single rows plus 30 per-engine rows make 32; the glass variant adds ten fuel-used drums and
// two fuel flow needles for 44. Adding or removing a row means changing this count too.
constexpr size_t kElementCount = kElectromechanical ? 32 : 44;

// Chain order: background, overlay, CMD windows (hundreds, tens, units), covers, EPR needles,
// N1 needles, N1 digit needles, EGT needles, reference markers, auto knob pictures, manual knob
// pictures, EPR readouts (units, tenths, integer), [glass: fuel-used counters (units to
// ten-thousands), fuel flow needles], OFF flags; each row engine 1 then engine 2.
constexpr std::array<ElementRow, kElementCount> kElements = [] {
  std::array<ElementRow, kElementCount> rows{};
  size_t n = 0;
  // Adding more rows than the array holds indexes past its end, which constant evaluation rejects,
  // so the build stops.
  const auto add = [&](const ElementRow& r) { rows[n++] = r; };
  add(static_image(kBmpBackground));
  add(lighting_overlay(kBmpLighting,
                       kElectromechanical ? OverlayForm::Dimming : OverlayForm::Hiding));
  // The hundreds drum lands at x 60, the tens at 72 and the units at 84 for engine 1.
  for (int e = 0; e < kEngines; ++e)
    for (int d : {kHundreds, kTens, kUnits})
      add(drum(e, d, at(e, 84 - 12 * d, 16), &cmd_window_y));
  for (int e = 0; e < kEngines; ++e)
    add(for_engine(slider(kBmpCover, at(e, 58, 14), 0, 0, &cover_x, &cover_y), e));
  for (int e = 0; e < kEngines; ++e)
    add(for_engine(needle(kBmpEprNeedle, epr_pivot(e), kLongNeedlePivot, kEprDial[e].points,
                          &epr_needle_value), e));
  // N1 is attached to the rows themselves because its callbacks read value(); it is therefore
  // absent from kCommonTokens.
  constexpr SimToken kN1[] = {SimEngine1N1, SimEngine2N1};
  for (int e = 0; e < kEngines; ++e)
    add(for_engine(needle(kBmpN1Needle, n1_pivot(e), kLongNeedlePivot, kN1Dial[e].points,
                          &n1_needle, kN1[e]), e));
  for (int e = 0; e < kEngines; ++e)
    add(for_engine(needle(kBmpDigitNeedle, n1_digit_pivot(e), kDigitNeedlePivot,
                          kN1DigitDial[e].points, &n1_digit_needle, kN1[e]), e));
  for (int e = 0; e < kEngines; ++e)
    add(for_engine(needle(kBmpEgtNeedle, egt_pivot(e), kLongNeedlePivot, kEgtDial[e].points,
                          &egt_needle), e));
  for (int e = 0; e < kEngines; ++e)
    add(for_engine(needle(kBmpMarker, epr_pivot(e), kMarkerPivot, kMarkerDial[e].points,
                          &marker_needle), e));
  for (int e = 0; e < kEngines; ++e)
    add(for_engine(needle(kBmpKnobAuto, knob_pivot(e), kKnobPivot, kKnobDial[e].points,
                          &knob_auto_picture), e));
  for (int e = 0; e < kEngines; ++e)
    add(for_engine(needle(kBmpKnobManual, knob_pivot(e), kKnobPivot, kKnobDial[e].points,
                          &knob_manual_picture), e));
  // Readout drums read d.dd: the units drum right, the integer drum left of the point.
  constexpr int32_t kReadoutX[] = {128, 116, 100};
  // Index d selects both the x position and the entry of Engine::readout, so the two arrays must
  // keep the same order.
  for (int e = 0; e < kEngines; ++e)
    for (int d = 0; d < 3; ++d) add(drum(e, d, at(e, kReadoutX[d], 110), &epr_readout_y));
  if (!kElectromechanical) {
    for (int e = 0; e < kEngines; ++e)
      for (int d = 0; d < engines::FuelUsedTotalizer::kDrums; ++d)
        add(drum(e, d, at(e, 148 - 12 * d, 360), &fuel_used_y));
    for (int e = 0; e < kEngines; ++e)
      add(for_engine(needle(kBmpFuelFlowNeedle, fuel_flow_pivot(e), kLongNeedlePivot,
                            kFuelFlowDial[e].points, &fuel_flow_needle), e));
  }
  for (int e = 0; e < kEngines; ++e)
    add(for_engine(slider(kBmpOffFlag, at(e, 96, 60), 0, 0, &off_flag_x, &off_flag_y), e));
  // Catches too few rows: a throw reached during constant evaluation is a compile error, so no
  // blank rows can be left at the end of the chain.
  if (n != rows.size()) throw "the chain does not fill its element count";
  return rows;
}();

// ---- Mouse ----------------------------------------------------------------------------------

template <int E>
void increase(const MouseEvent&) {
  // The event is not used to tell the knobs apart, so the engine is fixed as a template argument
  // and each knob gets its own handler.
  knob_increase(E);
}
template <int E>
void decrease(const MouseEvent&) {
  knob_decrease(E);
}
template <int E>
void centre(const MouseEvent&) {
  knob_centre(E);
}

// Per knob: right half (increase), left half (decrease), centre (mode); knob 1 then knob 2.
constexpr MouseRow knob_right(int e, MouseHandler h) {
  // The three areas of a knob meet without overlapping: for engine 1, left spans x 112 to 126,
  // centre 126 to 134 and right 134 to 148.
  return {column(e) + 134, 14, 14, 28, CursorIncrease, MouseRepeat, h};
}
constexpr MouseRow knob_left(int e, MouseHandler h) {
  return {column(e) + 112, 14, 14, 28, CursorDecrease, MouseRepeat, h};
}
constexpr MouseRow knob_middle(int e, MouseHandler h) {
  // MouseClick rather than MouseRepeat, because a repeating toggle would flip the mode back and
  // forth while the button is held.
  return {column(e) + 126, 14, 8, 28, CursorToggle, MouseClick, h};
}
constexpr MouseRow kMouse[] = {
    knob_right(0, &increase<0>), knob_left(0, &decrease<0>), knob_middle(0, &centre<0>),
    knob_right(1, &increase<1>), knob_left(1, &decrease<1>), knob_middle(1, &centre<1>),
};

// ---- Simulator variables and bindings -------------------------------------------------------

template <typename T, size_t A, size_t B>
constexpr std::array<T, A + (kElectromechanical ? 0 : B)> with_glass(const T (&common)[A],
                                                                     const T (&glass)[B]) {
  // The length depends on the variant: six common and four glass tokens give 10 entries on glass
  // and 6 otherwise, where the glass list is ignored.
  std::array<T, A + (kElectromechanical ? 0 : B)> out{};
  for (size_t i = 0; i < A; ++i) out[i] = common[i];
  if (!kElectromechanical)
    for (size_t i = 0; i < B; ++i) out[A + i] = glass[i];
  return out;
}

// These are the variables the logic reads through sim(); a new sim() call there needs its token
// listed here or in kGlassTokens.
constexpr SimToken kCommonTokens[] = {SimAltitude,   SimEngine1PressureRatio,
                                      SimEngine2PressureRatio, SimEngine1Egt,
                                      SimEngine2Egt, SimBusVolts};
constexpr SimToken kGlassTokens[] = {SimEngine1FuelFlow, SimEngine2FuelFlow, SimClockSecond,
                                     SimRate};
constexpr auto kTokens = with_glass(kCommonTokens, kGlassTokens);

constexpr NamedVar* kCommonBindings[] = {&ldcbus, &rdcbus,       &emergdc,
                                         &tcpepr, &centerlights, &eprnew};
constexpr NamedVar* kGlassBindings[] = {&usedreset};
constexpr auto kBindings = with_glass(kCommonBindings, kGlassBindings);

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

}  // namespace centrestack

GAUGE_MODULE(centrestack::kModule)
