// The HSI's records: element chain, simulator tokens, bindings and descriptor. It has no mouse
// rectangles. The NAV flag readers come first, so every frame draws with the flags just read.
#include "gauge_module.h"
#include "panel_elements.h"
#include "simulator_catalogue.h"
#include "tarqhsisteam.h"

namespace hsi {
namespace {

using namespace gauge;

// Bitmap resource ids (art.txt).
enum : uint32_t {
  kBmpBackground = 0x100,
  kBmpCard = 0x200,
  kBmpCoursePointer = 0x300,
  kBmpNavFlag = 0x400,
  kBmpToFrom = 0x500,
  kBmpDeviationBar = 0x600,
  kBmpLighting = 0x700,  // 2 pictures
  kBmpHeadingMarker = 0x900,
  kBmpHeadingFlag = 0xa00,
  kBmpGlideSlopePointer = 0xb00,
  kBmpGsFlag = 0xc00,
  kBmpBezel = 0xd00,
  kBmpDme1Shutter = 0xe00,
  kBmpDme2Shutter = 0xf00,
};

constexpr Point kCentre{160, 160};

// Angles: 0 straight up, 180 straight down; the host interpolates the rest.
constexpr NeedlePoint kCompassPoints[] = {{160, 60, 0.0, 0.0}, {160, 260, 180.0, 0.0}};
// HEADING flag: -20 out of view at the left edge, 0 in view over the card.
constexpr NeedlePoint kHeadingFlagPoints[] = {{40, 90, -20.0, 0.0}, {90, 90, 0.0, 0.0}};

constexpr TextStyle kDmeText{60, 20, 0x3069ce, "Quartz", 600};

// Lit elements follow PanelLightsOn; the card also clears the high draw bit.
void light_card(ElementRef& e) {
  light_with_panel(e);
  e.clear_high_bit();
}
double card_position(ElementRef& e) {  // the card only turns: x and y keep their own values
  light_card(e);
  return e.value();
}
double card_angle(ElementRef& e) {
  light_card(e);
  return card_angle_deg();
}

double course_pointer(ElementRef& e) {
  light_with_panel(e);
  return course_pointer_deg();
}
double nav_flag(ElementRef& e) {
  light_with_panel(e);
  e.set_hidden(!nav_flag_shown());
  return nav_flag_deg();
}
double to_from_arrow(ElementRef& e) {
  light_with_panel(e);
  e.set_hidden(!to_from_shown());
  return to_from_arrow_deg();
}

constexpr double kDeviationLimit = 127.0;
double deviation_x(ElementRef& e) {  // the slot holds SimNav1CourseDeviation
  light_with_panel(e);
  const double d = e.value();
  return d < -kDeviationLimit ? -kDeviationLimit : (d > kDeviationLimit ? kDeviationLimit : d);
}
double deviation_y(ElementRef& e) {
  light_with_panel(e);
  return 0.0;
}
double deviation_angle(ElementRef& e) {
  light_with_panel(e);
  return course_pointer_deg();
}

double lighting_picture(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(panel.lights_on != 1);
  return 1.0;
}

double heading_marker(ElementRef& e) {
  light_with_panel(e);
  return heading_marker_deg();
}
double heading_flag(ElementRef& e) {
  light_with_panel(e);
  return state.heading_flag;
}

double own_x_lit(ElementRef& e) {
  light_with_panel(e);
  return e.value();
}
double own_y_lit(ElementRef& e) {
  light_with_panel(e);
  return e.y_source_value();
}
double glide_slope_pointer(ElementRef& e) {
  light_with_panel(e);
  return state.glide_slope_pointer;
}
double gs_flag(ElementRef& e) {  // an element ramp: one step per drawn frame
  light_with_panel(e);
  return gs_flag_ramp(e.value());
}

// The DME windows and shutters are drawn lit in any light.
void dme_window(ElementRef& e, bool shown) {
  e.set_lit(true);
  e.set_hidden(!shown);
  e.print("%05.1f", static_cast<double>(static_cast<float>(e.value())));
}
double miles_no2(ElementRef& e) {
  dme_window(e, state.powered == 1 && state.rbus == 1 && flags.dme2 == 1);
  return 0.0;
}
double miles_no1(ElementRef& e) {
  dme_window(e, state.powered == 1 && flags.dme1 == 1);
  return 0.0;
}
bool dme1_shutter_shown() {
  return state.powered == 1 && flags.dme1 == 0;
}
bool dme2_shutter_shown() {
  return state.powered == 1 && (flags.dme2 == 0 || state.rbus == 0);
}
template <bool (*Shown)()>
double shutter_x(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(!Shown());
  return e.value();
}
template <bool (*Shown)()>
double shutter_y(ElementRef& e) {
  e.set_lit(true);
  e.set_hidden(!Shown());
  return e.y_source_value();
}

// Chain order: background, localizer, glide-slope, DME 1 and DME 2 readers, compass card,
// course pointer, NAV flag, TO/FROM arrow, deviation bar, lighting picture, heading marker,
// HEADING flag, glide-slope pointer, GS flag, bezel, MILES NO 2, MILES NO 1, DME 1 shutter,
// DME 2 shutter.
constexpr ElementRow kElements[] = {
    static_image(kBmpBackground),
    nav_flag_reader({0, 0}, SimNav1Flags, NavFlag::Localizer, &flags.localizer),
    nav_flag_reader({0, 0}, SimNav1Flags, NavFlag::GlideSlope, &flags.glide_slope),
    nav_flag_reader({0, 0}, SimNav1Flags, NavFlag::Dme, &flags.dme1),
    nav_flag_reader({0, 0}, SimNav2Flags, NavFlag::Dme, &flags.dme2),
    sprite(kBmpCard, {60, 60}, {100, 100}, 1.0, 1.0, &card_position, &card_position, &card_angle),
    needle(kBmpCoursePointer, kCentre, {5, 95}, kCompassPoints, &course_pointer),
    needle(kBmpNavFlag, kCentre, {5, 80}, kCompassPoints, &nav_flag),
    needle(kBmpToFrom, kCentre, {5, 60}, kCompassPoints, &to_from_arrow),
    sprite(kBmpDeviationBar, {158, 110}, {2, 50}, 0.5, -1.0, &deviation_x, &deviation_y,
           &deviation_angle, SimNav1CourseDeviation),
    icon(kBmpLighting, {0, 0}, 2, &lighting_picture),
    needle(kBmpHeadingMarker, kCentre, {5, 105}, kCompassPoints, &heading_marker),
    needle(kBmpHeadingFlag, {20, 90}, {2, 10}, kHeadingFlagPoints, &heading_flag),
    slider(kBmpGlideSlopePointer, {290, 160}, 0.0, 0.5, &own_x_lit, &glide_slope_pointer),
    slider(kBmpGsFlag, {250, 120}, 1.66667, 0.0, &gs_flag, &own_y_lit),
    static_image(kBmpBezel),
    text({230, 20}, kDmeText, &miles_no2, SimDme2Distance),
    text({30, 20}, kDmeText, &miles_no1, SimDme1Distance),
    slider(kBmpDme1Shutter, {30, 20}, 0.0, 0.0, &shutter_x<dme1_shutter_shown>,
           &shutter_y<dme1_shutter_shown>),
    slider(kBmpDme2Shutter, {230, 20}, 0.0, 0.0, &shutter_x<dme2_shutter_shown>,
           &shutter_y<dme2_shutter_shown>),
};

// Refreshed at every update, in this order.
constexpr SimToken kTokens[] = {
    SimOnGround,
    SimBusVolts,
    SimHeading,
    SimNav1Course,
    SimGlideSlopeDeviation,
    SimNav1ToFrom,
    SimGlideSlopeValid,
    SimNav1ToFromReference,
    SimVor1Bearing,
    SimHsiFailed,
    SimAutopilotHeading,
};

NamedVar* const kBindings[] = {&rbus, &leftlights, &emergac};

}  // namespace

constexpr ModuleDescriptor kModule{
    .name = GAUGE_MODULE_NAME,
    .skeleton = Skeleton::Plain,
    .tokens = kTokens,
    .elements = kElements,
    .bindings = kBindings,
    .power_up = &power_up,
    .update = &update,
};

}  // namespace hsi

GAUGE_MODULE(hsi::kModule)
