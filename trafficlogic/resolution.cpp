// Threat resolution of the working list's posts, one at a time: Terminated posts release
// their threat file entries (they come first, so the slots are free for new threats), new
// threats open an entry and choose a sense, continuing ones may reverse; strength and the
// increase follow. Codes and the code mask are kept here while a single threat is resolved.
#include "resolution.h"

#include <algorithm>
#include <cmath>

#include "array.h"
#include "instance.h"
#include "strength.h"

namespace tcas {

namespace {

constexpr float kSenseMarginFt = 100;            // preferences within this are ties
constexpr float kLevelFps = 10;                  // own counts as level within this
constexpr float kSameDirectionFps = 16.666666f;  // 1000 fpm
constexpr float kReversalTauS = 10;              // a crossing RA is reversed only this far out
constexpr float kCrossingGateFt = 200;
constexpr float kLastCrossingTauS = 4;
constexpr float kThirdTestBandFt = 600;
constexpr float kLagRateFps = 41.666668f;
constexpr float kLagModelS = 9;

bool hits_three_five_seven(int h) {
  return h == 3 || h == 5 || h == 7;
}

}  // namespace

// ResolutionRecord

ResolutionRecord::ResolutionRecord(TcasLogic& owner_logic, WorkingListEntry& post)
    : owner(owner_logic), itf(post.iptr), tf(post.iptr->tf), wle(&post) {}

Sense ResolutionRecord::sense() const {
  return sense_of(word);
}

// Free functions

void resolve_threat(TcasLogic& owner, WorkingListEntry& post) {
  ThreatResolution(owner, post).resolve();
}

void update_code_mask(TcasLogic& owner, int old_code, int new_code) {
  if (old_code != 0) {
    bool held = false;
    owner.threat_file.for_each([&held, old_code](TfEntry& tf) {
      if (tf.ra_code == old_code) held = true;
    });
    if (!held)
      owner.ra_code_mask = static_cast<std::uint16_t>(owner.ra_code_mask & ~(1u << old_code));
  }
  if (new_code != 0)
    owner.ra_code_mask = static_cast<std::uint16_t>(owner.ra_code_mask | 1u << new_code);
}

void purge_threat_file(TcasLogic& owner) {
  owner.threat_file.for_each([&owner](TfEntry& tf) {
    if (tf.ra_code == 0) owner.threat_file.remove(&tf);  // unlinks its intruder too
  });
}

void unlink_threat_entry(TcasLogic& owner, TfEntry& tf) {
  if (tf.itf != nullptr && tf.itf->tf == &tf) tf.itf->tf = nullptr;
  tf.itf = nullptr;
  if (tf.ra_code != 0) {
    const int code = tf.ra_code;
    tf.ra_code = 0;
    update_code_mask(owner, code, 0);
  }
}

// ThreatResolution

void ThreatResolution::resolve() {
  ResolutionRecord& r = rec_;
  ItfEntry& t = *r.itf;
  switch (r.wle->status) {
    case Terminated:
      if (r.tf != nullptr) {
        update_threat_codes_terminated();
        update_code_mask(r.owner, r.old_code, 0);  // the released entry no longer counts
      }
      t.reversal_pending = false;
      t.increase = false;
      t.Reversal = false;
      t.divergence_cycles = 0;
      // Nothing of the multi-threat coordination outlives the threat it was made for.
      t.increase_deferral = false;
      t.conflict_deferral = false;
      t.mt_increase = false;
      return;
    case NewThreat:
      r.word = kRaActive;  // climb, corrective
      if (!open_threat_entry()) {
        skip_without_entry();
        return;
      }
      select_sense();
      r.owner.last_new_ra_time = r.owner.now;  // after the sense, which reads the previous one
      break;
    case ContinuingThreat: {
      // Without its entry (taken by the purge, or never had) there is no RA to continue.
      TfEntry* const tf = r.tf;
      if (!TCAS_WITHIN_LIMIT(kResolutionSource, tf)) {
        skip_without_entry();
        return;
      }
      r.word = tf->ra_word;
      break;
    }
  }
  resolve_active_threat();
}

void ThreatResolution::skip_without_entry() {
  ItfEntry& t = *rec_.itf;
  t.threat_state = 0;
  t.Intruder_Status = std::min(t.Intruder_Status, 3);
}

bool ThreatResolution::open_threat_entry() {
  ResolutionRecord& r = rec_;
  ItfEntry& t = *r.itf;
  bool found = false;
  TfEntry* tf = r.owner.threat_file.find_or_create(t.address, found);
  if (!TCAS_WITHIN_LIMIT(kResolutionSource, tf)) return false;
  // An entry that existed keeps its word and code; the code bookkeeping releases the old one.
  t.reversal_hits = 0;
  t.Reversal_Inhibit = false;
  tf->itf = &t;
  t.tf = tf;
  r.tf = tf;
  t.last_ra_change = r.owner.now;
  tf->new_ra = true;
  return true;
}

void ThreatResolution::select_sense() {
  ResolutionRecord& r = rec_;
  ItfEntry& t = *r.itf;
  const TcasLogic& o = r.owner;
  if (t.forced_sense != 0) {
    r.word = with_sense(r.word, t.forced_sense == +1 ? Sense::Climb : Sense::Descend);
    return;
  }
  const SenseSeparations s = sense_separations(o, t);
  r.climb_separation = s.climb_ft;
  r.descend_separation = s.descend_ft;
  const float C = s.climb_ft;
  const float D = s.descend_ft;
  Sense sense;
  // Under the climb inhibit the climb separation is a level-off's: prefer it when close.
  if (C > D || (o.Climb_Inhibit && t.rz >= -kSenseMarginFt && C + kSenseMarginFt > D)) {
    sense = Sense::Climb;
    t.rejected_separation = D;
  } else {
    sense = Sense::Descend;
    t.rejected_separation = C;
  }
  // Non-crossing bias: stay on own's side of the intruder when that side gives alim.
  const float v = o.Own_Tracked_Alt_Rate;
  const float T = kResponseDelayS + std::fabs(v) / kInitialAccel;
  const float own_level =
      project_altitude(T, o.Own_Tracked_Alt, v, 0, kResponseDelayS, kInitialAccel).alt_ft;
  const float intruder = t.zint + t.zdint * T;
  if (t.rz >= kSenseMarginFt && (v >= 0 || own_level >= intruder + kSenseMarginFt) &&
      sense == Sense::Descend && C >= o.alim) {
    sense = Sense::Climb;
    t.rejected_separation = D;
  }
  if (t.rz <= -kSenseMarginFt && (v <= 0 || own_level <= intruder - kSenseMarginFt) &&
      sense == Sense::Climb && D >= o.alim) {
    sense = Sense::Descend;
    t.rejected_separation = C;
  }
  r.word = with_sense(r.word, sense);
}

void ThreatResolution::resolve_active_threat() {
  ResolutionRecord& r = rec_;
  const bool declared_again = r.is_continuing() && r.itf->threat_state == 3;
  if (declared_again) evaluate_reversal();
  select_strength(r);
  if (r.owner.multi_threat) {
    // Codes, RA change times and the mask are the multi-threat step's.
    if (r.word != r.tf->ra_word) r.tf->ra_word = r.word;
  } else {
    update_threat_codes_active();
    update_code_mask(r.owner, r.old_code, r.new_code);
  }
  if (declared_again) check_increase(r);
}

void ThreatResolution::update_threat_codes_terminated() {
  ResolutionRecord& r = rec_;
  r.itf->last_ra_word = r.tf->ra_word;
  r.old_code = r.tf->ra_code;
  r.new_code = 0;
  r.owner.threat_file.remove(r.tf);  // unlinks the intruder both ways
  r.tf = nullptr;
}

void ThreatResolution::update_threat_codes_active() {
  ResolutionRecord& r = rec_;
  if (r.word != r.tf->ra_word) {
    r.tf->ra_word = r.word;
    r.itf->last_ra_change = r.owner.now;
  }
  r.new_code = ra_code_for_word(r.word);
  r.old_code = r.tf->ra_code;
  r.tf->ra_code = r.new_code;
}

void ThreatResolution::evaluate_reversal() {
  ResolutionRecord& r = rec_;
  ItfEntry& t = *r.itf;
  const TcasLogic& o = r.owner;
  r.crossing_increase_candidate = false;
  if (!t.Reversal_Inhibit) {
    if (!t.Int_Cross && !t.Own_Cross) {
      test_noncrossing_reversal();
    } else if (t.true_tau > kLastCrossingTauS && t.Tau_Rising < 3) {
      r.projected_intruder_alt = t.zint + t.zdint * std::min(TAU_CAP[t.sl], t.true_tau);
      test_crossing_reversal();
      if (!t.reversal_pending && t.true_tau <= kReversalTauS && t.equipage != 1)
        r.crossing_increase_candidate = true;
    }
  }
  // The hit history moves for every threat declared again, also under the inhibit.
  int h = t.reversal_hits;
  if (h > 3) h -= 4;
  h *= 2;
  bool perform = false;
  if (t.reversal_pending) {
    h += 1;
    if (t.equipage == 1) {
      // Of two coordinating aircraft only the one with the lower address reverses, and a
      // crossing reversal needs two hits out of three cycles.
      if (o.own_address > t.address)
        t.reversal_pending = false;
      else if (hits_three_five_seven(h) || (!t.Int_Cross && !t.Own_Cross))
        perform = true;
      else
        t.reversal_pending = false;
    } else {
      perform = true;
    }
  }
  t.reversal_hits = h;
  if (perform) perform_reversal();
  if (t.reversal_pending) {
    t.Reversal = true;
    r.tf->TCAS_LEVEL_OFF = false;
  }
}

void ThreatResolution::perform_reversal() {
  ResolutionRecord& r = rec_;
  ItfEntry& t = *r.itf;
  // An encounter reverses once; a non-coordinating intruder among several threats may
  // reverse again.
  if (t.equipage == 1 || !r.owner.multi_threat) t.Reversal_Inhibit = true;
  t.reversal_hits = 0;
  r.word = corrective_form(with_sense(r.word, opposite(r.sense())));
  r.tf->ra_word = r.word;
  t.last_ra_change = r.owner.now;
  t.increase = false;
  t.increase_hits = 0;
}

void ThreatResolution::test_crossing_reversal() {
  ResolutionRecord& r = rec_;
  ItfEntry& t = *r.itf;
  const TcasLogic& o = r.owner;
  const bool climb = r.sense() == Sense::Climb;
  const float P = r.projected_intruder_alt;
  const float far_side = climb ? -t.rz : t.rz;  // own beyond the intruder, ft
  if (!(far_side >= kCrossingGateFt || (t.true_tau > kReversalTauS && far_side >= kSenseMarginFt)))
    return;
  if (t.Int_Cross) {
    // The intruder was to cross own: reverse when own is still short of its projection.
    t.reversal_pending = climb ? o.Own_Tracked_Alt < P : o.Own_Tracked_Alt > P;
  } else {
    const bool own_past = climb ? o.Own_Tracked_Alt > P : o.Own_Tracked_Alt < P;
    if (own_past && std::fabs(t.zdint) >= kLevelFps) {
      t.Own_Cross = false;  // own has crossed: the intruder is the one crossing now
      t.Int_Cross = true;
      return;
    }
    if (o.multi_threat) return;
    const SenseSeparations s = sense_separations(o, t);
    r.climb_separation = s.climb_ft;
    r.descend_separation = s.descend_ft;
    const float C = s.climb_ft;
    const float D = s.descend_ft;
    t.reversal_pending = climb ? C + kSenseMarginFt < D && C <= D : D + kSenseMarginFt < C && C > D;
  }
  if (t.reversal_pending) execute_reversal();
}

void ThreatResolution::test_noncrossing_reversal() {
  ResolutionRecord& r = rec_;
  ItfEntry& t = *r.itf;
  const TcasLogic& o = r.owner;
  const bool climb = r.sense() == Sense::Climb;
  const float v = o.Own_Tracked_Alt_Rate;
  const bool coordinating = t.equipage == 1;
  if (climb ? t.rz <= -kSenseMarginFt : t.rz >= kSenseMarginFt) {
    // Own is on the wrong side of the intruder for this sense.
    t.reversal_pending = true;
    execute_reversal();
  } else if (std::fabs(v) > kLevelFps && o.target_rate * v < 0 && !coordinating) {
    // Own moves against the RA: would a level-off from now end on the wrong side?
    const float T = std::fabs(v) / kInitialAccel;
    const float own_level = project_altitude(T, o.Own_Tracked_Alt, v, 0, 0, kInitialAccel).alt_ft;
    const float gap = own_level - (t.zint + t.zdint * T);
    if (climb ? gap <= 0 : gap >= 0) {
      t.reversal_pending = true;
      execute_reversal();
    }
  }
  // Both moving the same way, own on the RA's side but about to be overtaken.
  const bool on_side = climb ? t.rz >= kSenseMarginFt : t.rz <= -kSenseMarginFt;
  if (!coordinating && on_side && std::fabs(t.rz) <= kThirdTestBandFt && t.zdint * v > 0 &&
      std::fabs(v) > kSameDirectionFps && std::fabs(t.zdint) > kSameDirectionFps &&
      o.target_rate * v > 0 && (r.word & (kRaNegative | kRaNonZeroLimit)) == 0 &&
      t.alt_firmness >= 2) {
    const float T = std::min(TAU_CAP[t.sl], t.true_tau);
    const float gap = (o.Own_Tracked_Alt + v * T) - (t.zint + t.zdint * T);
    if (climb ? gap < kSenseMarginFt : gap > -kSenseMarginFt) {
      t.reversal_pending = true;
      execute_reversal();
    }
  }
}

void ThreatResolution::execute_reversal() {
  ResolutionRecord& r = rec_;
  ItfEntry& t = *r.itf;
  const TcasLogic& o = r.owner;
  const float v = o.Own_Tracked_Alt_Rate;
  const Sense current = r.sense();
  r.modelled_alt = o.Own_Tracked_Alt;
  r.modelled_rate = v;
  r.current_separation = 0;  // a negative RA reverses whenever the reversal gives any
  if ((r.word & (kRaNegative | kRaNonZeroLimit)) == 0) {
    const float E = o.now - o.corrective_start_time;
    const float d = std::max(kResponseDelayS - E, 0.0f);
    const float target = current == Sense::Climb ? climb_target(v) : descend_target(v);
    const ProjectedState model = project_altitude(
        E, o.corrective_start_alt, o.corrective_start_rate, target, kResponseDelayS, kInitialAccel);
    const bool lags =
        current == Sense::Climb
            ? model.alt_ft > o.Own_Tracked_Alt && o.corrective_start_rate - kLagRateFps <= v
            : model.alt_ft < o.Own_Tracked_Alt && o.corrective_start_rate + kLagRateFps >= v;
    if (E < kLagModelS && lags) {
      r.modelled_alt = model.alt_ft;
      r.modelled_rate = model.rate_fps;
    }
    r.current_separation = separation_at_cpa(o, d, target, r.modelled_alt, r.modelled_rate,
                                             kInitialAccel, current, t.zint, t.zdint, t);
  }
  r.reversed_sense = opposite(current);
  r.reversal_delay = std::max(kResponseDelayS - (o.now - o.last_new_ra_time), kFurtherDelayS);
  if (r.reversed_sense == Sense::Climb)
    r.reversal_target = climb_target(v);
  else
    r.reversal_target = o.Descend_Inhibit ? 0 : descend_target(v);
  const bool outer = t.Int_Cross || (t.zdint == 0 && t.rz > 0) || o.target_rate * t.zdint < 0;
  r.reversal_intruder_rate = outer ? t.rate_outer : t.rate_inner;
  r.reversed_separation =
      separation_at_cpa(o, r.reversal_delay, r.reversal_target, r.modelled_alt, r.modelled_rate,
                        kIncreaseAccel, r.reversed_sense, t.zint, r.reversal_intruder_rate, t);
  if (r.reversed_separation <= 0 || r.current_separation >= o.alim) t.reversal_pending = false;
}

}  // namespace tcas
