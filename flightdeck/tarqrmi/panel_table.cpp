// The card-style RMI's records: a full-size lighting picture, a card picture turned by the
// heading, flag icons without a ramp and knob pictures lit with the panel.
#include "gauge_module.h"
#include "panel_elements.h"
#include "rmi_elements.h"
#include "simulator_catalogue.h"
#include "tarqrmi.h"

namespace rmi {
namespace {

using namespace gauge;

static_assert(kVariant == Variant::Card, "tarqrmi builds the card style");

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,  // 2 pictures
  kBmpCard = 0x300,
  kBmpKnob1 = 0x400,  // 2 pictures: VOR, ADF
  kBmpKnob2 = 0x500,
  kBmpPointer2 = 0x600,
  kBmpPointer1 = 0x700,
  kBmpHdgFlag = 0x800,       // 2 pictures
  kBmpPointer1Flag = 0x900,  // 2 pictures
  kBmpPointer2Flag = 0xa00,  // 2 pictures
};

constexpr Point kCentre{150, 150};

double lighting_picture(ElementRef& e) {  // always lit; the picture is PanelLightsOn
  e.set_lit(true);
  return panel.lights_on;
}

// Chain order: background, lighting icon, NAV 2 and NAV 1 localizer readers, card, knob 1,
// knob 2, pointer 2, pointer 1, HDG flag, pointer 1 flag, pointer 2 flag.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    icon(kBmpLighting, {0, 0}, 2, &lighting_picture),
    nav_flag_reader({0, 0}, SimNav2Flags, NavFlag::Localizer, &state.localizer[kPointer2]),
    nav_flag_reader({0, 0}, SimNav1Flags, NavFlag::Localizer, &state.localizer[kPointer1]),
    sprite(kBmpCard, {40, 40}, {110, 110}, 0.0, 1.0, &card_sprite_position, &card_sprite_position,
           &card_sprite_angle, {0}, SimHeading),
    icon(kBmpKnob1, {40, 262}, 2, &knob_lit<kPointer1>),
    icon(kBmpKnob2, {232, 262}, 2, &knob_lit<kPointer2>),
    needle(kBmpPointer2, kCentre, {5, 100}, kPointerPoints, &pointer<kPointer2>),
    needle(kBmpPointer1, kCentre, {5, 100}, kPointerPoints, &pointer<kPointer1>),
    icon(kBmpHdgFlag, {200, 70}, 2, &hdg_flag_icon),
    icon(kBmpPointer1Flag, {60, 200}, 2, &pointer_flag_icon<kPointer1>),
    icon(kBmpPointer2Flag, {200, 200}, 2, &pointer_flag_icon<kPointer2>),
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
