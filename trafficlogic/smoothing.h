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

// What one update gives back.
struct SmoothedReport {
  float altitude;           // ft
  float latitude;           // degrees
  float longitude;          // degrees, in [-180, 180]
  float altitude_rate_fpm;  // ft/min
  float speed_kt;           // ground speed
};

// Results of smoothing_update.
enum SmoothingResult : int {
  kSmoothed = 0,        // the outputs are valid
  kNoFreeTrack = 1,     // a new address found the pool empty; no output
  kCoastedTooLong = 2,  // the track has coasted MaxCoast s or more; outputs may be missing
};

struct SmoothingUnit {
  static constexpr int kTracks = 200;

  SmoothingUnit(float max_coast_s, SmoothingGains horizontal_gains, SmoothingGains vertical_gains);
  SmoothingUnit(const SmoothingUnit&) = delete;
  SmoothingUnit& operator=(const SmoothingUnit&) = delete;

  // Smooths one report of an address taken t s after the previous one (positions finite,
  // longitude in degrees east). Writes `out` only where the result says it is valid.
  int smoothing_update(int address, float t, float altitude_ft, float latitude_deg,
                       float longitude_deg, SmoothedReport& out);
  // Step 1 of a run: every track not updated since the previous purge goes back to the pool,
  // the others close up in address order; then the run counter advances.
  void smoothing_purge();
  // Every track back to the pool; the run counter goes on.
  void smoothing_clear();

  // The track of an address, or none.
  SmoothingTrack* find(int address) const;

  int run_counter = 0;                // advanced by each purge
  int count = 0;                      // tracks in use
  SmoothingTrack* sorted[kTracks]{};  // tracks in use by ascending address
  float MaxCoast;                     // s
  SmoothingGains horizontal;          // latitude and longitude
  SmoothingGains vertical;            // altitude
  SmoothingTrack tracks[kTracks]{};
  SmoothingTrack* free_head = nullptr;
  int used = 0;

 private:
  int lower_bound(int address) const;  // first position in `sorted` not below the address
  void release(SmoothingTrack* track);
};

}  // namespace tcas
