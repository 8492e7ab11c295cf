// The own-aircraft update. The class lives for one update and holds the instance and the
// cap that the mode selector puts on the sensitivity level.
#include "own_aircraft.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "array.h"
#include "instance.h"
#include "resolution.h"
#include "vertical_tracker.h"

namespace tcas {

namespace {

constexpr int kFineSoftnessMax = 5;  // a fresh or coasting fine tracker
constexpr int kFineSoftnessMin = 3;
constexpr float kFineGateFtPerSoftness = 65;
constexpr float kFineAlpha = 0.58f;
constexpr float kFineBeta = 0.25f;
constexpr float kSwitchToFineFt = 325;        // largest disagreement of two fine points
constexpr float kSwitchTo100ftRateFps = 200;  // largest disagreement rate of 100-ft points
constexpr float kGroundBelowFt = 50;          // radio altitude: "Air" becomes "Gnd" below
constexpr float kAirAboveFt = 60;             // "Gnd" becomes "Air" above
constexpr int kRadioLostAirCycles = 2;        // invalid radio updates after which it is "Air"
constexpr float kAlerterSettleS = 5;          // a selection is usable after this
constexpr float kAlerterForgetS = 300;        // an unusable alerter forgets the selection
constexpr int kInhibitWarmupUpdates = 5;

class OwnAircraftUpdate {
 public:
  explicit OwnAircraftUpdate(TcasLogic& logic)
      : logic_(logic), selector_limit_(logic.Effective_SL) {}

  void run() {
    TcasLogic& l = logic_;
    l.now = l.input_time;
    l.tcas_operational = l.own.operational;
    l.own_address = l.own.own_address;
    select_own_tracker();
    // The climb inhibit holds while a threat holds an RA code.
    if ((l.ra_code_mask & kAnyCodeMask) == 0) l.Climb_Inhibit = l.own.climb_inhibit;
    update_air_ground();
    l.ground_level = l.own.ground_elev_valid ? l.own.ground_elev : kNoGroundFt;
    update_alerter();
    update_inhibits();
    if (!l.tcas_operational && !l.RA_MODE) {
      l.Effective_SL = 1;
    } else {
      update_sensitivity_level();
      // A negative selector acts as 1; 0 caps nothing; 2 caps nothing but keeps RAs off.
      const int selector = l.own.mode_selector;
      selector_limit_ = selector < 0 ? 1 : selector == 0 ? l.Effective_SL : selector;
      if (selector_limit_ != 2) l.Effective_SL = std::min(l.Effective_SL, selector_limit_);
    }
    update_altitude_layer();
    update_surveillance();
    update_tcas_mode();
  }

 private:
  // ---- Own altitude tracking ----

  void select_own_tracker() {
    TcasLogic& l = logic_;
    const bool fine = l.own.fine_alt_source;
    const float alt = fine ? l.own.alt : static_cast<float>(l.own.alt_100ft);
    const float time = fine ? l.own.fine_alt_time : l.own.alt_100ft_time;
    if (!l.own.alt_usable) {
      // No altitude this cycle: the tracker in use coasts, a pending switch keeps its
      // points, and before the first altitude there is nothing to coast.
      if (!l.first_own_report) coast_tracker_in_use();
    } else {
      if (!fine) l.own_100ft_report_time = time;
      if (l.first_own_report) {
        init_own_tracker(fine, alt, time);
      } else if (fine && l.Own_Tracker) {
        update_fine_tracker(l, false, true, alt, time, 0, &l.fine_tracker);
        drop_switch_list();
      } else if (fine) {
        try_switch_to_fine(alt, time);
      } else if (l.Own_Tracker) {
        try_switch_to_100ft(alt, time);
      } else {
        track_own(time, true, false, 0, alt);
        drop_switch_list();
      }
    }
    if (l.Own_Tracker) {
      if (l.fine_tracker != nullptr) {
        l.Own_Tracked_Alt = l.fine_tracker->altitude;
        l.Own_Tracked_Alt_Rate = l.fine_tracker->rate;
      }
    } else if (l.own_altitude_node != nullptr) {
      l.Own_Tracked_Alt = l.own_altitude_node->VT_Alt;
      l.Own_Tracked_Alt_Rate = l.own_altitude_node->VT_Alt_Rate;
    }
  }

