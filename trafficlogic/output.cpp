// The log lines, the state report and the shift of every stored time after a run.
#include "output.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "array.h"
#include "instance.h"

namespace tcas {

const char* const kAuralText[kAdvisoryCodes] = {
    "",                       // 0 none
    "CLIMB",                  // 1
    "DESCEND",                // 2
    "CROSSING CLIMB",         // 3
    "CROSSING DESCEND",       // 4
    "ADJUST V/S",             // 5
    "CLIMB NOW",              // 6
    "DESCEND NOW",            // 7
    "INCREASE CLIMB",         // 8
    "INCREASE DESCENT",       // 9
    "MAINTAIN V/S",           // 10
    "MAINTAIN V/S CROSSING",  // 11
    "MONITOR V/S",            // 12
    "CLEAR OF CONFLICT",      // 13
    "TRAFFIC",                // 14: the previous cycle counted no traffic advisory
    "TRAFFIC",                // 15: it counted at least one
};

TCAS_advisory reset_advisory() {
  return TCAS_advisory{0, kAuralText[0], -10000.0f, 10000.0f, 10000.0f, 1};
}

namespace {

// The millisecond stamp of a log line, as a signed 32-bit count.
int tick_ms() {
  return static_cast<int>(GetTickCount());
}

// Two-word report values: the first when the member is set.
const char* word(bool set, const char* when_set, const char* when_clear) {
  return set ? when_set : when_clear;
}

// ThreatClass of an Intruder_Status: 0 other, 1 proximate, 2 traffic, 3 resolution.
int threat_class(int intruder_status) {
  if (intruder_status < 0 || intruder_status > 4) TCAS_CHECK(kOutputSource, false);
  constexpr int kClass[] = {0, 1, 2, 2, 3};
  return kClass[intruder_status];
}

// Low 16 bits of the score rounded by truncation of score + 0.5 (scores stay far inside
// the int range; anything else gives 0 rather than an undefined conversion).
unsigned score_bits(float score) {
  const float rounded = score + 0.5f;
  if (!(std::fabs(rounded) < 2147483520.0f)) return 0;
  return static_cast<unsigned>(static_cast<int>(rounded)) & 0xFFFFu;
}

// Display state code of a strength rank: 0 none, 1 corrective, 2 VSL 0, 3 VSL 500,
// 4 VSL 1000, 5 VSL 2000.
int sense_code(int rank) {
  switch (rank) {
    case 8:
      return 1;
    case 4:
      return 2;
    case 3:
      return 3;
    case 2:
      return 4;
    case 1:
      return 5;
    default:
      return 0;
  }
}

// fpm per ft/s, as the single-precision constant the outputs use (not 60).
constexpr float kFpmPerFps = 59.999996f;
constexpr float kNoLimitFpm = 10000;
constexpr float kRadioSuppressionFt = 500;  // aurals are silenced below this in process mode

// The lowest vertical speed a climb-side sense code allows (corrective, VSL 0 .. VSL 2000)
// and the highest a descend-side one allows, fpm; index 0 is no limit. Two rows, so that a
// VSL 0 is +0 on both sides.
constexpr float kClimbSideMinFpm[] = {-kNoLimitFpm, 1500, 0, -500, -1000, -2000};
constexpr float kDescendSideMaxFpm[] = {kNoLimitFpm, -1500, 0, 500, 1000, 2000};

float climb_side_min_fpm(int sense) {
  return sense >= 1 && sense <= 5 ? kClimbSideMinFpm[sense] : -kNoLimitFpm;
}
float descend_side_max_fpm(int sense) {
  return sense >= 1 && sense <= 5 ? kDescendSideMaxFpm[sense] : kNoLimitFpm;
}

// AdvisoryCode values.
constexpr int kCodeClimb = 1;
constexpr int kCodeDescend = 2;
constexpr int kCodeCrossingClimb = 3;
constexpr int kCodeCrossingDescend = 4;
constexpr int kCodeAdjust = 5;
constexpr int kCodeClimbNow = 6;
constexpr int kCodeDescendNow = 7;
constexpr int kCodeIncreaseClimb = 8;
constexpr int kCodeIncreaseDescent = 9;
constexpr int kCodeMaintain = 10;
constexpr int kCodeMaintainCrossing = 11;
constexpr int kCodeMonitor = 12;
constexpr int kCodeClearOfConflict = 13;
constexpr int kCodeTraffic = 14;      // the previous cycle counted no traffic advisory
constexpr int kCodeTrafficMore = 15;  // it counted at least one

// vertical_control of the display state.
constexpr int kVerticalOther = 0;
constexpr int kVerticalCrossing = 1;
constexpr int kVerticalReversal = 2;
constexpr int kVerticalIncrease = 3;
constexpr int kVerticalMaintain = 4;

// The code and limit of a corrective RA's advisory (Combined_Control 3 or 4), by V and the
// sense code of its own side. The limit is that side's: vs_min of a climb, vs_max of a
// descend. A copy of the last advisory replaces the record where the sense code does not
// fit the form.
struct CorrectiveForm {
  bool copy_last;
  int code;
  float limit_fpm;
};

CorrectiveForm corrective_form(int V, int own_side, float target_rate_fpm, bool descend) {
  if (V == kVerticalOther) {
    if (own_side == 1)
      return {false, descend ? kCodeDescend : kCodeClimb, descend ? -1500.0f : 1500.0f};
    if (own_side >= 2 && own_side <= 5)
      return {false, kCodeAdjust,
              descend ? descend_side_max_fpm(own_side) : climb_side_min_fpm(own_side)};
    return {true, 0, 0};
  }
  // The crossing, reversal, increase and maintain forms need the corrective on this side.
  if (own_side != 1) return {true, 0, 0};
  switch (V) {
    case kVerticalCrossing:
      return {false, descend ? kCodeCrossingDescend : kCodeCrossingClimb,
              descend ? -1500.0f : 1500.0f};
    case kVerticalReversal:
      return {false, descend ? kCodeDescendNow : kCodeClimbNow, descend ? -1500.0f : 1500.0f};
    case kVerticalIncrease:
      return {false, descend ? kCodeIncreaseDescent : kCodeIncreaseClimb,
              descend ? -2500.0f : 2500.0f};
    default:  // maintain: the target rate as it is
      return {false, kCodeMaintain, target_rate_fpm};
  }
}

// The five times of a node and the points of its pending quantum switch.
void rebase_node(VerticalTrackerNode* node, float dt) {
  if (node == nullptr) return;
  node->last_report_time -= dt;
  node->oscil_time -= dt;
  node->start_time -= dt;
  node->Transition_Time -= dt;
  node->last_update_time -= dt;
  if (node->switch_list != nullptr) node->switch_list->shift_times(dt);
}

void write_node_block(std::FILE* out, const VerticalTrackerNode& n, float T) {
  const bool fine_quantum = n.quantum == 25;
  switch (n.Bin_Transition_Status) {
    case kBinNew:
      std::fputs("Bin_Transition_Status = New\n", out);
      break;
    case kBinTrend:
      std::fputs("Bin_Transition_Status = Trend\n", out);
      if (!fine_quantum) {
        std::fputs(n.Trend_Val ? "Trend_Val = Use_AB_Filter\n" : "Trend_Val = Dont_Use_AB_Filter\n",
                   out);
        std::fprintf(out, "Bin_Estimate = %.3f\n", static_cast<double>(n.Bin_Estimate));
        std::fprintf(out, "Bins_at_Rate = %.0f\n", static_cast<double>(n.Bins_at_Rate));
        std::fprintf(out, "Residual = %.3f\n", static_cast<double>(n.Residual));
      }
      break;
    case kBinLevel:
      std::fputs("Bin_Transition_Status = Level\n", out);
      break;
    case kBinGuess:
      std::fputs("Bin_Transition_Status = Guess\n", out);
      break;
    case kBinOscil:
      std::fputs("Bin_Transition_Status = Oscil\n", out);
      break;
    default:
      break;
  }
  if (fine_quantum)
    std::fprintf(out, "Initialization = %s\n",
                 word(n.Initialization, "Completed", "Not_Completed"));
  std::fprintf(out, "Track_Firmness = %d\n", n.Track_Firmness);
  std::fprintf(out, "Switch_Ct = %d\n", n.Switch_Ct);
  if (!fine_quantum)
    std::fprintf(out, "Transition_Time = %.1f\n", static_cast<double>(T + n.Transition_Time));
  std::fprintf(out, "VT_Alt = %.0f\n", static_cast<double>(n.VT_Alt));
  std::fprintf(out, "VT_Alt_Rate = %.2f\n", static_cast<double>(n.VT_Alt_Rate));
  if (fine_quantum) {
    std::fprintf(out, "VT_AB_Alt = %.0f\n", static_cast<double>(n.VT_AB_Alt));
    std::fprintf(out, "VT_AB_Alt_Rate = %.2f\n", static_cast<double>(n.VT_AB_Alt_Rate));
    std::fprintf(out, "VT_AB_Alt_Accel = %.2f\n", static_cast<double>(n.VT_AB_Alt_Accel));
  }
  std::fprintf(out, "VT_Rate_Inner = %.2f\n", static_cast<double>(n.VT_Rate_Inner));
  std::fprintf(out, "VT_Rate_Outer = %.2f\n", static_cast<double>(n.VT_Rate_Outer));
}

// One side of a negative composite RA by its strength rank.
const char* vsl_word(int rank, const char* none) {
  switch (rank) {
    case 4:
      return "VSL0";
    case 3:
      return "VSL500";
    case 2:
      return "VSL1000";
    case 1:
      return "VSL2000";
    default:
      return none;
  }
}

// Three-cycle hit histories: the newest cycle is bit 0.
const char* hit_word(int hits, const char* none, const char* one, const char* previous) {
  if (hits == 0 || hits == 4) return none;
  if (hits % 2 == 1) return one;
  return previous;
}

// The threat lines of a track whose threat_state is not 0. The sense and strength come from
// its threat file entry; a track without one (its entry was purged) prints none of them.
void write_threat_block(std::FILE* out, const ItfEntry& itf) {
  std::fprintf(out, "Crossing = %s\n",
               itf.Int_Cross   ? "Int_Cross"
               : itf.Own_Cross ? "Own_Cross"
                               : "Non_Cross");
  std::fprintf(out, "Range_Test = %s\n", word(itf.threat_state == 3, "Pass", "Fail"));
  std::fprintf(out, "Reversal = %s\n", word(itf.Reversal, "Rev", "No_Rev"));
  if (!itf.Reversal_Inhibit)
    std::fprintf(out, "Consider_Reversal = %s\n",
                 hit_word(itf.reversal_hits, "No_Hit", "One_Hit", "Prev_Hit"));
  std::fprintf(out, "Reversal_Inhibit = %s\n", word(itf.Reversal_Inhibit, "Yes", "No"));
  const TfEntry* tf = itf.tf;
  if (tf == nullptr) return;
  const RaWord w = tf->ra_word;
  std::fprintf(out, "Sense = %s\n", word((w & kRaDescend) != 0, "Descend", "Climb"));
  if (itf.deferred()) {
    std::fputs("Strength = RA_DEFERRAL\n", out);
  } else if ((w & kRaNegative) == 0) {
    if (itf.increase) {
      std::fputs("Strength = Inc_2500\n", out);
    } else {
      std::fputs("Strength = Nom_1500\n", out);
      std::fprintf(
          out, "Nominal_1500fpm = %s\n",
          hit_word(itf.increase_hits, "No_Increase_Hits", "One_Increase_Hit", "Prev_Increase_Hit"));
    }
  } else if ((w & kRaNonZeroLimit) == 0) {
    std::fputs("Strength = VSL_0\n", out);
  } else if ((w & kRaVsl1000) == 0) {
    std::fputs("Strength = VSL_500\n", out);
  } else if ((w & kRaVsl500) == 0) {
    std::fputs("Strength = VSL_1000\n", out);
  } else {
    std::fputs("Strength = VSL_2000\n", out);
  }
  std::fprintf(out, "TCAS_LEVEL_OFF = %s\n", word(tf->TCAS_LEVEL_OFF, "Yes", "No"));
}

}  // namespace

}  // namespace tcas

