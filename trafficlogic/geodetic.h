// Geodetic intruder reports: the spherical-earth geometry that turns an intruder's latitude
// and longitude into range and bearing from the own position of the last geodetic own update.
// All in single precision, on a sphere of radius 20888146 ft.
#pragma once

namespace tcas {

inline constexpr float kRadPerDeg = 0.017453292f;
inline constexpr float kEarthRadiusFt = 20888146.0f;
inline constexpr float kNmPerRad = 3437.7468f;  // NM of great circle per radian
inline constexpr float kFtPerNm = 6076.1157f;
inline constexpr float kPi = 3.1415927f;
inline constexpr float kTwoPi = 6.2831855f;
// Positions (degrees) and altitudes (ft) beyond this size are not usable, like the own and
// intruder altitudes of the range and bearing form: within it every step of the geodetic
// path (squares of the flat check, the filter's predictions, the ground speed) stays finite
// in single precision.
inline constexpr float kGeodeticLimit = 1e9f;

// Bearings in the log line: radians to degrees in double precision.
inline constexpr double kDegPerRadLog = 57.29577951308232;

// The own aircraft as the last geodetic own update left it.
struct GeodeticOwn {
  float lat;      // rad
  float lon;      // rad
  float heading;  // rad
  float alt;      // ft
};

// The flat-earth slant range (ft) of a raw report from the own position, with the
// longitude difference taken the short way round. Used only for the close-range check.
float flat_slant_range_ft(const GeodeticOwn& own, float latitude_deg, float longitude_deg,
                          float alt_ft);

struct RelativePosition {
  float range_nm;  // great-circle range
  float bearing;   // rad: true course minus own heading, not wrapped, so in [-2 pi, 2 pi]
                   // for a heading in [0, 2 pi]
};

// Great-circle range (haversine) and bearing of a position from the own aircraft. The course
// is pi (own at the north pole) or 2 pi (south pole), 2 pi rather than 0 due north, and the
// own heading (bearing 0) when the course formula has no value: zero range, or a zero
// denominator from rounding. Always finite for finite inputs.
RelativePosition relative_position(const GeodeticOwn& own, float latitude_deg, float longitude_deg);

// The bearing in degrees for the log: double precision, brought into [-180, 180].
double log_bearing_deg(float bearing_rad);

}  // namespace tcas
