// The smoothing unit: per-address alpha-beta-gamma filters of latitude, longitude and
// altitude, coasting through repeated positions, and the pool and sorted index they live in.
#include "smoothing.h"

#include <cmath>

namespace tcas {

namespace {

// Degrees per second to knots: 60 NM per degree, 3600 s per hour.
constexpr float kKnotsPerDegPerSecond = 216000.0f;
// Degrees to radians as the ground speed takes it (single precision, a little short of pi/180).
constexpr float kSpeedRadPerDeg = 0.017453277f;
constexpr float kFpmPerFps = 60.0f;

// One step of 360 degrees toward [-180, 180].
float wrap_degrees(float deg) {
  if (deg > 180.0f) return deg - 360.0f;
  if (deg < -180.0f) return deg + 360.0f;
  return deg;
}

// One coordinate's value, rate and acceleration carried T s forward.
float predicted_value(float a, float v, float c, float T) {
  return a + T * (v + c * T / 2.0f);
}
float predicted_rate(float v, float c, float T) {
  return v + c * T;
}

// The alpha-beta-gamma correction of one coordinate with prediction p and residual r.
void correct(float& a, float& v, float& c, float p, float r, float T, const SmoothingGains& g) {
  a = p + g.alpha * r;
  v = v + c * T + g.beta * r / T;
  c = c + g.gamma * r / (T * T);
}

float ground_speed_kt(float latitude_deg, float latitude_rate, float longitude_rate) {
  const float north = latitude_rate * kKnotsPerDegPerSecond;
  const float east =
      std::cos(latitude_deg * kSpeedRadPerDeg) * longitude_rate * kKnotsPerDegPerSecond;
  return std::sqrt(north * north + east * east);
}

// A track restarted from a report: the report's values, no motion, T = t.
void start_track(SmoothingTrack& s, float t, float altitude, float latitude, float lon) {
  s.altitude = s.last_raw_altitude = altitude;
  s.latitude = s.last_raw_latitude = latitude;
  s.longitude = s.last_raw_longitude = lon;
  s.altitude_rate = s.altitude_accel = 0;
  s.latitude_rate = s.latitude_accel = 0;
  s.longitude_rate = s.longitude_accel = 0;
  s.T = t;
}

}  // namespace

SmoothingGains smoothing_gains(float alpha) {
  return SmoothingGains{alpha, alpha * alpha / (2.0f - alpha), 0.0f};
}

SmoothingUnit::SmoothingUnit(float max_coast_s, SmoothingGains horizontal_gains,
                             SmoothingGains vertical_gains)
    : MaxCoast(max_coast_s), horizontal(horizontal_gains), vertical(vertical_gains) {
  for (int i = 0; i < kTracks; ++i)
    tracks[i].free_next = i + 1 < kTracks ? &tracks[i + 1] : nullptr;
  free_head = &tracks[0];
}

int SmoothingUnit::lower_bound(int address) const {
  int lo = 0, hi = count;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (sorted[mid]->address < address)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

SmoothingTrack* SmoothingUnit::find(int address) const {
  const int at = lower_bound(address);
  return at < count && sorted[at]->address == address ? sorted[at] : nullptr;
}

void SmoothingUnit::release(SmoothingTrack* track) {
  track->free_next = free_head;
  free_head = track;
  --used;
}

int SmoothingUnit::smoothing_update(int address, float t, float altitude_ft, float latitude_deg,
                                    float longitude_deg, SmoothedReport& out) {
  const float M = MaxCoast;
  // 1. The track of the address, or a new one inserted at its place in the index.
  const int at = lower_bound(address);
  const bool known = at < count && sorted[at]->address == address;
  if (!known) {
    if (free_head == nullptr || count >= kTracks) return kNoFreeTrack;  // nothing changes
    SmoothingTrack* track = free_head;
    free_head = track->free_next;
    *track = SmoothingTrack{};  // nothing of a previous occupant
    track->address = address;
    for (int i = count; i > at; --i) sorted[i] = sorted[i - 1];
    sorted[at] = track;
    ++count;
    ++used;
  }
  SmoothingTrack& s = *sorted[at];
  // 2. One step of 360 degrees on the reported longitude.
  const float lon = wrap_degrees(longitude_deg);

  if (!known) {
    // 3. A new track starts at the report.
    start_track(s, t, altitude_ft, latitude_deg, lon);
    out = SmoothedReport{altitude_ft, latitude_deg, lon, 0.0f, 0.0f};
  } else if (latitude_deg == s.last_raw_latitude && lon == s.last_raw_longitude) {
    // 4. A repeated position coasts the track: the stored state carried T s forward.
    if (s.T < M) {
      const float T = s.T;
      const float latitude = predicted_value(s.latitude, s.latitude_rate, s.latitude_accel, T);
      out.altitude = predicted_value(s.altitude, s.altitude_rate, s.altitude_accel, T);
      out.latitude = latitude;
      out.longitude =
          wrap_degrees(predicted_value(s.longitude, s.longitude_rate, s.longitude_accel, T));
      out.altitude_rate_fpm = predicted_rate(s.altitude_rate, s.altitude_accel, T) * kFpmPerFps;
      out.speed_kt = ground_speed_kt(latitude, predicted_rate(s.latitude_rate, s.latitude_accel, T),
                                     predicted_rate(s.longitude_rate, s.longitude_accel, T));
      s.T = s.T + t;
    }
  } else {
    // 5. A new position: a track that coasted too long starts again, then every coordinate
    // takes the filter step over the time since its last new position.
    if (s.T >= M) start_track(s, t, altitude_ft, latitude_deg, lon);
    const float T = s.T;
    float p = predicted_value(s.altitude, s.altitude_rate, s.altitude_accel, T);
    correct(s.altitude, s.altitude_rate, s.altitude_accel, p, altitude_ft - p, T, vertical);
    p = predicted_value(s.latitude, s.latitude_rate, s.latitude_accel, T);
    correct(s.latitude, s.latitude_rate, s.latitude_accel, p, latitude_deg - p, T, horizontal);
    // Across the antimeridian the residual is the short way round.
    p = predicted_value(s.longitude, s.longitude_rate, s.longitude_accel, T);
    correct(s.longitude, s.longitude_rate, s.longitude_accel, p, wrap_degrees(lon - p), T,
            horizontal);
    s.longitude = wrap_degrees(s.longitude);
    s.last_raw_altitude = altitude_ft;
    s.last_raw_latitude = latitude_deg;
    s.last_raw_longitude = lon;
    out.altitude = s.altitude;
    out.latitude = s.latitude;
    out.longitude = s.longitude;
    out.altitude_rate_fpm = s.altitude_rate * kFpmPerFps;
    out.speed_kt = ground_speed_kt(s.latitude, s.latitude_rate, s.longitude_rate);
    s.T = t;
  }
  // 6. The stamp keeps the track through this cycle's purge.
  s.stamp = run_counter;
  return s.T >= M ? kCoastedTooLong : kSmoothed;
}

void SmoothingUnit::smoothing_purge() {
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    SmoothingTrack* track = sorted[i];
    if (track->stamp != run_counter)
      release(track);
    else
      sorted[kept++] = track;
  }
  for (int i = kept; i < count; ++i) sorted[i] = nullptr;
  count = kept;
  // Wraps instead of overflowing; only equality with a stamp matters.
  run_counter = static_cast<int>(static_cast<unsigned>(run_counter) + 1u);
}

void SmoothingUnit::smoothing_clear() {
  for (int i = 0; i < count && i < kTracks; ++i) {
    SmoothingTrack* track = sorted[i];
    sorted[i] = nullptr;
    if (track != nullptr) release(track);
  }
  count = 0;
}

}  // namespace tcas