using namespace tcas;

void TcasLogic::log_creation(int flags) {
  if (log_file == nullptr) return;
  std::fprintf(log_file, "n %d %d %d\n", instance_number, tick_ms(), flags);
  std::fflush(log_file);
}

void TcasLogic::log_reset() {
  if (log_file == nullptr) return;
  std::fprintf(log_file, "r %d %d\n", instance_number, tick_ms());
  std::fflush(log_file);
}

void TcasLogic::log_advisory(const TCAS_advisory& adv) {
  if (log_file == nullptr) return;
  std::fprintf(log_file, "O %d %d %d %+6.0f %+6.0f %+6.0f %d\n", instance_number, tick_ms(),
               adv.code, static_cast<double>(adv.vs_min), static_cast<double>(adv.vs_max),
               static_cast<double>(adv.vs_target), adv.mode);
  std::fflush(log_file);
}

void TcasLogic::write_advisory_outputs(TCAS_display_state* disp, TCAS_advisory* adv) {
  if (disp == nullptr && adv == nullptr) return;
  // The advisory is made from the display state, so one is filled even without a record.
  TCAS_display_state local{};
  TCAS_display_state& ds = disp != nullptr ? *disp : local;
  ds.combined_control = Combined_Control - 1;
  ds.vertical_control = Vertical_Control - 1;
  if (ds.combined_control == 0) {
    ds.vertical_control = 0;
    ds.up_sense = ds.down_sense = 0;
    ds.crossing = 0;
    ds.target_rate_fpm = 0;
  } else {
    ds.up_sense = sense_code(climb_strength);
    ds.down_sense = sense_code(descend_strength);
    ds.crossing = ra_crossing ? 1 : 0;
    ds.target_rate_fpm = target_rate * kFpmPerFps;
  }
  // Without an advisory record the aural state does not move.
  if (adv == nullptr) return;

  const int U = ds.up_sense;
  const int D = ds.down_sense;
  const int V = ds.vertical_control;
  TCAS_advisory a = *adv;  // text and mode are set below
  a.code = 0;
  a.vs_min = -kNoLimitFpm;
  a.vs_max = kNoLimitFpm;
  a.vs_target = kNoLimitFpm;
  switch (ds.combined_control) {
    case 1:  // clear of conflict
      a.code = kCodeClearOfConflict;
      break;
    case 2: {  // corrective climb
      const CorrectiveForm form = corrective_form(V, U, ds.target_rate_fpm, false);
      if (form.copy_last) {
        a = last_advisory;
      } else {
        a.code = form.code;
        a.vs_min = form.limit_fpm;
      }
      if (V == kVerticalOther && D == 2) a.vs_max = 0;
      a.vs_target = a.vs_min;
      break;
    }
    case 3: {  // corrective descend
      const CorrectiveForm form = corrective_form(V, D, ds.target_rate_fpm, true);
      if (form.copy_last) {
        a = last_advisory;
      } else {
        a.code = form.code;
        a.vs_max = form.limit_fpm;
      }
      if (V == kVerticalOther && U == 2) a.vs_min = 0;
      a.vs_target = a.vs_max;
      break;
    }
    case 4:  // preventive
      a.code = V != kVerticalMaintain ? kCodeMonitor
               : ds.crossing != 0     ? kCodeMaintainCrossing
                                      : kCodeMaintain;
      a.vs_min = climb_side_min_fpm(U);
      a.vs_max = descend_side_max_fpm(D);
      break;
    default:  // no advisory
      break;
  }
  // An aural only when the advisory changed; clear of conflict comes once anyway.
  if (!advisory_changed && a.code != kCodeClearOfConflict) a.code = 0;
  // TRAFFIC: a new TA in the fourth run or later since the last advisory or TRAFFIC.
  if (ds.combined_control == 0) {
    traffic_repeat = std::min(traffic_repeat + 1, 4);
    if (traffic_repeat == 4 && new_ta) {
      a.code = prev_ta_count == 0 ? kCodeTraffic : kCodeTrafficMore;
      traffic_repeat = 0;
    }
  } else {
    traffic_repeat = 0;
  }
  a.text = kAuralText[a.code >= 0 && a.code < kAdvisoryCodes ? a.code : 0];
  // Close to the ground in process mode the aural is silenced; the text stays.
  if (process_mode_flag && own.radio_alt < kRadioSuppressionFt) a.code = 0;
  a.mode = RA_MODE ? 0 : ta_mode ? 2 : 1;
  if (a.mode != 0) {
    a.vs_min = -kNoLimitFpm;
    a.vs_max = kNoLimitFpm;
    a.vs_target = kNoLimitFpm;
  }
  *adv = a;
  last_advisory = a;
}

