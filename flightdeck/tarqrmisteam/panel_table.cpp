// The steam RMI's records: needle card, a HDG flag needle in view at 18, a static overlay and
// the lighting overlay (the ninth element); no pointer flags.
#include "gauge_module.h"
#include "panel_elements.h"
#include "rmi_elements.h"
#include "simulator_catalogue.h"
#include "tarqrmi.h"

namespace rmi {
namespace {

using namespace gauge;

static_assert(kVariant == Variant::Steam, "tarqrmisteam builds the steam style");

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpCard = 0x200,
  kBmpPointer2 = 0x300,
  kBmpPointer1 = 0x400,
  kBmpHdgFlag = 0x500,
  kBmpOverlay = 0x600,
  kBmpLighting = 0x700,
  kBmpKnob2 = 0x800,  // 2 pictures: VOR, ADF
  kBmpKnob1 = 0x900,
};

constexpr Point kCentre{150, 150};

// Chain order: background, NAV 1 and NAV 2 localizer readers, card, pointer 2, pointer 1, HDG
// flag, static overlay, lighting overlay, knob 2, knob 1.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    nav_flag_reader({0, 0}, SimNav1Flags, NavFlag::Localizer, &state.localizer[kPointer1]),
    nav_flag_reader({0, 0}, SimNav2Flags, NavFlag::Localizer, &state.localizer[kPointer2]),
    needle(kBmpCard, kCentre, {110, 110}, kCardPoints, &card_needle, SimHeading),
    needle(kBmpPointer2, kCentre, {5, 100}, kPointerPoints, &pointer<kPointer2>),
    needle(kBmpPointer1, kCentre, {5, 100}, kPointerPoints, &pointer<kPointer1>),
    needle(kBmpHdgFlag, {240, 70}, {2, 10}, kFlagPoints, &hdg_flag_needle),
    static_image(kBmpOverlay),
    lighting_overlay(kBmpLighting, OverlayForm::Hiding),
    icon(kBmpKnob2, {232, 262}, 2, &knob<kPointer2>),
    icon(kBmpKnob1, {40, 262}, 2, &knob<kPointer1>),
};

NamedVar* const kBindings[] = {&rbus, &lbus, &leftlights, &emergac, &emergdc};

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
