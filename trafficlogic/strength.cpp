// Strength selection, weakening, level-off, inhibits and the increase-rate RA. The
// "previous word" of every rule is the threat file entry's word, the RA of the last cycle.
#include "strength.h"

#include <algorithm>
#include <cmath>

#include "detection.h"
#include "instance.h"

namespace tcas {

namespace {

constexpr float kLevelFps = 10;                  // own counts as level within this
constexpr float kDivergingFps = 10;              // range rate above which r / rd is a tau
constexpr float kLevelIntruderFps = 16.666666f;  // 1000 fpm
constexpr float kLastStrengthChangeS = 2.5f;     // no strength change this close to CPA
constexpr float kVslMarginFt = 75;

// The vertical speed limits in the order they are tried, with the word form of each.
struct VslRow {
  float limit_fps;
  RaWord (*form)(RaWord);
};
constexpr VslRow kVslRows[] = {
    {33.333332f, vsl2000_form},  // 2000 fpm
    {16.666666f, vsl1000_form},  // 1000 fpm
    {8.333333f, vsl500_form},    // 500 fpm
    {0, vsl0_form},              // 0 fpm
};
constexpr int kDivergingCyclesKept = 10;
constexpr float kContinuingDelayFloorS = -2.5f;
constexpr float kWeakenAfterS = 10;
constexpr float kWeakenAfterReversalS = 5;
constexpr float kStrongerHoldTauS = 20;
constexpr float kLevelOffBaseFt = 800;
constexpr float kLevelOffAccelHalf = 16;  // v^2 / 16: a level-off at 8 ft/s2
constexpr float kLevelOffLeadS = 1;       // the level-off ends a second before own is level
constexpr float kAccelerationToleranceFps = 10;
constexpr float kSideFt = 100;  // level-off: own no more than this on the far side
constexpr float kIncreaseCrossingFt = 200;
constexpr float kNominalEnoughFt = 200;  // a nominal separation this large needs no increase
constexpr float kIncreaseGainFt = 50;    // the increase must gain this much
constexpr float kIncreaseTauS = 6;
constexpr float kLastIncreaseTauS = 4;

bool hits_three_five_seven(int h) {
  return h == 3 || h == 5 || h == 7;
}

// A hit history of three cycles: the oldest dropped, the other two shifted up.
int shift_history(int h) {
  if (h > 3) h -= 4;
  return 2 * h;
}

// Sign test with zero counting as positive.
bool same_sign(float a, float b) {
  return (a >= 0) == (b >= 0);
}

}  // namespace

int strength_rank(RaWord word) {
  if (!is_active(word)) return 0;
  if ((word & kRaNonZeroLimit) == 0) return is_negative(word) ? 4 : 8;
  switch (word & (kRaVsl500 | kRaVsl1000)) {
    case kRaVsl500 | kRaVsl1000:
      return 1;
    case kRaVsl1000:
      return 2;
    case kRaVsl500:
      return 3;
    default:
      return 4;
  }
}

void select_strength(ResolutionRecord& rec) {
  StrengthSelection(rec).select_strength();
}

// StrengthSelection

bool short_of_goal(Sense sense, float separation, float goal) {
  return sense == Sense::Climb ? separation < goal : separation > -goal;
}

bool StrengthSelection::short_of_goal(float separation) const {
  return tcas::short_of_goal(rec_.sense(), separation, goal_);
}

void StrengthSelection::select_strength() {
  TcasLogic& o = rec_.owner;
  ItfEntry& t = *rec_.itf;
  const RaWord previous = rec_.tf->ra_word;
  const float D = DMOD[t.sl];
  const float T = TAU[t.sl];
  const bool keep_near_cpa = rec_.is_continuing() && t.true_tau <= kLastStrengthChangeS;
  if (t.threat_state == 3 && t.rd > -D / T && is_corrective(previous)) {
    // A slowly closing threat under a corrective RA: the goal is zthr, measured at the
    // true closest approach of the present range rate.
    if (t.rd > kDivergingFps) t.true_tau = t.r / t.rd;
    if (t.rd > 0)
      t.projected_rz = project_separation(t.rz, t.rzd, t.true_tau, t.modified_tau, ZPROJ_CAP[t.sl]);
    run_strength_selection(o.zthr);
    // Not the values from before: the next detection computes both afresh.
    if (t.rd > kDivergingFps) t.true_tau = 0;
    if (t.rd > 0) t.projected_rz = t.rz;
  } else if (t.threat_state == 1 || keep_near_cpa) {
    rec_.word = previous;  // held, or too close to closest approach to change
  } else {
    run_strength_selection(o.alim);
  }
  if (t.threat_state != 1) apply_inhibits();
}

void StrengthSelection::run_strength_selection(float goal) {
  const TcasLogic& o = rec_.owner;
  const ItfEntry& t = *rec_.itf;
  goal_ = goal;
  const float v = o.Own_Tracked_Alt_Rate;
  if (std::fabs(t.zdint) < kLevelIntruderFps)
    short_ = short_of_goal(t.rz) && short_of_goal(t.projected_rz);
  else
    short_ = short_of_goal(t.projected_rz);
  if (short_ && std::fabs(v) <= kLevelFps)
    rec_.word = corrective_form(rec_.word);
  else
    choose_vsl();
  RaWeakening(rec_, goal_).weakening_rule();
  level_off_rule();
}

void StrengthSelection::choose_vsl() {
  const ItfEntry& t = *rec_.itf;
  if (t.rd > 0 && rec_.is_new()) {
    rec_.word = vsl0_form(rec_.word);  // diverging already: only do not turn toward it
    return;
  }
  if (t.rd > 0 && t.divergence_cycles <= kDivergingCyclesKept) {
    rec_.word = rec_.tf->ra_word;
    return;
  }
  for (const VslRow& row : kVslRows) {
    if (vsl_separation_test(row.limit_fps)) {
      rec_.word = row.form(rec_.word);
      return;
    }
  }
  rec_.word = corrective_form(rec_.word);  // no limit keeps the separation
}

bool StrengthSelection::vsl_separation_test(float limit) {
  const ItfEntry& t = *rec_.itf;
  // A limit weaker than the RA in force must leave a margin (a corrective RA gives -25
  // ft/s, and no RA the -166.65 sentinel, so every limit then needs it).
  float margin = 0;
  if (rec_.is_new())
    margin = limit > 0 ? kVslMarginFt : 0;
  else
    margin = descend_rate_limit(strength_rank(rec_.tf->ra_word)) < limit ? kVslMarginFt : 0;
  float w = t.zdint;
  if (rec_.is_new() && t.forced_sense != 0)
    w = rec_.sense() == Sense::Climb ? std::max(t.rate_inner, t.rate_outer)
                                     : std::min(t.rate_inner, t.rate_outer);
  test_result_ =
      vsl_test_at(limit, t.true_tau, margin, w) && vsl_test_at(limit, t.modified_tau, margin, w);
  return test_result_;
}

bool StrengthSelection::vsl_test_at(float limit, float time, float margin, float intruder_rate) {
  const TcasLogic& o = rec_.owner;
  const ItfEntry& t = *rec_.itf;
  const float T = std::min(TAU_CAP[t.sl], time);
  const float z = o.Own_Tracked_Alt;
  const float v = o.Own_Tracked_Alt_Rate;
  const float w = intruder_rate;
  const float delay = rec_.is_new() ? kResponseDelayS
                                    : std::max(kResponseDelayS - (o.now - t.last_ra_change),
                                               kContinuingDelayFloorS);
  // Own at the limit rate: at once when it already keeps the limit, else after a response.
  if (rec_.sense() == Sense::Climb) {
    const float limit_rate = -limit;
    const float s =
        v >= limit_rate
            ? t.rz + (limit_rate - w) * T
            : project_altitude(T, z, v, limit_rate, delay, kInitialAccel).alt_ft - t.zint - w * T;
    return s >= o.alim + margin;
  }
  const float limit_rate = limit;
  const float s =
      v <= limit_rate
          ? t.rz + (limit_rate - w) * T
          : project_altitude(T, z, v, limit_rate, delay, kInitialAccel).alt_ft - t.zint - w * T;
  return s <= -(o.alim + margin);
}

void StrengthSelection::level_off_rule() {
  const TcasLogic& o = rec_.owner;
  const ItfEntry& t = *rec_.itf;
  TfEntry& tf = *rec_.tf;
  if (t.equipage != 1 || o.multi_threat) {
    tf.TCAS_LEVEL_OFF = false;
    return;
  }
  const float v = o.Own_Tracked_Alt_Rate;
  const float w = t.zdint;
  // 5 s of own travel and a level-off at 8 ft/s2, plus the intruder's when it comes closer.
  level_off_distance_ =
      kLevelOffBaseFt + kResponseDelayS * std::fabs(v) + v * v / kLevelOffAccelHalf;
  if (same_sign(w, t.rz))
    level_off_distance_ += kResponseDelayS * std::fabs(w) + w * w / kLevelOffAccelHalf;
  const bool climb = rec_.sense() == Sense::Climb;
  if (rec_.is_new()) {
    const bool on_own_side = climb ? t.rz > -kSideFt : t.rz < kSideFt;
    if (t.abs_rz > level_off_distance_ && std::fabs(v) > kLevelIntruderFps &&
        std::fabs(w) < kLevelIntruderFps && !same_sign(v, t.rz) && !is_nonzero_vsl(rec_.word) &&
        on_own_side) {
      tf.TCAS_LEVEL_OFF = true;
      rec_.word = vsl0_form(rec_.word);
      tf.level_off_end = o.now + kResponseDelayS + std::fabs(v) / kInitialAccel - kLevelOffLeadS;
      tf.level_off_intruder_rate = w;
      tf.level_off_own_rate = v;
    } else {
      tf.TCAS_LEVEL_OFF = false;
    }
    return;
  }
  if (!tf.TCAS_LEVEL_OFF) return;
  // Neither aircraft may have turned toward the other by more than the tolerance.
  const bool steady = climb ? w - tf.level_off_intruder_rate <= kAccelerationToleranceFps &&
                                  tf.level_off_own_rate - v <= kAccelerationToleranceFps
                            : tf.level_off_intruder_rate - w <= kAccelerationToleranceFps &&
                                  v - tf.level_off_own_rate <= kAccelerationToleranceFps;
  if (std::fabs(v) > kLevelFps && o.now <= tf.level_off_end && steady)
    rec_.word = vsl0_form(rec_.word);
  else
    tf.TCAS_LEVEL_OFF = false;
}

void StrengthSelection::apply_inhibits() {
  const TcasLogic& o = rec_.owner;
  ItfEntry& t = *rec_.itf;
  if (!is_corrective(rec_.word)) return;
  if (rec_.sense() == Sense::Climb) {
    if (o.Climb_Inhibit && !t.Reversal) rec_.word = vsl0_form(rec_.word);
  } else if (o.Descend_Inhibit) {
    rec_.word = vsl0_form(rec_.word);
    t.Reversal = false;
  }
}

// RaWeakening

void RaWeakening::weakening_rule() {
  const TcasLogic& o = rec_.owner;
  ItfEntry& t = *rec_.itf;
  if (rec_.is_new()) return;
  const RaWord previous = rec_.tf->ra_word;
  time_limit_ = t.Reversal ? kWeakenAfterReversalS : kWeakenAfterS;
  if (strength_rank(rec_.word) > strength_rank(previous)) {
    // A stronger RA waits for a firm vertical track while closest approach is far.
    if (t.modified_tau > kStrongerHoldTauS && t.alt_firmness < 2) rec_.word = previous;
    return;
  }
  if (is_nonzero_vsl(previous)) {
    if (o.Altitude_Alerter)
      alerter_rule();
    else
      rec_.word = previous;
    return;
  }
  if (is_corrective(previous) && is_negative(rec_.word)) {
    if (short_of_goal(rec_.sense(), t.rz, goal_) || o.now - t.last_ra_change < time_limit_ ||
        t.alt_firmness < 2) {
      rec_.word = previous;
    } else if (o.Altitude_Alerter) {
      alerter_rule();
    } else {
      rec_.word = vsl0_form(rec_.word);
      if (!o.multi_threat) t.Reversal = false;
    }
    return;
  }
  rec_.word = previous;
}

void RaWeakening::alerter_rule() {
  const TcasLogic& o = rec_.owner;
  const float v = o.Own_Tracked_Alt_Rate;
  const float S = o.selected_alt;
  const float A = o.alerter_limit;
  // Toward a selection beyond the limit, own must be able to level off by the limit.
  if (v > 0 && S > A) {
    alerter_alt_ = S - 2.5f * v - v * v / 8;
    weaken_ = alerter_alt_ <= A;
  } else if (v < 0 && S < A) {
    alerter_alt_ = S - 2.5f * v + v * v / 8;
    weaken_ = alerter_alt_ >= A;
  } else {
    weaken_ = true;
  }
  if (weaken_) {
    rec_.word = vsl0_form(rec_.word);
    rec_.itf->Reversal = false;
  } else {
    rec_.word = rec_.tf->ra_word;
  }
}

// The increase-rate RA

void check_increase(ResolutionRecord& rec) {
  TcasLogic& o = rec.owner;
  ItfEntry& t = *rec.itf;
  const Sense sense = rec.sense();
  const bool climb = sense == Sense::Climb;
  // A corrective RA of this sense has been in the composite for two cycles.
  const bool in_force =
      is_corrective(rec.word) && (climb ? o.climb_strength == 8 && o.prev_climb_strength == 8
                                        : o.descend_strength == 8 && o.prev_descend_strength == 8);
  if (!in_force) {
    t.increase = false;
    t.increase_hits = 0;
    return;
  }
  bool hit = false;
  if (t.Tau_Rising < 3) {
    const bool crossing = t.Int_Cross || t.Own_Cross;
    if (t.equipage != 1 && rec.crossing_increase_candidate) {
      // Own projected to end less than 200 ft on the RA's side of the crossing intruder.
      const float d = rec.projected_intruder_alt - o.Own_Tracked_Alt;
      hit = climb ? -kIncreaseCrossingFt <= d && d <= 0 : 0 <= d && d <= kIncreaseCrossingFt;
    } else if (t.equipage == 1 || !crossing) {
      t.increase_hits = shift_history(t.increase_hits);
      if (t.alt_firmness >= 2 && !(t.true_tau > INC_TAU[t.sl])) {
        const CpaSeparations cpa = project_cpa(o, sense, kInitialAccel, t);
        if (cpa.nominal_ft < kNominalEnoughFt) {
          if (t.modified_tau < kIncreaseTauS) {
            hit = t.true_tau >= kIncreaseTauS;
          } else if (cpa.nominal_ft + kIncreaseGainFt <= cpa.increase_ft) {
            t.increase_hits += 1;
            hit = hits_three_five_seven(t.increase_hits);
          }
        }
      }
    }
  }
  if (!hit || t.increase || !(t.true_tau > kLastIncreaseTauS)) return;
  if (!climb && o.Increase_Descend_Inhibit) return;
  if (climb && !o.increase_active && (o.Climb_Inhibit || o.own.increase_climb_inhibit)) return;
  const float v = o.Own_Tracked_Alt_Rate;
  const bool climb_side =
      o.climb_strength == 8 && v <= kIncreaseRateFps && o.target_rate <= kIncreaseRateFps;
  const bool descend_side =
      o.descend_strength == 8 && v >= -kIncreaseRateFps && o.target_rate >= -kIncreaseRateFps;
  if (!climb_side && !descend_side) return;
  o.increase_active = true;
  t.increase = true;
  t.last_ra_change = o.now;
  o.target_rate = o.climb_strength == 8 ? kIncreaseRateFps : -kIncreaseRateFps;
}

}  // namespace tcas
