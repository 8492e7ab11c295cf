// What the stand-in does with the key events the flight deck sends: the effect each one has on
// the simulator's variables. Events without an effect here are only logged.
#include "simulator.h"
#include "simulator_catalogue.h"

namespace host {
namespace {

using gauge::KeyEventId;
using gauge::SimToken;

Simulator::KeyEffect toggle(SimToken token) {
  return [token](Simulator& sim, int32_t) {
    sim.set_token(token.number, sim.token(token.number) != 0 ? 0 : 1);
  };
}

Simulator::KeyEffect set_to(SimToken token, double value) {
  return [token, value](Simulator& sim, int32_t) { sim.set_token(token.number, value); };
}

Simulator::KeyEffect set_to_value(SimToken token) {
  return [token](Simulator& sim, int32_t value) { sim.set_token(token.number, value); };
}

Simulator::KeyEffect step_by(SimToken token, double step) {
  return [token, step](Simulator& sim, int32_t) {
    sim.set_token(token.number, sim.token(token.number) + step);
  };
}

Simulator::KeyEffect swap(SimToken a, SimToken b) {
  return [a, b](Simulator& sim, int32_t) {
    const double va = sim.token(a.number);
    sim.set_token(a.number, sim.token(b.number));
    sim.set_token(b.number, va);
  };
}

}  // namespace

void Simulator::install_default_key_effects() {
  using namespace gauge;
  struct Row {
    KeyEventId event;
    KeyEffect effect;
  };
  const Row rows[] = {
      {KeyBatteryMasterToggle, toggle(SimBatteryMaster)},
      {KeyGearToggle, [](Simulator& sim, int32_t) {
         const double down = sim.token(SimGearHandle.number) > 16000 ? 0 : 16383;
         sim.set_token(SimGearHandle.number, down);
       }},
      {KeySpoilersArmToggle, toggle(SimSpoilersArmed)},
      {KeySpoilersExtend, set_to(SimSpeedBrakePosition, 16383)},
      {KeySpoilersRetract, set_to(SimSpeedBrakePosition, 0)},
      {KeySpoilersSet, set_to_value(SimSpeedBrakePosition)},
      {KeyFlapsRetract, set_to(SimFlapHandlePosition, 0)},
      {KeyFlapsSet, set_to_value(SimFlapHandlePosition)},
      {KeyThrottle1Set, set_to_value(SimThrottle1Position)},
      {KeyThrottle2Set, set_to_value(SimThrottle2Position)},
      {KeyAltitudeSet, set_to_value(SimAutopilotAltitude)},
      {KeyAirspeedSet, set_to_value(SimAutopilotAirspeed)},
      {KeyVerticalSpeedSet, set_to_value(SimAutopilotVerticalSpeed)},
      {KeyApproachModeToggle, toggle(SimApproachMode)},
      {KeyAntiCollisionLightToggle, toggle(SimAntiCollisionLight)},
      {KeyLogoLightToggle, toggle(SimLogoLight)},
      {KeyWingLightToggle, toggle(SimWingLight)},
      {KeyGlareshieldToggle, toggle(SimGlareshieldLamp)},
      {KeyGlareshieldSelectorA, toggle(SimGlareshieldSelectorA)},
      {KeyGlareshieldSelectorB, toggle(SimGlareshieldSelectorB)},
      {KeyFuelSelector1All, set_to(SimEngine1FuelSelector, 1)},
      {KeyFuelSelector1Left, set_to(SimEngine1FuelSelector, 2)},
      {KeyFuelSelector1Right, set_to(SimEngine1FuelSelector, 3)},
      {KeyFuelSelector1Center, set_to(SimEngine1FuelSelector, 6)},
      {KeyFuelSelector2Left, set_to(SimEngine2FuelSelector, 2)},
      {KeyFuelSelector2Right, set_to(SimEngine2FuelSelector, 3)},
      {KeyFuelSelector2Center, set_to(SimEngine2FuelSelector, 6)},
      {KeyCom1Swap, swap(SimCom1ActiveFrequency, SimCom1StandbyFrequency)},
      {KeyCom2Swap, swap(SimCom2ActiveFrequency, SimCom2StandbyFrequency)},
      {KeyHeadingBugInc, step_by(SimAutopilotHeading, 1)},
      {KeyHeadingBugDec, step_by(SimAutopilotHeading, -1)},
      {KeyCourseInc, step_by(SimNav1Course, 1)},
      {KeyCourseDec, step_by(SimNav1Course, -1)},
      // Trims move a step per key; nose up is positive.
      {KeyStabilizerTrimUp, step_by(SimElevatorTrim, 0.002)},
      {KeyStabilizerTrimDown, step_by(SimElevatorTrim, -0.002)},
      {KeyRudderTrimRight, step_by(SimRudderTrim, 0.01)},
      {KeyRudderTrimLeft, step_by(SimRudderTrim, -0.01)},
      {KeyLowerTrimRight, step_by(SimLowerScaleTrim, 0.01)},
      {KeyLowerTrimLeft, step_by(SimLowerScaleTrim, -0.01)},
      // The flap handle's detents, inside the bands the quadrant shows.
      {KeyFlapsDetent1, set_to(SimFlapHandlePosition, 3500)},
      {KeyFlapsDetent2, set_to(SimFlapHandlePosition, 6500)},
      {KeyFlapsDetent3, set_to(SimFlapHandlePosition, 9500)},
      {KeyFlapsFull, set_to(SimFlapHandlePosition, 16383)},
  };
  for (const Row& r : rows) set_key_effect(r.event.id, r.effect);
}

}  // namespace host
