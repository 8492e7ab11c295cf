// The collision avoidance instance behind a handle: its containers, the own input copy,
// the state of every logic module, and the configuration, log and report streams it owns.
// One fixed-size object; the logic modules are small classes built around it per call.
#pragma once

#include <cstdio>
#include <optional>

#include "array.h"
#include "config.h"
#include "global.h"
#include "smoothing.h"
#include "trafficlogic/tcas.h"

namespace tcas {

// Library-wide state, shared by every instance of the process.
extern bool process_mode_flag;  // flag bit 0 of the latest TCAS_new
extern int instance_counter;    // instance_number of the next instance that logs

// Every report and own update is stamped with this cycle time; stored times are shifted
// back by it after each run, so they stay relative to the current cycle.
inline constexpr float kCycleTime = 1.0f;

// Own altitudes beyond this size are not usable (they could not be rounded to an int).
inline constexpr float kAltitudeLimitFt = 1e9f;
// ground_level and ground_elev_estimate without any ground reference.
inline constexpr float kNoGroundFt = -100000.0f;

// The own input of the cycle as the logic holds it (flags as bool).
struct OwnInputCopy {
  float alt;        // ft, fine altitude; keeps the last usable value
  float radio_alt;  // ft; keeps the last finite value
  bool radio_alt_valid;
  float ground_elev;  // ft; keeps the last finite value
  bool ground_elev_valid;
  bool alerter_valid;
  float alerter_selected_alt;  // ft: the input's hundredths of a foot x 0.01
  float alerter_limit_alt;     // ft
  int mode_selector;
  bool operational;
  bool display_permitted;
  bool climb_inhibit;
  bool increase_climb_inhibit;
  bool fine_alt_source;
  int own_address;
  int counter_reset;
  int alt_100ft;         // alt rounded to a multiple of 100 ft
  bool alt_usable;       // this cycle brought a usable own altitude
  float fine_alt_time;   // s, report time of the fine altitude
  float alt_100ft_time;  // s, report time of the 100-ft altitude
};

// One intruder report as surveillance takes it, from either intruder export.
struct SurveillanceReport {
  int equipage;
  int address;
  bool alt_reporting;
  int min_sl;
  bool suppress;
  int aircraft_number;
  float bearing;  // rad, relative to own heading; 0 when not finite
  bool bearing_valid;
  bool range_valid;
  bool quantum_25ft;
  float range;  // ft, slant; 0 when not finite
  float time;   // s, always the cycle time
  bool alt_valid;
  int altitude;  // ft, rounded half away from zero to the quantum; 0 when unusable
};

// Everything an instance forgets at TCAS_reset: zero, then the start values.
struct TcasState {
  OwnInputCopy own{};

  // Own aircraft.
  float now{};  // s, time of the current cycle
  bool tcas_operational{};
  int own_address{};
  bool first_own_report{};                   // the next own update initialises the own tracker
  bool Own_Tracker{};                        // set: "Fine_Tracker"; clear: "100ft_Tracker"
  VerticalTrackerNode* own_altitude_node{};  // own 100-ft tracker, or none
  FineAltitudeTracker* fine_tracker{};       // &fine_tracker_record once initialised, or none
  FineAltitudeTracker fine_tracker_record{};
  SwitchPointList* own_switch_list{};  // points of a pending tracker switch, or none
  int Switch_Own_Tracker{};            // 0 "No_Switch", 1 "One_Report", 2 "Two_Reports"
  float Own_Tracked_Alt{};             // ft
  float Own_Tracked_Alt_Rate{};        // ft/s
  float own_100ft_report_time{};       // s, the 100-ft report time the own tracking keeps
  bool Own_Air_Status{};               // set: on the ground ("Gnd"); clear: airborne ("Air")
  int radio_invalid_cycles{};
  float last_valid_radio_alt{};  // ft
  float ground_level{};          // ft, or -100000
  bool Altitude_Alerter{};       // set: "Available"
  float selected_alt{};          // ft
  float selection_time{};        // s
  float alerter_limit{};         // ft
  int inhibit_warmup{};
  bool Climb_Inhibit{};
  bool Descend_Inhibit{};
  bool Increase_Descend_Inhibit{};
  bool Traffic_Display_Permitted{};
  int Effective_SL{};         // 1..7
  int Alt_Layer{};            // 1..6
  float alim{};               // ft
  float alim_forced_sense{};  // ft
  float zthr{};               // ft
  float zthr_ta{};            // ft
  bool surveillance_enabled{};
  bool ta_mode{};
  bool RA_MODE{};         // set: "Enabled"; clear: "Inhibited"
  float ra_mode_start{};  // s

  // Threats.
  bool multi_threat{};
  int threat_count{};
  std::uint16_t ra_code_mask{};  // bit 1 << RaCode for every code a threat holds
  float last_new_ra_time{};      // s
  int mt_processed{};
  bool mt_reversal{};
  bool mt_changed{};