  void init_own_tracker(bool fine, float alt, float time) {
    TcasLogic& l = logic_;
    l.first_own_report = false;
    drop_switch_list();
    if (fine) {
      update_fine_tracker(l, true, true, alt, time, 0, &l.fine_tracker);
      l.Own_Tracker = true;
    } else if (track_own(time, true, true, 0, alt)) {
      l.Own_Tracker = false;
    } else {
      l.first_own_report = true;  // no free node: the next update tries again
    }
  }

  // A step of the own 100-ft node; the node pointer is stored back. False without a node.
  bool track_own(float time, bool alt_valid, bool new_track, float rate, float alt) {
    TcasLogic& l = logic_;
    AltitudeReport report{&l,   l.own_altitude_node, new_track, true, false,
                          time, alt_valid,           rate,      alt};
    track_altitude(report);
    l.own_altitude_node = report.nptr;
    return report.nptr != nullptr;
  }

  void coast_tracker_in_use() {
    TcasLogic& l = logic_;
    if (l.Own_Tracker)
      update_fine_tracker(l, false, false, 0, l.now, 0, &l.fine_tracker);
    else if (l.own_altitude_node != nullptr)
      track_own(l.now, false, false, 0, 0);
  }

  void drop_switch_list() {
    TcasLogic& l = logic_;
    NodePool<SwitchPointList>::give_back(l.own_switch_list);
    l.own_switch_list = nullptr;
    l.Switch_Own_Tracker = 0;
  }

  // Collects a point of the other kind; true once three are held. Without a free list
  // the switch does not start.
  bool collect_point(float alt, float time) {
    TcasLogic& l = logic_;
    if (l.own_switch_list == nullptr) {
      l.own_switch_list = l.switch_pool.acquire(alt, time);
      l.Switch_Own_Tracker = l.own_switch_list != nullptr ? 1 : 0;
      return false;
    }
    l.own_switch_list->add(alt, time);
    l.Switch_Own_Tracker += 1;
    return l.Switch_Own_Tracker >= p_min_pts_for_switch;
  }

  // The disagreement of the two oldest points with the tracked rate, ft.
  float point_disagreement(SwitchPoint& P1, SwitchPoint& P2) const {
    return std::fabs((P2.altitude - P1.altitude) -
                     (P2.time - P1.time) * logic_.Own_Tracked_Alt_Rate);
  }

  void forget_oldest_point() {
    logic_.own_switch_list->remove_first();
    logic_.Switch_Own_Tracker -= 1;
  }

  void try_switch_to_fine(float alt, float time) {
    TcasLogic& l = logic_;
    track_own(l.now, false, false, 0, 0);
    if (!collect_point(alt, time)) return;
    SwitchPointList& points = *l.own_switch_list;
    SwitchPoint P1 = points.at(1);
    if (point_disagreement(P1, points.at(2)) > kSwitchToFineFt) {
      forget_oldest_point();  // tested again at the next fine report
      return;
    }
    NodePool<VerticalTrackerNode>::give_back(l.own_altitude_node);
    l.own_altitude_node = nullptr;
    update_fine_tracker(l, true, true, P1.altitude, P1.time, l.Own_Tracked_Alt_Rate,
                        &l.fine_tracker);
    for (int i = 2; i <= l.Switch_Own_Tracker; ++i) {
      const SwitchPoint point = points.at(i);
      update_fine_tracker(l, false, true, point.altitude, point.time, 0, &l.fine_tracker);
    }
    l.Own_Tracker = true;
    drop_switch_list();
  }

  void try_switch_to_100ft(float alt, float time) {
    TcasLogic& l = logic_;
    update_fine_tracker(l, false, false, 0, l.now, 0, &l.fine_tracker);
    if (!collect_point(alt, time)) return;
    SwitchPointList& points = *l.own_switch_list;
    SwitchPoint P1 = points.at(1);
    SwitchPoint& P2 = points.at(2);
    if (point_disagreement(P1, P2) > kSwitchTo100ftRateFps * (P2.time - P1.time)) {
      forget_oldest_point();
      return;
    }
    if (!track_own(P1.time, true, true, l.Own_Tracked_Alt_Rate, P1.altitude)) {
      drop_switch_list();  // no free node: the fine tracker stays in use
      return;
    }
    l.fine_tracker = nullptr;
    for (int i = 2; i <= l.Switch_Own_Tracker; ++i) {
      const SwitchPoint point = points.at(i);
      track_own(point.time, true, false, 0, point.altitude);
    }
    l.Own_Tracker = false;
    drop_switch_list();
  }

