// Reversals among several threats: the joint reversal of every RA at once, the hit test of
// one continuing threat against another (its own three-cycle history, mt_hits), and the
// settlement after a reversal, which undoes it, lets it stand, carries it over to the other
// threat or lets the other reverse instead. Reversal flips only the descend-sense bit;
// finish_entry then gives the words their strength.
#include <algorithm>
#include <cmath>

#include "detection.h"
#include "instance.h"
#include "multithreat.h"
#include "strength.h"

namespace tcas {

namespace {

constexpr float kNoSeparationFt = 100000;  // start of the joint reversal's minima
constexpr float kWrongSideFt = 200;        // own beyond the intruder for its RA by this much
constexpr float kWrongSideNearFt = 100;    // or by this much while the threat is still far off
constexpr float kFarTauS = 10;
constexpr float kLastReversalTauS = 4;
constexpr float kHitMarginFt = 100;  // a hit needs a miss this far below MT_ALIM_B

// ra_code_mask bits of single codes.
constexpr std::uint16_t kCode1 = 1u << 1;  // corrective climb
constexpr std::uint16_t kCode6 = 1u << 6;  // corrective descend

RaWord flipped(RaWord word) {
  return static_cast<RaWord>(word ^ kRaDescend);
}

bool hits_three_five_seven(int h) {
  return h == 3 || h == 5 || h == 7;
}

}  // namespace

void MultiThreatResolution::continuing_threat() {
  MtRecord& r = rec_;
  joint_reversal();
  const Sense sense = sense_of(r.word);
  const std::uint16_t own_corrective = sense == Sense::Climb ? kCode1 : kCode6;
  // Without another threat to settle against there is no test: the history stays.
  if ((r.owner.ra_code_mask & own_corrective) != 0) {
    TfEntry* other = first_other(sense);
    if (other == nullptr) return;
    r.m = flown_miss();
    mt_reversal_test(r.m, MtForm::Same, *other);
  } else {
    TfEntry* other = first_other(opposite(sense));
    if (other == nullptr) return;
    r.m = level_off_miss(*r.itf);
    mt_reversal_test(r.m, MtForm::Opposite, *other);
  }
}

float MultiThreatResolution::flown_miss() const {
  const MtRecord& r = rec_;
  const TcasLogic& o = r.owner;
  const float v = o.Own_Tracked_Alt_Rate;
  float target;
  if (is_descend(r.word) && o.Descend_Inhibit)
    target = 0;
  else if (!is_descend(r.word))
    target = o.target_rate >= kIncreaseRateFps ? kIncreaseRateFps : std::max(v, kCorrectiveRateFps);
  else
    target =
        o.target_rate <= -kIncreaseRateFps ? -kIncreaseRateFps : std::min(v, -kCorrectiveRateFps);
  return miss_distance(*r.itf, target);
}

void MultiThreatResolution::joint_reversal() {
  MtRecord& r = rec_;
  TcasLogic& o = r.owner;
  const std::uint16_t mask = o.ra_code_mask;
  if ((mask & (kCode1 | kCode6)) == 0) return;
  const bool code1 = (mask & kCode1) != 0;
  const bool code6 = (mask & kCode6) != 0;
  const float v = o.Own_Tracked_Alt_Rate;
  const float z = o.Own_Tracked_Alt;
  r.current_min = kNoSeparationFt;
  r.reversed_min = kNoSeparationFt;
  const EntryList active = active_entries();
  for (TfEntry* e : active) {
    const ItfEntry& it = *e->itf;
    // A coordinating intruder of lower address than own decides the senses itself.
    if (coordinating(it) && !own_has_priority(it)) return;
    const RaWord word = e == r.tf ? r.word : e->ra_word;
    const bool climb = !is_descend(word);
    // Every pair must have own on the wrong side of its intruder for the RA it flies.
    const bool wrong_side =
        climb
            ? code1 &&
                  (it.rz <= -kWrongSideFt || (it.true_tau > kFarTauS && it.rz <= -kWrongSideNearFt))
            : code6 &&
                  (it.rz >= kWrongSideFt || (it.true_tau > kFarTauS && it.rz >= kWrongSideNearFt));
    if (!wrong_side) return;
    float current;
    float reversed;
    if (climb) {
      current = separation_at_cpa(o, kFurtherDelayS, std::max(v, kCorrectiveRateFps), z, v,
                                  kInitialAccel, Sense::Climb, it.zint, it.zdint, it);
      reversed = separation_at_cpa(o, kFurtherDelayS, std::min(v, -kCorrectiveRateFps), z, v,
                                   kIncreaseAccel, Sense::Descend, it.zint, it.zdint, it);
    } else {
      const float target = o.Descend_Inhibit ? 0 : std::min(v, -kCorrectiveRateFps);
      current = separation_at_cpa(o, kFurtherDelayS, target, z, v, kInitialAccel, Sense::Descend,
                                  it.zint, it.zdint, it);
      reversed = separation_at_cpa(o, kFurtherDelayS, std::max(v, kCorrectiveRateFps), z, v,
                                   kIncreaseAccel, Sense::Climb, it.zint, it.zdint, it);
    }
    r.current_min = std::min(r.current_min, current);
    r.reversed_min = std::min(r.reversed_min, reversed);
  }
  const bool reverse_all =
      (r.reversed_min > r.current_min && r.reversed_min >= o.alim) ||
      (r.current_min < alim_b() && r.reversed_min >= r.current_min + margin_a());
  if (!reverse_all) return;
  for (TfEntry* e : active) {
    ItfEntry& it = *e->itf;
    e->ra_word = flipped(e->ra_word);
    it.last_ra_change = o.now;
    it.Reversal = true;
    it.increase = false;
    it.mt_increase = false;
    if (coordinating(it)) it.Reversal_Inhibit = true;
  }
  r.word = flipped(r.word);
  if (r.tf != nullptr) r.tf->ra_word = r.word;
  r.itf->last_ra_change = o.now;
  o.mt_reversal = true;
  o.mt_changed = true;
}

void MultiThreatResolution::mt_reversal_test(float m, MtForm form, TfEntry& other) {
  MtRecord& r = rec_;
  TcasLogic& o = r.owner;
  ItfEntry& t = *r.itf;
  if (t.mt_hits > 3) t.mt_hits -= 4;
  t.mt_hits *= 2;
  const float threshold = crossing_threshold_for(o.Own_Tracked_Alt_Rate, t.zdint);
  const bool hit = std::fabs(t.rz) < std::fabs(t.prev_rz) &&
                   std::fabs(m) < alim_b() - kHitMarginFt && t.alt_firmness >= 2 &&
                   t.true_tau > kLastReversalTauS && t.abs_rz < threshold;
  if (hit) {
    t.mt_hits += 1;
    if (hits_three_five_seven(t.mt_hits)) {
      t.reversal_pending = true;
      if (!o.mt_changed && !t.Reversal) t.Reversal = true;
    }
  }
  if (t.reversal_pending) {
    t.mt_hits = 0;
    t.mt_increase = false;
    t.increase = false;
    flip_word();
    other.itf->increase_deferral = false;
    other.itf->conflict_deferral = false;
    if (form == MtForm::Same)
      settle_reversal_same(other);
    else
      settle_reversal_opposite(other);
  }
  t.prev_rz = t.rz;
}

void MultiThreatResolution::flip_word() {
  MtRecord& r = rec_;
  r.word = flipped(r.word);
  if (r.tf != nullptr) r.tf->ra_word = r.word;
}

void MultiThreatResolution::stamp() {
  rec_.itf->last_ra_change = rec_.owner.now;
}

void MultiThreatResolution::carry_over(TfEntry& other) {
  MtRecord& r = rec_;
  TcasLogic& o = r.owner;
  ItfEntry& ot = *other.itf;
  other.ra_word = r.word;
  for (ItfEntry* it : {r.itf, &ot}) {
    it->last_ra_change = o.now;
    it->Reversal = true;
    it->reversal_pending = false;
    it->increase = false;
    it->mt_increase = false;
  }
  o.mt_changed = true;
  o.mt_reversal = true;
  if (coordinating(ot)) ot.Reversal_Inhibit = true;
}

void MultiThreatResolution::undo_same() {
  MtRecord& r = rec_;
  ItfEntry& t = *r.itf;
  r.undo = true;
  flip_word();
  if (!r.increase_inhibited) t.mt_increase = true;  // the former sense, increased
  t.reversal_pending = false;
  t.Reversal_Inhibit = false;
  if (!r.owner.mt_changed) t.Reversal = false;
}

void MultiThreatResolution::settle_reversal_same(TfEntry& other) {
  MtRecord& r = rec_;
  const TcasLogic& o = r.owner;
  ItfEntry& t = *r.itf;
  ItfEntry& ot = *other.itf;
  r.undo = false;
  level_off_test(other);
  r.b = std::min(r.A, r.B);
  // a: both keep the other's former sense, each with the increase unless it is inhibited.
  r.s = sense_of(other.ra_word);
  if (ot.reversal_pending) r.s = opposite(r.s);
  r.increase_inhibited = increase_inhibited_for(r.s);
  const CpaSeparations other_kept = project_cpa(o, r.s, kInitialAccel, ot);
  const CpaSeparations this_kept = project_cpa(o, r.s, kInitialAccel, t);
  r.a = r.increase_inhibited ? std::min(other_kept.nominal_ft, this_kept.nominal_ft)
                             : std::min(other_kept.increase_ft, this_kept.increase_ft);
  // c: the other joins this threat's new sense; never a coordinating other that decides
  // the senses itself.
  if (coordinating(ot) && !own_has_priority(ot)) {
    r.c = 0;
  } else {
    const Sense sense = sense_of(r.word);
    const float n3 = project_cpa(o, sense, kIncreaseAccel, ot).nominal_ft;
    const float n4 = project_cpa(o, sense, kIncreaseAccel, t).nominal_ft;
    r.c = coordinating(t) && o.own_address > t.address ? n3 : std::min(n3, n4);
  }
  const bool carry = r.c != 0 && r.c > r.b + margin_a();
  if (r.a + margin_a() >= r.b && r.a + margin_b() >= r.c) {
    if (!coordinating(t) || t.Reversal_Inhibit)
      undo_same();
    else if (carry)
      carry_over(other);
    else
      stamp();
  } else if (carry) {
    carry_over(other);
  } else {
    stamp();
  }
}

void MultiThreatResolution::undo_opposite() {
  MtRecord& r = rec_;
  ItfEntry& t = *r.itf;
  r.undo = true;
  flip_word();
  t.reversal_pending = false;
  t.Reversal_Inhibit = false;
  t.Reversal = false;
}

void MultiThreatResolution::other_reverses_instead(TfEntry& other) {
  MtRecord& r = rec_;
  ItfEntry& t = *r.itf;
  ItfEntry& ot = *other.itf;
  if (ot.reversal_pending) {
    r.word = other.ra_word;
  } else {
    other.ra_word = flipped(other.ra_word);
    r.word = with_sense(r.word, sense_of(other.ra_word));
    ot.reversal_pending = true;
    ot.Reversal = true;
    if (coordinating(ot)) ot.Reversal_Inhibit = true;
    t.reversal_pending = false;
    t.Reversal = false;
    t.Reversal_Inhibit = false;
  }
  if (r.tf != nullptr) r.tf->ra_word = r.word;
  ot.last_ra_change = r.owner.now;
}

void MultiThreatResolution::settle_reversal_opposite(TfEntry& other) {
  MtRecord& r = rec_;
  TcasLogic& o = r.owner;
  ItfEntry& t = *r.itf;
  ItfEntry& ot = *other.itf;
  r.undo = false;
  level_off_test(other);
  r.b = std::min(r.A, r.B);
  // a': both in the sense they now share.
  const Sense shared = sense_of(r.word);
  r.a = std::min(project_cpa(o, shared, kIncreaseAccel, t).nominal_ft,
                 project_cpa(o, shared, kIncreaseAccel, ot).nominal_ft);
  // c': both in this threat's former sense, the other reversing to it.
  if (coordinating(ot) && !own_has_priority(ot)) {
    r.c = 0;
  } else {
    r.s = sense_of(other.ra_word);
    if (ot.reversal_pending) r.s = opposite(r.s);
    const Sense s2 = opposite(r.s);
    r.c = std::min(project_cpa(o, s2, kIncreaseAccel, ot).nominal_ft,
                   project_cpa(o, s2, kIncreaseAccel, t).nominal_ft);
  }
  const float ma = margin_a();
  if (coordinating(t) && !t.Reversal_Inhibit) {
    stamp();
  } else if (r.c == 0) {
    if (r.b + ma >= r.a)
      undo_opposite();
    else
      stamp();
  } else if (r.a <= r.b + ma && r.c <= r.b + ma) {
    undo_opposite();
  } else if (r.c > r.a) {
    other_reverses_instead(other);
  } else {
    stamp();
  }
  if (!r.undo) o.mt_changed = true;
}

void MultiThreatResolution::reversed_threat() {
  MtRecord& r = rec_;
  // A threat reversed on its own this cycle: nothing stays deferred.
  for (TfEntry* e : active_entries()) {
    e->itf->increase_deferral = false;
    e->itf->conflict_deferral = false;
  }
  const Sense sense = sense_of(r.word);
  const std::uint16_t former_corrective = sense == Sense::Descend ? kCode1 : kCode6;
  if ((r.owner.ra_code_mask & former_corrective) != 0) {
    if (TfEntry* other = first_other(opposite(sense))) settle_reversal_same(*other);
  } else {
    if (TfEntry* other = first_other(sense)) settle_reversal_opposite(*other);
  }
}

}  // namespace tcas
