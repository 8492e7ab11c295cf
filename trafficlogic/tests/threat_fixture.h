// What the threat tests share: an instance with one track whose state is set by hand for
// the unit tests, a driver that flies an encounter cycle by cycle through the C interface,
// and the state report read back block by block.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "detection.h"
#include "projection.h"
#include "resolution.h"
#include "strength.h"
#include "tcas_hook.h"

namespace tcas::threat {

inline constexpr float kNoGround = -100000.0f;

// The own state of a level aircraft at 8000 ft in RA mode at a level, in layer 3 (alim
// 350 ft, zthr 600 ft, alim_forced_sense 200 ft), no ground reference, no inhibits, RA
// mode and the last RAs long past, own address 0x500.
inline void level_own_at_8000(TcasLogic& l, float now, int sl = 4) {
  l.now = now;
  l.Effective_SL = sl;
  l.RA_MODE = true;
  l.surveillance_enabled = true;
  l.tcas_operational = true;
  l.Alt_Layer = 3;
  l.alim = 350;
  l.zthr = 600;
  l.alim_forced_sense = 200;
  l.ground_level = kNoGround;
  l.Climb_Inhibit = false;
  l.Descend_Inhibit = false;
  l.Increase_Descend_Inhibit = false;
  l.Own_Tracked_Alt = 8000;
  l.Own_Tracked_Alt_Rate = 0;
  l.ra_mode_start = -100;
  l.last_new_ra_time = -100;
  l.corrective_start_time = -100;
  l.own_address = 0x500;
}

// An instance made by TCAS_new with that own state and one live track (address 0x100,
// aircraft number 1). Tests set what their case needs on top.
struct Scene {
  hook::Instance logic{TCAS_new(0)};
  TcasLogic& l = *logic;
  ItfEntry* itf = nullptr;

  explicit Scene(int sl = 4) {
    level_own_at_8000(l, 1, sl);
    itf = hook::add_track(l, 0x100, 1);
    ItfEntry& t = *itf;
    t.sl = sl;
    t.Other_Alt_Reporting = true;
    t.equipage = 3;
    t.alt_firmness = 3;
    t.RT_Firmness = 8;
    t.Range_Trackers = true;
    t.report_history = 7;
    t.hmd = -1;
    t.update_time = l.now;
    vertical(0, 0);
  }

  // Intruder altitude relative to own (ft, positive above) and its rate.
  void vertical(float above_ft, float rate_fps, float spread_fps = 5) {
    ItfEntry& t = *itf;
    t.zint = l.Own_Tracked_Alt + above_ft;
    t.zdint = rate_fps;
    t.rz = -above_ft;
    t.abs_rz = std::fabs(above_ft);
    t.rzd = l.Own_Tracked_Alt_Rate - rate_fps;
    t.abs_rz_rate = t.rz >= 0 ? t.rzd : -t.rzd;
    // Bounds as the tracker gives them: the inner one nearer zero (below, when level).
    const float s = rate_fps < 0 ? -spread_fps : spread_fps;
    t.rate_inner = rate_fps - s;
    t.rate_outer = rate_fps + s;
  }

  void taus(float true_tau, float modified_tau) {
    itf->true_tau = true_tau;
    itf->modified_tau = modified_tau;
  }

  // A threat file entry holding this word and its code, and the code in the mask.
  TfEntry* threat(RaWord word) {
    TfEntry* tf = hook::add_threat(l, itf);
    tf->ra_word = word;
    tf->ra_code = ra_code_for_word(word);
    if (tf->ra_code != 0)
      l.ra_code_mask = static_cast<std::uint16_t>(l.ra_code_mask | 1u << tf->ra_code);
    return tf;
  }
};

// A post of the track made by hand, for resolution steps run on their own.
inline WorkingListEntry post_of(ItfEntry* itf, WorkingListStatus status) {
  WorkingListEntry post{};
  post.iptr = itf;
  post.status = status;
  return post;
}

// The state report read back: the own lines and one block of lines per aircraft.
struct StateReport {
  std::string text;

  // The lines of the block of this aircraft number, without the heading.
  std::vector<std::string> block(int aircraft_number) const {
    std::vector<std::string> lines;
    const std::string heading = "Other Aircraft " + std::to_string(aircraft_number);
    bool inside = false;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(start, end - start);
      if (line.rfind("Other Aircraft ", 0) == 0)
        inside = line == heading;
      else if (inside)
        lines.push_back(line);
      start = end + 1;
    }
    return lines;
  }

  // The value of "key = value" among the own lines (before the first aircraft), or "<none>".
  std::string own_value(const std::string& key) const {
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(start, end - start);
      if (line.rfind("Other Aircraft ", 0) == 0) break;
      if (line.rfind(key + " = ", 0) == 0) return line.substr(key.size() + 3);
      start = end + 1;
    }
    return "<none>";
  }

  // The value of "key = value" in an aircraft's block, or "<none>".
  std::string value(int aircraft_number, const std::string& key) const {
    for (const std::string& line : block(aircraft_number))
      if (line.rfind(key + " = ", 0) == 0) return line.substr(key.size() + 3);
    return "<none>";
  }

  bool has_line(int aircraft_number, const std::string& line) const {
    for (const std::string& l : block(aircraft_number))
      if (l == line) return true;
    return false;
  }

  // The block from the first line that starts with `from` to the end.
  std::vector<std::string> block_from(int aircraft_number, const std::string& from) const {
    std::vector<std::string> lines = block(aircraft_number);
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].rfind(from, 0) == 0) return {lines.begin() + static_cast<long>(i), lines.end()};
    return {};
  }
};

