// Secondary engine display logic: the update steps in their order (copies and oil pressures,
// slat lamp sequence, auto-slat state, AUTO condition, oil lamp arming).
#include "tarqengine2.h"

#include "gauge_module.h"
#include "simulator_catalogue.h"

namespace engine2 {

using namespace gauge;

State state{};

// Bound in panel_table.cpp.
extern NamedVar test, lhydpress, rhydpress, ldcbus, rdcbus, dim, lfueltemp, rfueltemp,
    lsimhydfail, rsimhydfail, centerlights;

namespace {

// Raw oil pressure token per psi of the readout, left and right.
constexpr double kOilPressureDivisor[kSides] = {75, 76};
constexpr SimToken kOilPressure[kSides] = {SimEngine1OilPressure, SimEngine2OilPressure};

// Flap positions (degrees of SimFlapPositionLeft) of the slat lamps.
constexpr double kTakeOffBelowDeg = 16;  // 0 < F < 16 takes the slats to T/O
constexpr double kLandAboveDeg = 15;     // F > 15 takes them to LAND
constexpr double kToTakeOffTicks = 32;
constexpr double kTransitTicks = 36;  // to retracted and to LAND

// Flap handle (SimFlapHandlePosition) range of the auto slats, and their time on the ground.
constexpr double kAutoSlatHandleAbove = 6000;
constexpr double kAutoSlatHandleBelow = 7000;
constexpr double kAutoSlatSeconds = 5;
constexpr double kAutoSlatSpeedBelowKt = 240;

// Oil lamps: disarmed 5 minutes after hydraulic pressure fell to 400 psi or less on the ground,
// armed again above 500 psi or in the air.
constexpr int32_t kHydPressureDownAtMost = 4;
constexpr int32_t kHydPressureUpAbove = 5;
constexpr double kOilLampMinutes = 5;

void slat_sequence(double flap_deg, double tick) {
  State& s = state;
  const bool takeoff_range = flap_deg > 0 && flap_deg < kTakeOffBelowDeg;
  if (takeoff_range && s.slat_transit == 0 && s.takeoff_flag == 0) {
    s.slat_transit = 1;
    s.to_takeoff.start(tick, kToTakeOffTicks);
  }
  if (s.to_takeoff.due(tick) && s.slat_transit == 1) s.slat_transit = 0;
  if (takeoff_range && s.slat_transit == 0) s.takeoff_flag = 1;
  if (flap_deg == 0 && s.takeoff_flag == 1) {
    s.slat_transit = 1;
    s.takeoff_flag = 0;
    s.to_retracted.start(tick, kTransitTicks);
  }
  if (s.to_retracted.due(tick) && s.slat_transit == 1) {
    s.slat_transit = 0;
    s.to_retracted.reset();
  }
  if (flap_deg > kLandAboveDeg && s.takeoff_flag == 1) {
    s.slat_transit = 1;
    s.takeoff_flag = 0;
    s.to_land.start(tick, kTransitTicks);
  }
  if (s.to_land.fires(tick)) s.slat_transit = 0;
  s.land_flag = flap_deg > kLandAboveDeg && s.slat_transit == 0;
}

void auto_slats(bool on_ground, double handle, double time_s) {
  State& s = state;
  if (on_ground && handle == 0 && s.auto_slat_state != 0) {
    s.auto_slat_state = 0;
    s.auto_slat_deadline_s = 0;
  }
  if (on_ground && handle > kAutoSlatHandleAbove && handle < kAutoSlatHandleBelow &&
      s.auto_slat_state == 0) {
    s.auto_slat_state = 1;
    s.auto_slat_deadline_s = trunc_i32(time_s + kAutoSlatSeconds);
  }
  if (s.auto_slat_deadline_s != 0 && time_s > s.auto_slat_deadline_s && s.auto_slat_state == 1) {
    s.auto_slat_state = 2;
    s.auto_slat_deadline_s = 0;
  }
}

void oil_lamp_arming(Side& side, double on_ground, double minute) {
  if (side.oil_lamps_armed == 1 && side.oil_lamp_deadline.idle() && on_ground == 1 &&
      side.hydpress <= kHydPressureDownAtMost)
    side.oil_lamp_deadline.start(minute, kOilLampMinutes);
  if (side.oil_lamp_deadline.fires(minute)) side.oil_lamps_armed = 0;
  // A running timer is one that is not idle.
  if ((side.oil_lamps_armed == 0 || !side.oil_lamp_deadline.idle()) &&
      (on_ground == 0 || side.hydpress > kHydPressureUpAbove)) {
    side.oil_lamps_armed = 1;
    side.oil_lamp_deadline.reset();
  }
}

}  // namespace

void update() {
  Side& left = state.side[0];
  Side& right = state.side[1];
  panel.test = test.get();
  left.hydpress = lhydpress.get();
  right.hydpress = rhydpress.get();
  left.dcbus = ldcbus.get();
  right.dcbus = rdcbus.get();
  panel.dim = dim.get();
  left.fueltemp = lfueltemp.get();
  right.fueltemp = rfueltemp.get();
  left.simhydfail = lsimhydfail.get();
  right.simhydfail = rsimhydfail.get();
  panel.lights_on = panel_lights_on(sim(SimBusVolts), centerlights.get());
  for (int k = 0; k < kSides; ++k)
    state.side[k].oil_pressure = trunc_i32(sim(kOilPressure[k]) / kOilPressureDivisor[k]);

  slat_sequence(sim(SimFlapPositionLeft), sim(SimTickCount));

  const double on_ground = sim(SimOnGround);
  const double handle = sim(SimFlapHandlePosition);
  auto_slats(on_ground == 1, handle, sim(SimTimeSeconds));

  state.auto_condition = sim(SimAirspeed) < kAutoSlatSpeedBelowKt && handle > 0 &&
                         handle < kAutoSlatHandleBelow && sim(SimStallWarning) == 1;

  for (Side& side : state.side) oil_lamp_arming(side, on_ground, sim(SimClockMinute));
}

void power_up() { state = State{}; }

}  // namespace engine2
