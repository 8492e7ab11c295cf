// HSI logic: power, the card alignment after power-up or power loss, the HEADING flag, the
// TO/FROM decision and the glide-slope pointer's parking and capture, once per update; and
// the values the element callbacks show.
#include "tarqhsisteam.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace hsi {

using namespace gauge;

State state{};
NavFlags flags{};

NamedVar rbus{pv::rbus};
NamedVar leftlights{pv::leftlights};
NamedVar emergac{pv::emergac};

namespace {

constexpr double kCardSlewDeg = 1.0;     // per update while aligning
constexpr int32_t kHeadingFlagStep = 2;  // per update
constexpr int32_t kPointerStep = 10;     // glide-slope pointer, per update
constexpr double kCaptureWindow = 12.0;  // deviation units either side
constexpr double kGsFlagStep = 3.0;      // per draw
constexpr double kGsFlagInView = 30.0;

// The card slews along the numeric difference (from 350 to 10 it turns back through 180) and
// stops once within one degree of the heading.
void align_card(double heading_deg) {
  State& s = state;
  if (s.powered == 1 && s.card_aligning == 1) {
    s.card_heading_deg =
        static_cast<float>(slew<double>(s.card_heading_deg, heading_deg, kCardSlewDeg));
    if (s.card_heading_deg - 1.0 < heading_deg && heading_deg < s.card_heading_deg + 1.0)
      s.card_aligning = 0;
  }
  if (s.powered == 0) {  // any power loss: a new alignment, and the pointer must be recaptured
    s.card_aligning = 1;
    s.glide_slope_parked = 1;
  }
  if (s.powered == 1 && s.card_aligning == 0) s.card_heading_deg = static_cast<float>(heading_deg);
}

void move_heading_flag() {
  State& s = state;
  if ((s.powered == 0 || s.card_aligning == 1) && s.heading_flag < kHeadingFlagInView)
    s.heading_flag += kHeadingFlagStep;
  if (s.powered == 1 && s.card_aligning == 0 && s.heading_flag > kHeadingFlagOut)
    s.heading_flag -= kHeadingFlagStep;
}

// Parked, the pointer runs down to the bottom while the glide slope is invalid or its flag is
// off; with both good it steps toward the deviation (fall test first) until captured, after
// which it follows the deviation directly.
void move_glide_slope_pointer(double deviation) {
  State& s = state;
  if (s.glide_slope_powered == 0) s.glide_slope_parked = 1;
  if (s.glide_slope_parked == 0 && deviation != 0.0) s.glide_slope_pointer = trunc_i32(deviation);
  if (s.glide_slope_pointer > kPointerParked &&
      (s.glide_slope_valid == 0 || s.glide_slope_powered == 0)) {
    s.glide_slope_pointer -= kPointerStep;
    if (s.glide_slope_pointer < kPointerParked) s.glide_slope_pointer = kPointerParked;
  }
  if (s.glide_slope_powered == 1 && s.glide_slope_parked == 1 && s.glide_slope_valid == 1) {
    if (s.glide_slope_pointer > deviation) s.glide_slope_pointer -= kPointerStep;
    if (s.glide_slope_pointer < deviation) s.glide_slope_pointer += kPointerStep;
    if (deviation - kCaptureWindow < s.glide_slope_pointer &&
        s.glide_slope_pointer < deviation + kCaptureWindow)
      s.glide_slope_parked = 0;
  }
}

}  // namespace

int32_t to_from_decision(double heading_deg, double bearing_deg, double reference_deg) {
  // The bearing sum wrapped fully into 0..359, so a negative bearing reads as its direction.
  int32_t b = trunc_i32(heading_deg + bearing_deg) % 360;
  if (b < 0) b += 360;
  const double r = reference_deg;
  const int32_t lo = r > 270 ? trunc_i32(r - 270) : trunc_i32(r + 90);
  const int32_t hi = r < 90 ? trunc_i32(r + 270) : trunc_i32(r - 90);
  const bool to = (b > hi && b < lo) || (hi > lo && (b < lo || b > hi));
  return to ? 1 : 0;
}

void update() {
  State& s = state;
  s.rbus = rbus.get();
  s.powered = emergac.get() == 1 && sim(SimHsiFailed) == 0.0 ? 1 : 0;
  panel.lights_on = panel_lights_on(sim(SimBusVolts), leftlights.get());

  align_card(sim(SimHeading));
  move_heading_flag();
  s.to_from = to_from_decision(sim(SimHeading), sim(SimVor1Bearing), sim(SimNav1ToFromReference));

  s.localizer_powered = s.powered == 1 ? flags.localizer : 0;
  s.glide_slope_powered = s.powered == 1 ? flags.glide_slope : 0;
  s.glide_slope_valid = trunc_i32(sim(SimGlideSlopeValid));
  move_glide_slope_pointer(sim(SimGlideSlopeDeviation));
}

void power_up() {
  const int32_t parked = state.glide_slope_parked;  // survives the first draw
  state = State{};
  state.glide_slope_parked = parked;
  state.card_aligning = sim(SimOnGround) == 1.0 ? 1 : 0;  // 0 before any update
  flags = NavFlags{};
}

double card_angle_deg() {
  return state.powered == 1 && state.card_aligning == 0
             ? sim(SimHeading)
             : static_cast<double>(state.card_heading_deg);
}

double course_pointer_deg() {
  double v = sim(SimNav1Course) - card_angle_deg();
  if (v < 0) v += 360;
  return v;
}

double nav_flag_deg() {
  return sim(SimNav1Course) - card_angle_deg();
}

double to_from_arrow_deg() {
  double v = sim(SimNav1Course) - state.card_heading_deg + (state.to_from == 1 ? 360 : 180);
  if (v > 359) v -= 360;
  return v;
}

double heading_marker_deg() {
  return sim(SimAutopilotHeading) - card_angle_deg();
}

bool nav_flag_shown() {
  return sim(SimNav1ToFrom) == 0.0 || state.powered == 0;
}
bool to_from_shown() {
  return sim(SimNav1ToFrom) > 0.0;
}

// In view for an unpowered indicator and for a localizer without a valid glide slope.
double gs_flag_ramp(double previous) {
  const State& s = state;
  double v = previous;
  if (s.powered == 0 || (s.localizer_powered == 1 && s.glide_slope_valid == 0)) {
    if (v < kGsFlagInView) v += kGsFlagStep;
  }
  if (s.powered == 1 && (s.localizer_powered == 0 || s.glide_slope_valid == 1)) {
    if (v > 0) v -= kGsFlagStep;
  }
  if (v < 0) v = 0;
  if (v > kGsFlagInView) v = kGsFlagInView;
  return v;
}

}  // namespace hsi
