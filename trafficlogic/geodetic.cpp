// Geodetic intruder reports and the geodetic own update: the "o" and "i" log lines, the
// close-range check on the raw report, smoothing, the conversion to great-circle range and
// bearing, the display record's range and bearing, and the low-and-slow filter, ending in
// the same surveillance report as the range and bearing form.
#include "geodetic.h"

#include <windows.h>

#include <cmath>
#include <cstdio>

#include "instance.h"

namespace tcas {

namespace {

// The millisecond stamp of a log line, as a signed 32-bit count.
int tick_ms() {
  return static_cast<int>(GetTickCount());
}

// A latitude, longitude or heading in degrees, or an altitude in ft, that the path can use.
bool usable(float value) {
  return std::isfinite(value) && std::fabs(value) <= kGeodeticLimit;
}

// The own fields shared by both own input records.
TCAS_own_input own_fields(const TCAS_LLA_own_input& in) {
  return TCAS_own_input{in.alt,
                        in.radio_alt,
                        in.radio_alt_valid,
                        in.ground_elev,
                        in.ground_elev_valid,
                        in.alerter_valid,
                        in.alerter_selected_alt,
                        in.alerter_limit_alt,
                        in.mode_selector,
                        in.operational,
                        in.display_permitted,
                        in.climb_inhibit,
                        in.increase_climb_inhibit,
                        in.fine_alt_source,
                        in.own_address,
                        in.counter_reset};
}

}  // namespace

float flat_slant_range_ft(const GeodeticOwn& own, float latitude_deg, float longitude_deg,
                          float alt_ft) {
  const float dlat = latitude_deg * kRadPerDeg - own.lat;
  float dlon = longitude_deg * kRadPerDeg - own.lon;
  if (dlon > kPi)
    dlon -= kTwoPi;
  else if (dlon < -kPi)
    dlon += kTwoPi;
  const float north = dlat * kEarthRadiusFt;
  const float east = std::cos(own.lat) * dlon * kEarthRadiusFt;
  const float dz = alt_ft - own.alt;
  return std::sqrt(dz * dz + east * east + north * north);
}

RelativePosition relative_position(const GeodeticOwn& own, float latitude_deg,
                                   float longitude_deg) {
  const float phi1 = own.lat, lambda1 = own.lon;
  const float phi2 = latitude_deg * kRadPerDeg, lambda2 = longitude_deg * kRadPerDeg;
  // Haversine. Near the antipode rounding can take h above 1, where asin has no value.
  const float s_phi = std::sin((phi1 - phi2) / 2.0f);
  const float s_lambda = std::sin((lambda2 - lambda1) / 2.0f);
  float h = s_phi * s_phi + std::cos(phi2) * std::cos(phi1) * s_lambda * s_lambda;
  if (!(h >= 0.0f)) h = 0.0f;
  if (h > 1.0f) h = 1.0f;
  const float d = 2.0f * std::asin(std::sqrt(h));

  // True course from own to the intruder.
  float course;
  const float cos_phi1 = std::cos(phi1);
  if (cos_phi1 < 1e-6f) {
    course = phi1 > 0 ? kPi : kTwoPi;  // at a pole every way is south (north)
  } else {
    float x = (std::sin(phi2) - std::sin(phi1) * std::cos(d)) / (std::sin(d) * cos_phi1);
    if (!std::isfinite(x)) {
      course = own.heading;  // no range, no direction: straight ahead
    } else {
      if (x > 1.0f) x = 1.0f;
      if (x < -1.0f) x = -1.0f;
      course = std::acos(x);
      if (std::sin(lambda1 - lambda2) >= 0.0f) course = kTwoPi - course;
    }
  }
  return RelativePosition{d * kNmPerRad, course - own.heading};
}

double log_bearing_deg(float bearing_rad) {
  // fmod is exact, so this equals adding or subtracting 360 as often as needed, and it ends
  // for any heading a host sends.
  double deg = std::fmod(static_cast<double>(bearing_rad) * kDegPerRadLog, 360.0);
  if (deg > 180.0)
    deg -= 360.0;
  else if (deg < -180.0)
    deg += 360.0;
  return deg;
}

}  // namespace tcas

using namespace tcas;

void TcasLogic::update_own_geodetic(const TCAS_LLA_own_input& in) {
  if (log_file != nullptr) {
    // The input's values as given; the heading is not logged.
    std::fprintf(log_file,
                 "o %d %d %10.6f %11.6f %5.0f %5.0f %d %5.0f %d %d %5d %5.0f %d %d %d %d %d %d %d "
                 "%d\n",
                 instance_number, tick_ms(), static_cast<double>(in.latitude),
                 static_cast<double>(in.longitude), static_cast<double>(in.alt),
                 static_cast<double>(in.radio_alt), in.radio_alt_valid,
                 static_cast<double>(in.ground_elev), in.ground_elev_valid, in.alerter_valid,
                 in.alerter_selected_alt, static_cast<double>(in.alerter_limit_alt),
                 in.mode_selector, in.operational, in.display_permitted, in.climb_inhibit,
                 in.increase_climb_inhibit, in.fine_alt_source, in.counter_reset, in.own_address);
    std::fflush(log_file);
  }
  // The own position for this cycle's geodetic reports (and later cycles' until the next
  // geodetic own update). A position that cannot be used keeps the last one whole.
  if (usable(in.latitude) && usable(in.longitude) && usable(in.heading) && usable(in.alt)) {
    own_lat = in.latitude * kRadPerDeg;
    own_lon = in.longitude * kRadPerDeg;
    own_heading = in.heading * kRadPerDeg;
    own_geo_alt = in.alt;
    own_geo_stored = true;
  }
  TCAS_own_input fields = own_fields(in);
  // In process mode the radio altitude counts as valid whatever the input says.
  if (process_mode_flag) fields.radio_alt_valid = 1;
  update_own(fields);
}

