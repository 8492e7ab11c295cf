// Multi-threat resolution: in a cycle with two or more threats, after each was resolved on
// its own, their RAs are coordinated. A new threat takes the sense in force, is covered by
// an increase or a level-off, makes another threat reverse, or is deferred (its RA withheld
// from the composite); all RAs take one strength form (all corrective, or all VSL 0 with own
// between threats); the codes of all threats are recorded once, at the last entry. The
// reversals of continuing threats among several (joint reversal, hit test, settlement) are
// in mtreversal.cpp.
#pragma once

#include "array.h"
#include "global.h"
#include "projection.h"

struct TcasLogic;

namespace tcas {

// An intruder that coordinates its RAs with own aircraft.
inline bool coordinating(const ItfEntry& itf) {
  return itf.equipage == 1;
}

// Coordinates one non-Terminated post of a multi-threat cycle; the posts come in the
// sorted order (new threats first), mt_processed counting them from 0.
void resolve_multiple_threats(TcasLogic& owner, WorkingListEntry& post);

// A cycle that is not multi-threat: no threat is left to defer to, so every intruder's
// deferral flags are cleared (its RA, resolved on its own, enters the composite).
void clear_deferrals(TcasLogic& owner);

// Form of a multi-threat reversal test: against another threat of the same sense, or of
// the opposite sense.
enum class MtForm : int {
  Same,
  Opposite,
};

// The state of one call.
struct MtRecord {
  TcasLogic& owner;
  ItfEntry* itf;  // this threat
  TfEntry* tf;    // its threat file entry, or none
  WorkingListEntry* wle;
  RaWord word = 0;  // the working word: this threat's RA, stored back at the end
  // Code changes recorded at the last entry, index 1..count.
  BoundedArray<int, 1, MAX_THREATS> new_codes{};
  BoundedArray<int, 1, MAX_THREATS> old_codes{};
  int count = 0;
  float A = 0;  // ft, level-off miss distance against this threat
  float B = 0;  // ft, against the other threat
  bool both_resolved = false;
  float N = 0;  // ft, nominal separation of the last projection
  float I = 0;  // ft, increase separation of the last projection
  bool increase_inhibited = false;
  bool any_climb = false;
  bool any_descend = false;
  bool common_vsl0 = false;
  // Reversal scratch.
  float current_min = 0;   // ft, joint reversal: smallest separation of the present senses
  float reversed_min = 0;  // ft, of the reversed senses
  float m = 0;             // ft, miss distance of the hit test
  float a = 0;             // ft, settlement: the reversal undone
  float b = 0;             // ft, the level-off
  float c = 0;             // ft, the reversal carried over (or the other reversing instead)
  Sense s = Sense::Climb;  // the other's sense before any reversal this cycle
  bool undo = false;

  MtRecord(TcasLogic& owner_logic, WorkingListEntry& post);
};

// The steps of one call, public so that each can be run on its own.
class MultiThreatResolution {
 public:
  MultiThreatResolution(TcasLogic& owner, WorkingListEntry& post) : rec_(owner, post) {}

  // Dispatch, count, finish_entry and, at the last entry, the recorded code changes.
  void resolve();
  void dispatch();

  // New threats and deferred ones.
  void new_threat_with_ra_held();
  void first_cycle();
  void deferred_threat();
  void coordinating_with_ra_held();
  void coordinating_first_cycle();
  void coordinating_deferred_threat();

  // Shared tests.
  void level_off_test(TfEntry& other);
  void increase_or_level(ItfEntry& x, Sense sense);
  // A level-off is enough: it keeps MT_ALIM_A against this threat (A) and on average over
  // both (M, the mean of A and B), and an increase would give no more than either.
  bool level_off_suffices(float M) const;
  bool increase_inhibited_for(Sense sense) const;
  bool two_cycle_corrective() const;
  bool ra_in_force() const;  // the previous cycle's composite held an RA
  // The code mask holds a code of the sense opposite to the working word's.
  bool opposite_sense_held() const;
  // Smallest |separation| at closest approach against one intruder, climbing or descending
  // to a target rate at 8 ft/s2 after 2.5 s.
  float miss_distance(const ItfEntry& itf, float target_fps) const;
  // That of a level-off.
  float level_off_miss(const ItfEntry& itf) const { return miss_distance(itf, 0); }

  void finish_entry();
  void apply_recorded_codes();
  bool last_entry() const;

  // Reversals (mtreversal.cpp).
  void continuing_threat();
  void joint_reversal();
  void mt_reversal_test(float m, MtForm form, TfEntry& other);
  void settle_reversal_same(TfEntry& other);
  void settle_reversal_opposite(TfEntry& other);
  void reversed_threat();
  // Smallest |separation| along the RA being flown, against this threat.
  float flown_miss() const;

  MtRecord& record() { return rec_; }

 private:
  // Threat file entries picked for a loop, in creation order.
  struct EntryList {
    TfEntry* items[MAX_THREATS]{};
    int size = 0;
    TfEntry* const* begin() const { return items; }
    TfEntry* const* end() const { return items + size; }
  };
  // Every active, linked entry of this sense other than this threat's own. Picked when a
  // step begins, so a word taken during the loop does not change which entries it visits.
  EntryList others(Sense sense) const;
  // The first of them, or none.
  TfEntry* first_other(Sense sense) const;
  // Every active, linked entry, this threat's own included (judged by the working word).
  EntryList active_entries() const;

  // This threat takes the other's word (working word and entry).
  void take_word(const TfEntry& other, bool stamp);
  // The other yields: it takes the working word, or the level-off or increase decides.
  void other_yields(TfEntry& other);
  // This threat yields: it takes the other's word, or the level-off (and, unless
  // coordinating, the increase) decides.
  void this_yields(TfEntry& other, bool with_increase);
  // A non-coordinating other reverses to this threat's sense when that leaves MT_ALIM_A.
  void try_reverse_other(TfEntry& other);
  void level_outcome(ItfEntry& x, float M);
  void deferred_level_outcome();
  // The deferred threat joins the other's sense: its word, the change time, no deferral.
  void join(const TfEntry& other);

  void flip_word();
  void stamp();
  void carry_over(TfEntry& other);
  void undo_same();
  void undo_opposite();
  void other_reverses_instead(TfEntry& other);

  float alim_a() const;
  float alim_b() const;
  float margin_a() const;
  float margin_b() const;
  bool own_has_priority(const ItfEntry& itf) const;  // own address below the intruder's

  MtRecord rec_;
};

}  // namespace tcas
