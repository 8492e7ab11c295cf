// Threat detection: once per run in RA mode, every live track is tested against the range,
// tau, miss distance and altitude thresholds of its sensitivity level and posted to the
// working list as a new threat, a continuing threat or a terminated one.
#pragma once

#include "global.h"
#include "projection.h"

struct TcasLogic;

namespace tcas {

// Posts this cycle's threats in track-list (creation) order, then counts them.
void detect_threats(TcasLogic& owner);

// The altitude difference within which own may cross an intruder: 850 ft when own and the
// intruder both move vertically (more than 10 ft/s) in opposite directions, else 600 ft.
float crossing_threshold_for(float own_rate, float intruder_rate);

// Projected vertical separation: rz carried along rzd to both taus (each capped); 0 when
// the two projections lie on both sides of zero or touch it, else the one nearer zero.
float project_separation(float rz, float rzd, float true_tau, float modified_tau, float cap);

// The tests of one intruder. Built by detect_threats for each altitude-reporting track;
// its steps are public so that each can be run on its own.
class ThreatDetection {
 public:
  ThreatDetection(TcasLogic& owner, ItfEntry& itf)
      : owner_(owner),
        itf_(itf),
        saved_threat_state_(itf.threat_state),
        saved_status_(itf.Intruder_Status),
        saved_coc_pending_(itf.coc_pending) {}

  // The three steps of an altitude-reporting intruder.
  void set_detection_thresholds();
  void test_intruder();
  void post_threat_status();

  bool run_range_test();
  void compute_taus(float closing_rate);
  void threat_test();
  bool altitude_test();
  void check_firm_track_sense();
  void weak_track_separations();
  void force_weak_track_sense();

  bool threat() const { return threat_; }
  void set_threat(bool threat) { threat_ = threat; }
  float crossing_threshold() const { return crossing_threshold_; }
  float range_tau_threshold() const { return range_tau_threshold_; }
  float vertical_tau_threshold() const { return vertical_tau_threshold_; }
  float climb_separation() const { return climb_separation_; }
  float descend_separation() const { return descend_separation_; }

 private:
  // Posts the outcome; a refused post leaves the intruder's state as it was, so the same
  // post is made again next cycle.
  void post(WorkingListStatus status);

  TcasLogic& owner_;
  ItfEntry& itf_;
  float crossing_threshold_ = 600;    // ft
  float dmod_ = 0;                    // ft
  float zproj_cap_ = 0;               // s
  float rrd_limit_ = 0;               // ft2/s
  float range_tau_threshold_ = 0;     // s
  float vertical_tau_threshold_ = 0;  // s
  float hmd_threshold_ = 0;           // ft
  bool threat_ = false;
  bool range_pass_ = false;
  bool altitude_pass_ = false;
  float climb_separation_ = 0;    // ft
  float descend_separation_ = 0;  // ft
  // The state a refused post restores: the track's as the tests found it.
  int saved_threat_state_;
  int saved_status_;
  bool saved_coc_pending_;
};

}  // namespace tcas
