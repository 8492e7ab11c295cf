// The cabin altitude model: one update in eighteen fixed steps, the power-up from the current
// simulator values, and the knobs, selector and reset. 0.0009255 turns a rate in ft/min into
// feet per update at 18 updates a second.
#include "tarqpressure.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace pressure {

using namespace gauge;

Controller cabin;

NamedVar cabinalt{pv::cabinalt}, cabinrate{pv::cabinrate}, cabwarnr{pv::cabwarnr},
    diffprss{pv::diffprss};
NamedVar bleedair{pv::bleedair}, simdump{pv::simdump}, airshutdown{pv::airshutdown};
NamedVar ohlights{pv::ohlights}, dim{pv::dim}, test{pv::test};

namespace {

constexpr double kFeetPerUpdate = 0.0009255;  // per ft/min
constexpr double kFeetPerMetre = 3.28084;
constexpr double kScheduleDivisor = 4.625;  // cabin schedule: autopilot altitude / 4.625
constexpr int32_t kAutomaticCeilingFt = 9000;
constexpr double kFeetPerPsi = 3625.0;  // differential pressure: ft of altitude per psi

constexpr int32_t kRateLimitMin = -700, kRateLimitMax = 1300, kRateLimitStep = 50;
constexpr int32_t kLandingAltMin = -1000, kLandingAltMax = 8500, kLandingAltStep = 10;
constexpr float kLandingBaroMin = 28.0f, kLandingBaroMax = 31.0f;
constexpr double kLandingBaroStep = 0.01;

template <typename T>
T limit(T value, T low, T high) {
  return value < low ? low : value > high ? high : value;
}

float step_of(double rate_fpm) {
  return static_cast<float>(rate_fpm * kFeetPerUpdate);
}

// The field elevation below the aircraft, from its radio height in metres.
int32_t field_elevation(double altitude_ft, double radio_height_m) {
  return trunc_i32(altitude_ft - kFeetPerMetre * radio_height_m);
}

}  // namespace

void power_up() {
  const double a = sim(SimAltitude);
  Controller c;
  c.field_elev_ft = field_elevation(a, sim(SimRadioHeight));
  c.target_ft =
      c.field_elev_ft > a / kScheduleDivisor ? c.field_elev_ft : trunc_i32(a / kScheduleDivisor);
  c.cabin_ft = static_cast<float>(c.target_ft);
  c.landing_alt_ft = sim(SimOnGround) == 1 ? trunc_i32(a) : 0;
  c.landing_baro_inhg = static_cast<float>(sim(SimAltimeterSetting));
  cabin = c;
}

