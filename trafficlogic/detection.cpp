// Threat detection. For each live track: the thresholds of its level, the range test
// (taus and the miss distance filter), for a new candidate the altitude test and the sense
// checks, then the post. A post the working list refuses changes nothing of the track's
// threat state, so the track is posted again next cycle.
#include "detection.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "array.h"
#include "instance.h"

namespace tcas {

namespace {

constexpr int kHighestLevel = 7;                   // the level tables end here
constexpr float kDivergingFps = 10;                // range rate above which the range diverges
constexpr float kSlowestClosingFps = -10;          // closing rate the taus divide by at least
constexpr float kRangeLimitFt = 72913.383f;        // 12 NM
constexpr float kTauRisingRangeFt = 10329.397f;    // 1.7 NM: beyond it a non-falling tau counts
constexpr float kLevelFps = 10;                    // own or intruder counts as level within this
constexpr float kMaxIntruderRateFps = 166.66667f;  // 10000 fpm: faster is not believed
constexpr float kContinuingHmdFactor = 1.05f;      // of DMOD, for a continuing threat
constexpr float kHeldAfterChangeS = 4.5f;   // a held RA lasts this long after its last change
constexpr float kCoordinationWaitS = 3;     // RA mode must be older before a coordinating threat
constexpr float kVerticalCrossingFt = 100;  // own on the far side by this much: crossing
constexpr float kForcedCrossingFt = 150;
constexpr float kNoCrossingFt = 600;  // crossing_threshold without opposed rates
constexpr float kOpposedCrossingFt = 850;
constexpr float kClimbInhibitPreferenceFt = 100;

// Counters that grow once a cycle stop at the int range.
void count_up(int& counter) {
  if (counter < INT_MAX) counter += 1;
}

// Sign test with zero counting as positive.
bool opposite_signs(float a, float b) {
  return (a >= 0) != (b >= 0);
}

void count_threats(TcasLogic& owner) {
  owner.multi_threat = false;
  int count = 0;
  for (const WorkingListEntry* post : owner.working_list.sorted())
    if (post->status == NewThreat || post->status == ContinuingThreat) ++count;
  owner.threat_count = count;
  if (count > 1)
    owner.multi_threat = true;
  else
    owner.mt_changed = false;
}

}  // namespace

float crossing_threshold_for(float own_rate, float intruder_rate) {
  return std::fabs(own_rate) > kLevelFps && std::fabs(intruder_rate) > kLevelFps &&
                 opposite_signs(own_rate, intruder_rate)
             ? kOpposedCrossingFt
             : kNoCrossingFt;
}

float project_separation(float rz, float rzd, float true_tau, float modified_tau, float cap) {
  const float p1 = rz + rzd * std::min(cap, true_tau);
  const float p2 = rz + rzd * std::min(cap, modified_tau);
  if (p1 > 0 && p2 > 0) return std::min(p1, p2);
  if (p1 < 0 && p2 < 0) return std::max(p1, p2);
  return 0;  // on both sides of zero, or touching it
}

void detect_threats(TcasLogic& owner) {
  owner.track_file.for_each_live([&owner](ItfEntry& itf) {
    if (itf.suppress) {
      // A suppressed intruder ends its RA at once and is no one's threat. One that lost its
      // altitude in the same report is already shown as a TA, but still holds its RA.
      const bool holds_ra = itf.Intruder_Status == 4 || (itf.alt_lost && itf.threat_state > 0);
      if (holds_ra && owner.working_list.post(Terminated, &itf) != nullptr) {
        itf.threat_state = 0;
        itf.Intruder_Status = 0;
      }
    } else if (itf.dropped || (itf.alt_lost && itf.threat_state > 0)) {
      if (owner.working_list.post(Terminated, &itf) != nullptr) {
        itf.threat_state = 0;
        // Its RA ends here: a dropped track is shown as a TA at most from now on.
        itf.Intruder_Status = std::min(itf.Intruder_Status, 3);
      }
    } else if (itf.Other_Alt_Reporting) {
      ThreatDetection detection(owner, itf);
      detection.set_detection_thresholds();
      detection.test_intruder();
      detection.post_threat_status();
    }
    // An intruder that does not report altitude is never a threat here.
  });
  count_threats(owner);
}

// ThreatDetection

void ThreatDetection::set_detection_thresholds() {
  ItfEntry& t = itf_;
  // A host level above the tables is taken as the highest; a threat's level never falls.
  int sl = std::min(std::max(owner_.Effective_SL, t.min_sl), kHighestLevel);
  if (t.threat_state != 0) sl = std::max(sl, t.sl);
  t.sl = sl;
  dmod_ = DMOD[sl];
  zproj_cap_ = ZPROJ_CAP[sl];
  rrd_limit_ = RRD_LIMIT[sl];
  const bool coordinating = t.equipage == 1;
  range_tau_threshold_ = coordinating ? TAU_COORD[sl] : TAU[sl];
  const float v = owner_.Own_Tracked_Alt_Rate;
  const float w = t.zdint;
  if (std::fabs(v) <= kLevelFps || (v * w >= 0 && std::fabs(v) < std::fabs(w)))
    vertical_tau_threshold_ = VTAU[sl];
  else
    vertical_tau_threshold_ = coordinating ? TAU_OPPOSED_COORD[sl] : TAU_OPPOSED[sl];
  crossing_threshold_ = crossing_threshold_for(v, w);
}

void ThreatDetection::test_intruder() {
  ItfEntry& t = itf_;
  t.rzd = owner_.Own_Tracked_Alt_Rate - t.zdint;
  t.abs_rz_rate = t.rz >= 0 ? t.rzd : -t.rzd;  // negative while the vertical gap closes
  range_pass_ = run_range_test();
  t.projected_rz =
      t.rd > 0 ? t.rz : project_separation(t.rz, t.rzd, t.true_tau, t.modified_tau, zproj_cap_);
  threat_ = false;
  if (!range_pass_) {
    // A held RA that now fails is to be announced clear of conflict once it ends.
    if (t.threat_state == 1 && t.Intruder_Status == 4) t.coc_pending = true;
  } else if (t.threat_state != 0) {
    threat_ = true;  // a continuing threat needs only the range test
  } else {
    threat_test();
  }
}

bool ThreatDetection::run_range_test() {
  ItfEntry& t = itf_;
  bool pass;
  if (t.rd > kDivergingFps) {
    t.modified_tau = t.true_tau = t.vertical_tau = 0;
    t.Cap_Tau = false;
    pass = (t.r * t.rd <= rrd_limit_ && t.r <= dmod_) || (t.threat_state != 0 && !t.Range_Trackers);
    if (!pass && t.threat_state == 0) t.Level_Wait = 0;
  } else {
    compute_taus(std::min(t.rd, kSlowestClosingFps));
    pass = t.modified_tau < range_tau_threshold_ && t.r <= kRangeLimitFt;
  }
  // A candidate whose tau keeps rising is not closing in earnest unless already inside DMOD.
  if (pass && t.threat_state == 0 && t.Tau_Rising >= 3 && !(t.r < dmod_)) pass = false;

  // Miss distance filter, while the tau is inside the largest tau threshold.
  const float whole_seconds = std::max(std::trunc(t.modified_tau), 0.0f);
  if (whole_seconds < TAU_COORD[kHighestLevel]) {
    const int k = static_cast<int>(whole_seconds);
    hmd_threshold_ = t.threat_state > 0 ? kContinuingHmdFactor * dmod_ : hmd_threshold(t.sl, k + 1);
    if (t.hmd > hmd_threshold_)
      count_up(t.HMD_Test_Counter);
    else
      t.HMD_Test_Counter = 0;
    if (t.threat_state > 0 && t.HMD_Test_Counter > HMD_COUNT_LIMIT[owner_.Effective_SL])
      pass = false;
    if (t.threat_state == 0 && t.HMD_Test_Counter > 0) pass = false;
  }

  if (pass && t.threat_state > 1 && t.rd > 0 && t.r * t.rd <= rrd_limit_ && t.r <= dmod_)
    count_up(t.divergence_cycles);
  else
    t.divergence_cycles = 0;
  return pass;
}

void ThreatDetection::compute_taus(float closing_rate) {
  ItfEntry& t = itf_;
  const float m = t.r > dmod_ ? (t.r - dmod_ * dmod_ / t.r) / -closing_rate : 0.0f;
  const float tau = t.r / -closing_rate;
  if (t.Cap_Tau) {
    const bool corrective_for_two_cycles =
        (owner_.climb_strength == 8 && owner_.prev_climb_strength == 8) ||
        (owner_.descend_strength == 8 && owner_.prev_descend_strength == 8);
    if (tau < t.prev_true_tau)
      t.Tau_Rising = 0;
    else if (t.r > kTauRisingRangeFt || corrective_for_two_cycles)
      count_up(t.Tau_Rising);
    // Once the track is firm the taus may only fall.
    t.modified_tau = std::min(m, t.modified_tau);
    t.true_tau = std::min(tau, t.true_tau);
  } else {
    t.modified_tau = m;
    t.true_tau = tau;
    t.Tau_Rising = 0;
  }
  t.modified_tau = std::max(t.modified_tau, 0.0f);
  t.true_tau = std::max(t.true_tau, 0.0f);
  t.prev_true_tau = tau;
  if (t.RT_Firmness >= 3) t.Cap_Tau = true;
}

void ThreatDetection::threat_test() {
  ItfEntry& t = itf_;
  threat_ = false;
  altitude_pass_ = altitude_test();
  const bool coordinating = t.equipage == 1;
  // A coordinating intruder takes up the threat file entry its address still has.
  if (coordinating && t.tf == nullptr) {
    if (TfEntry* tf = owner_.threat_file.find(t.address)) {
      tf->itf = &t;
      t.tf = tf;
    }
  }
  if (!altitude_pass_) return;
  const bool waiting = t.Level_Wait == 1 || t.Level_Wait == 2;
  if (coordinating) {
    // The newest report and one of the two before it must have had a range.
    const int h = t.report_history;
    if (h != 3 && h != 5 && h != 7) {
      if (waiting) t.Level_Wait += 1;
      return;
    }
  }
  if (t.alt_firmness >= 2) {
    threat_ = true;
    check_firm_track_sense();
  } else {
    weak_track_separations();
    force_weak_track_sense();
    if (!threat_ && coordinating && waiting) t.Level_Wait += 1;
  }
  if (t.RT_Firmness < 3) threat_ = false;
  if (coordinating && !(owner_.now - owner_.ra_mode_start > kCoordinationWaitS)) threat_ = false;
  if (threat_) t.Level_Wait = 0;
}

bool ThreatDetection::altitude_test() {
  ItfEntry& t = itf_;
  const float zthr = owner_.zthr;
  bool pass = false;
  if (t.abs_rz < zthr) {
    pass = std::fabs(t.projected_rz) < zthr;
  } else if (t.abs_rz_rate < -1) {
    t.vertical_tau = -t.abs_rz / t.abs_rz_rate;
    pass = t.vertical_tau < vertical_tau_threshold_ &&
           (std::fabs(t.projected_rz) < zthr || t.vertical_tau < t.true_tau);
  }
  if (std::fabs(t.zdint) > kMaxIntruderRateFps) pass = false;
  return pass;
}

void ThreatDetection::check_firm_track_sense() {
  ItfEntry& t = itf_;
  const float v = owner_.Own_Tracked_Alt_Rate;
  const float alim = owner_.alim;
  // Where own would level off after a delayed response, and the intruder by then.
  const float T = std::fabs(v) / kInitialAccel + kResponseDelayS;
  const float Zo =
      project_altitude(T, owner_.Own_Tracked_Alt, v, 0, kResponseDelayS, kInitialAccel).alt_ft;
  const float Zi =
      project_altitude(T, t.zint, t.zdint, t.zdint, kResponseDelayS, kInitialAccel).alt_ft;
  const SenseSeparations s = sense_separations(owner_, t);
  climb_separation_ = s.climb_ft;
  descend_separation_ = s.descend_ft;
  const float C = s.climb_ft;
  const float D = s.descend_ft;
  const bool crossing = (C > D && t.rz <= -kVerticalCrossingFt &&
                         ((v > 0 && Zi - kVerticalCrossingFt < Zo) || D < alim)) ||
                        (C <= D && t.rz >= kVerticalCrossingFt &&
                         ((v < 0 && Zi + kVerticalCrossingFt > Zo) || C < alim));
  if (!crossing) return;
  // A crossing RA waits until the intruder is this close in altitude.
  if (t.abs_rz > crossing_threshold_) threat_ = false;
  if (t.equipage == 1 && std::fabs(t.zdint) > kLevelFps && std::fabs(v) <= kLevelFps &&
      t.Level_Wait <= 2) {
    threat_ = false;
    t.Level_Wait += 1;
  }
}

void ThreatDetection::weak_track_separations() {
  const ItfEntry& t = itf_;
  const TcasLogic& o = owner_;
  const float v = o.Own_Tracked_Alt_Rate;
  // The intruder's rate is not known well: each sense is tested against its worst case.
  const float up = std::max(t.rate_inner, t.rate_outer);
  const float down = std::min(t.rate_inner, t.rate_outer);
  const float climb_rate =
      o.Climb_Inhibit || (o.ra_code_mask & kDescendCodesMask) != 0 ? 0 : climb_target(v);
  const float descend_rate =
      o.Descend_Inhibit || (o.ra_code_mask & kClimbCodesMask) != 0 ? 0 : descend_target(v);
  climb_separation_ = separation_at_cpa(o, kResponseDelayS, climb_rate, o.Own_Tracked_Alt, v,
                                        kInitialAccel, Sense::Climb, t.zint, up, t);
  descend_separation_ = separation_at_cpa(o, kResponseDelayS, descend_rate, o.Own_Tracked_Alt, v,
                                          kInitialAccel, Sense::Descend, t.zint, down, t);
}

void ThreatDetection::force_weak_track_sense() {
  ItfEntry& t = itf_;
  const float limit = owner_.alim_forced_sense;
  const float C = climb_separation_;
  const float D = descend_separation_;
  if (std::max(C, D) <= limit) {
    threat_ = false;
    return;
  }
  threat_ = true;
  if (C > D || (owner_.Climb_Inhibit && t.rz >= -kClimbInhibitPreferenceFt &&
                C + kClimbInhibitPreferenceFt > D)) {
    t.forced_sense = +1;
    t.rejected_separation = D;
  } else {
    t.forced_sense = -1;
    t.rejected_separation = C;
  }
  const bool crossing = (t.forced_sense > 0 && t.rz < -kForcedCrossingFt) ||
                        (t.forced_sense < 0 && t.rz > kForcedCrossingFt);
  if (!crossing) return;
  if (t.rejected_separation > limit) {
    // The other sense avoids the crossing and still gives enough.
    t.forced_sense = -t.forced_sense;
    t.rejected_separation = t.forced_sense > 0 ? D : C;
  } else {
    t.forced_sense = 0;
    t.rejected_separation = 0;
    threat_ = false;
  }
}

void ThreatDetection::post_threat_status() {
  ItfEntry& t = itf_;
  if (threat_) {
    const WorkingListStatus status = t.threat_state == 0 ? NewThreat : ContinuingThreat;
    t.Intruder_Status = 4;
    t.threat_state = 3;
    post(status);
    return;
  }
  t.Intruder_Status = std::min(t.Intruder_Status, 3);
  if (t.threat_state == 1) {
    if (owner_.now - t.last_ra_change > kHeldAfterChangeS) {
      t.threat_state = 0;
      post(Terminated);
    } else {
      t.Intruder_Status = 4;
      t.coc_pending = false;
      post(ContinuingThreat);
    }
  } else if (t.threat_state > 1) {
    // The RA is held at least one more cycle.
    t.threat_state = 1;
    t.Intruder_Status = 4;
    post(ContinuingThreat);
  }
}

void ThreatDetection::post(WorkingListStatus status) {
  if (owner_.working_list.post(status, &itf_) != nullptr) return;
  itf_.threat_state = saved_threat_state_;
  itf_.Intruder_Status = saved_status_;
  itf_.coc_pending = saved_coc_pending_;
}

}  // namespace tcas
