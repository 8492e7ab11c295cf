// The smoothing unit of geodetic intruder reports: one alpha-beta-gamma track per address,
// pooled, with an index sorted by address. Made with the instance when the configuration
// enables it; it never allocates afterwards.
#pragma once

namespace tcas {

// One smoothed intruder. While free, `free_next` links the pool's free list.
struct SmoothingTrack {
  SmoothingTrack* free_next;
  int address;
  int stamp;                 // run counter at the last update
  float T;                   // s since the last new position (coast time)
  float altitude;            // ft
  float altitude_rate;       // ft/s
  float altitude_accel;      // ft/s2
  float last_raw_altitude;   // ft
  float latitude;            // degrees
  float latitude_rate;       // degrees/s
  float latitude_accel;      // degrees/s2
  float last_raw_latitude;   // degrees
  float longitude;           // degrees
  float longitude_rate;      // degrees/s
  float longitude_accel;     // degrees/s2
  float last_raw_longitude;  // degrees
};

struct SmoothingGains {
  float alpha;
  float beta;
  float gamma;
};

// alpha = Alpha, beta = Alpha^2 / (2 - Alpha), gamma = 0: the defaults give 0.4 and 0.1.
SmoothingGains smoothing_gains(float alpha);

struct SmoothingUnit {
  static constexpr int kTracks = 200;

  SmoothingUnit(float max_coast_s, SmoothingGains horizontal_gains, SmoothingGains vertical_gains);
  SmoothingUnit(const SmoothingUnit&) = delete;
  SmoothingUnit& operator=(const SmoothingUnit&) = delete;

  // Every track back to the pool; the run counter goes on.
  void clear();

  int run_counter = 0;                // advanced by each purge
  int count = 0;                      // tracks in use
  SmoothingTrack* sorted[kTracks]{};  // tracks in use by ascending address
  float MaxCoast;                     // s
  SmoothingGains horizontal;          // latitude and longitude
  SmoothingGains vertical;            // altitude
  SmoothingTrack tracks[kTracks]{};
  SmoothingTrack* free_head = nullptr;
  int used = 0;
};

}  // namespace tcas