void TcasLogic::write_intruder_displays() {
  track_file.for_each([this](ItfEntry& itf) {
    TCAS_intruder_display* display = itf.display;
    if (display == nullptr) return;
    const int threat = threat_class(itf.Intruder_Status);
    const unsigned arrow = static_cast<unsigned>(itf.Display_Arrow) & 0xFu;  // -1 gives 0xF
    const unsigned host_bits = static_cast<unsigned>(display->display_word) & 0xFF000000u;
    display->display_word =
        static_cast<std::int32_t>(host_bits | static_cast<unsigned>(threat) << 20 | arrow << 16 |
                                  score_bits(itf.Traffic_Score));
    display->rel_alt = -itf.rz;
    display->filled = 1;
    if (log_file != nullptr) {
      const char trend = itf.Display_Arrow > 0 ? '^' : itf.Display_Arrow < 0 ? 'v' : '-';
      std::fprintf(log_file, "I %d %d @%03d %c %c %+6.0f %5.2f\n", instance_number, tick_ms(),
                   itf.address, "OPTR"[threat], trend, static_cast<double>(display->rel_alt),
                   static_cast<double>(itf.r * 0.0001645788f));
    }
    itf.display = nullptr;  // filled once; the next report brings the next record
  });
  if (log_file != nullptr) std::fflush(log_file);
}

