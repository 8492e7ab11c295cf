// What the stand-in does with the key events the flight deck sends: the effect each one has on
// the simulator's variables. Events without an effect here are only logged.
#include "simulator.h"
#include "simulator_catalogue.h"

namespace host {
namespace {

using gauge::KeyEventId;
using gauge::SimToken;

// Any nonzero value counts as on, so a token holding 5 goes to 0 and the next key takes it to 1.
// The token is captured by value, so the effect outlives this call.
Simulator::KeyEffect toggle(SimToken token) {
  return [token](Simulator& sim, int32_t) {
    sim.set_token(token.number, sim.token(token.number) != 0 ? 0 : 1);
  };
}

// The target is fixed when the effect is built; the event's parameter is ignored.
Simulator::KeyEffect set_to(SimToken token, double value) {
  return [token, value](Simulator& sim, int32_t) { sim.set_token(token.number, value); };
}

// Here the event's parameter is the new value, written as given, with no range applied at this
// point.
Simulator::KeyEffect set_to_value(SimToken token) {
  return [token](Simulator& sim, int32_t value) { sim.set_token(token.number, value); };
}

// The step is added to what the token holds when the key arrives, so repeated keys accumulate. A
// negative step makes the opposite key.
Simulator::KeyEffect step_by(SimToken token, double step) {
  return [token, step](Simulator& sim, int32_t) {
    sim.set_token(token.number, sim.token(token.number) + step);
  };
}

Simulator::KeyEffect swap(SimToken a, SimToken b) {
  return [a, b](Simulator& sim, int32_t) {
    // The first value has to be saved before the next line overwrites it; without the copy both
    // tokens would end up with b's value.
    const double va = sim.token(a.number);
    sim.set_token(a.number, sim.token(b.number));
    sim.set_token(b.number, va);
  };
}

// Packed decimal: one decimal digit per nibble, lowest digit in the lowest nibble.
uint32_t digit(uint32_t word, int nibble) { return (word >> (4 * nibble)) & 15; }
// Clears one nibble and puts the new digit there: 0x2345 with nibble 2 and digit 7 becomes 0x2745.
// Masking d keeps an oversized digit out of the neighbouring nibble. The nibble must be 0 to 7,
// since a shift of 32 bits or more is undefined.
uint32_t with_digit(uint32_t word, int nibble, uint32_t d) {
  return (word & ~(15u << (4 * nibble))) | ((d & 15) << (4 * nibble));
}
// Both ends belong to the range, so 18 to 36 has a span of 19. A high one below low would make the
// span 0 and the remainder undefined.
uint32_t wrap(int value, int low, int high) {
  const int span = high - low + 1;
  // The C++ remainder keeps the sign of its left operand, hence the added span and second
  // remainder. With range 18 to 36, 37 gives 19 % 19 = 0 and so 18; 17 gives -1, then 18, and so
  // 36.
  return static_cast<uint32_t>(low + ((value - low) % span + span) % span);
}

// A radio frequency 1AB.CD MHz: the outer knob steps AB (118 to 136), the inner one CD by 5
// hundredths (the window shows two decimals).
Simulator::KeyEffect radio_step(SimToken token, bool outer, int direction) {
  return [token, outer, direction](Simulator& sim, int32_t) {
    // The packed digits are bit fields, so they are taken from the token's integer word, read anew
    // at each key.
    const uint32_t w = sim.tokens().word(token.number);
    uint32_t out = w;
    if (outer) {
      const int mhz = static_cast<int>(digit(w, 3) * 10 + digit(w, 2));
      // The leading 1 of the frequency is not in these digits, so 18 stands for 118. From 0x3650
      // one step up wraps to 18 and gives 0x1850; the hundredths are untouched.
      const uint32_t next = wrap(mhz + direction, 18, 36);
      out = with_digit(with_digit(w, 3, next / 10), 2, next % 10);
    } else {
      const int khz = static_cast<int>(digit(w, 1) * 10 + digit(w, 0));
      // An off-grid value is first lowered to a multiple of 5, so 27 steps up to 30 and down to
      // 20. Only digits 1 and 0 are rewritten; the inner knob does not carry into the megahertz.
      const uint32_t next = wrap(khz - khz % 5 + 5 * direction, 0, 95);
      out = with_digit(with_digit(w, 1, next / 10), 0, next % 10);
    }
    sim.set_token(token.number, out);
  };
}

// One digit of a packed-decimal value, wrapping within its range.
Simulator::KeyEffect digit_step(SimToken token, int nibble, int direction, int top) {
  return [token, nibble, direction, top](Simulator& sim, int32_t) {
    const uint32_t w = sim.tokens().word(token.number);
    const int d = static_cast<int>(digit(w, nibble));
    // No carry reaches the next digit. With top 7, a step up from 7 gives 0 and a step down from 0
    // gives 7; with top 1 both directions flip the digit.
    sim.set_token(token.number, with_digit(w, nibble, wrap(d + direction, 0, top)));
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
         // Only a handle above 16000 counts as down: one at 8000 goes to 16383, not to 0. toggle()
         // would not do here, as it writes 1 for on.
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
      // Radio knobs tune the standby frequencies in packed decimal.
      {KeyCom1OuterInc, radio_step(SimCom1StandbyFrequency, true, 1)},
      {KeyCom1OuterDec, radio_step(SimCom1StandbyFrequency, true, -1)},
      {KeyCom1InnerInc, radio_step(SimCom1StandbyFrequency, false, 1)},
      {KeyCom1InnerDec, radio_step(SimCom1StandbyFrequency, false, -1)},
      {KeyCom2OuterInc, radio_step(SimCom2StandbyFrequency, true, 1)},
      {KeyCom2OuterDec, radio_step(SimCom2StandbyFrequency, true, -1)},
      {KeyCom2InnerInc, radio_step(SimCom2StandbyFrequency, false, 1)},
      {KeyCom2InnerDec, radio_step(SimCom2StandbyFrequency, false, -1)},
      {KeyNav1OuterInc, radio_step(SimNav1Frequency, true, 1)},
      {KeyNav1OuterDec, radio_step(SimNav1Frequency, true, -1)},
      {KeyNav1InnerInc, radio_step(SimNav1Frequency, false, 1)},
      {KeyNav1InnerDec, radio_step(SimNav1Frequency, false, -1)},
      // Transponder code digits 0..7: the outer ring the first digit, the middle ring the
      // second, the inner ring the third.
      {KeyTransponderKnob1Inc, digit_step(SimTransponderCode, 3, 1, 7)},
      {KeyTransponderKnob1Dec, digit_step(SimTransponderCode, 3, -1, 7)},
      {KeyTransponderKnob2Inc, digit_step(SimTransponderCode, 2, 1, 7)},
      {KeyTransponderKnob2Dec, digit_step(SimTransponderCode, 2, -1, 7)},
      {KeyTransponderKnob3Inc, digit_step(SimTransponderCode, 1, 1, 7)},
      {KeyTransponderKnob3Dec, digit_step(SimTransponderCode, 1, -1, 7)},
      // ADF: digit 1 the thousands (extension token), digits 2 to 4 hundreds, tens, units.
      {KeyAdfDigit1Inc, digit_step(SimAdfFrequencyExtension, 2, 1, 1)},
      {KeyAdfDigit1Dec, digit_step(SimAdfFrequencyExtension, 2, -1, 1)},
      {KeyAdfDigit2Inc, digit_step(SimAdfFrequency, 2, 1, 9)},
      {KeyAdfDigit2Dec, digit_step(SimAdfFrequency, 2, -1, 9)},
      {KeyAdfDigit3Inc, digit_step(SimAdfFrequency, 1, 1, 9)},
      {KeyAdfDigit3Dec, digit_step(SimAdfFrequency, 1, -1, 9)},
      {KeyAdfDigit4Inc, digit_step(SimAdfFrequency, 0, 1, 9)},
      {KeyAdfDigit4Dec, digit_step(SimAdfFrequency, 0, -1, 9)},
  };
  // Registration goes by the event's numeric id; this loop itself runs none of the effects.
  for (const Row& r : rows) set_key_effect(r.event.id, r.effect);
}

}  // namespace host
