// The miscellaneous annunciator panels' records: each build's column of lights after the
// background, its tokens and bindings. No mouse rectangles, no panel lighting, no sound.
#include <array>

#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqannmisc1c.h"

namespace annmisc {
namespace {

using namespace gauge;

// What a light shows; each build lists its lights by position.
enum class Light {
  TestOnly,  // lamp test only
  FireLoop,
  DcEmergencyBusOff,
  CabinAltitude,
  AcEmergencyBusOff,
  CabinOxygen,
  YawDamperOff,
  GpwsFailure,
  Windshear,
  RudderTravel,
  MachTrim,
  ApuOilPressure,
  LeftIrsAttitude,
  FlightRecorderOff,
  RadioFanOff,
  StallIndicationFailure,
  RightIrsAttitude,
};

// Picks a light's condition at compile time. The lambdas capture nothing, so they convert to plain
// function pointers, and the variables are read each time the condition is called.
constexpr Condition condition_of(Light light) {
  switch (light) {
    case Light::TestOnly:
      return nullptr;
    case Light::FireLoop:
      return [] { return copies.fireloop == 1; };
    case Light::DcEmergencyBusOff:
      // The two bus lights and the radio fan light work the other way round from the failure
      // flags: they come on at 0, not at 1.
      return [] { return copies.emergdc == 0; };
    case Light::CabinAltitude:
      // One cabin altitude drives two lights, each with its own limit. Both compare with >, so a
      // cabin exactly at a limit leaves that light off.
      return [] { return copies.cabinalt > kCabinAltitudeWarnAboveFt; };
    case Light::AcEmergencyBusOff:
      return [] { return copies.emergac == 0; };
    case Light::CabinOxygen:
      return [] { return copies.cabinalt > kCabinOxygenAboveFt; };
    case Light::YawDamperOff:
      return [] { return copies.yawoff == 1; };
    case Light::GpwsFailure:
      return [] { return copies.gpwsfail == 1; };
    case Light::Windshear:
      // Follows the state of windshear_lamp instead of comparing a copied variable, so the light
      // is on for as long as that is not idle.
      return [] { return !windshear_lamp.idle(); };
    case Light::RudderTravel:
      return [] { return rudder_travel == 1; };
    case Light::MachTrim:
      return [] { return copies.machtrim == 1; };
    case Light::ApuOilPressure:
      return [] { return copies.apuoil == 1; };
    case Light::LeftIrsAttitude:
      return [] { return copies.attmode == 1; };
    case Light::FlightRecorderOff:
      return [] { return copies.fltrecordoff == 1; };
    case Light::RadioFanOff:
      return [] { return copies.radiofan == 0; };
    case Light::StallIndicationFailure:
      return [] { return copies.stickcancel == 1; };
    case Light::RightIrsAttitude:
      return [] { return copies.attmode2 == 1; };
  }
  // Every enumerator returns above, so only a value outside the enum gets here. A new Light
  // without a case would end up here too and act as a test-only light.
  return nullptr;
}

// The lights of each build, in chain order; the comment is the light's position.
constexpr Light kMisc1Lights[] = {
    Light::TestOnly,           // 1
    Light::TestOnly,           // 2
    Light::TestOnly,           // 3
    Light::FireLoop,           // 4
    Light::DcEmergencyBusOff,  // 5
    Light::CabinAltitude,      // 6
    Light::AcEmergencyBusOff,  // 7
    Light::CabinOxygen,        // 8
    Light::YawDamperOff,       // 9
    Light::TestOnly,           // 10
    Light::GpwsFailure,        // 11
    Light::TestOnly,           // 12
    Light::Windshear,          // 13
};
// A light's place in the list sets both its bitmap id and its height, so inserting or removing an
// entry shifts every light after it onto another bitmap.
constexpr Light kMisc2Lights[] = {
    Light::RudderTravel,            // 1
    Light::TestOnly,                // 2
    Light::MachTrim,                // 3
    Light::TestOnly,                // 4
    Light::ApuOilPressure,          // 5
    Light::FireLoop,                // 6
    Light::TestOnly,                // 7
    Light::FlightRecorderOff,       // 8
    Light::RadioFanOff,             // 9
    Light::TestOnly,                // 10
    Light::StallIndicationFailure,  // 11
    Light::TestOnly,                // 12
};
// Differs from the list above from position 7 on: the left IRS light replaces a test-only one, the
// stall light moves up from 11 to 10, and the right IRS light is added at 12.
constexpr Light kMisc2GpsLights[] = {
    Light::RudderTravel,            // 1
    Light::TestOnly,                // 2
    Light::MachTrim,                // 3
    Light::TestOnly,                // 4
    Light::ApuOilPressure,          // 5
    Light::FireLoop,                // 6
    Light::LeftIrsAttitude,         // 7
    Light::FlightRecorderOff,       // 8
    Light::RadioFanOff,             // 9
    Light::StallIndicationFailure,  // 10
    Light::TestOnly,                // 11
    Light::RightIrsAttitude,        // 12
    Light::TestOnly,                // 13
};

// Bitmap ids (each build's art.txt): the background, then light n (1..13) at 0x100 * (n + 1).
constexpr uint32_t kBmpBackground = 0x100;

// One column of lights, top to bottom.
template <size_t N>
constexpr std::array<ElementRow, N + 1> chain(const Light (&lights)[N]) {
  // One row more than there are lights, with N deduced from the list, so the chain's length
  // follows the list by itself.
  std::array<ElementRow, N + 1> rows{};
  rows[0] = static_image(kBmpBackground);
  for (size_t i = 0; i < N; ++i) {
    const int n = static_cast<int>(i) + 1;
    // Light 1 gets bitmap 0x200 at y = 6, and light 13 gets 0xE00 at y = 6 + 26 * 12 = 318. Id
    // 0x100 is left to the background.
    rows[i + 1] = annunciator(0x100u * static_cast<uint32_t>(n + 1), {6, 6 + 26 * (n - 1)},
                              condition_of(lights[i]));
  }
  return rows;
}

// The chains have 14, 13 and 14 rows and so are not all of one type. if constexpr leaves the
// discarded returns out of the type deduction; a plain if would not compile.
constexpr auto kElements = [] {
  if constexpr (kVariant == Variant::Misc1) {
    return chain(kMisc1Lights);
  } else if constexpr (kVariant == Variant::Misc2) {
    return chain(kMisc2Lights);
  } else {
    return chain(kMisc2GpsLights);
  }
}();

constexpr SimToken kMisc1Tokens[] = {SimBusVolts, SimClockSecond};
constexpr SimToken kMisc2Tokens[] = {SimBusVolts, SimAirspeed};

NamedVar* const kMisc1Bindings[] = {&test,     &dim,     &emergac,   &emergdc,  &cabinalt, &yawoff,
                                    &gpwsfail, &caution, &windshear, &fireloop, &warn};
NamedVar* const kMisc2Bindings[] = {&test,     &dim,          &machtrim,    &caution, &apuoil,
                                    &radiofan, &fltrecordoff, &stickcancel, &fireloop};
// The nine names of the list above plus attmode and attmode2, which the two IRS lights of this
// build test.
NamedVar* const kMisc2GpsBindings[] = {&test,     &dim,      &machtrim,     &caution,
                                       &apuoil,   &radiofan, &fltrecordoff, &stickcancel,
                                       &fireloop, &attmode,  &attmode2};

// Both Misc2 builds share one token list, so two cases are enough here, while the bindings need
// three.
constexpr std::span<const SimToken> kTokens =
    kMisc1 ? std::span<const SimToken>(kMisc1Tokens) : std::span<const SimToken>(kMisc2Tokens);
// The lists hold 11, 9 and 11 names, and spans give them a common type to choose from. A span only
// refers to its array, which is fine here because the arrays last as long as the module.
constexpr std::span<NamedVar* const> kBindings =
    kVariant == Variant::Misc1   ? std::span<NamedVar* const>(kMisc1Bindings)
    : kVariant == Variant::Misc2 ? std::span<NamedVar* const>(kMisc2Bindings)
                                 : std::span<NamedVar* const>(kMisc2GpsBindings);

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .tokens = kTokens,
    .elements = kElements,
    .bindings = kBindings,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace annmisc

GAUGE_MODULE(annmisc::kModule)
