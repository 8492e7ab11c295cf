// The glass RMI's records: needle card and flag needles, a static overlay picture, a lighting
// icon over the card, and the DME 1 and DME 2 windows with their dash shutters.
#include "gauge_module.h"
#include "panel_elements.h"
#include "rmi_elements.h"
#include "simulator_catalogue.h"
#include "tarqrmi.h"

namespace rmi {
namespace {

using namespace gauge;

static_assert(kVariant == Variant::Glass, "tarqrmiglass builds the glass style");

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpCard = 0x200,
  kBmpPointer2 = 0x300,
  kBmpPointer1 = 0x400,
  kBmpHdgFlag = 0x500,
  kBmpPointer1Flag = 0x600,
  kBmpPointer2Flag = 0x700,
  kBmpOverlay = 0x800,
  kBmpLighting = 0x900,  // 2 pictures
  kBmpKnob2 = 0xa00,     // 2 pictures: VOR, ADF
  kBmpKnob1 = 0xb00,
  kBmpDme1Shutter = 0xc00,  // 2 pictures
  kBmpDme2Shutter = 0xd00,  // 2 pictures
};

constexpr Point kCentre{150, 150};
constexpr TextStyle kDmeText{60, 20, 0xaa9c8c, "Quartz", 500};

double lighting_picture(ElementRef& e) {  // over the card, only while the lights are on
  e.set_lit(true);
  e.set_hidden(panel.lights_on != 1);
  return 1.0;
}

// The DME windows and their shutters are drawn lit in any light.
template <Pointer P>
double dme_window(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(!dme_window_shown(P));
  e.print("%05.1f", static_cast<double>(static_cast<float>(e.value())));
  return 0.0;
}
template <Pointer P>
double dme_shutter(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(!dme_shutter_shown(P));
  return 0.0;
}

// Chain order: background, card, NAV 1 and NAV 2 localizer readers, pointer 2, pointer 1, HDG
// flag, pointer 1 flag, pointer 2 flag, DME 1 and DME 2 readers, overlay picture, lighting
// icon, knob 2, knob 1, DME 1 shutter, DME-1 readout, DME 2 shutter, DME-2 readout.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    needle(kBmpCard, kCentre, {110, 110}, kCardPoints, &card_needle, SimHeading),
    nav_flag_reader({0, 0}, SimNav1Flags, NavFlag::Localizer, &state.localizer[kPointer1]),
    nav_flag_reader({0, 0}, SimNav2Flags, NavFlag::Localizer, &state.localizer[kPointer2]),
    needle(kBmpPointer2, kCentre, {5, 100}, kPointerPoints, &pointer<kPointer2>),
    needle(kBmpPointer1, kCentre, {5, 100}, kPointerPoints, &pointer<kPointer1>),
    needle(kBmpHdgFlag, {240, 70}, {2, 10}, kFlagPoints, &hdg_flag_needle),
    needle(kBmpPointer1Flag, {60, 200}, {2, 10}, kFlagPoints, &pointer_flag_needle<kPointer1>),
    needle(kBmpPointer2Flag, {240, 200}, {2, 10}, kFlagPoints, &pointer_flag_needle<kPointer2>),
    nav_flag_reader({0, 0}, SimNav1Flags, NavFlag::Dme, &state.dme[kPointer1]),
    nav_flag_reader({0, 0}, SimNav2Flags, NavFlag::Dme, &state.dme[kPointer2]),
    static_image(kBmpOverlay, {40, 40}),
    icon(kBmpLighting, {40, 40}, 2, &lighting_picture),
    icon(kBmpKnob2, {232, 262}, 2, &knob<kPointer2>),
    icon(kBmpKnob1, {40, 262}, 2, &knob<kPointer1>),
    icon(kBmpDme1Shutter, {20, 10}, 2, &dme_shutter<kPointer1>),
    text({20, 10}, kDmeText, &dme_window<kPointer1>, SimDme1Distance),
    icon(kBmpDme2Shutter, {220, 10}, 2, &dme_shutter<kPointer2>),
    text({220, 10}, kDmeText, &dme_window<kPointer2>, SimDme2Distance),
};

NamedVar* const kBindings[] = {&rbus, &lbus, &emergac, &emergdc, &leftlights};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .skeleton = Skeleton::Plain,
    .tokens = kRmiTokens,
    .elements = kElements,
    .mouse = kRmiMouse,
    .bindings = kBindings,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace rmi

GAUGE_MODULE(rmi::kModule)
