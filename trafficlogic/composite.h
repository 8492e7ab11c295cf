// The composite advisory: once per run, the RAs of every threat combined into one advisory
// for the own aircraft (strengths, limits and target rate, the corrective flags with their
// hysteresis, crossing, reversal, increase and maintain, clear of conflict), the control
// codes the outputs are made from, the change flag that lets an aural sound, and the
// broadcast cycle.
#pragma once

#include "global.h"

struct TcasLogic;

namespace tcas {

// The composite of this run's threat file; called once per run after classification.
void compose_advisory(TcasLogic& owner);

// The steps of one composition, public so that each can be run on its own.
class CompositeAdvisory {
 public:
  explicit CompositeAdvisory(TcasLogic& owner) : owner_(owner) {}

  void compose();

  void take_strengths();
  void store_corrective_start();
  void set_limits_and_target_rate();
  void set_corrective_flags();
  void set_intruder_indications();
  void test_crossing(ItfEntry& itf);
  void set_maintain_and_increase();
  void set_control_codes();
  void detect_change();
  void count_broadcast_cycle();

  float climb_limit() const { return climb_limit_; }
  float descend_limit() const { return descend_limit_; }
  void set_limits(float climb_fps, float descend_fps) {
    climb_limit_ = climb_fps;
    descend_limit_ = descend_fps;
  }
  bool dropped_seen() const { return dropped_seen_; }
  bool closing_without_altitude() const { return closing_without_altitude_; }

 private:
  bool ra_held() const;
  bool holds_code(std::uint16_t bits) const;

  TcasLogic& owner_;
  float climb_limit_ = 0;    // ft/s, the lowest rate the composite allows
  float descend_limit_ = 0;  // ft/s, the highest rate it allows
  // Vetoes of clear of conflict noted while no RA is held.
  bool dropped_seen_ = false;
  bool closing_without_altitude_ = false;
};

}  // namespace tcas