void TcasLogic::write_state_report(float T, int detail) {
  std::FILE* out = report_target != nullptr ? report_target : stdout;
  std::fprintf(out, "T = %.0f\n", static_cast<double>(T));

  // Own aircraft and the composite advisory.
  std::fprintf(out, "Broadcast Cycle = %d\n", Broadcast_Cycle);
  std::fprintf(out, "Alt Layer = %d\n", Alt_Layer);
  std::fprintf(out, "Effective_SL = %d\n", Effective_SL);
  std::fprintf(out, "Climb_Inhibit = %s\n", word(Climb_Inhibit, "Inhib", "Not_Inhib"));
  // The report's own reading of the composite, from the strengths and flags.
  const char* combined = "No_Adv";
  if (climb_strength > 0 || descend_strength > 0)
    combined = Corrective_Climb ? "Cor_Clm" : Corrective_Descend ? "Cor_Des" : "Preventive";
  else if (clear_of_conflict)
    combined = "Clear_Conf";
  std::fprintf(out, "Combined_Control = %s\n", combined);
  std::fprintf(out, "Corrective_Climb = %s\n", word(Corrective_Climb, "Y", "N"));
  std::fprintf(out, "Corrective_Descend = %s\n", word(Corrective_Descend, "Y", "N"));
  std::fprintf(out, "Descend_Inhibit = %s\n", word(Descend_Inhibit, "Inhib", "Not_Inhib"));
  std::fprintf(out, "Increase_Descend_Inhibit = %s\n",
               word(Increase_Descend_Inhibit, "Inhib", "Not_Inhib"));
  static const char* const kSwitchWords[] = {"No_Switch", "One_Report", "Two_Reports"};
  std::fprintf(
      out, "Switch_Own_Tracker = %s\n",
      Switch_Own_Tracker >= 0 && Switch_Own_Tracker <= 2 ? kSwitchWords[Switch_Own_Tracker] : "");
  std::fprintf(out, "Own_Tracker = %s\n", word(Own_Tracker, "Fine_Tracker", "100ft_Tracker"));
  if (Own_Tracker && fine_tracker != nullptr)
    std::fprintf(out, "Own_Tracker_Softness = %d\n", fine_tracker->softness);
  std::fprintf(out, "RA_MODE = %s\n", word(RA_MODE, "Enabled", "Inhibited"));
  // Its own priority order, not the one of Vertical_Control.
  const char* vertical = increase_active                            ? "Increase"
                         : composite_crossing && composite_maintain ? "Crossing_Maintain"
                         : composite_crossing                       ? "Crossing"
                         : composite_maintain                       ? "Maintain"
                         : composite_reversal                       ? "Reversal"
                                                                    : "Other";
  std::fprintf(out, "Vertical_Control = %s\n", vertical);
  if (climb_strength == 0 && descend_strength == 0)
    std::fputs("Composite_RA = No_RA\n", out);
  else if (climb_strength == 8)
    std::fputs("Composite_RA = Climb\n", out);
  else if (descend_strength == 8)
    std::fputs("Composite_RA = Descend\n", out);
  else
    std::fprintf(out, "Composite_RA = Neg,%s,%s\n", vsl_word(climb_strength, "No_Clm_VSL"),
                 vsl_word(descend_strength, "No_Des_VSL"));
  std::fprintf(out, "Mode_Selector = %d\n", own.mode_selector);
  std::fprintf(out, "Own_Air_Status = %s\n", word(Own_Air_Status, "Gnd", "Air"));
  if (own.radio_alt_valid)
    std::fprintf(out, "Own_Alt_Radio = %.0f\n", static_cast<double>(own.radio_alt));
  std::fprintf(out, "Own_Tracked_Alt = %.0f\n", static_cast<double>(Own_Tracked_Alt));
  std::fprintf(out, "Own_Tracked_Alt_Rate = %.2f\n", static_cast<double>(Own_Tracked_Alt_Rate));
  std::fprintf(out, "Radio_Altimeter_Status = %s\n",
               word(own.radio_alt_valid, "Valid", "Not_Valid"));
  std::fprintf(out, "TCAS_Operational_Status = %s\n", word(own.operational, "T", "F"));
  std::fprintf(out, "Traffic_Display_Permitted = %s\n", word(Traffic_Display_Permitted, "T", "F"));
  std::fprintf(out, "Altitude_Alerter = %s\n",
               word(Altitude_Alerter, "Available", "Not_Available"));

  // Intruders: live tracks by ascending aircraft number, creation order among equals.
  ItfEntry* order[kMaxTracks];
  int count = 0;
  track_file.for_each_live([&order, &count](ItfEntry& itf) {
    if (count == kMaxTracks) return;
    int at = count++;
    for (; at > 0 && order[at - 1]->aircraft_number > itf.aircraft_number; --at)
      order[at] = order[at - 1];
    order[at] = &itf;
  });
  for (int k = 0; k < count; ++k) {
    const ItfEntry& itf = *order[k];
    std::fprintf(out, "Other Aircraft %d\n", itf.aircraft_number);
    if (detail != 0)
      std::fprintf(out,
                   "%04x t=%4.0f r=%6.0f rd=%+5.0f rz=%+5.0f rzd=%+5.1f zint=%4.0f zdint=%+5.1f "
                   "zrint=%5.0f\n",
                   static_cast<unsigned>(itf.address) & 0xFFFFu, static_cast<double>(T),
                   static_cast<double>(itf.r), static_cast<double>(itf.rd),
                   static_cast<double>(itf.rz), static_cast<double>(itf.rzd),
                   static_cast<double>(itf.zint), static_cast<double>(itf.zdint),
                   static_cast<double>(itf.zrint));
    std::fprintf(out, "Range_Trackers = %s\n", word(itf.Range_Trackers, "INIT", "NOT_INIT"));
    std::fprintf(out, "Range_Bearing_Tracker = %s\n",
                 word(itf.Range_Bearing_Tracker, "INIT", "NOT_INIT"));
    std::fprintf(out, "RT_Firmness = %d\n", itf.RT_Firmness);
    std::fprintf(out, "RB_Track_Firmness = %d\n", itf.RB_Track_Firmness);
    std::fprintf(out, "RB_Consistency = %d\n", itf.RB_Consistency < 11 ? itf.RB_Consistency : 11);
    std::fprintf(out, "HMD_Test_Counter = %d\n",
                 itf.HMD_Test_Counter < 5 ? itf.HMD_Test_Counter : 5);
    std::fprintf(out, "Maneuver_Detection = %d\n", itf.Maneuver_Detection);
    if (itf.nptr != nullptr) write_node_block(out, *itf.nptr, T);
    std::fputs(itf.Display_Arrow == 1    ? "Display_Arrow = Up\n"
               : itf.Display_Arrow == -1 ? "Display_Arrow = Down\n"
                                         : "Display_Arrow = No_Arrow\n",
               out);
    static const char* const kStatusWords[] = {"NOTAPA", "PA", "TA", "TA", "RA"};
    if (itf.Intruder_Status >= 0 && itf.Intruder_Status <= 4)
      std::fprintf(out, "Intruder_Status = %s\n", kStatusWords[itf.Intruder_Status]);
    else
      std::fprintf(out, "Intruder_Status = %d\n", itf.Intruder_Status);
    std::fprintf(out, "Level_Wait = %d\n", itf.Level_Wait);
    std::fprintf(out, "Cap_Tau = %s\n", word(itf.Cap_Tau, "Yes", "No"));
    std::fputs("Other_VRC = No_Intent\n", out);  // no intent is ever received
    std::fprintf(out, "Other_Alt_Reporting = %s\n", word(itf.Other_Alt_Reporting, "T", "F"));
    if (RA_MODE) {
      if (itf.Tau_Rising < 3)
        std::fprintf(out, "Tau_Rising = %d\n", itf.Tau_Rising);
      else
        std::fputs("Tau_Rising = 3_Plus\n", out);
    }
    std::fprintf(out, "Traffic_Score = %.1f\n", static_cast<double>(itf.Traffic_Score));
    if (itf.threat_state == 0)
      std::fputs("Non-Threat\n", out);
    else
      write_threat_block(out, itf);
  }
  std::fflush(out);
}

void TcasLogic::rebase_times(float dt) {
  now -= dt;
  own.fine_alt_time -= dt;
  own.alt_100ft_time -= dt;
  input_time -= dt;
  selection_time -= dt;
  ra_mode_start -= dt;
  last_new_ra_time -= dt;
  corrective_start_time -= dt;
  own_100ft_report_time -= dt;
  if (fine_tracker != nullptr) {
    fine_tracker->correction_time -= dt;
    fine_tracker->update_time -= dt;
  }
  rebase_node(own_altitude_node, dt);
  if (own_switch_list != nullptr) own_switch_list->shift_times(dt);
  track_file.for_each([dt](ItfEntry& itf) {
    itf.report_time -= dt;
    itf.last_ra_change -= dt;
    itf.update_time -= dt;
    rebase_node(itf.nptr, dt);
  });
  threat_file.for_each([dt](TfEntry& tf) { tf.level_off_end -= dt; });
}
