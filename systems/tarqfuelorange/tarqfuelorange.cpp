// Fuel quantity display logic: gallons to pounds, the quantity test and weight setting modes,
// the zero fuel weight knob, and what each readout shows under the tests.
#include "tarqfuelorange.h"

#include "simulator_catalogue.h"

namespace fuelorange {

using namespace gauge;

State state;

NamedVar centerlights{pv::centerlights};
NamedVar test{pv::test};
NamedVar ohshow{pv::ohshow};

namespace {

// Held as a double: 100 gal gives 670 lb (6.7 as a float, widened, would give 669).
constexpr double kPoundsPerGallon = 6.7;
constexpr double kCentreUnusableLb = 13;  // taken off the centre tank's pounds

constexpr double kQuantityTestTicks = 90;  // 5 s
constexpr double kWeightSettingTicks = 60;
constexpr int64_t kZeroFuelWeightStepLb = 100;

// Readout values of the two tests.
constexpr int32_t kTestTankLb = 8888, kTestCentreLb = 88888, kTestTotalLb = 88888;
constexpr int32_t kTestZeroFuelWeightLb = 888888;
constexpr int32_t kQuantityTestTankLb = 3000, kQuantityTestTotalLb = 9000;

bool lamp_test() {
  return panel.test == 1;
}

// Sums of pounds can pass the int32 range with an unbounded zero fuel weight: they are taken
// in 64 bits and held at the bounds.
int32_t tank_total_lb() {
  return saturate_i32(int64_t{state.left_lb} + state.right_lb + state.centre_lb);
}

}  // namespace

void update() {
  const double tick = sim(SimTickCount);

  // 1. Copies, power, lights.
  state.ohshow_copy = ohshow.get();
  panel.test = test.get();
  const double volts = sim(SimBusVolts);
  panel.powered = powered_by(volts);
  panel.lights_on = panel_lights_on(volts, centerlights.get());

  // 2. Quantities in pounds, or the lamp test's 8s.
  if (lamp_test()) {
    state.left_lb = kTestTankLb;
    state.right_lb = kTestTankLb;
    state.centre_lb = kTestCentreLb;
  } else {
    state.left_lb = trunc_i32(kPoundsPerGallon * sim(SimFuelQuantityLeft));
    state.right_lb = trunc_i32(kPoundsPerGallon * sim(SimFuelQuantityRight));
    state.centre_lb = trunc_i32(kPoundsPerGallon * sim(SimFuelQuantityCenter) - kCentreUnusableLb);
  }

  // 3. The quantity test ends on its deadline (an idle 0 also matches a tick of 0).
  if (state.quantity_test_end.fires(tick)) state.quantity_test = 0;

  // 4. Gross weight.
  state.gross_lb = saturate_i32(int64_t{state.left_lb} + state.right_lb + state.centre_lb +
                                state.zero_fuel_weight_lb);

  // 5. No help picture while the overlay is off.
  if (state.ohshow_copy == 0) state.help_index = 0;

  // 6. The weight setting mode ends on its deadline.
  if (state.weight_setting_end.fires_when_set(tick)) state.weight_setting = 0;
}

void power_up() {
  state = State{};
}

// The quantity test wins over the lamp test for the tanks, the total and the gross weight.
double left_readout() {
  return state.quantity_test == 1 ? kQuantityTestTankLb : state.left_lb;
}
double right_readout() {
  return state.quantity_test == 1 ? kQuantityTestTankLb : state.right_lb;
}
double centre_readout() {
  if (state.quantity_test == 1) return kQuantityTestTankLb;
  return state.centre_lb < 0 ? 0 : state.centre_lb;  // the total keeps the negative value
}
double total_readout() {
  if (state.quantity_test == 1) return kQuantityTestTotalLb;
  return lamp_test() ? kTestTotalLb : tank_total_lb();
}
double gross_weight_readout() {
  if (state.quantity_test == 1)
    return saturate_i32(int64_t{state.zero_fuel_weight_lb} + kQuantityTestTotalLb);
  return lamp_test() ? kTestTotalLb : state.gross_lb;
}
// Shown in the weight setting mode; the lamp test shows 888888 even during the quantity test.
double zero_fuel_weight_readout() {
  return lamp_test() ? kTestZeroFuelWeightLb : state.zero_fuel_weight_lb;
}

void quantity_test_press() {
  state.quantity_test_end.start(sim(SimTickCount), kQuantityTestTicks);
  state.quantity_test = 1;
  click();
}

void weight_press() {
  state.weight_setting_end.start(sim(SimTickCount), kWeightSettingTicks);
  state.weight_setting = 1;
  click();
}

// The first click only brings up the zero fuel weight; each further click while it shows
// steps it by 100 lb (no bounds) and extends the display.
void knob_turn(int32_t direction) {
  if (state.weight_setting == 1)
    state.zero_fuel_weight_lb =
        saturate_i32(int64_t{state.zero_fuel_weight_lb} + direction * kZeroFuelWeightStepLb);
  state.knob_count = saturating_add(state.knob_count, direction);
  state.weight_setting_end.start(sim(SimTickCount), kWeightSettingTicks);
  state.weight_setting = 1;
  click();
}

void help_switch_click() {
  ohshow.set(ohshow.get() == 0 ? 1 : 0);
}

void help_area(int32_t index) {
  state.help_index = index;
}

}  // namespace fuelorange
