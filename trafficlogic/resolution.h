// Threat resolution of one working-list post: the RA of a new threat (its threat file entry
// and sense), the RA of a continuing one (reversals), the RA word and code kept in the
// threat file and the mask of every code held, and the release of a terminated threat.
#pragma once

#include "global.h"
#include "projection.h"

struct TcasLogic;

namespace tcas {

// The state of one resolution call; strength selection and the increase test work on it.
struct ResolutionRecord {
  TcasLogic& owner;
  ItfEntry* itf;
  TfEntry* tf;  // the intruder's threat file entry (opened for a new threat)
  WorkingListEntry* wle;
  RaWord word = 0;  // the RA being built this cycle
  int old_code = 0;
  int new_code = 0;
  float climb_separation = 0;  // ft, of sense_separations
  float descend_separation = 0;
  bool crossing_increase_candidate = false;  // set by evaluate_reversal for check_increase
  float projected_intruder_alt = 0;          // ft, P of a crossing RA
  // Reversal scratch, written by execute_reversal.
  Sense reversed_sense = Sense::Climb;
  float reversal_delay = 0;          // s
  float reversal_target = 0;         // ft/s
  float modelled_alt = 0;            // ft, own altitude used
  float modelled_rate = 0;           // ft/s, own rate used
  float current_separation = 0;      // ft, S
  float reversed_separation = 0;     // ft, R
  float reversal_intruder_rate = 0;  // ft/s

  ResolutionRecord(TcasLogic& owner_logic, WorkingListEntry& post);

  bool is_new() const { return wle->status == NewThreat; }
  bool is_continuing() const { return wle->status == ContinuingThreat; }
  Sense sense() const;
};

// Resolves one post of the working list.
void resolve_threat(TcasLogic& owner, WorkingListEntry& post);

// After the outputs: every threat file entry that holds no code is released.
void purge_threat_file(TcasLogic& owner);

// The mask bookkeeping of one code change (0 is none): the old code's bit stays while some
// entry still holds it.
void update_code_mask(TcasLogic& owner, int old_code, int new_code);

// Clears the intruder link of a threat file entry. An entry that held a code gives it up at
// once, so that nothing keeps a code whose threat can no longer be terminated; the purge
// then removes the entry.
void unlink_threat_entry(TcasLogic& owner, TfEntry& tf);

// The steps of one resolution, public so that each can be run on its own.
class ThreatResolution {
 public:
  ThreatResolution(TcasLogic& owner, WorkingListEntry& post) : rec_(owner, post) {}

  void resolve();

  // False when no entry could be had ("tf" in the assert log).
  bool open_threat_entry();
  void select_sense();
  void resolve_active_threat();
  void evaluate_reversal();
  void test_crossing_reversal();
  void test_noncrossing_reversal();
  void execute_reversal();
  void update_threat_codes_terminated();
  void update_threat_codes_active();

  ResolutionRecord& record() { return rec_; }

 private:
  // The entry's resolution is skipped: it comes back as a new threat next cycle.
  void skip_without_entry();
  void perform_reversal();

  ResolutionRecord rec_;
};

}  // namespace tcas
