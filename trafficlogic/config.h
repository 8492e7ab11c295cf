// The instance configuration and the ini file it is read from and written back to.
#pragma once

namespace tcas {

// Relative to the host process's current directory.
inline constexpr char kConfigPath[] = "./trafficlogic.ini";

// The defaults here are also what an instance without a configuration file uses.
struct TcasConfig {
  float Range = 100;              // ft, minimum range of a kept intruder report
  float Altitude = 100;           // ft above ground_elev_estimate at or below which a report is low
  float Speed = 30;               // kt, a low geodetic report faster than this is kept
  bool smoothing_enabled = true;  // create the smoothing unit for geodetic reports
  int MaxCoast = 20;              // s a smoothed track may coast
  float Alpha = 0.4f;             // smoothing gain, 0 < Alpha < 4 - 2 sqrt(2)
  bool logging_enabled = false;   // open the instance's log file
};

// Reads the file, takes the default for each missing, empty or unusable value, then writes
// all seven values in force back, so the file lists every key afterwards.
TcasConfig read_configuration(const char* path = kConfigPath);

// The leading numeric part of a text as C99 strtod reads it, 0 when there is none:
// "nan", "inf" and "1e999" give non-finite values whatever the C runtime does.
double parse_real(const char* text);

// The leading decimal digits of a text, 0 when there are none (a sign is not a digit);
// saturates at the largest int.
int parse_count(const char* text);

}  // namespace tcas