inline StateReport state_report(TcasLogic& logic, float T = 0) {
  TCAS_report_open(&logic, "threat_report.txt");
  TCAS_report_write(&logic, T, 0);
  TCAS_report_close(&logic);
  return {hook::read_file("threat_report.txt")};
}

// Own input of a level-4 flight (radio altitude 3000 ft) at 8000 ft with no ground
// elevation, so that the descend inhibits clear after the warm-up.
inline TCAS_own_input own_at(float alt_ft, float radio_ft = 3000, bool radio_valid = true) {
  TCAS_own_input in{};
  TCAS_set_defaults_own(&in);
  in.alt = alt_ft;
  in.radio_alt = radio_ft;
  in.radio_alt_valid = radio_valid ? 1 : 0;
  in.ground_elev_valid = 0;
  return in;
}

inline TCAS_intruder_input intruder_at(float range_ft, float alt_ft, int address = 0x4A0001) {
  TCAS_intruder_input in{};
  TCAS_set_defaults_intruder(&in);
  in.address = address;
  in.aircraft_number = 1;
  in.range = range_ft;
  in.bearing = 0;
  in.alt = alt_ft;
  return in;
}

// By hand, for the straight lines of the encounters: the altitude own gains by T with a
// 5 s delay and 8 ft/s2 to 25 ft/s from level flight.
inline double corrective_gain(double T) {
  if (T <= 5) return 0;
  if (T <= 5 + 25.0 / 8) return 4 * (T - 5) * (T - 5);
  return 25.0 * 25 / 16 + 25 * (T - 5 - 25.0 / 8);
}

// The range at which the modified tau of a straight closure at c ft/s reaches tau:
// (r - DMOD^2 / r) / c = tau.
inline double range_at_modified_tau(double dmod, double tau, double c) {
  return (tau * c + std::sqrt(tau * c * tau * c + 4 * dmod * dmod)) / 2;
}

// Flies cycles through the C interface and reads the results back after each run.
class EncounterDriver {
 public:
  explicit EncounterDriver(int flags = 0) : logic_(TCAS_new(flags)) {}

  // One cycle: the own update, the reports (none: the intruders are not seen), the run.
  // Each report comes with a display record, filled by the run, which also fills the
  // advisory and display state records (they start as a reset leaves them).
  // `before_run`, when given, sees the instance as the run will find it (inputs taken,
  // the previous cycle's composite still in place).
  void cycle(const TCAS_own_input& own, const std::vector<TCAS_intruder_input>& reports,
             const std::function<void(TcasLogic&)>& before_run = {}) {
    TCAS_update_own(logic_.get(), &own);
    displays_.assign(reports.size(), TCAS_intruder_display{});
    for (std::size_t i = 0; i < reports.size(); ++i)
      TCAS_update_intruder(logic_.get(), &reports[i], &displays_[i]);
    if (before_run) before_run(*logic_);
    TCAS_run(logic_.get(), &advisory_, &state_);
    ++cycles_;
  }

  const TCAS_advisory& advisory() const { return advisory_; }
  const TCAS_display_state& state() const { return state_; }
  const TCAS_intruder_display& display(std::size_t i) const { return displays_.at(i); }

  StateReport report() { return state_report(*logic_, static_cast<float>(cycles_)); }
  TcasLogic& logic() { return *logic_; }
  ItfEntry* track(int address) { return logic_->track_file.find(address); }
  int cycles() const { return cycles_; }
  // The threat class of the last cycle's report i (display word bits 20-23).
  int threat_class(std::size_t i) const {
    return (static_cast<unsigned>(displays_.at(i).display_word) >> 20) & 0xF;
  }

 private:
  hook::Instance logic_;
  int cycles_ = 0;
  std::vector<TCAS_intruder_display> displays_;
  TCAS_advisory advisory_ = reset_advisory();
  TCAS_display_state state_{};
};

// A straight closure at c ft/s with a constant altitude difference dz: the horizontal
// range is h0 - c k at cycle k, the reported range the slant range.
struct Closure {
  double h0;
  double c;
  double dz;
  double slant(int k) const { return std::hypot(h0 - c * k, dz); }
  // By hand: the modified tau of the exact geometry at cycle k (range rate from the
  // derivative of the slant range).
  double modified_tau(int k, double dmod) const {
    const double h = h0 - c * k;
    const double s = slant(k);
    const double rd = -c * h / s;
    return s > dmod ? (s - dmod * dmod / s) / -rd : 0;
  }
  // A closure that passes the modified tau threshold halfway between cycles K - 1 and K.
  static Closure passing_at(int K, double dmod, double tau, double c, double dz) {
    const double r = range_at_modified_tau(dmod, tau, c);
    return {r + c * (K - 0.5), c, dz};
  }
};

}  // namespace tcas::threat
