// The instance's life cycle and the steps of a cycle that belong to the instance itself:
// the own input copy, the screening of intruder reports, and the fixed order of a run.
#include "instance.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <type_traits>

#include "classification.h"
#include "composite.h"
#include "detection.h"
#include "multithreat.h"
#include "output.h"
#include "own_aircraft.h"
#include "resolution.h"
#include "tracking.h"

namespace tcas {

bool process_mode_flag = false;
int instance_counter = 0;

namespace {

bool altitude_usable(float alt_ft) {
  return std::isfinite(alt_ft) && std::fabs(alt_ft) <= kAltitudeLimitFt;
}

}  // namespace

int round_own_alt_100ft(float alt) {
  constexpr float c = 0.01f;  // 0.0099999998 in single precision
  const double a = alt;
  if (a >= 0) return 100 * static_cast<int>((a + 50.0) * static_cast<double>(c));
  return -100 * static_cast<int>((50.0 - a) * static_cast<double>(c));
}

int round_to_quantum(float alt, bool quantum_25ft) {
  const double q = quantum_25ft ? 25.0 : 100.0;
  const double a = alt;
  if (a >= 0) return static_cast<int>(q * std::trunc((a + q / 2) / q));
  return static_cast<int>(-(q * std::trunc((q / 2 - a) / q)));
}

SurveillanceReport make_surveillance_report(const TCAS_intruder_input& in) {
  SurveillanceReport report{};
  report.equipage = in.equipage;
  report.address = in.address;
  report.alt_reporting = in.alt_reporting != 0;
  report.min_sl = in.min_sl;
  report.suppress = in.suppress != 0;
  report.aircraft_number = in.aircraft_number;
  const bool bearing_finite = std::isfinite(in.bearing);
  report.bearing = bearing_finite ? in.bearing : 0.0f;
  report.bearing_valid = in.bearing_valid != 0 && bearing_finite;
  const bool range_finite = std::isfinite(in.range);
  report.range_valid = in.range_valid != 0 && range_finite;
  report.quantum_25ft = in.quantum_25ft != 0;
  report.range = range_finite ? in.range : 0.0f;
  report.time = kCycleTime;
  const bool alt_usable = altitude_usable(in.alt);
  report.alt_valid = in.alt_valid != 0 && alt_usable;
  report.altitude = alt_usable ? round_to_quantum(in.alt, report.quantum_25ft) : 0;
  return report;
}

}  // namespace tcas

using namespace tcas;

TcasLogic* TcasLogic::create(int flags) {
  TcasLogic* logic = new (std::nothrow) TcasLogic();
  if (logic == nullptr) return nullptr;
  logic->report_target = stdout;
  process_mode_flag = (flags & TCAS_FLAG_PROCESS_MODE) != 0;
  logic->descend_inhibit_sl2 = (flags & TCAS_FLAG_DESCEND_INHIBIT_SL2) != 0;
  if (flags & TCAS_FLAG_PROCESS_MODE) {
    logic->config = read_configuration();
    logic->config_present = true;
    if (logic->config.logging_enabled) {
      // The number is taken even when the file then cannot be created.
      logic->instance_number = instance_counter;
      instance_counter = static_cast<int>(static_cast<unsigned>(instance_counter) + 1u);
      char name[40];
      std::snprintf(name, sizeof name, "trafficlogic.%d.log", logic->instance_number);
      logic->log_file = std::fopen(name, "w");
      logic->log_creation(flags);
    }
    if (logic->config.smoothing_enabled) {
      const SmoothingGains gains = smoothing_gains(logic->config.Alpha);
      logic->smoothing_unit = new (std::nothrow)
          SmoothingUnit(static_cast<float>(logic->config.MaxCoast), gains, gains);
    }
  }
  logic->initialise_state();
  logic->reset(nullptr, nullptr);
  return logic;
}

void TcasLogic::destroy(TcasLogic* logic) {
  if (logic == nullptr) return;
  if (logic->log_file != nullptr) std::fclose(logic->log_file);
  logic->log_file = nullptr;
  NodePool<VerticalTrackerNode>::give_back(logic->own_altitude_node);
  logic->own_altitude_node = nullptr;
  NodePool<SwitchPointList>::give_back(logic->own_switch_list);
  logic->own_switch_list = nullptr;
  logic->fine_tracker = nullptr;
  delete logic->smoothing_unit;
  logic->smoothing_unit = nullptr;
  logic->working_list.clear();
  logic->threat_file.clear();
  logic->track_file.clear(logic->working_list);
  logic->close_report();
  delete logic;
}

void TcasLogic::reset(TCAS_advisory* adv, TCAS_display_state* disp) {
  log_reset();
  // The posts first: they point into the track file.
  working_list.clear();
  track_file.clear(working_list);
  threat_file.clear();
  fine_tracker = nullptr;
  NodePool<VerticalTrackerNode>::give_back(own_altitude_node);
  own_altitude_node = nullptr;
  NodePool<SwitchPointList>::give_back(own_switch_list);
  own_switch_list = nullptr;
  if (smoothing_unit != nullptr) smoothing_unit->smoothing_clear();
  initialise_state();
  if (adv != nullptr) *adv = reset_advisory();
  if (disp != nullptr) *disp = TCAS_display_state{};
}

