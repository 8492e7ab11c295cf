// The strength of a threat's RA once its sense is fixed: corrective, or a vertical speed
// limit of 2000, 1000, 500 or 0 fpm; the rules that refine it (weakening, the alerter,
// the level-off against a coordinating intruder, the inhibits) and the increase-rate RA.
#pragma once

#include "array.h"
#include "global.h"
#include "resolution.h"

namespace tcas {

// RaWord forms; every rule keeps the descend-sense bit.
inline bool is_active(RaWord w) {
  return (w & kRaActive) != 0;
}
inline bool is_descend(RaWord w) {
  return (w & kRaDescend) != 0;
}
inline bool is_negative(RaWord w) {
  return (w & kRaNegative) != 0;
}
inline bool is_corrective(RaWord w) {
  return is_active(w) && !is_negative(w);
}
inline bool is_nonzero_vsl(RaWord w) {
  return is_active(w) && is_negative(w) && (w & kRaNonZeroLimit) != 0;
}
inline RaWord corrective_form(RaWord w) {
  return static_cast<RaWord>(w & kRaClearStrength);
}
inline RaWord vsl0_form(RaWord w) {
  return static_cast<RaWord>((w & kRaClearNonZeroLimit) | kRaNegative);
}
inline RaWord vsl500_form(RaWord w) {
  return static_cast<RaWord>((w & ~kRaVsl1000) | 0x1060);
}
inline RaWord vsl1000_form(RaWord w) {
  return static_cast<RaWord>((w & ~kRaVsl500) | 0x0860);
}
inline RaWord vsl2000_form(RaWord w) {
  return static_cast<RaWord>(w | 0x1860);
}
inline Sense sense_of(RaWord w) {
  return is_descend(w) ? Sense::Descend : Sense::Climb;
}
inline RaWord with_sense(RaWord w, Sense sense) {
  return static_cast<RaWord>(sense == Sense::Descend ? w | kRaDescend : w & ~kRaDescend);
}

// A separation that does not reach the goal: below it for a climb, above -goal for a
// descend (separations here are own minus intruder altitude).
bool short_of_goal(Sense sense, float separation, float goal);

// 0 none, 1 VSL 2000, 2 VSL 1000, 3 VSL 500, 4 VSL 0, 8 corrective.
int strength_rank(RaWord word);

// Completes the working word of a new or continuing threat.
void select_strength(ResolutionRecord& rec);

// The increase-rate RA of a continuing threat declared this cycle.
void check_increase(ResolutionRecord& rec);

// The strength step of one threat. Public steps, so that each can be run on its own.
class StrengthSelection {
 public:
  explicit StrengthSelection(ResolutionRecord& rec) : rec_(rec) {}

  void select_strength();
  void run_strength_selection(float goal);
  void choose_vsl();
  bool vsl_separation_test(float limit);
  bool vsl_test_at(float limit, float time, float margin, float intruder_rate);
  void level_off_rule();
  void apply_inhibits();

  // short_of_goal in the word's sense, against this step's goal.
  bool short_of_goal(float separation) const;
  float goal() const { return goal_; }
  void set_goal(float goal) { goal_ = goal; }

 private:
  ResolutionRecord& rec_;
  float goal_ = 0;      // ft: alim, or zthr for a slowly closing threat
  bool short_ = false;  // scratch of the goal tests
  bool test_result_ = false;
  float level_off_distance_ = 0;  // ft
};

// The weakening of a continuing RA whose candidate is not stronger than its previous word.
class RaWeakening {
 public:
  RaWeakening(ResolutionRecord& rec, float goal) : rec_(rec), goal_(goal) {}

  void weakening_rule();
  void alerter_rule();

 private:
  ResolutionRecord& rec_;
  float goal_;
  float time_limit_ = 0;  // s since the last RA change
  bool weaken_ = false;
  float alerter_alt_ = 0;  // ft, scratch of the alerter test
};

}  // namespace tcas
