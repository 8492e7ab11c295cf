// The miscellaneous overhead switches' records: element chain, mouse list, tokens, bindings
// and descriptor.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqmiscoh.h"

namespace miscoh {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,
  kBmpAttendantReset = 0x300,
  kBmpPaLight = 0x400,
  kBmpLogoLight = 0x500,
  kBmpMachTrim = 0x600,
  kBmpAntiSkid = 0x700,
  kBmpTestCircuit = 0x800,
  kBmpStallTest = 0x900,
  kBmpMaxSpeedTest = 0xa00,
  kBmpYawDamp = 0xb00,
  kBmpAttendantCall = 0xc00,
};

template <int32_t Switches::*Value>
double switch_picture(ElementRef& e) {
  return picture(switches.*Value, e.row().pictures);
}
// The LOGO LT switch shows the simulator's logo light.
double logo_light_picture(ElementRef& e) {
  return picture(trunc_i32(sim(SimLogoLight)), e.row().pictures);
}
double attendant_call_picture(ElementRef&) {
  return attendant_end.idle() ? 0 : 1;
}

// Chain: background, lighting, ATTND CALLING RESET (lamp test only), PA light, then the switch
// icons LOGO LT, MACH TRIM COMP, ANTI-SKID, TEST CKT, STALL TEST, MAX SPD WARN TEST, YAW DAMP
// and the ATTENDANT CALL button.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpLighting, OverlayForm::Hiding),
    annunciator(kBmpAttendantReset, {10, 10}, nullptr),
    annunciator(kBmpPaLight, {80, 10}, [] { return switches.pa == 1; }),
    icon(kBmpLogoLight, {10, 50}, 2, &logo_light_picture),
    icon(kBmpMachTrim, {50, 50}, 2, &switch_picture<&Switches::mach_trim>),
    icon(kBmpAntiSkid, {90, 50}, 2, &switch_picture<&Switches::anti_skid>),
    icon(kBmpTestCircuit, {130, 50}, 2, &switch_picture<&Switches::test_circuit>),
    icon(kBmpStallTest, {170, 50}, 3, &switch_picture<&Switches::stall_test>),
    icon(kBmpMaxSpeedTest, {210, 50}, 3, &switch_picture<&Switches::max_speed_test>),
    icon(kBmpYawDamp, {250, 50}, 3, &switch_picture<&Switches::yawdamp>),
    icon(kBmpAttendantCall, {150, 10}, 2, &attendant_call_picture),
};

// ATTENDANT CALL, PA, LOGO LT, MACH TRIM COMP, ANTI-SKID, TEST CKT (repeats while held), then
// the lower and upper halves of STALL TEST, MAX SPD WARN TEST and YAW DAMP.
constexpr MouseRow kMouse[] = {
    {150, 10, 50, 20, CursorToggle, MouseClick, [](const MouseEvent&) { attendant_call(); }},
    {80, 10, 50, 20, CursorToggle, MouseClick, [](const MouseEvent&) { pa(); }},
    {10, 50, 30, 40, CursorToggle, MouseClick, [](const MouseEvent&) { logo_light(); }},
    {50, 50, 30, 40, CursorToggle, MouseClick, [](const MouseEvent&) { mach_trim(); }},
    {90, 50, 30, 40, CursorToggle, MouseClick, [](const MouseEvent&) { anti_skid(); }},
    {130, 50, 30, 40, CursorToggle, MouseRepeat, [](const MouseEvent&) { test_circuit(); }},
    {170, 70, 30, 20, CursorDecrease, MouseClick, [](const MouseEvent&) { stall_test(1); }},
    {170, 50, 30, 20, CursorIncrease, MouseClick, [](const MouseEvent&) { stall_test(2); }},
    {210, 70, 30, 20, CursorDecrease, MouseClick, [](const MouseEvent&) { max_speed_test(1); }},
    {210, 50, 30, 20, CursorIncrease, MouseClick, [](const MouseEvent&) { max_speed_test(2); }},
    {250, 70, 30, 20, CursorDecrease, MouseClick, [](const MouseEvent&) { yaw_damper_down(); }},
    {250, 50, 30, 20, CursorIncrease, MouseClick, [](const MouseEvent&) { yaw_damper_up(); }},
};

// Refreshed in the order of the panel's simulator variables.
constexpr SimToken kTokens[] = {SimBusVolts, SimTickCount, SimGearLeftPosition, SimEngine2N2,
                                SimLogoLight};

// Bound in order: the four outputs written every update, yawdamp, then what it reads.
NamedVar* const kBindings[] = {&askidtest, &askidoff, &stalltest, &machtrim, &yawdamp,
                               &speedcb,   &ohlights, &dim,       &test};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .skeleton = Skeleton::Plain,
    .tokens = kTokens,
    .elements = kElements,
    .mouse = kMouse,
    .bindings = kBindings,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace miscoh

GAUGE_MODULE(miscoh::kModule)
