// The composite advisory. The steps run in a fixed order, each on what the earlier ones
// left: strengths, corrective start, limits and target rate, corrective flags, the
// per-intruder indications (crossing, reversal, clear of conflict), maintain and increase,
// the control codes, the change flag and the broadcast cycle. An RA is "held" while any
// threat file entry holds a code (ra_code_mask).
#include "composite.h"

#include <algorithm>
#include <cmath>

#include "array.h"
#include "instance.h"
#include "projection.h"
#include "strength.h"

namespace tcas {

namespace {

constexpr float kNoClimbLimitFps = -1666.6666f;   // -100000 fpm: nothing limits the descent
constexpr float kNoDescendLimitFps = 1666.6666f;  // +100000 fpm
constexpr float kLevelFps = 5;                    // a VSL 0 counts as kept within this of level
constexpr float kMaintainFps = 25;                // faster than 1500 fpm: maintain the rate
constexpr float kCrossingFt = 100;                // the intruder this far on the other side
constexpr float kLastCrossingTauS = 4;            // no crossing indication this close to CPA
constexpr float kLevelIntruderFps = 10;           // an intruder within this is level
constexpr int kCorrective = 8;                    // strength rank of a corrective RA
constexpr int kVsl0 = 4;                          // strength rank of VSL 0
constexpr int kBroadcastCycles = 8;

// ra_code_mask bits of single codes.
constexpr std::uint16_t kCode1 = 1u << 1;  // corrective climb
constexpr std::uint16_t kCode2 = 1u << 2;  // climb side, VSL 0
constexpr std::uint16_t kCode6 = 1u << 6;  // corrective descend
constexpr std::uint16_t kCode7 = 1u << 7;  // descend side, VSL 0
constexpr std::uint16_t kCorrectiveCodes = kCode1 | kCode6;

// The entry's word counts toward the composite: it has a track and no deferral.
bool counts(const TfEntry& tf) {
  return tf.itf != nullptr && !tf.itf->deferred();
}

}  // namespace

void compose_advisory(TcasLogic& owner) {
  CompositeAdvisory(owner).compose();
}

// CompositeAdvisory

bool CompositeAdvisory::ra_held() const {
  return (owner_.ra_code_mask & kAnyCodeMask) != 0;
}

bool CompositeAdvisory::holds_code(std::uint16_t bits) const {
  return (owner_.ra_code_mask & bits) != 0;
}

void CompositeAdvisory::compose() {
  take_strengths();
  store_corrective_start();
  set_limits_and_target_rate();
  set_corrective_flags();
  set_intruder_indications();
  set_maintain_and_increase();
  set_control_codes();
  detect_change();
  count_broadcast_cycle();
}

void CompositeAdvisory::take_strengths() {
  TcasLogic& o = owner_;
  o.prev_climb_strength = o.climb_strength;
  o.prev_descend_strength = o.descend_strength;
  o.climb_strength = 0;
  o.descend_strength = 0;
  o.any_new_ra = false;
  o.corrective_set = false;
  o.threat_file.for_each([&o](TfEntry& tf) {
    if (tf.ra_code == 0) return;
    if (counts(tf)) {
      const int rank = strength_rank(tf.ra_word);
      int& strength = is_descend(tf.ra_word) ? o.descend_strength : o.climb_strength;
      strength = std::max(strength, rank);
    }
    if (tf.new_ra) o.any_new_ra = true;
  });
}

void CompositeAdvisory::store_corrective_start() {
  TcasLogic& o = owner_;
  if ((o.climb_strength == kCorrective && o.prev_climb_strength < kCorrective) ||
      (o.descend_strength == kCorrective && o.prev_descend_strength < kCorrective)) {
    o.corrective_start_time = o.now;
    o.corrective_start_alt = o.Own_Tracked_Alt;
    o.corrective_start_rate = o.Own_Tracked_Alt_Rate;
  }
}

void CompositeAdvisory::set_limits_and_target_rate() {
  TcasLogic& o = owner_;
  const float v = o.Own_Tracked_Alt_Rate;
  climb_limit_ = kNoClimbLimitFps;
  descend_limit_ = kNoDescendLimitFps;
  o.threat_file.for_each([this, &o, v](TfEntry& tf) {
    if (!counts(tf)) return;
    const int rank = strength_rank(tf.ra_word);
    if (rank == 0) return;
    if (!is_descend(tf.ra_word)) {
      climb_limit_ = std::max(climb_limit_, climb_rate_limit(rank));
      if (rank != kCorrective) return;
      // The target is set when the climb becomes corrective or a new RA comes: own's rate
      // if it already climbs faster than the limit (up to 4400 fpm), never lowered.
      if (o.prev_climb_strength < kCorrective || o.any_new_ra) {
        o.target_rate = std::max({std::min(v, kMaxRateFps), climb_limit_, o.target_rate});
        if (o.any_new_ra && o.target_rate > kIncreaseRateFps) o.increase_active = false;
      }
      climb_limit_ = std::max(climb_limit_, o.target_rate);
    } else {
      descend_limit_ = std::min(descend_limit_, descend_rate_limit(rank));
      if (rank != kCorrective) return;
      if (o.prev_descend_strength < kCorrective || o.any_new_ra) {
        o.target_rate = std::min({std::max(v, -kMaxRateFps), descend_limit_, o.target_rate});
        if (o.any_new_ra && o.target_rate < -kIncreaseRateFps) o.increase_active = false;
      }
      descend_limit_ = std::min(descend_limit_, o.target_rate);
    }
  });
  if (o.increase_active) {
    bool increase = false;
    o.threat_file.for_each([&increase](TfEntry& tf) {
      if (tf.itf != nullptr && tf.itf->increase) increase = true;
    });
    if (!increase) o.increase_active = false;
  }
}

void CompositeAdvisory::set_corrective_flags() {
  TcasLogic& o = owner_;
  const float v = o.Own_Tracked_Alt_Rate;
  // A weakened RA stops being corrective once own keeps its new limit (a VSL 0 once own is
  // no longer descending, or climbing, by more than 5 ft/s).
  bool climb_cleared = false;
  if (o.Corrective_Climb && o.climb_strength < o.prev_climb_strength) {
    if ((climb_limit_ != 0 && v > climb_limit_) || (climb_limit_ == 0 && v > -kLevelFps)) {
      o.Corrective_Climb = false;
      climb_cleared = true;
    }
  }
  if (!climb_cleared && o.Corrective_Descend && o.descend_strength < o.prev_descend_strength) {
    if ((descend_limit_ != 0 && v < descend_limit_) || (descend_limit_ == 0 && v < kLevelFps))
      o.Corrective_Descend = false;
  }
  // A side becomes corrective while own does not keep its limit.
  if (!o.Corrective_Climb && std::min(v, kMaxRateFps) <= climb_limit_) {
    if (climb_limit_ != 0 || v < -kLevelFps) {
      o.Corrective_Climb = true;
      o.corrective_set = true;
      o.Corrective_Descend = false;
    }
    return;  // the descend side is not tested in this case
  }
  if (!o.Corrective_Descend && std::max(v, -kMaxRateFps) >= descend_limit_) {
    if (descend_limit_ != 0 || v > kLevelFps) {
      o.Corrective_Descend = true;
      o.corrective_set = true;
      o.Corrective_Climb = false;
    }
  }
}

void CompositeAdvisory::set_intruder_indications() {
  TcasLogic& o = owner_;
  o.advisory_changed = false;
  o.increase_changed = false;
  o.composite_crossing = false;
  o.clear_of_conflict = false;
  o.composite_reversal = false;
  dropped_seen_ = false;
  closing_without_altitude_ = false;
  const bool held = ra_held();
  o.track_file.for_each_live([this, &o, held](ItfEntry& t) {
    if (!held) {
      if (t.alt_lost) {
        if (t.rd <= 0) closing_without_altitude_ = true;
        t.alt_lost = false;
      } else if (t.dropped) {
        dropped_seen_ = true;
      }
    } else {
      test_crossing(t);
      if (t.reversal_pending && holds_code(kCorrectiveCodes)) o.composite_reversal = true;
      t.reversal_pending = false;  // a reversal is performed once
      if (t.alt_lost && t.rd > 0) t.alt_lost = false;
    }
    if (t.coc_pending) {
      o.clear_of_conflict = true;
      t.coc_pending = false;
    }
  });
  // A multi-threat reversal is announced in the run that made it, or not at all.
  if (o.mt_reversal && holds_code(kCorrectiveCodes)) o.composite_reversal = true;
  o.mt_reversal = false;
}

void CompositeAdvisory::test_crossing(ItfEntry& t) {
  TcasLogic& o = owner_;
  if (t.Intruder_Status != 4 || t.tf == nullptr || t.true_tau < kLastCrossingTauS) {
    t.Int_Cross = false;
    t.Own_Cross = false;
    return;
  }
  const RaWord word = t.tf->ra_word;
  const bool climb = !is_descend(word);
  const bool crossing_geometry = climb ? t.rz <= -kCrossingFt : t.rz >= kCrossingFt;
  const bool flagged = t.Int_Cross || t.Own_Cross;
  if (crossing_geometry && !flagged) {
    if ((word & (kRaNegative | kRaNonZeroLimit)) == 0 && !t.deferred()) o.composite_crossing = true;
    // Who crosses whom: own, when the intruder is level or already on own's far side of
    // where it will be; the intruder otherwise.
    const float T = std::min(TAU_CAP[t.sl], t.true_tau);
    const float p = t.zint + t.zdint * T;
    if (!holds_code(kCorrectiveCodes))
      t.Int_Cross = true;
    else if (std::fabs(t.zdint) < kLevelIntruderFps)
      t.Own_Cross = true;
    else if (holds_code(kCode1) && o.Own_Tracked_Alt > p)
      t.Int_Cross = true;
    else if (holds_code(kCode6) && o.Own_Tracked_Alt < p)
      t.Int_Cross = true;
    else
      t.Own_Cross = true;
  } else if (crossing_geometry) {
    // A crossing RA that just became corrective is announced as crossing again.
    if ((o.climb_strength == kCorrective && o.prev_climb_strength <= kVsl0) ||
        (o.descend_strength == kCorrective && o.prev_descend_strength <= kVsl0))
      o.composite_crossing = true;
  } else if (flagged) {
    const bool complete = climb ? t.rz >= kCrossingFt : t.rz <= -kCrossingFt;
    if (complete) {
      t.Int_Cross = false;
      t.Own_Cross = false;
    }
  }
}

void CompositeAdvisory::set_maintain_and_increase() {
  TcasLogic& o = owner_;
  const float v = o.Own_Tracked_Alt_Rate;
  if (!ra_held()) {
    o.composite_maintain = false;
    o.increase_active = false;
    o.target_rate = 0;
    // No clear of conflict while an intruder whose altitude was lost closes, or a track
    // that went stale during the RA is still there.
    if (closing_without_altitude_ || dropped_seen_) o.clear_of_conflict = false;
    return;
  }
  o.clear_of_conflict = false;
  if (o.increase_active) {
    o.composite_reversal = false;
    o.composite_maintain = false;
    o.composite_crossing = false;
    if (!o.increase_announced) {
      o.increase_changed = true;
      o.increase_announced = true;
    }
    return;
  }
  o.increase_announced = false;
  if ((holds_code(kCode1) && o.target_rate > kMaintainFps && v > kMaintainFps) ||
      (holds_code(kCode6) && o.target_rate < -kMaintainFps && v < -kMaintainFps)) {
    o.composite_maintain = true;
    o.composite_reversal = false;
  } else if (o.prev_climb_strength == kVsl0 && o.prev_descend_strength == kVsl0 &&
             (o.climb_strength == 0 || o.descend_strength == 0)) {
    o.composite_maintain = false;
  }
  if (o.composite_reversal) {
    o.composite_crossing = false;
    o.composite_maintain = false;
  }
  if (!o.Corrective_Climb && !o.Corrective_Descend) {
    // A preventive RA.
    if (holds_code(kCode2) && holds_code(kCode7)) {
      o.composite_maintain = true;  // neither climb nor descend: keep level
    } else {
      o.composite_maintain = false;
      // Weakened from corrective to VSL 0: the side stays corrective.
      if (o.climb_strength == kVsl0 && o.prev_climb_strength == kCorrective) {
        o.Corrective_Climb = true;
        o.corrective_set = true;
      } else if (o.descend_strength == kVsl0 && o.prev_descend_strength == kCorrective) {
        o.Corrective_Descend = true;
        o.corrective_set = true;
      }
    }
    o.target_rate = 0;
  } else if (!holds_code(kCorrectiveCodes)) {
    o.composite_maintain = false;
    o.target_rate = 0;
  }
}

void CompositeAdvisory::set_control_codes() {
  TcasLogic& o = owner_;
  if (!ra_held()) {
    o.Vertical_Control = 1;
    o.ra_crossing = false;
    o.Combined_Control = o.clear_of_conflict ? 2 : 1;
    return;
  }
  if (o.composite_crossing) {
    o.Vertical_Control = 2;
    o.ra_crossing = true;  // kept until no RA is held
  } else if (o.composite_reversal) {
    o.Vertical_Control = 3;
  } else if (o.increase_active) {
    o.Vertical_Control = 4;
  } else {
    o.Vertical_Control = 1;
  }
  if (o.composite_maintain) o.Vertical_Control = 5;
  o.Combined_Control = o.Corrective_Climb ? 3 : o.Corrective_Descend ? 4 : 5;
}

void CompositeAdvisory::detect_change() {
  TcasLogic& o = owner_;
  const int c = o.climb_strength;
  const int d = o.descend_strength;
  const int pc = o.prev_climb_strength;
  const int pd = o.prev_descend_strength;
  // The end of an RA (both strengths falling to 0) is no change: clear of conflict has its
  // own aural.
  o.advisory_changed = o.any_new_ra || o.corrective_set || o.increase_changed ||
                       (c != 0 && (c != pc || (d == 0 && pd != 0))) ||
                       (d != 0 && (d != pd || (c == 0 && pc != 0)));
}

void CompositeAdvisory::count_broadcast_cycle() {
  TcasLogic& o = owner_;
  const bool held = ra_held();
  if (!o.broadcasting && held) o.broadcasting = true;
  if (o.broadcasting && o.Broadcast_Cycle == kBroadcastCycles && !held) o.broadcasting = false;
  if (o.broadcasting) {
    o.Broadcast_Cycle -= 1;
    if (o.Broadcast_Cycle <= 0) o.Broadcast_Cycle = kBroadcastCycles;
  }
  if (o.climb_strength == 0 && o.descend_strength == 0) o.Broadcast_Cycle = kBroadcastCycles;
  o.threat_file.for_each([](TfEntry& tf) { tf.new_ra = false; });
}

}  // namespace tcas