void update() {
  Controller& c = cabin;
  const double a = sim(SimAltitude);        // A, ft
  const double vs = sim(SimVerticalSpeed);  // VS, ft/s
  const double g = sim(SimOnGround);        // G
  const double scheduled = sim(SimAutopilotAltitude) / kScheduleDivisor;
  const bool in_air = g == 0;
  const int32_t k = c.rate_limit_fpm;

  // 1. Copies, lamp power and panel lighting.
  const double volts = sim(SimBusVolts);
  panel.test = test.get();
  panel.dim = dim.get();
  const int32_t dump = simdump.get();
  panel.powered = powered_by(volts);
  panel.lights_on = panel_lights_on(volts, ohlights.get());
  c.in_air = in_air ? 1 : 0;

  // 2. No cabin rate on the ground.
  if (g == 1 && c.rate_fpm != 0) c.rate_fpm = 0;

  // 3. Target: the schedule while automatic and above field and LDG ALT, else LDG ALT;
  // automatic control never schedules above 9000 ft. M is the previous update's throughout.
  c.field_elev_ft = field_elevation(a, sim(SimRadioHeight));
  if (c.manual == 0 && scheduled > c.field_elev_ft && scheduled > c.landing_alt_ft) {
    c.target_ft = trunc_i32(scheduled);
  } else {
    c.target_ft = c.landing_alt_ft;
  }
  if (c.manual == 0 && c.target_ft > kAutomaticCeilingFt) c.target_ft = kAutomaticCeilingFt;
  const int32_t t = c.target_ft;

  // 4. Unpressurized (U of the previous update): the cabin climbs toward the aircraft and
  // the rate builds while far below it. The rate stops at its first value at or above 6000.
  if (c.unpressurized == 1) {
    if (c.cabin_ft < a) c.cabin_ft = c.cabin_ft + 10.0f;
    if (c.rate_fpm < 6000 && c.cabin_ft < a - 500) c.rate_fpm += 66;
  }
  // 5. The cabin is never above the aircraft, in any mode.
  if (c.cabin_ft > a) c.cabin_ft = static_cast<float>(a);
  // 6. Within 500 ft of the aircraft the rate is the aircraft's.
  if (c.unpressurized == 1 && a - 500 < c.cabin_ft && c.cabin_ft < a + 500)
    c.rate_fpm = trunc_i32(60 * vs);

  if (c.unpressurized == 0) {
    // 7. Automatic rate control: each test sees the rate the one before left.
    int32_t& r = c.rate_fpm;
    const bool automatic = in_air && c.manual == 0;
    if (r < k + 700 && c.cabin_ft < t - 100 && automatic) r += 5;
    if (r > k + 700 && c.cabin_ft < t - 100 && automatic) r -= 5;
    if (r > -300 - k && c.cabin_ft > t + 100 && automatic && r < 100 && r > -850) r -= 5;
    if (r > -300 - k && c.cabin_ft > t + 100 && automatic && r > 0) r -= 100;
    if (r < -300 - k && c.cabin_ft > t + 100 && automatic && r < 0) r += 5;

    // 8. Automatic cabin movement with the steps of the previous update; near the target the
    // rate decays by 5.
    if (c.cabin_ft < t && c.manual == 0) c.cabin_ft = c.cabin_ft + c.up_ft;
    if (c.cabin_ft > t && c.manual == 0 && r < 0) c.cabin_ft = c.cabin_ft + c.down_ft;
    const bool near_target = t - 100 < c.cabin_ft && c.cabin_ft < t + 100;
    if (near_target && r > 0) r -= 5;
    if (near_target && r < 0) r += 5;
  }

  // 9. This update's pressurization.
  c.unpressurized = bleedair.get() == 0 || dump == 1 || airshutdown.get() == 1 ? 1 : 0;
  // 10.
  if (c.cabin_ft < 100) c.cabin_ft = 100;
  // 11. Publish the rate and the cabin altitude.
  cabinrate.set(c.rate_fpm);
  cabinalt.set(trunc_i32(c.cabin_ft));
  // 12. The manual step for step 15; a rate within 3 ft/min of 0 ends once published.
  c.manual_ft = step_of(k);
  if (-3 <= c.rate_fpm && c.rate_fpm <= 3) c.rate_fpm = 0;
  // 13.
  cabwarnr.set(c.cabin_ft > 10000 ? 1 : 0);
  // 14. The automatic steps of the next update.
  c.up_ft = step_of(k + 700);
  c.down_ft = step_of(-300 - k);

  // 15. Manual control moves the cabin at the RATE LIMIT, up to the aircraft.
  if (c.unpressurized == 0 && c.manual == 1) {
    int32_t& r = c.rate_fpm;
    if (r < k && c.cabin_ft < a && in_air) r += 5;
    if (r > k && r < 100 && in_air) r -= 5;
    if (r > k && r > 0 && in_air) r -= 50;
    if (c.cabin_ft < a) c.cabin_ft = c.cabin_ft + c.manual_ft;
  }

  // 16. Differential pressure after the manual movement, before the snap.
  diffprss.set(trunc_i32((a - c.cabin_ft) * 1000 / kFeetPerPsi));  // thousandths of psi
  // 17. Within 5 ft the cabin snaps onto the target; it shows at the next update.
  if (t - 5 < c.cabin_ft && c.cabin_ft < t + 5) c.cabin_ft = static_cast<float>(t);
  // 18. Manual control for the next update.
  c.manual = c.selector != 0 || c.lockout != 0 ? 1 : 0;
}

// ---- Knobs, selector and reset --------------------------------------------------------------

void rate_limit_down() {
  if (cabin.rate_limit_fpm > kRateLimitMin) cabin.rate_limit_fpm -= kRateLimitStep;
}

void rate_limit_up() {
  if (cabin.rate_limit_fpm <= kRateLimitMax - 1) cabin.rate_limit_fpm += kRateLimitStep;
}

// To STDBY (AUTO 2) latches the transfer lockout; back to PRIMARY (AUTO 1) keeps it.
void selector_toggle() {
  if (cabin.selector == 0) {
    cabin.selector = 1;
    cabin.lockout = 1;
  } else if (cabin.selector == 1) {
    cabin.selector = 0;
  }
  click();
}

void lockout_reset() {
  if (cabin.selector == 0 && cabin.lockout == 1) cabin.lockout = 0;
  click();
}

// A step that is taken leaves the setting within its range: a power-up LDG ALT of trunc(A)
// is no multiple of 10, and steps of 0.01 in single precision drift.
void landing_alt_up() {
  int32_t& l = cabin.landing_alt_ft;
  if (l <= kLandingAltMax - 1) l = limit(l + kLandingAltStep, kLandingAltMin, kLandingAltMax);
}

void landing_alt_down() {
  int32_t& l = cabin.landing_alt_ft;
  if (l > kLandingAltMin) l = limit(l - kLandingAltStep, kLandingAltMin, kLandingAltMax);
}

void landing_baro_up() {
  float& b = cabin.landing_baro_inhg;
  if (b < kLandingBaroMax)
    b = limit(static_cast<float>(b + kLandingBaroStep), kLandingBaroMin, kLandingBaroMax);
}

void landing_baro_down() {
  float& b = cabin.landing_baro_inhg;
  if (b > kLandingBaroMin)
    b = limit(static_cast<float>(b - kLandingBaroStep), kLandingBaroMin, kLandingBaroMax);
}

}  // namespace pressure
