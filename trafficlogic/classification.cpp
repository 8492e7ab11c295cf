// Traffic classification. A traffic advisory (TA) needs the range test with the TA
// thresholds of the intruder's level and, for an altitude-reporting intruder, the altitude
// test; once shown it is held 8 more cycles and the range test gets 0.2 NM of hysteresis.
// Below a TA an intruder within 6 NM and 1200 ft is proximate traffic. Threats holding an
// RA keep the status 4 detection gave them.
#include "classification.h"

#include <algorithm>
#include <cmath>

#include "array.h"
#include "instance.h"

namespace tcas {

namespace {

constexpr int kHighestLevel = 7;               // the level tables end here
constexpr float kTaHoldCycles = 8;             // a TA lasts this many cycles past its tests
constexpr float kTaHysteresisFt = 1215.2231f;  // 0.2 NM added to DMOD once a TA is shown
constexpr float kDivergingFps = 10;
constexpr float kSlowestClosingFps = -10;       // rates in [-10, 10] ft/s close at this
constexpr float kClosingVerticalFps = -1;       // the vertical tau needs a faster closure
constexpr float kAltitudeCeilingFt = 15500;     // intruders without altitude: own below this
constexpr float kProximateRangeFt = 36456.69f;  // 6 NM
constexpr float kProximateAltitudeFt = 1200;
constexpr float kNmPerFt = 0.0001645788f;

// Intruder_Status values.
constexpr int kOther = 0;
constexpr int kProximate = 1;
constexpr int kTaNoAltitude = 2;
constexpr int kTaAltitude = 3;
constexpr int kRa = 4;

bool is_ta(int status) {
  return status == kTaNoAltitude || status == kTaAltitude;
}

}  // namespace

int traffic_level(const TcasLogic& owner, const ItfEntry& itf) {
  return std::min(std::max(owner.Effective_SL, itf.min_sl), kHighestLevel);
}

void classify_traffic(TcasLogic& owner) {
  owner.prev_ta_count = owner.ta_count;
  owner.ta_count = 0;
  bool new_ta = false;
  if (owner.ta_mode) {
    owner.track_file.for_each_live([&owner, &new_ta](ItfEntry& itf) {
      const int before = itf.Intruder_Status;
      TrafficClassification(owner, itf).classify_intruder();
      if (!is_ta(itf.Intruder_Status)) return;
      owner.ta_count += 1;
      if (before == kOther || before == kProximate) new_ta = true;
    });
    owner.track_file.for_each_live(
        [&owner](ItfEntry& itf) { TrafficClassification(owner, itf).compute_traffic_score(); });
  }
  owner.new_ta = new_ta;
}

// TrafficClassification

void TrafficClassification::classify_intruder() {
  ItfEntry& t = itf_;
  if (t.Intruder_Status == kRa) {
    t.ta_hold = kTaHoldCycles;  // so an RA that ends is still a TA for 8 cycles
    return;
  }
  bool passed = false;
  if (!t.suppress) {
    set_thresholds();
    passed = range_test();
  }
  if (passed) {
    ta_decision();
  } else if (t.ta_hold != 0) {
    t.ta_hold -= 1;
    t.Intruder_Status = t.Other_Alt_Reporting ? kTaAltitude : kTaNoAltitude;
  } else {
    proximate_test();
  }
}

void TrafficClassification::set_thresholds() {
  ItfEntry& t = itf_;
  const int level = traffic_level(owner_, t);
  t.sl = level;
  dmod_ = DMOD_TA[level];
  rrd_limit_ = RRD_LIMIT_TA[level];
  tau_ta_ = TAU_TA[level];
  vtau_ta_ = VTAU_TA[level];
  // Without altitude the TA range test uses the RA tau, 15 s at the TA-only level too.
  if (t.Other_Alt_Reporting)
    tau_threshold_ = tau_ta_;
  else
    tau_threshold_ = TAU[std::max(level, 3)];
  if (t.Other_Alt_Reporting && !owner_.RA_MODE) {
    // Detection computes these in RA mode.
    t.rzd = owner_.Own_Tracked_Alt_Rate - t.zdint;
    t.abs_rz_rate = t.rz >= 0 ? t.rzd : -t.rzd;
  }
}

bool TrafficClassification::range_test() {
  const ItfEntry& t = itf_;
  const float d = dmod_;
  dmod_in_use_ = t.Intruder_Status >= kTaNoAltitude ? d + kTaHysteresisFt : d;
  const float D = dmod_in_use_;
  modified_tau_ = 0;
  if (t.rd > kDivergingFps) {
    range_rate_ = t.rd;
    return t.r * t.rd <= rrd_limit_ && t.r <= D;
  }
  range_rate_ = t.rd < kSlowestClosingFps ? t.rd : kSlowestClosingFps;
  if (t.r > D) modified_tau_ = -(t.r - d * d / t.r) / range_rate_;
  return modified_tau_ < tau_threshold_;
}

bool TrafficClassification::altitude_test() {
  const ItfEntry& t = itf_;
  vertical_tau_ = 0;
  if (t.abs_rz < owner_.zthr_ta) return true;
  if (!(t.abs_rz_rate < kClosingVerticalFps)) return false;
  vertical_tau_ = -t.abs_rz / t.abs_rz_rate;
  return vertical_tau_ < vtau_ta_;
}

void TrafficClassification::ta_decision() {
  ItfEntry& t = itf_;
  if (!t.Other_Alt_Reporting) {
    if (t.Intruder_Status != kTaNoAltitude && !(t.bearing_valid && t.range_valid)) {
      proximate_test();
    } else if (owner_.Own_Tracked_Alt < kAltitudeCeilingFt) {
      t.Intruder_Status = kTaNoAltitude;
      t.ta_hold = kTaHoldCycles;
    } else if (t.ta_hold != 0) {
      t.Intruder_Status = kTaNoAltitude;
      t.ta_hold -= 1;
    } else {
      t.Intruder_Status = kOther;
    }
    return;
  }
  if (altitude_test()) {
    t.Intruder_Status = kTaAltitude;
    t.ta_hold = kTaHoldCycles;
  } else if (t.ta_hold != 0) {
    t.Intruder_Status = kTaAltitude;
    t.ta_hold -= 1;
  } else {
    proximate_test();
  }
}

void TrafficClassification::proximate_test() {
  ItfEntry& t = itf_;
  bool proximate = false;
  if (t.r < kProximateRangeFt) {
    if (t.Other_Alt_Reporting)
      proximate = t.abs_rz < kProximateAltitudeFt;
    else
      proximate = owner_.Own_Tracked_Alt < kAltitudeCeilingFt &&
                  (t.Intruder_Status == kProximate || t.Intruder_Status == kTaNoAltitude ||
                   (t.bearing_valid && t.range_valid));
  }
  t.Intruder_Status = proximate ? kProximate : kOther;
}

void TrafficClassification::compute_traffic_score() {
  ItfEntry& t = itf_;
  const float w = t.Other_Alt_Reporting ? 2.0f : 1.0f;
  const float range_nm = t.r * kNmPerFt;
  switch (t.Intruder_Status) {
    case kRa:
      t.Traffic_Score = 1200;
      break;
    case kTaNoAltitude:
    case kTaAltitude: {
      const float d = DMOD_TA[traffic_level(owner_, t)];
      if (t.r <= d)
        t.Traffic_Score = 500 * w - range_nm;
      else if (t.rd >= kSlowestClosingFps)
        t.Traffic_Score = 300 * w - range_nm;
      else  // 400 w less the time to closest approach, never below 300 w
        t.Traffic_Score = std::max(300 * w, t.r / t.rd + 400 * w);
      break;
    }
    case kProximate:
      t.Traffic_Score = 100 * w - range_nm;
      break;
    case kOther:
      t.Traffic_Score = 40 * w - 0.5f * range_nm;
      break;
    default:  // not a status; the display writer's check reports it
      break;
  }
}

}  // namespace tcas