std::optional<SurveillanceReport> TcasLogic::screen_geodetic_report(
    const TCAS_LLA_intruder_input& in, TCAS_intruder_display* disp) {
  std::FILE* const log = log_file;
  // Every "i" line ends with exactly one tail; this one ends a report that goes no further.
  auto end_line = [log](const char* tail) {
    if (log == nullptr) return;
    std::fputs(tail, log);
    std::fflush(log);
  };
  if (log != nullptr)
    std::fprintf(log, "i %d %d @%03d %10.6f %11.6f %5.0f %d %d %d %d %d", instance_number,
                 tick_ms(), in.address, static_cast<double>(in.latitude),
                 static_cast<double>(in.longitude), static_cast<double>(in.alt), in.suppress,
                 in.equipage, in.alt_reporting, in.min_sl, process_mode_flag ? 0 : in.quantum_25ft);

  if (!(surveillance_enabled && tcas_operational)) {
    end_line("\n");  // ignored: the display record is not touched
    return std::nullopt;
  }
  if (disp != nullptr) disp->filled = 0;

  // Without a stored own position there is nothing to measure from; a position that cannot
  // be used would pass every comparison and poison its smoothing track.
  if (!own_geo_stored || !usable(in.latitude) || !usable(in.longitude) || !usable(in.alt)) {
    end_line("\n");
    return std::nullopt;
  }
  const GeodeticOwn own{own_lat, own_lon, own_heading, own_geo_alt};

  // Reports closer than Range are dropped before they reach the smoothing.
  if (config.Range > 0) {
    const float slant = flat_slant_range_ft(own, in.latitude, in.longitude, in.alt);
    if (slant < config.Range) {
      if (log != nullptr) {
        std::fprintf(log, " r %.0f\n", static_cast<double>(slant));
        std::fflush(log);
      }
      return std::nullopt;
    }
  }

  // Smoothed position, or the raw one standing still without a smoothing unit.
  SmoothedReport smoothed{in.alt, in.latitude, in.longitude, 0.0f, 0.0f};
  if (smoothing_unit != nullptr) {
    const int result = smoothing_unit->smoothing_update(in.address, kCycleTime, in.alt, in.latitude,
                                                        in.longitude, smoothed);
    if (result != kSmoothed) {
      if (log != nullptr) {
        std::fprintf(log, " s %d\n", result);
        std::fflush(log);
      }
      return std::nullopt;
    }
  }

  const RelativePosition position = relative_position(own, smoothed.latitude, smoothed.longitude);
  const float range_ft = position.range_nm * kFtPerNm;
  const float dz = smoothed.altitude - own_geo_alt;
  const float slant_ft = std::sqrt(dz * dz + range_ft * range_ft);

  SurveillanceReport report{};
  report.equipage = in.equipage;
  report.address = in.address;
  report.alt_reporting = in.alt_reporting != 0;
  report.min_sl = in.min_sl;
  report.suppress = in.suppress != 0;
  report.aircraft_number = in.aircraft_number;
  report.bearing = position.bearing;
  report.bearing_valid = true;
  // As for the range and bearing form, a value that cannot be used is not valid (a guard:
  // usable inputs keep every value here finite).
  report.range_valid = std::isfinite(slant_ft);
  report.range = report.range_valid ? slant_ft : 0.0f;
  report.quantum_25ft = in.quantum_25ft != 0 && !process_mode_flag;
  report.time = kCycleTime;
  const bool alt_usable = usable(smoothed.altitude);
  report.alt_valid = in.alt_valid != 0 && alt_usable;
  report.altitude = alt_usable ? round_to_quantum(smoothed.altitude, report.quantum_25ft) : 0;

  const float low_floor_ft = ground_elev_estimate + config.Altitude;
  if (log != nullptr) std::fputs(" o", log);
  if (disp != nullptr) {
    // Stored even when the low-and-slow filter drops the report below.
    disp->range_nm = position.range_nm;
    disp->bearing = position.bearing;
    if (log != nullptr)
      std::fprintf(log, " %.1f %+.0f %d %d", static_cast<double>(position.range_nm),
                   log_bearing_deg(position.bearing), smoothed.altitude > low_floor_ft ? 1 : 0,
                   smoothed.speed_kt > config.Speed ? 1 : 0);
  }
  end_line("\n");

  // Traffic standing or taxiing on the ground is of no interest in process mode.
  if (process_mode_flag && smoothed.altitude <= low_floor_ft && smoothed.speed_kt <= config.Speed)
    return std::nullopt;
  return report;
}