  // ---- Own state ----

  void update_air_ground() {
    TcasLogic& l = logic_;
    if (l.own.radio_alt_valid) {
      l.radio_invalid_cycles = 0;
      l.last_valid_radio_alt = l.own.radio_alt;
      if (!l.Own_Air_Status && l.own.radio_alt < kGroundBelowFt)
        l.Own_Air_Status = true;  // "Gnd"
      else if (l.Own_Air_Status && l.own.radio_alt > kAirAboveFt)
        l.Own_Air_Status = false;  // "Air"
    } else {
      if (l.radio_invalid_cycles < INT_MAX) l.radio_invalid_cycles += 1;
      if (l.radio_invalid_cycles > kRadioLostAirCycles) l.Own_Air_Status = false;
    }
  }

  void update_alerter() {
    TcasLogic& l = logic_;
    // A limit that is not a number makes the selection unusable for the cycle.
    if (l.own.alerter_valid && std::isfinite(l.own.alerter_limit_alt)) {
      const float S = l.own.alerter_selected_alt;  // ft
      if (S != l.selected_alt) {
        l.Altitude_Alerter = false;
        l.selection_time = l.now;
        l.selected_alt = S;
      } else if (l.now - l.selection_time >= kAlerterSettleS) {
        l.Altitude_Alerter = true;
        l.alerter_limit = l.own.alerter_limit_alt;
      }
    } else {
      l.Altitude_Alerter = false;
      if (l.now - l.selection_time > kAlerterForgetS) l.selected_alt = kNoGroundFt;
    }
  }

  void update_inhibits() {
    TcasLogic& l = logic_;
    if (l.inhibit_warmup < kInhibitWarmupUpdates) {
      l.inhibit_warmup += 1;
      return;
    }
    const float h = l.Own_Tracked_Alt - l.ground_level;
    if (l.Descend_Inhibit ? h > 1200 : h < 1000) l.Descend_Inhibit = !l.Descend_Inhibit;
    if (l.Increase_Descend_Inhibit ? h > 1650 : h < 1450)
      l.Increase_Descend_Inhibit = !l.Increase_Descend_Inhibit;
  }

  void update_sensitivity_level() {
    TcasLogic& l = logic_;
    l.Traffic_Display_Permitted = l.own.display_permitted;
    if (l.Own_Air_Status) {  // "Gnd"
      l.Effective_SL = l.Traffic_Display_Permitted ? 2 : 1;
      return;
    }
    if (l.Descend_Inhibit && (l.Climb_Inhibit || l.descend_inhibit_sl2)) {
      l.Effective_SL = 2;
      return;
    }
    // Each row applies to the level the row before left: with the radio lost the level
    // may rise several steps at once; it falls at most one step per update.
    const bool radio = l.radio_invalid_cycles == 0;
    const bool lost = l.radio_invalid_cycles > 10;
    const float R = l.last_valid_radio_alt;
    const float A = l.Own_Tracked_Alt;
    int level = l.Effective_SL;
    if (level <= 2) {
      if (radio)
        level = R < 1100 ? 2 : 3;
      else if (lost)
        level = 3;
    }
    if (level == 3) {
      if (radio) {
        if (R <= 900)
          level = 2;
        else if (R >= 2550)
          level = 4;
      } else if (lost && A >= 2550) {
        level = 4;
      }
    }
    if (level == 4) {
      if (radio) {
        if (R <= 2150) level = 3;
      } else if (lost) {
        if (A <= 2150)
          level = 3;
        else if (A >= 5500)
          level = 5;
      }
    }
    if (level == 5) {
      if (radio) {
        if (R <= 4500) level = 4;
      } else if (lost) {
        if (A <= 4500)
          level = 4;
        else if (A >= 10500)
          level = 6;
      }
    }
    if (level == 6) {
      if (radio) {
        if (R <= 9500) level = 5;
      } else if (lost) {
        if (A <= 9500)
          level = 5;
        else if (A >= 20500)
          level = 7;
      }
    }
    if (level == 7 && A <= 19500) level = 6;
    l.Effective_SL = level;
  }

