// Multi-threat resolution of one post: the dispatch by status, equipage and the RA in force;
// new threats against held RAs and against each other in the first cycle; deferred
// threats; the coordinating variants (own address below the intruder's gives own the
// priority); and finish_entry, which gives all RAs one strength form and, at the last
// entry of the cycle, records the code changes of every threat for the code mask.
#include "multithreat.h"

#include <algorithm>
#include <cmath>

#include "instance.h"
#include "resolution.h"
#include "strength.h"

namespace tcas {

namespace {

constexpr int kCorrective = 8;  // strength rank of a corrective RA

}  // namespace

void resolve_multiple_threats(TcasLogic& owner, WorkingListEntry& post) {
  MultiThreatResolution(owner, post).resolve();
}

void clear_deferrals(TcasLogic& owner) {
  owner.track_file.for_each([](ItfEntry& itf) {
    itf.increase_deferral = false;
    itf.conflict_deferral = false;
  });
}

MtRecord::MtRecord(TcasLogic& owner_logic, WorkingListEntry& post)
    : owner(owner_logic), itf(post.iptr), tf(post.iptr->tf), wle(&post) {}

// MultiThreatResolution

void MultiThreatResolution::resolve() {
  MtRecord& r = rec_;
  // A post whose threat has no entry (the threat file was full, or its entry was gone)
  // has no RA to coordinate, but it is counted, and as the last entry it still closes the
  // cycle's bookkeeping for every other threat.
  if (r.tf != nullptr) {
    r.word = r.tf->ra_word;
    dispatch();
  }
  r.owner.mt_processed += 1;
  finish_entry();
  if (last_entry()) apply_recorded_codes();
}

void MultiThreatResolution::dispatch() {
  MtRecord& r = rec_;
  ItfEntry& t = *r.itf;
  if (r.wle->status == NewThreat) {
    const bool held = ra_in_force();
    if (!coordinating(t))
      held ? new_threat_with_ra_held() : first_cycle();
    else
      held ? coordinating_with_ra_held() : coordinating_first_cycle();
    return;
  }
  if (r.wle->status != ContinuingThreat) return;
  if (!coordinating(t)) {
    if (t.deferred() && !t.reversal_pending)
      deferred_threat();
    else if (t.reversal_pending)
      reversed_threat();
    else
      continuing_threat();
  } else {
    // A coordinating threat neither reverses jointly nor runs the hit test.
    if (t.conflict_deferral && !t.reversal_pending)
      coordinating_deferred_threat();
    else if (t.reversal_pending)
      reversed_threat();
  }
}

bool MultiThreatResolution::last_entry() const {
  return rec_.owner.mt_processed == rec_.owner.threat_count;
}

bool MultiThreatResolution::ra_in_force() const {
  return rec_.owner.climb_strength != 0 || rec_.owner.descend_strength != 0;
}

bool MultiThreatResolution::two_cycle_corrective() const {
  const TcasLogic& o = rec_.owner;
  return (o.prev_climb_strength == kCorrective && o.climb_strength == kCorrective) ||
         (o.prev_descend_strength == kCorrective && o.descend_strength == kCorrective);
}

bool MultiThreatResolution::increase_inhibited_for(Sense sense) const {
  const TcasLogic& o = rec_.owner;
  if (sense == Sense::Descend) return o.Increase_Descend_Inhibit;
  return !o.increase_active && o.own.increase_climb_inhibit;
}

float MultiThreatResolution::alim_a() const {
  return MT_ALIM_A[rec_.owner.Alt_Layer];
}
float MultiThreatResolution::alim_b() const {
  return MT_ALIM_B[rec_.owner.Alt_Layer];
}
float MultiThreatResolution::margin_a() const {
  return MT_MARGIN_A[rec_.owner.Alt_Layer];
}
float MultiThreatResolution::margin_b() const {
  return MT_MARGIN_B[rec_.owner.Alt_Layer];
}

bool MultiThreatResolution::own_has_priority(const ItfEntry& itf) const {
  return rec_.owner.own_address < itf.address;
}

// Loops

MultiThreatResolution::EntryList MultiThreatResolution::others(Sense sense) const {
  EntryList list;
  const MtRecord& r = rec_;
  r.owner.threat_file.for_each([&](TfEntry& tf) {
    if (&tf == r.tf || tf.itf == nullptr || !is_active(tf.ra_word)) return;
    if (sense_of(tf.ra_word) != sense || list.size >= MAX_THREATS) return;
    list.items[list.size++] = &tf;
  });
  return list;
}

TfEntry* MultiThreatResolution::first_other(Sense sense) const {
  const EntryList list = others(sense);
  return list.size > 0 ? list.items[0] : nullptr;
}

MultiThreatResolution::EntryList MultiThreatResolution::active_entries() const {
  EntryList list;
  const MtRecord& r = rec_;
  r.owner.threat_file.for_each([&](TfEntry& tf) {
    if (tf.itf == nullptr || list.size >= MAX_THREATS) return;
    const RaWord word = &tf == r.tf ? r.word : tf.ra_word;
    if (is_active(word)) list.items[list.size++] = &tf;
  });
  return list;
}

// Shared tests

float MultiThreatResolution::miss_distance(const ItfEntry& itf, float target_fps) const {
  const TcasLogic& o = rec_.owner;
  const float z = o.Own_Tracked_Alt;
  const float v = o.Own_Tracked_Alt_Rate;
  const float climb = separation_at_cpa(o, kFurtherDelayS, target_fps, z, v, kInitialAccel,
                                        Sense::Climb, itf.zint, itf.zdint, itf);
  const float descend = separation_at_cpa(o, kFurtherDelayS, target_fps, z, v, kInitialAccel,
                                          Sense::Descend, itf.zint, itf.zdint, itf);
  return std::min(std::fabs(climb), std::fabs(descend));
}

void MultiThreatResolution::level_off_test(TfEntry& other) {
  MtRecord& r = rec_;
  r.A = level_off_miss(*r.itf);
  r.B = level_off_miss(*other.itf);
  r.both_resolved = r.A >= alim_a() && r.B >= alim_a();
  if (r.both_resolved) r.itf->conflict_deferral = false;
}

bool MultiThreatResolution::level_off_suffices(float M) const {
  const MtRecord& r = rec_;
  return r.I <= r.A && r.I <= M && r.A >= alim_a() && M >= alim_a();
}

void MultiThreatResolution::increase_or_level(ItfEntry& x, Sense sense) {
  MtRecord& r = rec_;
  TcasLogic& o = r.owner;
  const CpaSeparations cpa = project_cpa(o, sense, kInitialAccel, x);
  r.N = cpa.nominal_ft;
  r.I = cpa.increase_ft;
  // A and B stay this threat's and the other's, also when x is the other.
  const float M = (r.A + r.B) / 2;
  r.increase_inhibited = increase_inhibited_for(sense);
  if (level_off_suffices(M)) {
    level_outcome(x, M);  // an increase would gain nothing over a level-off
  } else if (r.I >= alim_b() && !r.increase_inhibited) {
    // The RA in force can be increased once it has been corrective for two cycles;
    // until then the threat waits.
    if (two_cycle_corrective()) {
      x.mt_increase = true;
      x.last_ra_change = o.now;
    } else {
      x.increase_deferral = true;
    }
  } else {
    level_outcome(x, M);
  }
  if (!ra_in_force() && !r.both_resolved && !x.deferred()) x.conflict_deferral = true;
}

void MultiThreatResolution::level_outcome(ItfEntry& x, float M) {
  const MtRecord& r = rec_;
  const float alim = r.owner.alim;
  if (r.both_resolved && r.A >= alim && r.B >= alim)
    x.conflict_deferral = false;
  else if (r.A > r.B && M >= alim_a())
    x.conflict_deferral = true;
}

void MultiThreatResolution::take_word(const TfEntry& other, bool stamp_change) {
  MtRecord& r = rec_;
  r.word = other.ra_word;
  r.tf->ra_word = r.word;
  if (stamp_change) r.itf->last_ra_change = r.owner.now;
}

void MultiThreatResolution::try_reverse_other(TfEntry& other) {
  MtRecord& r = rec_;
  TcasLogic& o = r.owner;
  ItfEntry& ot = *other.itf;
  if (coordinating(ot)) return;
  const CpaSeparations cpa = project_cpa(o, sense_of(r.word), kIncreaseAccel, ot);
  r.N = cpa.nominal_ft;
  r.I = cpa.increase_ft;
  if (r.N < alim_a()) return;
  // The other can still reach this threat's sense at 0.35 g: it reverses, this one goes on.
  other.ra_word = r.word;
  ot.last_ra_change = o.now;
  ot.Reversal = true;
  o.mt_reversal = true;
  o.mt_changed = true;
  r.itf->conflict_deferral = false;
}

// New threats

bool MultiThreatResolution::opposite_sense_held() const {
  const std::uint16_t opposite_codes = is_descend(rec_.word) ? kClimbCodesMask : kDescendCodesMask;
  return (rec_.owner.ra_code_mask & opposite_codes) != 0;
}

void MultiThreatResolution::new_threat_with_ra_held() {
  MtRecord& r = rec_;
  ItfEntry& t = *r.itf;
  if (!opposite_sense_held()) return;
  const Sense this_sense = sense_of(r.word);
  const Sense other_sense = opposite(this_sense);
  for (TfEntry* other : others(other_sense)) {
    // Little is lost by taking the sense in force: join it.
    if (t.rejected_separation >= alim_b()) {
      take_word(*other, true);
      continue;
    }
    level_off_test(*other);
    increase_or_level(t, other_sense);
    if (t.mt_increase) take_word(*other, false);  // covered by increasing the RA in force
    if (!r.both_resolved && !t.deferred() && !t.mt_increase) {
      t.conflict_deferral = true;
      try_reverse_other(*other);
      if (t.conflict_deferral && r.A <= r.B) t.conflict_deferral = false;
    }
  }
}

void MultiThreatResolution::other_yields(TfEntry& other) {
  MtRecord& r = rec_;
  ItfEntry& ot = *other.itf;
  if (ot.rejected_separation >= alim_b()) {
    other.ra_word = r.word;
    ot.last_ra_change = r.owner.now;
    return;
  }
  level_off_test(other);
  if (!coordinating(ot)) increase_or_level(ot, sense_of(r.word));
}

void MultiThreatResolution::this_yields(TfEntry& other, bool with_increase) {
  MtRecord& r = rec_;
  if (r.itf->rejected_separation >= alim_b()) {
    take_word(other, true);
    return;
  }
  level_off_test(other);
  if (with_increase) increase_or_level(*r.itf, sense_of(other.ra_word));
}

void MultiThreatResolution::first_cycle() {
  MtRecord& r = rec_;
  ItfEntry& t = *r.itf;
  const TcasLogic& o = r.owner;
  if (o.mt_processed <= 0) return;  // the first entry of the cycle is compared with nothing
  for (TfEntry* other : others(opposite(sense_of(r.word)))) {
    ItfEntry& ot = *other->itf;
    // The threat whose rejected sense would leave less separation keeps its sense; a tie
    // makes this one yield. A coordinating other of lower address than own keeps its sense.
    const bool other_yields_here = t.rejected_separation < ot.rejected_separation &&
                                   !(coordinating(ot) && o.own_address > ot.address);
    if (other_yields_here)
      other_yields(*other);
    else
      this_yields(*other, true);
    if (ot.conflict_deferral) {
      t.conflict_deferral = true;
      ot.conflict_deferral = false;
    }
    if (t.conflict_deferral && t.rejected_separation > ot.rejected_separation &&
        (!coordinating(ot) || own_has_priority(ot))) {
      t.conflict_deferral = false;
      ot.conflict_deferral = true;
    }
  }
}

void MultiThreatResolution::deferred_level_outcome() {
  MtRecord& r = rec_;
  r.itf->increase_deferral = false;
  r.itf->conflict_deferral = r.A > r.B;
}

void MultiThreatResolution::join(const TfEntry& other) {
  MtRecord& r = rec_;
  take_word(other, true);
  r.itf->increase_deferral = false;
  r.itf->conflict_deferral = false;
}

void MultiThreatResolution::deferred_threat() {
  MtRecord& r = rec_;
  ItfEntry& t = *r.itf;
  TfEntry* other = first_other(opposite(sense_of(r.word)));
  if (other == nullptr) return;
  const Sense other_sense = sense_of(other->ra_word);
  const CpaSeparations cpa = project_cpa(r.owner, other_sense, kInitialAccel, t);
  r.N = cpa.nominal_ft;
  r.I = cpa.increase_ft;
  if (r.N >= alim_b()) {
    join(*other);
    return;
  }
  level_off_test(*other);
  const float M = (r.A + r.B) / 2;
  r.increase_inhibited = increase_inhibited_for(other_sense);
  if (level_off_suffices(M)) {
    deferred_level_outcome();
  } else if (r.I >= alim_b() && !r.increase_inhibited) {
    if (two_cycle_corrective()) {
      join(*other);
      t.mt_increase = true;
    } else {
      t.increase_deferral = true;
      t.conflict_deferral = false;
    }
  } else {
    deferred_level_outcome();
  }
}

// Coordinating intruders

void MultiThreatResolution::coordinating_with_ra_held() {
  MtRecord& r = rec_;
  ItfEntry& t = *r.itf;
  if (!opposite_sense_held()) return;
  const Sense this_sense = sense_of(r.word);
  for (TfEntry* other : others(opposite(this_sense))) {
    if (own_has_priority(t) && t.rejected_separation >= alim_b()) {
      take_word(*other, true);
      continue;
    }
    level_off_test(*other);  // no increase against a coordinating intruder
    if (!r.both_resolved) {
      t.conflict_deferral = true;
      try_reverse_other(*other);
      if (t.conflict_deferral && (r.A <= r.B || r.B >= alim_a())) t.conflict_deferral = false;
    }
  }
}

void MultiThreatResolution::coordinating_first_cycle() {
  MtRecord& r = rec_;
  ItfEntry& t = *r.itf;
  const TcasLogic& o = r.owner;
  if (o.mt_processed <= 0) return;
  const bool own_first = own_has_priority(t);
  for (TfEntry* other : others(opposite(sense_of(r.word)))) {
    ItfEntry& ot = *other->itf;
    bool other_yields_here;
    if (own_first) {
      other_yields_here = t.rejected_separation < ot.rejected_separation &&
                          !(coordinating(ot) && o.own_address > ot.address);
    } else if (coordinating(ot) && !own_has_priority(ot)) {
      continue;  // both coordinate with aircraft of lower address: nothing changes
    } else {
      other_yields_here = true;
    }
    if (other_yields_here)
      other_yields(*other);
    else
      this_yields(*other, false);
    if (ot.conflict_deferral && own_first) {
      t.conflict_deferral = true;
      ot.conflict_deferral = false;
    }
    if (t.rejected_separation <= ot.rejected_separation && own_first) ot.conflict_deferral = false;
  }
}

void MultiThreatResolution::coordinating_deferred_threat() {
  MtRecord& r = rec_;
  ItfEntry& t = *r.itf;
  TfEntry* other = first_other(opposite(sense_of(r.word)));
  if (other == nullptr) return;
  const CpaSeparations cpa = project_cpa(r.owner, sense_of(other->ra_word), kInitialAccel, t);
  r.N = cpa.nominal_ft;
  r.I = cpa.increase_ft;
  if (own_has_priority(t) && r.N >= alim_b()) {
    join(*other);
    t.Reversal_Inhibit = true;
    return;
  }
  level_off_test(*other);
  if (!r.both_resolved) {
    try_reverse_other(*other);
    if (t.conflict_deferral && r.A <= r.B) t.conflict_deferral = false;
  }
}

// finish_entry

void MultiThreatResolution::finish_entry() {
  MtRecord& r = rec_;
  TcasLogic& o = r.owner;
  const bool own_entry = r.tf != nullptr;
  const bool last = last_entry();
  const EntryList active = active_entries();
  // 1. The senses of the RAs that count: deferred ones are withheld.
  r.any_climb = false;
  r.any_descend = false;
  for (TfEntry* e : active) {
    if (e->itf->deferred()) continue;
    const RaWord word = e == r.tf ? r.word : e->ra_word;
    (is_descend(word) ? r.any_descend : r.any_climb) = true;
  }
  // 2. An increase of the RA in force is re-issued at every entry while it covers a threat.
  for (TfEntry* e : active) {
    if (!e->itf->mt_increase) continue;
    o.increase_active = true;
    e->itf->increase = true;
    if (!o.increase_announced && own_entry) r.itf->last_ra_change = o.now;
    o.target_rate = o.climb_strength == kCorrective ? kIncreaseRateFps : -kIncreaseRateFps;
  }
  // 3.
  if (own_entry) r.tf->ra_word = r.word;
  r.count = 0;
  // 4. Own between threats above and below (or a descend that must not descend): VSL 0.
  r.common_vsl0 = r.any_descend && (r.any_climb || o.Descend_Inhibit);
  // 5. One strength form for all: every RA VSL 0 of its sense, or every limit corrective.
  for (TfEntry* e : active) {
    ItfEntry& it = *e->itf;
    if (r.common_vsl0) {
      e->ra_word = vsl0_form(e->ra_word);
      it.mt_increase = false;
      it.increase = false;
      if (last) it.Reversal = false;
    } else if (is_negative(e->ra_word)) {
      e->ra_word = corrective_form(e->ra_word);
    }
  }
  // 6. Codes. A deferred threat's code follows its word but stays out of the mask; the
  // others are recorded once, at the last entry. An undeferred code missing from the mask
  // (its deferral ended while its word stayed the same) is recorded unchanged, so that the
  // mask gains it.
  for (TfEntry* e : active) {
    const int code = ra_code_for_word(e->ra_word);
    if (e->itf->deferred()) {
      e->ra_code = code;
      continue;
    }
    if (!last) continue;
    if (code != e->ra_code) {
      r.count += 1;
      r.old_codes[r.count] = e->ra_code;
      e->ra_code = code;
      r.new_codes[r.count] = code;
      e->itf->last_ra_change = o.now;
    } else if (code != 0 && (o.ra_code_mask & (1u << code)) == 0) {
      r.count += 1;
      r.old_codes[r.count] = code;
      r.new_codes[r.count] = code;
    }
  }
  // 7.
  if (last && r.common_vsl0) o.mt_changed = false;
  // 8.
  if (own_entry) r.word = r.tf->ra_word;
}

void MultiThreatResolution::apply_recorded_codes() {
  MtRecord& r = rec_;
  for (int i = 1; i <= r.count; ++i) update_code_mask(r.owner, r.old_codes[i], r.new_codes[i]);
}

}  // namespace tcas
