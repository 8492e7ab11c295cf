// The digital clock's records: lighting overlay, ET/CHR and GMT readouts (always lit, shown
// with emergency AC), the elapsed-time switch lever, the sweep second hand and the mouse.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqclock.h"

namespace digitalclock {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpLighting = 0x200,
  kBmpLever = 0x300,
  kBmpSweep = 0x400,
};

constexpr TextStyle kReadout{40, 20, 0xafafaf, "Quartz", 400};
constexpr NeedlePoint kLeverPoints[] = {
    {150, 200, 0.0, 0.0}, {165, 205, 1.0, 0.0}, {180, 200, 2.0, 0.0}};  // HLD, RUN, RESET
constexpr NeedlePoint kSweepPoints[] = {{110, 30, 0.0, 0.0}, {110, 190, 30.0, 0.0}};

// The readouts are drawn lit in any light and shown only with emergency AC.
void readout(ElementRef& e, bool shown, const char* format, double v) {
  e.set_lit(true);
  e.set_hidden(!(bus_on(emergac_copy) && shown));
  e.print(format, v);
}
double et_hours(ElementRef& e) {  // only in Reset: the elapsed hours
  readout(e, chrono.mode == clocks::Chronograph::Reset, "%02.0f:", elapsed.hours);
  return 0.0;
}
double et_minutes(ElementRef& e) {
  const bool elapsed_time = chrono.mode == clocks::Chronograph::Reset;
  readout(e, true, "%02.0f", elapsed_time ? elapsed.minutes : chrono.minutes);
  return 0.0;
}
double gmt_hours(ElementRef& e) {  // the slot holds SimClockHour
  readout(e, true, "%02.0f:", e.value());
  return 0.0;
}
double gmt_minutes(ElementRef& e) {  // the slot holds SimClockMinute
  readout(e, true, "%02.0f", e.value());
  return 0.0;
}
double lever(ElementRef& e) {
  light_with_panel(e);
  return elapsed.switch_position;
}
double sweep(ElementRef& e) {
  light_with_panel(e);
  return chrono.sweep;
}

// Chain order: background, lighting overlay, ET/CHR hours, ET/CHR minutes, elapsed-time
// switch lever, GMT hours, GMT minutes, sweep second hand.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    lighting_overlay(kBmpLighting, OverlayForm::Hiding),
    text({60, 140}, kReadout, &et_hours),
    text({100, 140}, kReadout, &et_minutes),
    needle(kBmpLever, {165, 215}, {2, 12}, kLeverPoints, &lever),
    text({60, 60}, kReadout, &gmt_hours, SimClockHour),
    text({100, 60}, kReadout, &gmt_minutes, SimClockMinute),
    needle(kBmpSweep, {110, 110}, {2, 80}, kSweepPoints, &sweep),
};

// CHR button, HLD, RUN, RESET.
constexpr MouseRow kMouse[] = {
    {10, 10, 30, 30, CursorToggle, MouseClick, [](const MouseEvent&) { chr_press(); }},
    {140, 190, 15, 30, CursorToggle, MouseClick, [](const MouseEvent&) { switch_hold(); }},
    {158, 190, 15, 30, CursorToggle, MouseClick, [](const MouseEvent&) { switch_run(); }},
    {176, 190, 15, 30, CursorToggle, MouseClick, [](const MouseEvent&) { switch_reset(); }},
};

// Refreshed in this order; the logic uses 604, 1 and 753, the GMT readouts read 6 and 7 as
// their own sources, and the other records are refreshed but not used.
constexpr SimToken kTokens[] = {
    SimClockUnused3, SimClockHour,      SimClockUnused746, SimClockUnused4,
    SimClockMinute,  SimClockUnused745, SimClockSecond,    SimClockUnused747,
    SimTimeSeconds,  SimOnGround,       SimTickCount,      SimBusVolts,
};

NamedVar* const kBindings[] = {&leftlights, &emergac};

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

}  // namespace digitalclock

GAUGE_MODULE(digitalclock::kModule)
