// The master lights' records: four two-picture lights after the background, three mouse
// rectangles, tokens and bindings. No panel lighting, no sound.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqmasterwarn.h"

namespace masterwarn {
namespace {

using namespace gauge;

// Bitmap ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpMasterCaution = 0x200,
  kBmpMasterWarning = 0x300,
  kBmpStall = 0x400,
  kBmpPusher = 0x500,
};

// A master light or STALL: an annunciator that blinks, lamp test included, on the tick copy
// with the period its row holds.
double blinking_light(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(!(annunciator_shown(e.row()) && blink_phase(panel.tick, e.row().parameter)));
  return picture(panel.dim, e.row().pictures);
}

constexpr ElementRow blinking(uint32_t id, Point at, Condition condition, int32_t period) {
  ElementRow r = annunciator(id, at, condition);
  r.handlers = {&blinking_light, nullptr, nullptr};
  r.parameter = period;
  return r;
}

bool stall_warning() {
  return sim(SimStallWarning) == 1.0;
}

// Chain order: MASTER CAUTION, MASTER WARNING, STALL, stick pusher.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    blinking(
        kBmpMasterCaution, {6, 6}, [] { return copies.caution == 1; }, kCautionBlinkTicks),
    blinking(
        kBmpMasterWarning, {76, 6}, [] { return copies.warn == 1; }, kWarningBlinkTicks),
    blinking(
        kBmpStall, {146, 6}, [] { return stall_warning() || copies.stalltest == 1; },
        kCautionBlinkTicks),
    // Steady; it reads the cancel latch itself, so a click hides it at the next draw.
    annunciator(kBmpPusher, {216, 6},
                [] { return copies.stalltest == 1 || (stall_warning() && pusher_cancel == 0); }),
};

// MASTER CAUTION, MASTER WARNING, stick pusher (PUSH TO CANCEL).
constexpr MouseRow kMouse[] = {
    {6, 6, 64, 40, CursorToggle, MouseClick, [](const MouseEvent&) { acknowledge_caution(); }},
    {76, 6, 64, 40, CursorToggle, MouseClick, [](const MouseEvent&) { acknowledge_warning(); }},
    {216, 6, 64, 40, CursorToggle, MouseClick, [](const MouseEvent&) { toggle_pusher_cancel(); }},
};

constexpr SimToken kTokens[] = {SimTickCount, SimBusVolts, SimStallWarning};

NamedVar* const kBindings[] = {&caution, &test, &dim, &warn, &stalltest, &stickcancel, &windshear};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .tokens = kTokens,
    .elements = kElements,
    .mouse = kMouse,
    .bindings = kBindings,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace masterwarn

GAUGE_MODULE(masterwarn::kModule)
