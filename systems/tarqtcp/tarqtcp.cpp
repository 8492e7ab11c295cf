// Thrust rating computer logic: the update steps in their order (copies, limit slew toward the
// previous update's target, TEST timer, NO MODE condition, tables, target, publishing) and the
// buttons and knob.
#include "tarqtcp.h"

#include "epr_tables.h"
#include "gauge_module.h"
#include "simulator_catalogue.h"

namespace tcp {

using namespace gauge;

State state{};

// Bound in panel_table.cpp.
extern NamedVar lbus, art, artactive, airfoil, bleedair, goaroundp, centerlights, dim, test,
    asstemp, tcpepr, trimode, tcpmode, flex;

namespace {

constexpr int32_t kPowerUpLimit = 180;   // EPR 1.80
constexpr int32_t kTestLimit = 204;      // unpowered or under TEST the limit runs to EPR 2.04
constexpr double kTestTicks = 12;        // TEST holds the limit this long after the last press
constexpr int32_t kArtBonus = 5;         // artactive adds 0.05 to the take-off limit
constexpr int32_t kMctOverClimb = 4;     // the maximum continuous limit: climb + 0.04
constexpr uint32_t kAssumedHighest = 59;  // ASSUMED TEMP range, degrees C (compared unsigned)
constexpr uint32_t kAssumedLowest = 1;
// Anti-ice limits on the outside temperature, degrees C.
constexpr float kGroundEngineAntiIceC = 10;
constexpr float kAntiIceC = 14;

bool no_mode_condition(float c) {
  const bool eai = state.engine_anti_ice == 1;
  const bool wing = airfoil.get() == 1;
  return state.mode == NoMode || (state.mode == FlexTakeOff && art.get() == 1) ||
         (sim(SimOnGround) == 1 && eai && c > kGroundEngineAntiIceC) ||
         ((eai || wing) && c > kAntiIceC) || (wing && !eai) ||
         (state.mode >= MaxContinuous && bleedair.get() == 0);
}

void read_tables(int32_t altitude_ft, int32_t c) {
  state.takeoff_value =
      row_of(kTakeOffEprTable, altitude_ft).epr[band_of(kTakeOffColumnsC, c)];
  const ClassRow& climb = row_of(kClimbEprTable, altitude_ft);
  state.climb_class = climb.altitude_class;
  state.climb_value = climb.epr[band_of(kClimbColumnsC, c)];
  const ClassRow& cruise = row_of(kCruiseEprTable, altitude_ft);
  state.cruise_class = cruise.altitude_class;
  state.cruise_value = cruise.epr[band_of(kCruiseColumnsC, c)];
}

// The limit of the current mode; NoMode, and TO FLEX with art, keep the last one.
int32_t target_of_mode() {
  switch (state.mode) {
    case TakeOff: return state.takeoff_value + (artactive.get() == 1 ? kArtBonus : 0);
    case FlexTakeOff: return art.get() == 0 ? state.takeoff_value : state.target;
    case GoAround: return state.takeoff_value;
    case MaxContinuous: return state.climb_value + kMctOverClimb;
    case Climb: return state.climb_value;
    case Cruise: return state.cruise_value;
    default: return state.target;
  }
}

}  // namespace

void update() {
  state.lbus = lbus.get();
  panel.dim = dim.get();
  panel.test = test.get();
  state.outside_c = static_cast<float>(256 * sim(SimAmbientTemperature));
  state.altitude_ft = trunc_i32(sim(SimAltitude));
  panel.lights_on = panel_lights_on(sim(SimBusVolts), centerlights.get());

  // The target here is the one computed in the previous update.
  const bool held = state.lbus == 0 || state.test == 1;
  state.limit = slew(state.limit, held ? kTestLimit : state.target, 1);

  if (state.test_deadline.fires_when_set(sim(SimTickCount))) state.test = 0;

  state.engine_anti_ice = sim(SimEngine1AntiIce) == 1 || sim(SimEngine2AntiIce) == 1;
  state.no_mode = no_mode_condition(state.outside_c);

  state.table_c = state.mode == FlexTakeOff ? asstemp.get() : trunc_i32(state.outside_c);
  read_tables(state.altitude_ft, state.table_c);
  state.target = target_of_mode();

  tcpepr.set(state.limit);
  flex.set(state.mode == FlexTakeOff);
  tcpmode.set(state.mode != NoMode);
  // Go-around forces GA after flex and tcpmode are written; GA stays until a button is pressed.
  if (goaroundp.get() == 1) state.mode = GoAround;
  trimode.set(state.mode);
}

void power_up() {
  state = State{};
  state.limit = kPowerUpLimit;
  state.target = kPowerUpLimit;
}

void test_press() {
  state.test_deadline.start(sim(SimTickCount), kTestTicks);
  state.test = 1;
  state.mode = NoMode;
}

void select_mode(ThrustRatingMode mode) { state.mode = mode; }

void assumed_temp_increase() {
  const int32_t t = asstemp.get();
  if (state.mode == FlexTakeOff && static_cast<uint32_t>(t) <= kAssumedHighest - 1)
    asstemp.set(t + 1);
  click();
}

void assumed_temp_decrease() {
  const int32_t t = asstemp.get();
  if (static_cast<uint32_t>(t) > kAssumedLowest && state.mode == FlexTakeOff)
    asstemp.set(saturating_add(t, -1));
  click();
}

}  // namespace tcp