  void update_altitude_layer() {
    TcasLogic& l = logic_;
    const float A = l.Own_Tracked_Alt;
    int layer = l.Alt_Layer;
    if (layer == 1 && A >= ALT_LAYER_UP[1]) layer = 2;
    for (int k = 2; k <= 5; ++k) {
      if (layer != k) continue;
      if (A <= ALT_LAYER_DOWN[k])
        layer = k - 1;
      else if (A >= ALT_LAYER_UP[k])
        layer = k + 1;
    }
    if (layer == 6 && A <= ALT_LAYER_DOWN[6]) layer = 5;
    l.Alt_Layer = layer;
    l.alim = ALIM[layer];
    l.zthr = ZTHR[layer];
    l.alim_forced_sense = ALIM_FORCED_SENSE[layer];
    l.zthr_ta = ZTHR_TA[layer];
  }

  void update_surveillance() {
    TcasLogic& l = logic_;
    if (l.tcas_operational && l.Effective_SL > 1) {
      l.surveillance_enabled = true;
      return;
    }
    // While RA mode is still on, surveillance stays for this update; RA mode ends below
    // and the next update switches surveillance off.
    if (!l.surveillance_enabled || l.RA_MODE) return;
    l.surveillance_enabled = false;
    // The entries lose their tracks and give up their codes; the run's purge removes them.
    l.threat_file.for_each([&l](TfEntry& tf) { unlink_threat_entry(l, tf); });
    l.track_file.clear(l.working_list);
  }

  void update_tcas_mode() {
    TcasLogic& l = logic_;
    l.ta_mode = false;
    if (l.tcas_operational && l.Effective_SL >= 2) {
      l.ta_mode = true;
      if (selector_limit_ > 2 && l.Effective_SL > 2 && !l.RA_MODE) {
        l.ra_mode_start = l.input_time;
        l.RA_MODE = true;
      }
    }
    if (l.tcas_operational && l.Effective_SL > 2 && selector_limit_ > 2) return;
    if (!l.RA_MODE) return;
    // Leave RA mode: every threat that holds an RA ends in this cycle's run. A refused
    // post (more than 20, which cannot happen after the list was emptied) keeps the code.
    l.RA_MODE = false;
    l.multi_threat = false;
    l.threat_file.for_each([&l](TfEntry& tf) {
      if (tf.ra_code != 0 && tf.itf != nullptr) l.working_list.post(Terminated, tf.itf);
    });
    l.track_file.for_each_live([](ItfEntry& itf) {
      itf.threat_state = 0;
      itf.Level_Wait = 0;
      itf.Cap_Tau = false;
      if (itf.Intruder_Status == 4) itf.Intruder_Status = 3;  // "RA" becomes "TA"
    });
  }

  TcasLogic& logic_;
  int selector_limit_;  // the mode selector's cap on the level (2: none, and no RAs)
};

}  // namespace

void update_own_aircraft(TcasLogic& logic) {
  OwnAircraftUpdate(logic).run();
}

void update_fine_tracker(TcasLogic& owner, bool init, bool has_report, float altitude_ft,
                         float time_s, float initial_rate_fps, FineAltitudeTracker** tracker) {
  if (init) {
    *tracker = &owner.fine_tracker_record;
    FineAltitudeTracker& f = **tracker;
    f.altitude = altitude_ft;
    f.rate = initial_rate_fps;
    f.correction_time = f.update_time = time_s;
    f.softness = kFineSoftnessMax;
    return;
  }
  if (*tracker == nullptr) return;
  FineAltitudeTracker& f = **tracker;
  const float predicted = f.altitude + f.rate * (time_s - f.update_time);
  if (has_report) {
    const float e = altitude_ft - predicted;
    // The gate widens with the softness; a difference equal to it passes.
    const float gate = static_cast<float>(f.softness) * kFineGateFtPerSoftness;
    if (process_mode_flag || std::fabs(e) <= gate) {
      f.altitude = predicted + kFineAlpha * e;
      // Two own updates in one cycle give no time to correct the rate over.
      const float since_correction = time_s - f.correction_time;
      if (since_correction > 0) f.rate = f.rate + kFineBeta * e / since_correction;
      f.correction_time = time_s;
      f.softness = std::max(f.softness - 1, kFineSoftnessMin);
      f.update_time = time_s;
      return;
    }
  }
  f.altitude = predicted;
  f.softness = std::min(f.softness + 1, kFineSoftnessMax);
  f.update_time = time_s;
}

}  // namespace tcas
