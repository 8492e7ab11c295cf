// The lower engine stack's records: element chain, simulator variables, bindings and
// descriptor. It takes no mouse input.
#include <cmath>

#include "engine_dials.h"
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqlowerstack.h"

namespace lowerstack {

using namespace gauge;

NamedVar emergdc{pv::emergdc}, ldcbus{pv::ldcbus}, rdcbus{pv::rdcbus}, lbus{pv::lbus},
    rbus{pv::rbus}, centerlights{pv::centerlights}, usedreset{pv::usedreset};

namespace {

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,
  kBmpN2Needle = 0x300,
  kBmpDigitNeedle = 0x400,
  kBmpDrum = 0x500,
  kBmpFuelFlowNeedle = 0x600,
  kBmpFlapNeedle = 0x700,  // left and right flap share the dial
};

// ---- Layout: engine 1 on the left, engine 2 on the right, the flap dial in the middle -------

constexpr int32_t column(int engine) { return 220 * engine; }
constexpr Point at(int engine, int32_t x, int32_t y) { return {column(engine) + x, y}; }
constexpr Point n2_pivot(int e) { return at(e, 60, 60); }
constexpr Point n2_digit_pivot(int e) { return at(e, 110, 60); }
constexpr Point fuel_flow_pivot(int e) { return at(e, 60, 150); }
constexpr Point kFlapPivot{190, 110};

constexpr Point kLongNeedlePivot{2, 30};
constexpr Point kDigitNeedlePivot{1, 14};

constexpr engines::Dial<5> kN2Dial[] = {engines::linear_dial(n2_pivot(0), 0, 100),
                                        engines::linear_dial(n2_pivot(1), 0, 100)};
constexpr engines::Dial<5> kN2DigitDial[] = {engines::digit_dial(n2_digit_pivot(0)),
                                             engines::digit_dial(n2_digit_pivot(1))};
constexpr engines::Dial<3> kFuelFlowDial[] = {engines::fuel_flow_dial(fuel_flow_pivot(0)),
                                              engines::fuel_flow_dial(fuel_flow_pivot(1))};
// The flap dial is not linear: 0 to 17 and 17 to 34 each take a quarter turn, 34 to 40 the last.
constexpr engines::Dial<4> kFlapDial =
    engines::dial(kFlapPivot, {{-21, 21, 0}, {-21, -21, 17}, {21, -21, 34}, {21, 21, 40}});

// ---- Element callbacks ----------------------------------------------------------------------

// A row's parameter: the engine (or flap side), and for a drum also its place (x 8 + drum).
constexpr int32_t engine_drum(int engine, int drum) { return engine * 8 + drum; }

double n2_needle(ElementRef& e) {
  light_with_panel(e);
  return n2_shown(e.value());
}
double n2_digit_needle(ElementRef& e) {
  light_with_panel(e);
  return std::fmod(n2_shown(e.value()), 10.0);
}
double drum_x(ElementRef& e) { return e.value(); }
double fuel_used_y(ElementRef& e) {
  light_with_panel(e);
  return state.fuel_used.drum[e.row().parameter / 8][e.row().parameter % 8];
}
double fuel_flow_needle(ElementRef& e) {
  light_with_panel(e);
  return fuel_flow_needle_pph(e.row().parameter);
}
double flap_needle(ElementRef& e) {
  light_with_panel(e);
  return flap_needle_deg(e.row().parameter);
}

constexpr ElementRow for_side(ElementRow r, int side) {
  r.parameter = side;
  return r;
}
// Fuel-used drum of place k (0 the units), shown left to right from the ten-thousands.
constexpr ElementRow fuel_used_drum(int engine, int k) {
  ElementRow r = moving_image(kBmpDrum, at(engine, 100 - 12 * k, 200), 10.0, 0.0, &drum_x,
                              &fuel_used_y);
  r.parameter = engine_drum(engine, k);
  return r;
}

constexpr SimToken kN2[] = {SimEngine1N2, SimEngine2N2};
constexpr ElementRow n2(int e) {
  return for_side(needle(kBmpN2Needle, n2_pivot(e), kLongNeedlePivot, kN2Dial[e].points,
                         &n2_needle, kN2[e]), e);
}
constexpr ElementRow n2_digit(int e) {
  return for_side(needle(kBmpDigitNeedle, n2_digit_pivot(e), kDigitNeedlePivot,
                         kN2DigitDial[e].points, &n2_digit_needle, kN2[e]), e);
}
constexpr ElementRow fuel_flow(int e) {
  return for_side(needle(kBmpFuelFlowNeedle, fuel_flow_pivot(e), kLongNeedlePivot,
                         kFuelFlowDial[e].points, &fuel_flow_needle), e);
}
constexpr ElementRow flap(int side) {
  return for_side(needle(kBmpFlapNeedle, kFlapPivot, kLongNeedlePivot, kFlapDial.points,
                         &flap_needle), side);
}

// Chain order: background, overlay, N2 needles, N2 digit needles, fuel-used counters (each
// ten-thousands to units), fuel flow needles, left flap, right flap; engine 1 before engine 2.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpLighting, OverlayForm::Dimming),
    n2(0), n2(1),
    n2_digit(0), n2_digit(1),
    fuel_used_drum(0, 4), fuel_used_drum(0, 3), fuel_used_drum(0, 2), fuel_used_drum(0, 1),
    fuel_used_drum(0, 0),
    fuel_used_drum(1, 4), fuel_used_drum(1, 3), fuel_used_drum(1, 2), fuel_used_drum(1, 1),
    fuel_used_drum(1, 0),
    fuel_flow(0), fuel_flow(1),
    flap(0), flap(1),
};

constexpr SimToken kTokens[] = {SimEngine1FuelFlow, SimEngine2FuelFlow, SimFlapPositionLeft,
                                SimFlapPositionRight, SimBusVolts, SimRate, SimClockSecond};

constexpr NamedVar* kBindings[] = {&emergdc, &ldcbus, &rdcbus, &lbus, &rbus, &centerlights,
                                   &usedreset};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .tokens = kTokens,
    .elements = kElements,
    .bindings = kBindings,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace lowerstack

GAUGE_MODULE(lowerstack::kModule)
