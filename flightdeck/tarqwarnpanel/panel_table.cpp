// The warning panel's records: 21 annunciator lights after the background, its tokens and
// bindings. No mouse rectangles, no panel lighting, no sound.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqwarnpanel.h"

namespace warnpanel {
namespace {

using namespace gauge;

// Bitmap ids (art.txt): the background, then light n (1..21) at 0x100 * (n + 1).
constexpr uint32_t kBmpBackground = 0x100;
constexpr uint32_t light_bitmap(int n) {
  return 0x100u * static_cast<uint32_t>(n + 1);
}

// Three rows of seven lights, in chain order left to right, top to bottom.
constexpr Point light_at(int n) {
  return {8 + ((n - 1) % 7) * 62, 8 + ((n - 1) / 7) * 30};
}

constexpr ElementRow light(int n, Condition condition) {
  return annunciator(light_bitmap(n), light_at(n), condition);
}
// A light with no condition of its own shows only in the lamp test.
constexpr ElementRow test_only(int n) {
  return light(n, nullptr);
}

// Chain order: element k (1..21) is light k.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    light(1, [] { return copies.cargotest == 1; }),  // cargo fire
    test_only(2),
    light(3, [] { return copies.fireloop == 1; }),  // APU fire / fire detector loop
    light(4, [] { return copies.emergac == 0; }),   // AC emergency bus off
    light(5, [] { return copies.emergdc == 0; }),   // DC emergency bus off
    light(6, [] { return copies.cabinalt > kCabinAltitudeWarnAboveFt; }),  // cabin altitude
    light(7, [] { return copies.attmode == 1; }),                          // left IRS attitude mode
    light(8, [] { return copies.attmode2 == 1; }),  // right IRS attitude mode
    test_only(9),
    test_only(10),
    test_only(11),
    light(12, [] { return copies.printer == 1; }),                         // printer
    light(13, [] { return sim(SimEngine1AntiIce) == 1.0; }),               // left engine anti-ice
    light(14, [] { return sim(SimEngine2AntiIce) == 1.0; }),               // right engine anti-ice
    light(15, [] { return copies.airfoil == 1 && copies.tailice == 0; }),  // wing anti-ice
    light(16, [] { return copies.cabinalt > kCabinOxygenAboveFt; }),       // cabin oxygen
    light(17, [] { return sim(SimStallWarning) == 1.0; }),                 // elevator power
    light(18, [] { return rudder_travel == 1; }),                          // rudder travel
    light(19, [] { return copies.tailice == 1; }),                         // tail de-ice
    light(20, [] { return copies.lfuelheat == 1; }),                       // left fuel heat
    light(21, [] { return copies.rfuelheat == 1; }),                       // right fuel heat
};

constexpr SimToken kTokens[] = {SimBusVolts, SimEngine1AntiIce, SimEngine2AntiIce, SimStallWarning,
                                SimAirspeed};

NamedVar* const kBindings[] = {&test,      &dim,     &emergac,   &emergdc,   &cabinalt,
                               &airfoil,   &tailice, &lfuelheat, &rfuelheat, &warn,
                               &cargotest, &attmode, &attmode2,  &fireloop,  &printer};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .tokens = kTokens,
    .elements = kElements,
    .bindings = kBindings,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace warnpanel

GAUGE_MODULE(warnpanel::kModule)
