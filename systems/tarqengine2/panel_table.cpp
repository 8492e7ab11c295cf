// The secondary engine display's records: element chain, simulator variables, bindings and
// descriptor. It takes no mouse input.
#include <algorithm>

#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqengine2.h"

namespace engine2 {

using namespace gauge;

NamedVar test{pv::test}, lhydpress{pv::lhydpress}, rhydpress{pv::rhydpress}, ldcbus{pv::ldcbus},
    rdcbus{pv::rdcbus}, dim{pv::dim}, lfueltemp{pv::lfueltemp}, rfueltemp{pv::rfueltemp},
    lsimhydfail{pv::lsimhydfail}, rsimhydfail{pv::rsimhydfail}, centerlights{pv::centerlights};

namespace {

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,
  kBmpLamp = 0x300,  // the 14 lamps in chain order, 0x300 .. 0x1000
  kBmpLeftTape = 0x1100,
  kBmpRightTape = 0x1200,
};

enum SideIndex : int { kLeft = 0, kRight = 1 };

const Side& side_of(const ElementRef& e) { return state.side[e.row().parameter]; }
bool side_powered(int side) { return bus_on(state.side[side].dcbus); }

// ---- Readouts -------------------------------------------------------------------------------

constexpr TextStyle kQuartz{40, 18, 0x0040ff40, "Quartz", 400};
constexpr int32_t kOilQuantity[] = {14, 16};  // quarts, fixed
constexpr int32_t kOilPressureCap[] = {95, 97};
constexpr double kOilTempDivisor[] = {9, 8.9};  // degrees Rankine above 491 to degrees C, x 5
constexpr double kHydQuantityFull = 16;          // quantity fraction to the readout
constexpr int32_t kOilTempTestValue = 188;

// Every readout is drawn lit, is shown only while its side's DC bus is on, and shows its test
// value while the lamp test is on. All text goes through the element's bounded writer.
bool begin_readout(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(!side_powered(e.row().parameter));
  return panel.test == 1;
}
double three_digits(ElementRef& e, double value) {
  e.print("%3.0f", begin_readout(e) ? e.row().test_value : value);
  return 0;
}
double two_digits(ElementRef& e, double value) {
  e.print("%2.0f", begin_readout(e) ? e.row().test_value : value);
  return 0;
}

double tat(ElementRef& e) { return three_digits(e, sim(SimTotalAirTemperature)); }
double fuel_temp(ElementRef& e) { return three_digits(e, side_of(e).fueltemp); }
double oil_press(ElementRef& e) {
  return two_digits(e, std::min(side_of(e).oil_pressure, kOilPressureCap[e.row().parameter]));
}
// Prints the temperature and stores it truncated, for the OIL TEMP lamps later in the chain.
double oil_temp(ElementRef& e) {
  const int side = e.row().parameter;
  const float rankine = static_cast<float>(e.value());
  const float celsius = (rankine - 491) * 5 / static_cast<float>(kOilTempDivisor[side]);
  const bool testing = begin_readout(e);
  state.side[side].oil_temperature = testing ? kOilTempTestValue : trunc_i32(celsius);
  e.print("%3.0f", testing ? static_cast<double>(kOilTempTestValue) : celsius);
  return 0;
}
double oil_qty(ElementRef& e) { return two_digits(e, kOilQuantity[e.row().parameter]); }
double hyd_press(ElementRef& e) { return two_digits(e, side_of(e).hydpress); }
double hyd_qty(ElementRef& e) {
  const SimToken quantity = e.row().parameter == kLeft ? SimHydraulicQuantityLeft
                                                       : SimHydraulicQuantityRight;
  return two_digits(e, side_of(e).simhydfail == 1 ? 0 : kHydQuantityFull * sim(quantity));
}

constexpr ElementRow readout(Point at, int side, ElementHandler write, double test_value,
                             SimToken source = {0}) {
  ElementRow r = text(at, kQuartz, write, source);
  r.parameter = side;
  r.test_value = test_value;
  return r;
}
constexpr Point readout_at(int row, int side) { return {20 + 60 * side, 20 + 30 * row}; }

// ---- Lamps ----------------------------------------------------------------------------------

// Picture 0 while dim is 1, else picture 1; always drawn lit.
double lamp_picture() { return panel.dim == 1 ? 0 : 1; }

// Shown while the side's bus is on and the condition or the lamp test holds.
double lamp(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(!annunciator_shown(e.row()));
  return lamp_picture();
}
// SLATS T/O: the lamp test is part of its condition, inside the AUTO suppression.
double slats_takeoff_lamp(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(!(e.row().power() && e.row().condition()));
  return lamp_picture();
}

template <int S>
bool bus() {
  return side_powered(S);
}
template <int S>
bool oil_press_40() {
  return state.side[S].oil_pressure < 40 && state.side[S].oil_lamps_armed == 1;
}
template <int S>
bool oil_press_35() {
  return state.side[S].oil_pressure <= 34 && state.side[S].oil_lamps_armed == 1;
}
template <int S>
bool oil_temp_135() {
  return state.side[S].oil_temperature > 134;
}
constexpr int32_t kOilTemp165Above[] = {165, 164};
template <int S>
bool oil_temp_165() {
  return state.side[S].oil_temperature > kOilTemp165Above[S];
}
template <int S>
bool hyd_qty_low() {
  return sim(S == kLeft ? SimHydraulicQuantityLeft : SimHydraulicQuantityRight) < 0.2;
}
bool slats_takeoff() {
  return (state.takeoff_flag == 1 || panel.test == 1) && state.auto_condition == 0 &&
         state.auto_slat_state != 1;
}
bool slats_disagree() {
  return state.slat_transit == 1 || state.auto_condition == 1 || state.auto_slat_state == 1;
}
bool slats_auto() { return state.auto_slat_state == 1 || state.auto_condition == 1; }
bool slats_land() { return state.land_flag == 1; }

constexpr ElementRow lamp_row(int index, Point at, Condition condition, Condition power,
                              ElementHandler handler = &lamp) {
  ElementRow r = annunciator(kBmpLamp + 0x100 * index, at, condition, power);
  r.handlers[0] = handler;
  return r;
}
constexpr Point lamp_at(int row, int side) { return {150 + 50 * side, 20 + 24 * row}; }
constexpr Point slat_lamp_at(int row) { return {250, 20 + 24 * row}; }

// ---- Flap tapes -----------------------------------------------------------------------------

constexpr double kTapeCapDeg = 31;

double tape_x(ElementRef& e) {
  e.set_hidden(!side_powered(e.row().parameter));
  return e.value();
}
double tape_y(ElementRef& e) {
  e.set_hidden(!side_powered(e.row().parameter));
  return std::min(e.y_source_value(), kTapeCapDeg);
}
constexpr ElementRow tape(uint32_t id, Point at, int side, double y_scale, SimToken flap) {
  ElementRow r = slider(id, at, 0, y_scale, &tape_x, &tape_y, {0}, flap);
  r.parameter = side;
  return r;
}

// Chain order: background, overlay; the readouts TAT, FUEL TEMP, OIL PRESS, OIL TEMP, OIL QTY,
// HYDRAULIC PRESS, HYD QTY (left before right), so the OIL TEMP readouts store their values
// before the lamps read them; the lamps OIL PRESS 40, OIL PRESS 35, OIL TEMP 135, OIL TEMP 165,
// HYD QTY (left before right), SLATS T/O, DISAG, AUTO, LAND; the left and right flap tapes.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpLighting, OverlayForm::Hiding),
    readout(readout_at(0, kLeft), kLeft, &tat, -88),
    readout(readout_at(1, kLeft), kLeft, &fuel_temp, -88),
    readout(readout_at(1, kRight), kRight, &fuel_temp, -88),
    readout(readout_at(2, kLeft), kLeft, &oil_press, 88),
    readout(readout_at(2, kRight), kRight, &oil_press, 88),
    readout(readout_at(3, kLeft), kLeft, &oil_temp, kOilTempTestValue, SimEngine1OilTemperature),
    readout(readout_at(3, kRight), kRight, &oil_temp, kOilTempTestValue,
            SimEngine2OilTemperature),
    readout(readout_at(4, kLeft), kLeft, &oil_qty, 88),
    readout(readout_at(4, kRight), kRight, &oil_qty, 88),
    readout(readout_at(5, kLeft), kLeft, &hyd_press, 88),
    readout(readout_at(5, kRight), kRight, &hyd_press, 88),
    readout(readout_at(6, kLeft), kLeft, &hyd_qty, 88),
    readout(readout_at(6, kRight), kRight, &hyd_qty, 88),
    lamp_row(0, lamp_at(0, kLeft), &oil_press_40<kLeft>, &bus<kLeft>),
    lamp_row(1, lamp_at(0, kRight), &oil_press_40<kRight>, &bus<kRight>),
    lamp_row(2, lamp_at(1, kLeft), &oil_press_35<kLeft>, &bus<kLeft>),
    lamp_row(3, lamp_at(1, kRight), &oil_press_35<kRight>, &bus<kRight>),
    lamp_row(4, lamp_at(2, kLeft), &oil_temp_135<kLeft>, &bus<kLeft>),
    lamp_row(5, lamp_at(2, kRight), &oil_temp_135<kRight>, &bus<kRight>),
    lamp_row(6, lamp_at(3, kLeft), &oil_temp_165<kLeft>, &bus<kLeft>),
    lamp_row(7, lamp_at(3, kRight), &oil_temp_165<kRight>, &bus<kRight>),
    lamp_row(8, lamp_at(4, kLeft), &hyd_qty_low<kLeft>, &bus<kLeft>),
    lamp_row(9, lamp_at(4, kRight), &hyd_qty_low<kRight>, &bus<kRight>),
    lamp_row(10, slat_lamp_at(0), &slats_takeoff, &bus<kLeft>, &slats_takeoff_lamp),
    lamp_row(11, slat_lamp_at(1), &slats_disagree, &bus<kLeft>),
    lamp_row(12, slat_lamp_at(2), &slats_auto, &bus<kLeft>),
    lamp_row(13, slat_lamp_at(3), &slats_land, &bus<kLeft>),
    tape(kBmpLeftTape, {290, 20}, kLeft, 3.96428571428571, SimFlapPositionLeft),
    tape(kBmpRightTape, {305, 20}, kRight, 4.0, SimFlapPositionRight),
};

constexpr SimToken kTokens[] = {
    SimBusVolts,        SimEngine1OilPressure, SimEngine2OilPressure, SimHydraulicQuantityLeft,
    SimHydraulicQuantityRight, SimTotalAirTemperature, SimFlapPositionLeft, SimFlapPositionRight,
    SimTickCount,       SimStallWarning,       SimOnGround,           SimAirspeed,
    SimFlapHandlePosition, SimTimeSeconds,     SimClockMinute};

constexpr NamedVar* kBindings[] = {&test,      &lhydpress, &rhydpress,   &ldcbus,
                                   &rdcbus,    &dim,       &lfueltemp,   &rfueltemp,
                                   &lsimhydfail, &rsimhydfail, &centerlights};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .tokens = kTokens,
    .elements = kElements,
    .bindings = kBindings,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace engine2

GAUGE_MODULE(engine2::kModule)
