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

// One nudge of the throttle levers: 1/64 of their travel (0..16384).
constexpr double kThrottleStep = 256;
constexpr double kThrottleFull = 16384;

Simulator::KeyEffect step_within(SimToken token, double step, double low, double high) {
  return [token, step, low, high](Simulator& sim, int32_t) {
    double v = sim.token(token.number) + step;
    if (v < low) v = low;
    if (v > high) v = high;
    sim.set_token(token.number, v);
  };
}

// The NAV tuning knobs on a packed-decimal frequency "1AB.CD": the outer knob steps the whole
// MHz through 108..117, the inner one the hundredths through .00...95 in 50 kHz steps; each
// wraps within its own part and never carries into the other.
constexpr int32_t kNavLowestMhz = 8;    // 108 MHz
constexpr int32_t kNavHighestMhz = 17;  // 117 MHz

uint32_t nav_word(int32_t mhz, int32_t hundredths) {
  const auto m = static_cast<uint32_t>(mhz), h = static_cast<uint32_t>(hundredths);
  return (m / 10) << 12 | (m % 10) << 8 | (h / 10) << 4 | h % 10;
}
int32_t nav_mhz(uint32_t word) {
  return static_cast<int32_t>(((word >> 12) & 15) * 10 + ((word >> 8) & 15));
}
int32_t nav_hundredths(uint32_t word) {
  return static_cast<int32_t>(((word >> 4) & 15) * 10 + (word & 15));
}

Simulator::KeyEffect nav_outer(SimToken token, int32_t direction) {
  return [token, direction](Simulator& sim, int32_t) {
    const uint32_t w = sim.tokens().word(token.number);
    int32_t mhz = nav_mhz(w) + direction;
    if (mhz > kNavHighestMhz) mhz = kNavLowestMhz;
    if (mhz < kNavLowestMhz) mhz = kNavHighestMhz;
    sim.set_token(token.number, nav_word(mhz, nav_hundredths(w)));
  };
}

Simulator::KeyEffect nav_inner(SimToken token, int32_t direction) {
  return [token, direction](Simulator& sim, int32_t) {
    const uint32_t w = sim.tokens().word(token.number);
    int32_t hundredths = nav_hundredths(w) + 5 * direction;
    if (hundredths > 95) hundredths = 0;
    if (hundredths < 0) hundredths = 95;
    sim.set_token(token.number, nav_word(nav_mhz(w), hundredths));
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
      // Flight guidance: the buttons whose lamps show the simulator's state, the modes the
      // autoland and approach logic waits for, the target knobs and the EPR-limit hold's nudges.
      {KeyGuidance1002C, toggle(SimAutopilotEngaged)},
      {KeyGuidance10144, toggle(SimAutothrottleArmed)},
      {KeyGuidance102F0, toggle(SimAutopilotMode792)},
      {KeyGuidance1010E, set_to(SimAutopilotMode112, 1)},
      {KeyGuidance1010F, set_to(SimAutopilotMode106, 1)},
      {KeyAltitudeHold, set_to(SimAltitudeHold, 1)},
      {KeyAirspeedSelectInc, step_by(SimAutopilotAirspeed, 1)},
      {KeyAirspeedSelectDec, step_by(SimAutopilotAirspeed, -1)},
      {KeyMachSelectInc, step_by(SimAutopilotMach, 0.01)},
      {KeyMachSelectDec, step_by(SimAutopilotMach, -0.01)},
      {KeyVerticalSpeedInc, step_by(SimAutopilotVerticalSpeed, 100)},
      {KeyVerticalSpeedDec, step_by(SimAutopilotVerticalSpeed, -100)},
      {KeyThrottlesIncrease, [](Simulator& sim, int32_t v) {
         step_within(SimThrottle1Position, kThrottleStep, 0, kThrottleFull)(sim, v);
         step_within(SimThrottle2Position, kThrottleStep, 0, kThrottleFull)(sim, v);
       }},
      {KeyThrottlesDecrease, [](Simulator& sim, int32_t v) {
         step_within(SimThrottle1Position, -kThrottleStep, 0, kThrottleFull)(sim, v);
         step_within(SimThrottle2Position, -kThrottleStep, 0, kThrottleFull)(sim, v);
       }},
      {KeyNav1OuterInc, nav_outer(SimNav1Frequency, 1)},
      {KeyNav1OuterDec, nav_outer(SimNav1Frequency, -1)},
      {KeyNav1InnerInc, nav_inner(SimNav1Frequency, 1)},
      {KeyNav1InnerDec, nav_inner(SimNav1Frequency, -1)},
  };
  for (const Row& r : rows) set_key_effect(r.event.id, r.effect);
}

}  // namespace host