void TcasLogic::initialise_state() {
  // Nothing of an earlier encounter survives: every byte of the state is zeroed, then the
  // start values follow. The containers and the kept members are not part of the state.
  static_assert(std::is_trivially_copyable_v<TcasState>);
  std::memset(static_cast<void*>(static_cast<TcasState*>(this)), 0, sizeof(TcasState));
  ra_code_mask = 0;
  first_own_report = true;
  Alt_Layer = 1;
  inhibit_warmup = 0;
  Own_Air_Status = false;  // "Air"
  surveillance_enabled = false;
  RA_MODE = false;
  Corrective_Climb = false;
  Corrective_Descend = false;
  target_rate = 0;
  climb_strength = prev_climb_strength = descend_strength = prev_descend_strength = 0;
  increase_active = false;
  increase_announced = false;
  broadcasting = false;
  Descend_Inhibit = true;
  Increase_Descend_Inhibit = true;
  mt_processed = 0;
  mt_reversal = false;
  mt_changed = false;
  last_new_ra_time = 0;
  corrective_start_time = 0;
  Broadcast_Cycle = 8;
  own_altitude_node = nullptr;
  fine_tracker = nullptr;
  own_switch_list = nullptr;
  traffic_repeat = 0;
  ta_count = prev_ta_count = 0;
  last_advisory = reset_advisory();
  radio_invalid_cycles = 5;
  Effective_SL = 3;
  selected_alt = kNoGroundFt;  // -100000 ft: no selection yet
  selection_time = input_time;
}

void TcasLogic::copy_own_input(const TCAS_own_input& in) {
  // Values that cannot be used keep the last usable ones, so nothing derived from them
  // turns non-finite; the cycle then brings no own altitude, or that value is not valid.
  own.alt_usable = altitude_usable(in.alt);
  if (own.alt_usable) {
    own.alt = in.alt;
    own.alt_100ft = round_own_alt_100ft(in.alt);
  }
  const bool radio_finite = std::isfinite(in.radio_alt);
  if (radio_finite) own.radio_alt = in.radio_alt;
  own.radio_alt_valid = radio_finite && in.radio_alt_valid != 0;
  const bool ground_finite = std::isfinite(in.ground_elev);
  if (ground_finite) own.ground_elev = in.ground_elev;
  own.ground_elev_valid = ground_finite && in.ground_elev_valid != 0;
  own.alerter_valid = in.alerter_valid != 0;
  own.alerter_selected_alt = static_cast<float>(in.alerter_selected_alt) * 0.01f;
  own.alerter_limit_alt = in.alerter_limit_alt;
  own.mode_selector = in.mode_selector;
  own.operational = in.operational != 0;
  own.display_permitted = in.display_permitted != 0;
  own.climb_inhibit = in.climb_inhibit != 0;
  own.increase_climb_inhibit = in.increase_climb_inhibit != 0;
  own.fine_alt_source = in.fine_alt_source != 0;
  own.own_address = in.own_address;
  own.counter_reset = in.counter_reset;
}

void TcasLogic::update_own(const TCAS_own_input& in) {
  working_list.clear();
  copy_own_input(in);
  if (process_mode_flag) {
    if (own.ground_elev_valid)
      ground_elev_estimate = own.ground_elev;
    else if (own.radio_alt_valid)
      ground_elev_estimate = own.alt - own.radio_alt;
    else
      ground_elev_estimate = kNoGroundFt;  // no ground reference: nothing counts as low
  }
  input_time = kCycleTime;
  own.fine_alt_time = kCycleTime;
  own.alt_100ft_time = kCycleTime;
  update_own_aircraft(*this);
}

bool TcasLogic::prefilter_drops(float range_ft, float alt_ft) const {
  // Without a configuration file `config` holds the defaults. A range or altitude that
  // cannot be compared safely is not tested.
  if (std::isfinite(range_ft) && range_ft <= config.Range) return true;
  if (altitude_usable(alt_ft) && alt_ft <= ground_elev_estimate + config.Altitude) return true;
  return false;
}

std::optional<SurveillanceReport> TcasLogic::screen_report(const TCAS_intruder_input& in,
                                                           TCAS_intruder_display* disp) {
  if (!(surveillance_enabled && tcas_operational)) return std::nullopt;
  const SurveillanceReport report = make_surveillance_report(in);
  if (disp != nullptr) disp->filled = 0;
  if (process_mode_flag && prefilter_drops(in.range, in.alt)) return std::nullopt;
  return report;
}

void TcasLogic::run(TCAS_advisory* adv, TCAS_display_state* disp) {
  // Smoothing tracks of addresses not reported since the previous run go first.
  if (smoothing_unit != nullptr) smoothing_unit->smoothing_purge();
  // A cycle runs in a fixed order: smoothing purge, stale-track purge and detection,
  // resolution of the posts, multi-threat resolution, traffic classification, composite
  // advisory, advisory outputs, the "O" log line, threat file purge, intruder displays,
  // time rebase, and last the working list is emptied so that no post outlives the run.
  if (surveillance_enabled) {
    purge_stale_tracks(*this);
    if (RA_MODE) detect_threats(*this);
  }
  // Terminated posts first: they free threat file entries before new threats ask for them.
  for (WorkingListEntry* post : working_list.sorted()) resolve_threat(*this, *post);
  if (multi_threat) {
    // Several threats: their RAs are coordinated, new threats first.
    mt_processed = 0;
    for (WorkingListEntry* post : working_list.sorted())
      if (post->status != Terminated) resolve_multiple_threats(*this, *post);
  } else {
    clear_deferrals(*this);
  }
  classify_traffic(*this);
  compose_advisory(*this);
  write_advisory_outputs(disp, adv);
  if (adv != nullptr) log_advisory(*adv);
  purge_threat_file(*this);
  write_intruder_displays();
  rebase_times(input_time);
  working_list.clear();
}

void TcasLogic::open_report(const char* path) {
  close_report();
  if (path == nullptr || path[0] == '\0') return;
  std::FILE* file = std::fopen(path, "w");
  report_target = file != nullptr ? file : stdout;
}

void TcasLogic::close_report() {
  if (report_target != nullptr && report_target != stdout) std::fclose(report_target);
  report_target = stdout;
}