  // Composite advisory.
  int climb_strength{};  // strength rank 0, 1..4, 8
  int prev_climb_strength{};
  int descend_strength{};
  int prev_descend_strength{};
  bool Corrective_Climb{};
  bool Corrective_Descend{};
  float target_rate{};            // ft/s
  float corrective_start_time{};  // s
  float corrective_start_alt{};   // ft
  float corrective_start_rate{};  // ft/s
  bool any_new_ra{};
  bool corrective_set{};
  bool increase_active{};
  bool increase_announced{};
  bool increase_changed{};
  bool composite_crossing{};
  bool composite_reversal{};
  bool composite_maintain{};
  bool clear_of_conflict{};
  bool advisory_changed{};
  int Combined_Control{};  // 1..5
  int Vertical_Control{};  // 1..5
  bool ra_crossing{};
  bool broadcasting{};
  int Broadcast_Cycle{};  // 1..8

  // Traffic advisories.
  int ta_count{};
  int prev_ta_count{};
  bool new_ta{};

  // Output.
  int traffic_repeat{};  // cycles without an RA since the last RA or TRAFFIC aural
  TCAS_advisory last_advisory{};

  // Geodetic own state of the last geodetic own update.
  float own_lat{};      // rad
  float own_lon{};      // rad
  float own_heading{};  // rad
  float own_geo_alt{};  // ft
  // Whether a geodetic own update stored them since creation or the last reset.
  bool own_geo_stored{};

  float ground_elev_estimate{};  // ft, for the intruder pre-filters
};

// Own altitude rounded to a multiple of 100 ft. The product with the single-precision
// 0.01 is taken in double, so an exact half (150, 1050 ft) rounds toward zero.
int round_own_alt_100ft(float alt);

// An intruder altitude rounded half away from zero to 25 ft or 100 ft. |alt| <= 1e9.
int round_to_quantum(float alt, bool quantum_25ft);

// The surveillance report of a range and bearing input; values that cannot be used are
// marked not valid and zeroed.
SurveillanceReport make_surveillance_report(const TCAS_intruder_input& in);

}  // namespace tcas

// The instance. Declared at global scope: it is the type behind the public handle.
struct TcasLogic : tcas::TcasState {
  TcasLogic() = default;
  TcasLogic(const TcasLogic&) = delete;
  TcasLogic& operator=(const TcasLogic&) = delete;

  // Containers, made empty with the instance.
  tcas::NodePool<tcas::VerticalTrackerNode> node_pool;
  tcas::NodePool<tcas::SwitchPointList> switch_pool;
  tcas::IntruderTrackFile track_file;
  tcas::ThreatFile threat_file;
  tcas::WorkingList working_list;

  // Kept by TCAS_reset.
  float input_time{};          // s, the cycle time of the last own update
  bool descend_inhibit_sl2{};  // flag bit 1
  bool config_present{};       // made with flag bit 0
  tcas::TcasConfig config;     // the file's values, or the defaults without one
  tcas::SmoothingUnit* smoothing_unit{};
  std::FILE* log_file{};
  int instance_number{};
  std::FILE* report_target{};  // the state report's stream; standard output or a file

  // Life cycle (instance.cpp).
  static TcasLogic* create(int flags);  // none when the instance cannot be allocated
  static void destroy(TcasLogic* logic);
  void reset(TCAS_advisory* adv, TCAS_display_state* disp);
  void initialise_state();

  // A cycle (instance.cpp).
  void update_own(const TCAS_own_input& in);
  void update_own_geodetic(const TCAS_LLA_own_input& in);  // geodetic.cpp
  // The report to hand to surveillance, or none when it is ignored or dropped.
  std::optional<tcas::SurveillanceReport> screen_report(const TCAS_intruder_input& in,
                                                        TCAS_intruder_display* disp);
  // The same for a geodetic report (geodetic.cpp), which also fills disp's range and
  // bearing and writes the "i" log line.
  std::optional<tcas::SurveillanceReport> screen_geodetic_report(const TCAS_LLA_intruder_input& in,
                                                                 TCAS_intruder_display* disp);
  // Whether the pre-filter drops a report of this raw range and altitude: too close, or
  // at or below Altitude above the ground estimate. Applied in process mode only.
  bool prefilter_drops(float range_ft, float alt_ft) const;
  void run(TCAS_advisory* adv, TCAS_display_state* disp);

  // State report target (instance.cpp).
  void open_report(const char* path);
  void close_report();

  // Outputs, log lines, state report and time rebase (output.cpp).
  // The display state and the advisory from the composite advisory; either may be NULL.
  void write_advisory_outputs(TCAS_display_state* disp, TCAS_advisory* adv);
  void log_creation(int flags);
  void log_reset();
  void log_advisory(const TCAS_advisory& adv);
  void write_intruder_displays();
  void write_state_report(float T, int detail);
  void rebase_times(float dt);

 private:
  void copy_own_input(const TCAS_own_input& in);
};
