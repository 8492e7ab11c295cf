// The electromechanical clock's records: the face, the lit face as the third element, the four
// hands and the CHR button.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqclocksteam.h"

namespace steamclock {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpFace = 0x200,
  kBmpLitFace = 0x300,
  kBmpHourHand = 0x400,
  kBmpMinuteHand = 0x500,
  kBmpChronoMinuteHand = 0x600,
  kBmpSweep = 0x700,
};

constexpr Point kCentre{110, 110};
// Hours: 0 at the top, 6 at the bottom, so the hand follows whole hours on the 12-hour dial.
constexpr NeedlePoint kHourPoints[] = {{110, 50, 0.0, 0.0}, {110, 170, 6.0, 0.0}};
// Minutes and seconds: 0 at the top, 30 at the bottom.
constexpr NeedlePoint kSixtyPoints[] = {{110, 20, 0.0, 0.0}, {110, 200, 30.0, 0.0}};

double face_x(ElementRef& e) {  // the unlit face keeps its loaded draw flags
  e.set_hidden(!face_shown());
  return e.value();
}
double face_y(ElementRef& e) {
  e.set_hidden(!face_shown());
  return e.y_source_value();
}
double lit_face_x(ElementRef& e) {
  e.set_lit(lit_face_shown());
  e.set_hidden(!lit_face_shown());
  return e.value();
}
double lit_face_y(ElementRef& e) {
  e.set_lit(lit_face_shown());
  e.set_hidden(!lit_face_shown());
  return e.y_source_value();
}

// Every hand: shown with the clock enabled, lit with the panel.
double hand(ElementRef& e, double v) {
  e.set_hidden(!face_shown());
  light_with_panel(e);
  return v;
}
double source_hand(ElementRef& e) {
  return hand(e, e.value());
}
double chrono_minute_hand(ElementRef& e) {
  return hand(e, chrono.minutes);
}
double sweep_hand(ElementRef& e) {
  return hand(e, chrono.sweep);
}

// Chain order: background (dark), clock face, lit clock face, hour hand, minute hand,
// chronograph minute hand, sweep second hand.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    slider(kBmpFace, {0, 0}, 0.0, 0.0, &face_x, &face_y),
    slider(kBmpLitFace, {0, 0}, 0.0, 0.0, &lit_face_x, &lit_face_y),
    needle(kBmpHourHand, kCentre, {3, 60}, kHourPoints, &source_hand, SimClockHour),
    needle(kBmpMinuteHand, kCentre, {3, 90}, kSixtyPoints, &source_hand, SimClockMinute),
    needle(kBmpChronoMinuteHand, kCentre, {2, 80}, kSixtyPoints, &chrono_minute_hand),
    needle(kBmpSweep, kCentre, {2, 95}, kSixtyPoints, &sweep_hand),
};

// CHR button.
constexpr MouseRow kMouse[] = {
    {190, 10, 25, 25, CursorToggle, MouseClick, [](const MouseEvent&) { chr_press(); }},
};

// As the digital clock: refreshed in this order, 604 and 753 used by the logic, 6 and 7 read
// by the hour and minute hands as their own sources.
constexpr SimToken kTokens[] = {
    SimClockUnused3, SimClockHour,      SimClockUnused746, SimClockUnused4,
    SimClockMinute,  SimClockUnused745, SimClockSecond,    SimClockUnused747,
    SimTimeSeconds,  SimOnGround,       SimTickCount,      SimBusVolts,
};

NamedVar* const kBindings[] = {&clock_enable, &leftlights, &emergac};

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

}  // namespace steamclock

GAUGE_MODULE(steamclock::kModule)
