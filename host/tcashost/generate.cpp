// Relative straight-line geometry: the intruder starts at range and bearing and moves at
// the closure speed along a line that passes the own aircraft at the miss distance.
#include "generate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tcashost {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFeetPerNm = 6076.1157;
// Knots to feet per second, about 1.688, so 300 kt is some 506 ft/s.
constexpr double kFpsPerKt = kFeetPerNm / 3600.0;
constexpr double kRadioAltimeterTopFt = 2500;
constexpr double kEarthRadiusFt = 20888146;

// A point this far ahead of and right of the start, along the own heading, in degrees. A few
// tens of NM make no difference between this local frame and the sphere.
void place(const StraightLine& line, double ahead_ft, double right_ft, double& lat, double& lon) {
  // Turns the ahead/right offset into north/east. On heading 90 the distance ahead is all east and
  // the distance to the right is all south.
  const double h = line.heading_deg * kPi / 180;
  const double north = ahead_ft * std::cos(h) - right_ft * std::sin(h);
  const double east = ahead_ft * std::sin(h) + right_ft * std::cos(h);
  lat = line.latitude_deg + north / kEarthRadiusFt * 180 / kPi;
  // Meridians draw together away from the equator, so a foot east spans more degrees there: twice
  // as many at latitude 60. The cosine is taken at the start latitude for the whole track.
  lon = line.longitude_deg +
        east / (kEarthRadiusFt * std::cos(line.latitude_deg * kPi / 180)) * 180 / kPi;
}

// Each call formats at most 511 characters and cuts the rest, so long text has to be split over
// several calls.
void append(std::string& text, const char* format, auto... args) {
  char line[512];
  std::snprintf(line, sizeof line, format, args...);
  text += line;
}

}  // namespace

// Works out the state directly from t rather than stepping from the previous sample, so rounding
// does not build up and any time can be asked for on its own.
Sample sample(const StraightLine& line, double t) {
  const double r0 = line.range_nm * kFeetPerNm;
  const double b0 = line.bearing_deg * kPi / 180;
  // x to the right of the own heading, y ahead.
  const double x0 = r0 * std::sin(b0);
  const double y0 = r0 * std::cos(b0);
  double vx = 0, vy = 0;
  // At zero range there is no direction toward the own aircraft and the divisions below would give
  // NaN. The velocity stays zero and the intruder keeps its horizontal place.
  if (r0 > 0) {
    // Aiming off by this angle makes the track pass at the miss distance: 3 NM at a range of 6 NM
    // gives asin(0.5), 30 degrees. The clamp keeps a miss larger than the range from giving NaN;
    // the angle is then 90 degrees.
    const double turn = std::asin(std::clamp(line.miss_nm * kFeetPerNm / r0, -1.0, 1.0));
    const double ux = -x0 / r0, uy = -y0 / r0;  // toward the own aircraft
    const double speed = line.closure_kt * kFpsPerKt;
    // Rotates the direction counterclockwise by turn. For an intruder dead ahead, a positive miss
    // makes it pass on the right.
    vx = speed * (ux * std::cos(turn) - uy * std::sin(turn));
    vy = speed * (ux * std::sin(turn) + uy * std::cos(turn));
  }
  const double x = x0 + vx * t;
  const double y = y0 + vy * t;
  Sample s{};
  s.own_alt_ft = line.own_alt_ft + line.own_rate_fpm / 60 * t;
  s.radio_alt_ft = s.own_alt_ft - line.ground_ft;
  // Below the ground elevation the height is negative and the reading is marked invalid, as it is
  // above the limit.
  s.radio_valid = s.radio_alt_ft >= 0 && s.radio_alt_ft <= kRadioAltimeterTopFt;
  s.intruder_alt_ft = line.own_alt_ft + line.alt_diff_ft + line.intruder_rate_fpm / 60 * t;
  s.horizontal_ft = std::hypot(x, y);
  s.slant_ft = std::hypot(s.horizontal_ft, s.intruder_alt_ft - s.own_alt_ft);
  // x comes first because bearings run clockwise from straight ahead: x > 0 with y = 0 gives 90.
  s.bearing_deg = std::atan2(x, y) * 180 / kPi;
  const double own_ahead_ft = line.ground_speed_kt * kFpsPerKt * t;
  place(line, own_ahead_ft, 0, s.own_lat, s.own_lon);
  // x and y are relative to the moving own aircraft, so its distance flown is added before the
  // intruder is placed.
  place(line, own_ahead_ft + y, x, s.intruder_lat, s.intruder_lon);
  return s;
}

// The lines follow the order parse_encounter demands: tcas before the first cycle, and in each
// cycle the own state before the intruder.
std::string generate_encounter(const StraightLine& line) {
  std::string text;
  append(text, "# Straight-line encounter written by tcashost generate\n");
  append(text, "# own: %.0f ft at %+.0f fpm, ground %.0f ft\n", line.own_alt_ft, line.own_rate_fpm,
         line.ground_ft);
  append(text,
         "# intruder: %.2f NM at %.1f deg, closing %.0f kt, miss %.2f NM, %+.0f ft, %+.0f fpm\n",
         line.range_nm, line.bearing_deg, line.closure_kt, line.miss_nm, line.alt_diff_ft,
         line.intruder_rate_fpm);
  if (line.geodetic)
    append(text, "# own: from %.6f %.6f on heading %.1f at %.0f kt\n", line.latitude_deg,
           line.longitude_deg, line.heading_deg, line.ground_speed_kt);
  append(text, "tcas flags=%d\n", line.flags);
  for (int k = 0; k < line.cycles; ++k) {
    const Sample s = sample(line, k);
    append(text, "cycle t=%d\n", k);
    append(text, "%s alt=%.1f radio_alt=%.1f radio_alt_valid=%d", line.geodetic ? "lla_own" : "own",
           s.own_alt_ft, s.radio_alt_ft, s.radio_valid ? 1 : 0);
    // NaN means no selected altitude. Both keys are then left out, so the record keeps its
    // defaults. The value is written in feet; the parser scales it to hundredths.
    if (!std::isnan(line.selected_alt_ft))
      append(text, " alerter_valid=1 alerter_selected_alt=%.0f", line.selected_alt_ft);
    if (line.geodetic)
      append(text, " latitude=%.7f longitude=%.7f heading=%.1f", s.own_lat, s.own_lon,
             line.heading_deg);
    append(text, "\n");
    if (line.geodetic)
      append(text,
             "lla_intruder address=0x%06X aircraft_number=%d latitude=%.7f longitude=%.7f "
             "alt=%.1f\n",
             static_cast<unsigned>(line.address), line.aircraft_number, s.intruder_lat,
             s.intruder_lon, s.intruder_alt_ft);
    else
      append(text, "intruder address=0x%06X aircraft_number=%d range=%.1f bearing=%.3f alt=%.1f\n",
             static_cast<unsigned>(line.address), line.aircraft_number, s.slant_ft, s.bearing_deg,
             s.intruder_alt_ft);
  }
  return text;
}

}  // namespace tcashost
