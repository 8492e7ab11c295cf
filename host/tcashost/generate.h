// Straight-line encounters: own aircraft at a constant vertical rate, one intruder on a
// straight relative track, written as an encounter file in range and bearing form, or in
// geodetic form with the own aircraft flying its heading from a start position.
#pragma once

#include <limits>
#include <string>

namespace tcashost {

struct StraightLine {
  int cycles = 60;           // one-second cycles, t = 0 .. cycles - 1
  int flags = 0;             // TCAS_new flags
  double own_alt_ft = 5000;  // at t = 0
  double own_rate_fpm = 0;
  double ground_ft = 0;  // ground elevation under the own aircraft
  double selected_alt_ft = std::numeric_limits<double>::quiet_NaN();  // alerter; NaN: none
  double range_nm = 6;                                                // horizontal range at t = 0
  double bearing_deg = 0;   // relative to own heading at t = 0
  double closure_kt = 300;  // relative speed
  double miss_nm = 0;       // horizontal miss distance (sign picks the side)
  double alt_diff_ft = 0;   // intruder minus own altitude at t = 0
  double intruder_rate_fpm = 0;
  int address = 0xA00001;
  int aircraft_number = 1;
  // Geodetic form: lla_own and lla_intruder lines, positions on a sphere of 20888146 ft.
  int geodetic = 0;
  double latitude_deg = 0;  // own position at t = 0
  double longitude_deg = 0;
  double heading_deg = 0;  // own true heading, kept
  double ground_speed_kt = 0;
};

// The geometry at host time t.
struct Sample {
  double own_alt_ft;
  double radio_alt_ft;
  bool radio_valid;  // radio altimeters read up to 2500 ft
  double horizontal_ft;
  double slant_ft;
  double bearing_deg;  // relative, -180..180
  double intruder_alt_ft;
  // Geodetic form, degrees.
  double own_lat, own_lon;
  double intruder_lat, intruder_lon;
};

Sample sample(const StraightLine& line, double t);

// The encounter file text; comments at the top repeat the parameters.
std::string generate_encounter(const StraightLine& line);

}  // namespace tcashost
