// Traffic classification: once per run, every live track gets its display class
// (Intruder_Status: other, proximate, traffic advisory) and its display priority
// (Traffic_Score), and the run counts its traffic advisories and notes a new one.
#pragma once

#include "global.h"

struct TcasLogic;

namespace tcas {

// Classifies every live track in creation order (only in TA mode), then scores them.
void classify_traffic(TcasLogic& owner);

// Level of the traffic advisory tables for an intruder: max(Effective_SL, min_sl), a host
// level above the tables taken as the highest (7).
int traffic_level(const TcasLogic& owner, const ItfEntry& itf);

// The tests of one intruder; steps public so that each can be run on its own.
class TrafficClassification {
 public:
  TrafficClassification(TcasLogic& owner, ItfEntry& itf) : owner_(owner), itf_(itf) {}

  void classify_intruder();
  void compute_traffic_score();

  void set_thresholds();
  bool range_test();
  void ta_decision();
  void proximate_test();
  bool altitude_test();

  float modified_tau() const { return modified_tau_; }
  float vertical_tau() const { return vertical_tau_; }
  float range_tau_threshold() const { return tau_threshold_; }

 private:
  TcasLogic& owner_;
  ItfEntry& itf_;
  // The TA thresholds at the intruder's level.
  float dmod_ = 0;           // ft
  float rrd_limit_ = 0;      // ft2/s
  float tau_ta_ = 0;         // s
  float vtau_ta_ = 0;        // s
  float tau_threshold_ = 0;  // s, of the range test
  float dmod_in_use_ = 0;    // ft, with the hysteresis of a TA already shown
  float range_rate_ = 0;     // ft/s, of the modified tau
  float modified_tau_ = 0;   // s
  float vertical_tau_ = 0;   // s
};

}  // namespace tcas
