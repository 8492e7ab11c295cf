// The vertical trackers: the 100-ft bin tracker, the 25-ft alpha-beta tracker and the
// quantum switches between them. Single precision throughout; q is the node's quantum,
// h = q / 2, t the report time and z the reported altitude.
#include "vertical_tracker.h"

#include <algorithm>
#include <cmath>

#include "array.h"
#include "instance.h"

namespace tcas {

namespace {

constexpr float kYoungNodeS = 5.5f;        // a node younger than this has no rate yet
constexpr float kPlausibleRateFps = 200;   // largest change rate of a young node
constexpr float kLevelAfterS = 20.5f;      // time in one bin that makes a track level
constexpr float kFirstReportsS = 2.5f;     // 25-ft tracker: first rate after this
constexpr float kAbLevelAfterS = 6.5f;     // 25-ft tracker: unchanged this long is level
constexpr float kAbResetFt = 75;           // 25-ft tracker: a residual past this resets
constexpr float kAbDeadBandLowFps = 2.5f;  // the tracked rate stays 0 below these
constexpr float kAbDeadBandHighFps = 5;
constexpr float kSwitchRateFps = 5;      // a switched node keeps a rate above this
constexpr float kStartTrendRateFps = 8;  // a node starts in "Trend" above this rate

float sign_of(float v) {
  return v >= 0 ? 1.0f : -1.0f;
}

float clamp_to(float v, float centre, float half_width) {
  return std::min(std::max(v, centre - half_width), centre + half_width);
}

// One step of the node of an AltitudeReport. The report's own time and altitude are not
// used by the steps themselves, because the switches replay collected points through them.
class VerticalTracker {
 public:
  explicit VerticalTracker(AltitudeReport& report) : report_(report) {}

  void track_altitude() {
    AltitudeReport& rep = report_;
    if (!rep.alt_reporting) return;
    if (rep.new_track || rep.nptr == nullptr) {
      // The start ends this report's step: a first report has no time difference to
      // step with. A node is never started from an altitude that is not valid.
      if (rep.alt_valid) start_node();
      return;
    }
    VerticalTrackerNode& n = *rep.nptr;
    // Two reports of one source in one cycle: the second brings no time to step over.
    if (!(rep.time > n.last_update_time)) return;
    const bool node_25ft = n.quantum == 25;
    if (!rep.alt_valid) {
      coast(n, rep.time);
      return;
    }
    if (rep.quantum_25ft == node_25ft) {
      if (node_25ft)
        ab_step(n, rep.time, true, rep.altitude);
      else
        bin_step(n, rep.time, true, rep.altitude);
      // A report of the node's own quantum discards the points of a pending switch.
      drop_switch_list(n);
    } else if (rep.quantum_25ft) {
      switch_to_25ft(n, rep.time, rep.altitude);
    } else {
      switch_to_100ft(n, rep.time, rep.altitude);
    }
  }

 private:
  void start_node() {
    AltitudeReport& rep = report_;
    VerticalTrackerNode* node = rep.owner->node_pool.acquire();
    rep.nptr = node;
    if (node == nullptr) return;
    VerticalTrackerNode& n = *node;
    const float z = rep.altitude;
    const float t = rep.time;
    n.VT_Alt = n.bin_alt = n.VT_AB_Alt = z;
    n.last_report_time = n.start_time = n.last_update_time = t;
    n.VT_Rate_Inner = -200;
    n.VT_Rate_Outer = +200;
    n.Trend_Val = false;
    n.VT_AB_Alt_Accel = 0;
    n.quantum = rep.quantum_25ft ? 25.0f : 100.0f;
    n.switch_list = nullptr;
    n.Switch_Ct = 0;
    const float v = rep.initial_rate;
    if (std::fabs(v) > kStartTrendRateFps) {
      n.VT_Alt_Rate = n.VT_AB_Alt_Rate = v;
      n.Bins_at_Rate = 5;
      n.Track_Firmness = 2;
      n.Bin_Estimate = n.quantum / std::fabs(v);
      n.rate_sign = sign_of(v);
      n.Transition_Time = t - n.Bin_Estimate / 2;
      n.Residual = 0;
      n.Initialization = true;
      n.Bin_Transition_Status = kBinTrend;
    } else {
      n.VT_Alt_Rate = n.VT_AB_Alt_Rate = 0;
      n.Track_Firmness = 0;
      n.rate_sign = 0;
      n.Transition_Time = t;
      n.Initialization = false;
      n.Bin_Transition_Status = kBinNew;
    }
  }

  // The tracker of the node's quantum, without a report.
  void coast(VerticalTrackerNode& n, float t) {
    if (n.quantum == 25)
      ab_step(n, t, false, 0);
    else
      bin_step(n, t, false, 0);
  }

  void drop_switch_list(VerticalTrackerNode& n) {
    if (n.switch_list == nullptr) return;
    NodePool<SwitchPointList>::give_back(n.switch_list);
    n.switch_list = nullptr;
    n.Switch_Ct = 0;
  }

  // Collects a point of the other quantum; true once three are held. Without a free list
  // the switch does not start and the report has only been coasted over.
  bool collect_point(VerticalTrackerNode& n, float t, float z) {
    if (n.switch_list == nullptr) {
      n.switch_list = report_.owner->switch_pool.acquire(z, t);
      n.Switch_Ct = n.switch_list != nullptr ? 1 : 0;
      return false;
    }
    n.switch_list->add(z, t);
    n.Switch_Ct += 1;
    return n.Switch_Ct >= p_min_pts_for_switch;
  }

  // ---- 100-ft bin tracker ----

  static bool coasted(const VerticalTrackerNode& n) {
    return n.last_report_time != n.last_update_time;
  }

  void bin_step(VerticalTrackerNode& n, float t, bool valid, float z) {
    if (valid) {
      const float r = z - n.bin_alt;
      if (report_is_plausible(n, t, r)) {
        bool rejected = false;
        if (r == 0)
          same_bin_step(n, t, z);
        else
          rejected = transition_step(n, t, z, r);
        if (!rejected) n.last_report_time = t;
        n.last_update_time = t;
        return;
      }
    }
    bin_coast(n, t);
  }

  static void bin_coast(VerticalTrackerNode& n, float t) {
    if (!coasted(n)) n.saved_firmness = n.Track_Firmness;
    n.VT_Alt += n.VT_Alt_Rate * (t - n.last_update_time);
    n.Track_Firmness = std::max(n.Track_Firmness - 1, 0);
    n.last_update_time = t;
  }

  static void become_level(VerticalTrackerNode& n, float z, float a) {
    n.Bin_Transition_Status = kBinLevel;
    n.VT_Alt = z;
    n.VT_Alt_Rate = 0;
    n.VT_Rate_Inner = 0;
    n.VT_Rate_Outer = n.quantum * n.rate_sign / a;
  }

  static void same_bin_step(VerticalTrackerNode& n, float t, float z) {
    const float q = n.quantum;
    const float h = q / 2;
    const float a = t - n.Transition_Time;
    float d = 0;  // "Trend": how late the next transition is, s
    float e = 0;  // "Trend": residual of a prediction that left the bin, ft
    if (n.Bin_Transition_Status != kBinLevel && a > kLevelAfterS) {
      become_level(n, z, a);
    } else {
      switch (n.Bin_Transition_Status) {
        case kBinNew:
          n.VT_Rate_Inner = -q / (t - n.start_time);
          n.VT_Rate_Outer = +q / (t - n.start_time);
          break;
        case kBinLevel:
          n.VT_Rate_Inner = 0;
          n.VT_Rate_Outer = q * n.rate_sign / a;
          break;
        case kBinGuess: {
          n.VT_Alt_Rate *= 0.9f;
          n.VT_Rate_Inner = 0;
          n.VT_Rate_Outer = t - n.start_time > kYoungNodeS ? n.rate_sign * std::min(q / a, 50.0f)
                                                           : n.rate_sign * q / a;
          const float p = n.VT_Alt + n.VT_Alt_Rate * (t - n.last_update_time);
          n.VT_Alt = n.VT_Alt_Rate > 0 ? std::min(p, z + h) : std::max(p, z - h);
          break;
        }
        case kBinTrend:
          d = a - n.Bin_Estimate;
          if (d > 4.5f) {
            become_level(n, z, a);
          } else if (d > 0.5f) {
            n.VT_Alt_Rate = n.rate_sign * q * (5 - d) * 0.2f / (a + 1);
            n.Bins_at_Rate = std::max(n.Bins_at_Rate - 1, 1.0f);
            n.VT_Alt = z + n.rate_sign * h;  // the bin edge ahead
            n.VT_Rate_Inner = 0;
            n.VT_Rate_Outer = n.rate_sign * q / a;
          } else {
            const float p = n.VT_Alt + n.VT_Alt_Rate * (t - n.last_update_time);
            if (p >= z - h && p <= z + h) {
              n.VT_Alt = p;
            } else {
              n.VT_Alt = z + n.rate_sign * h;
              e = n.VT_Alt - p;
              n.VT_Alt_Rate += e / std::max(a, 4.0f);
              n.VT_Rate_Inner = n.rate_sign * std::min(std::fabs(n.VT_Rate_Inner), q / (a + 1));
              n.Bins_at_Rate = std::max(n.Bins_at_Rate - 1, 1.0f);
            }
          }
          break;
        default:  // "Oscil": only the firmness below
          break;
      }
    }
    // Firmness by the status now in force.
    switch (n.Bin_Transition_Status) {
      case kBinNew:
      case kBinGuess:
        if (a > 14.5f)
          n.Track_Firmness = 3;
        else if (a > 9.5f)
          n.Track_Firmness = 2;
        else if (a > 4.5f)
          n.Track_Firmness = 1;
        break;
      case kBinLevel:
        n.Track_Firmness = 3;
        break;
      case kBinTrend:
        if (d > 3.5f) {
          n.Track_Firmness = std::min(n.Track_Firmness + 1, 2);
        } else if (d > 0.5f || std::fabs(e) > 20) {
          n.Track_Firmness = 1;
          n.saved_firmness = 0;
        }
        break;
      case kBinOscil:
        if (t - n.oscil_time > 9.5f) n.Track_Firmness = 3;
        break;
      default:
        break;
    }
    if (coasted(n)) n.Track_Firmness = std::max(n.Track_Firmness, n.saved_firmness);
  }

  // A report in another bin. True when it is rejected as a spike.
  static bool transition_step(VerticalTrackerNode& n, float t, float z, float r) {
    Transition tr;
    tr.t = t;
    tr.z = z;
    tr.r = r;
    tr.T0 = n.Transition_Time;
    tr.n = std::fabs(r) / n.quantum;
    tr.s = r >= 0 ? 1.0f : -1.0f;
    tr.step = tr.s * n.quantum;
    tr.per = (t - tr.T0) / tr.n;
    tr.est = n.Bin_Estimate;
    bool rejected = false;
    switch (n.Bin_Transition_Status) {
      case kBinGuess:
      case kBinOscil:
        if (tr.s == n.rate_sign)
          trend_start(n, tr);
        else
          rejected = non_continuing(n, tr);
        break;
      case kBinTrend:
        if (tr.s == n.rate_sign) {
          trend_val_rule(n, tr);
          if (n.Trend_Val) {
            ab_bin_update(n, tr);
          } else {
            estimate_update(n, tr);
            trend_firmness(n, tr);
          }
          trend_bounds(n, tr);
        } else {
          rejected = non_continuing(n, tr);
        }
        break;
      default:  // "New" and "Level"
        rejected = non_continuing(n, tr);
        break;
    }
    if (!rejected) {
      n.bin_alt = z;
      n.Transition_Time = t;
      n.rate_sign = tr.s;
    }
    return rejected;
  }

  // What a transition step works with.
  struct Transition {
    float t, z, r;
    float T0;    // s, the node's Transition_Time before the step
    float n;     // bins crossed
    float s;     // +1 up, -1 down
    float step;  // ft, s q
    float per;   // s per bin; the estimate update may move it back into a coasting gap
    float est;   // s, Bin_Estimate before the step
    float dev;   // s, timing deviation of the estimate update
  };

  static bool non_continuing(VerticalTrackerNode& n, const Transition& tr) {
    const int status = n.Bin_Transition_Status;
    if (tr.n > 1 || status == kBinNew || status == kBinLevel) {
      guess_start(n, tr);
    } else if (status == kBinGuess) {
      oscil_start(n, tr);
    } else if (status == kBinTrend) {
      if (tr.per / n.Bin_Estimate > 0.24f) {
        oscil_start(n, tr);
      } else {
        // A one-bin reversal far faster than the trend: a spike, not a move.
        if (!coasted(n)) n.saved_firmness = n.Track_Firmness;
        n.VT_Alt += n.VT_Alt_Rate * (tr.t - n.last_update_time);
        n.VT_Rate_Inner = 0;
        n.Track_Firmness = 0;
        return true;
      }
    } else {  // "Oscil": one bin back the other way
      n.VT_Alt = tr.z - tr.step / 3;
      n.Track_Firmness = 3;
    }
    return false;
  }

  static void guess_start(VerticalTrackerNode& n, const Transition& tr) {
    const float g = tr.t - n.last_report_time;
    n.VT_Alt_Rate =
        g > 3.5f && std::fabs(tr.r) > n.quantum ? (tr.r - tr.step) / g : kStartTrendRateFps * tr.s;
    const float age = tr.t - n.start_time;
    n.VT_Rate_Outer = age < kYoungNodeS ? (tr.step + tr.r) / age : 50 * tr.s;
    n.VT_Alt = tr.z - tr.step / 2 + n.VT_Alt_Rate / 2;
    n.Track_Firmness = 0;
    n.VT_Rate_Inner = 0;
    n.Bin_Transition_Status = kBinGuess;
  }

  static void oscil_start(VerticalTrackerNode& n, const Transition& tr) {
    n.VT_Alt = tr.z - tr.step / 3;
    n.VT_Alt_Rate = 0;
    n.oscil_time = tr.T0;
    n.Track_Firmness = 2;
    n.VT_Rate_Inner = n.VT_Rate_Outer = 0;
    n.Bin_Transition_Status = kBinOscil;
  }

  static void trend_start(VerticalTrackerNode& n, const Transition& tr) {
    const float a = tr.t - tr.T0;
    n.Trend_Val = false;
    n.Bin_Estimate = tr.t - n.start_time < kYoungNodeS || tr.t - n.last_report_time > 3.5f
                         ? tr.per
                         : std::max(tr.per, 2.0f);
    n.VT_Alt_Rate = tr.step / n.Bin_Estimate;
    n.VT_Alt = n.Bin_Estimate > 1 ? tr.z - tr.step / 2 + n.VT_Alt_Rate / 2 : tr.z;
    n.Residual = 0;
    n.Bins_at_Rate = 1;
    if (a <= 2.5f) {
      n.Track_Firmness = 1;
      n.VT_Rate_Inner = tr.r * 0.2857143f;  // r / 3.5
      n.VT_Rate_Outer = (tr.step + tr.r) / a;
    } else {
      n.Track_Firmness = 2;
      n.VT_Rate_Inner = tr.r / (a + 1);
      n.VT_Rate_Outer = 1.3f * tr.r / (a - 1);
    }
    n.Bin_Transition_Status = kBinTrend;
  }

  // Fast traffic (about a bin a second) is followed by the alpha-beta bin update.
  static void trend_val_rule(VerticalTrackerNode& n, const Transition& tr) {
    if (coasted(n)) return;
    if (n.Trend_Val) {
      if (n.Bin_Estimate > 0.9f && tr.per > 1.1f) {
        n.Trend_Val = false;
        n.Residual = 0;
        n.Bins_at_Rate = 5;
      }
    } else if (n.Bin_Estimate < 1.1f && tr.per < 0.9f) {
      n.Trend_Val = true;
      n.Track_Firmness = std::min(n.Track_Firmness, 1);
    }
  }

  static void ab_bin_update(VerticalTrackerNode& n, const Transition& tr) {
    const float t = tr.t;
    const float since_update = t - n.last_update_time;
    const float since_report = t - n.last_report_time;
    const float old_alt = n.VT_Alt;
    const float p = n.VT_Alt + n.VT_Alt_Rate * since_update;
    const float e = tr.z - p;
    n.VT_Alt = p + AB_ALPHA[1] * e;
    n.VT_Alt_Rate += AB_BETA[1] * e / since_report;
    const float c = std::fabs(tr.z - (old_alt + n.VT_Alt_Rate * since_update));
    if (c < 60) {
      n.Track_Firmness = std::min(n.Track_Firmness + 1, 3);
      if (coasted(n)) {
        n.Track_Firmness = std::max(n.Track_Firmness, n.saved_firmness);
        if (since_report > 2.5f) n.Track_Firmness = std::max(n.Track_Firmness, 2);
      }
      n.Bins_at_Rate = std::min(n.Bins_at_Rate + tr.n, 8.0f);
    } else {
      n.Track_Firmness = std::max(n.Track_Firmness - 2, 0);
      n.Bins_at_Rate = std::max(n.Bins_at_Rate - 1, 3.0f);
    }
    n.VT_Alt = clamp_to(n.VT_Alt, tr.z, n.quantum / 2);
    // A rate of 0 or against the step gives no time per bin; the estimate stays.
    if (n.VT_Alt_Rate != 0 && sign_of(n.VT_Alt_Rate) == tr.s)
      n.Bin_Estimate = tr.step / n.VT_Alt_Rate;
  }

  static void estimate_update(VerticalTrackerNode& n, Transition& tr) {
    float tt = tr.t;
    if (coasted(n)) {
      // The transition happened somewhere in the coasting gap: place it back, a second at
      // a time, to where the estimate expects it, but not before the last report. It
      // never moves to or before the previous transition.
      const float L1 = (tr.n - 1) * n.Bin_Estimate + n.last_report_time + 1.5f;
      if (tt > L1) {
        const float L2 = tr.n * n.Bin_Estimate + tr.T0 + 1;
        while (tt > L2 && tt - 1 > tr.T0) {
          tt -= 1;
          if (tt <= L1) break;
        }
      }
      tr.per = (tt - tr.T0) / tr.n;
    }
    tr.dev = (tt - tr.T0) - tr.n * n.Bin_Estimate;
    const float restart_bins = tr.per > 2.5f ? tr.n : tr.n + 1;
    if (std::fabs(tr.dev) > 1.5f) {
      n.Bins_at_Rate = restart_bins;
      n.Residual = 0;
    } else {
      n.Residual = tr.dev + 0.8f * n.Residual;
      if (std::fabs(n.Residual) > 1.35f) {
        n.Bins_at_Rate = restart_bins;
        n.Residual *= 0.5f;
      } else if (tr.per < 8.5f) {
        const float k = std::trunc(std::min(17 / tr.per, 8.0f));
        n.Bins_at_Rate = std::min(n.Bins_at_Rate + tr.n, k);
      } else {
        n.Bins_at_Rate = 1;
      }
    }
    n.Bin_Estimate += (tr.n / n.Bins_at_Rate) * (tr.per - n.Bin_Estimate);
    if (!(n.Bin_Estimate > 0)) n.Bin_Estimate = tr.per;
    n.VT_Alt_Rate = tr.step / n.Bin_Estimate;
    n.VT_Alt =
        clamp_to(n.VT_Alt + n.VT_Alt_Rate * (tr.t - n.last_update_time), tr.z, n.quantum / 2);
  }

  static void trend_firmness(VerticalTrackerNode& n, const Transition& tr) {
    // Without an earlier estimate the ratio lies outside every band.
    const float ratio = tr.est > 0 ? tr.per / tr.est : -1.0f;
    int f = 0;
    if (ratio >= 0.8f && ratio <= 1.25f)
      f = 3;
    else if (ratio >= 0.667f && ratio <= 1.5f)
      f = 2;
    else if (ratio >= 0 && ratio <= 2)
      f = 1;
    const float dev = std::fabs(tr.dev);
    if (dev < 0.55f)
      f = 3;
    else if (dev < 1.1f)
      f = std::max(f, 2);
    if (tr.per > 6.5f)
      f = std::max(f, 2);
    else if (tr.per > 3.5f)
      f = std::max(f, 1);
    if (tr.t - n.start_time < kYoungNodeS) f = 1;
    n.Track_Firmness = f;
  }

  static void trend_bounds(VerticalTrackerNode& n, const Transition& tr) {
    const float a = tr.t - tr.T0;
    const float B = n.Bins_at_Rate;
    if (n.Trend_Val) {
      const float b = 2 * n.Bin_Estimate - tr.est;
      const float hi = std::max(n.Bin_Estimate, b);
      const float lo = std::min(n.Bin_Estimate, b);
      // A bound whose time per bin is not positive keeps its value.
      if (B * hi > 0) n.VT_Rate_Inner = tr.step * (B - 0.5f) / (B * hi);
      if (B * lo > 0) n.VT_Rate_Outer = tr.step * (B + 0.5f) / (B * lo);
    } else if (n.Track_Firmness == 3 || std::fabs(tr.dev) < 1.1f) {
      const float m = a * B;
      n.VT_Rate_Inner = n.VT_Alt_Rate * (m - 1) / m;
      n.VT_Rate_Outer = n.VT_Alt_Rate * (m + 1) / m;
    } else if (tr.per < tr.est) {  // early
      n.VT_Rate_Inner = tr.step / tr.est;
      n.VT_Rate_Outer = 1.3f * tr.r / std::max(a - 1, 1.0f);
    } else {  // late
      n.VT_Rate_Inner = 0;
      n.VT_Rate_Outer = tr.s * std::max(std::fabs(n.VT_Rate_Outer), n.quantum / tr.per);
    }
  }

  // ---- 25-ft alpha-beta tracker ----

  static void ab_step(VerticalTrackerNode& n, float t, bool valid, float z) {
    if (!n.Initialization) {
      if (valid && report_is_plausible(n, t, z - n.VT_Alt)) {
        if (z != n.VT_AB_Alt) n.Transition_Time = t;
        n.VT_AB_Alt = n.VT_Alt = z;
        if (t - n.start_time > kFirstReportsS) {
          n.VT_AB_Alt_Rate = n.VT_Alt_Rate = (z - n.bin_alt) / (t - n.start_time);
          n.bin_alt = z;
          n.Track_Firmness = 1;
          n.Initialization = true;
        }
        n.last_report_time = t;
      }
      n.last_update_time = t;  // no coasting before the first rate
      return;
    }
    if (valid && report_is_plausible(n, t, z - n.bin_alt)) {
      float c = 0;  // the rate correction of this report
      if (z == n.bin_alt && t - n.Transition_Time > kAbLevelAfterS) {
        n.VT_AB_Alt = n.VT_Alt = z;
        n.VT_AB_Alt_Rate = n.VT_Alt_Rate = 0;
        n.VT_AB_Alt_Accel = 0;
        n.Track_Firmness = 3;
      } else {
        c = ab_update(n, t, z);
        if (z != n.bin_alt) {
          n.Transition_Time = t;
          n.bin_alt = z;
        }
      }
      n.Bin_Transition_Status = n.VT_Alt_Rate == 0 ? kBinLevel : kBinTrend;
      n.last_report_time = t;
      ab_bounds(n, true, c);
      n.last_update_time = t;
      return;
    }
    // Coast both the tracked and the filter altitude.
    const float since_update = t - n.last_update_time;
    bin_coast(n, t);
    n.VT_AB_Alt += n.VT_AB_Alt_Rate * since_update;
    ab_bounds(n, false, 0);
  }

  // The alpha-beta filter on an accepted report; returns the rate correction.
  static float ab_update(VerticalTrackerNode& n, float t, float z) {
    const float since_update = t - n.last_update_time;
    const float since_report = t - n.last_report_time;
    const float p = n.VT_AB_Alt + n.VT_AB_Alt_Rate * since_update;
    const float e = z - p;
    float c;
    if (std::fabs(e) > kAbResetFt) {
      n.VT_AB_Alt = z;
      c = e / since_report;
      n.VT_AB_Alt_Rate += c;
      n.Track_Firmness = 0;
    } else {
      const int k = std::fabs(n.VT_AB_Alt_Rate) < 7 ? 2 : std::fabs(e) < 22.5f ? 1 : 0;
      n.VT_AB_Alt = p + AB_ALPHA[k] * e;
      c = AB_BETA[k] * e / since_report;
      n.VT_AB_Alt_Rate += c;
      const float f = std::fabs(z - (n.VT_Alt + n.VT_AB_Alt_Rate * since_update));
      if (f < 22.5f) {
        n.Track_Firmness = std::min(n.Track_Firmness + 1, 3);
        if (coasted(n)) {
          n.Track_Firmness = std::max(n.Track_Firmness, n.saved_firmness);
          if (since_report > 2.5f) n.Track_Firmness = std::max(n.Track_Firmness, 2);
        }
      } else {
        n.Track_Firmness = std::max(n.Track_Firmness - 2, 0);
      }
    }
    n.VT_Alt = clamp_to(n.VT_AB_Alt, z, n.quantum / 2);
    // Dead band: a resting track starts moving at 5 ft/s and stops below 2.5 ft/s.
    if (std::fabs(n.VT_Alt_Rate) < kAbDeadBandLowFps &&
        std::fabs(n.VT_AB_Alt_Rate) < kAbDeadBandHighFps)
      n.VT_Alt_Rate = 0;
    else
      n.VT_Alt_Rate = n.VT_AB_Alt_Rate;
    return c;
  }

  static void ab_bounds(VerticalTrackerNode& n, bool accepted, float c) {
    if (accepted) n.VT_AB_Alt_Accel = (c + n.VT_AB_Alt_Accel) / 2;
    const float rate = n.VT_AB_Alt_Rate;
    const float D = rate != 0 ? sign_of(rate) : sign_of(n.VT_AB_Alt_Accel);
    const float band = RATE_BAND[n.Track_Firmness];
    n.VT_Rate_Outer = rate + D * band;
    n.VT_Rate_Inner = rate - D * band;
    if (std::fabs(n.VT_AB_Alt_Accel) > 2) {
      // Widen toward the acceleration.
      const float S = sign_of(n.VT_AB_Alt_Accel);
      const float widen = S * RATE_BAND_ACCEL[n.Track_Firmness];
      if (S == D)
        n.VT_Rate_Outer += widen;
      else
        n.VT_Rate_Inner += widen;
    }
  }

  // ---- Quantum switches ----

  void switch_to_100ft(VerticalTrackerNode& n, float t, float z) {
    ab_step(n, t, false, 0);
    if (!collect_point(n, t, z)) return;
    const SwitchPoint P1 = n.switch_list->at(1);
    n.quantum = 100;
    n.start_time = report_is_plausible(n, P1.time, P1.altitude - n.bin_alt) ? P1.time - 5 : P1.time;
    if (std::fabs(n.VT_Alt_Rate) > kSwitchRateFps) {
      n.rate_sign = sign_of(n.VT_Alt_Rate);
      n.Bin_Estimate = 100 / std::fabs(n.VT_Alt_Rate);
      n.VT_Alt =
          clamp_to(n.VT_Alt + n.VT_Alt_Rate * (P1.time - n.last_update_time), P1.altitude, 50);
      n.Bins_at_Rate = 5;
      n.Residual = 0;
      n.Bin_Transition_Status = kBinTrend;
      // When the track crossed the edge of the point's bin.
      n.Transition_Time = P1.time - (n.VT_Alt - (P1.altitude - n.rate_sign * 50)) / n.VT_Alt_Rate;
      n.VT_Rate_Inner *= 0.7692308f;  // 1 / 1.3
      n.VT_Rate_Outer *= 1.3f;
    } else {
      n.VT_Alt = P1.altitude;
      n.VT_Alt_Rate = 0;
      n.rate_sign = 0;
      n.Transition_Time = n.start_time;
      n.VT_Rate_Inner = -200;
      n.VT_Rate_Outer = +200;
      n.Bin_Transition_Status = kBinNew;
    }
    n.last_update_time = n.last_report_time = P1.time;
    n.bin_alt = P1.altitude;
    n.Trend_Val = false;
    n.Track_Firmness = 0;
    SwitchPointList& points = *n.switch_list;
    for (int i = 2; i <= n.Switch_Ct; ++i) {
      const SwitchPoint point = points.at(i);
      while (n.last_update_time + 1.5f < point.time) bin_step(n, n.last_update_time + 1, false, 0);
      bin_step(n, point.time, true, point.altitude);
    }
    drop_switch_list(n);
  }

  void switch_to_25ft(VerticalTrackerNode& n, float t, float z) {
    bin_step(n, t, false, 0);
    if (!collect_point(n, t, z)) return;
    const SwitchPoint P1 = n.switch_list->at(1);
    n.VT_Alt = n.VT_AB_Alt = P1.altitude;
    n.quantum = 25;
    n.VT_AB_Alt_Rate = n.VT_Alt_Rate;
    n.VT_AB_Alt_Accel = 0;
    n.Initialization = true;
    if (std::fabs(n.VT_Alt_Rate) > kSwitchRateFps) {
      const float D = sign_of(n.VT_Alt_Rate);
      n.VT_Rate_Inner = n.VT_Alt_Rate - D * RATE_BAND[0];
      n.VT_Rate_Outer = n.VT_Alt_Rate + D * RATE_BAND[0];
      n.Bin_Transition_Status = kBinTrend;
    } else {
      n.VT_Rate_Inner = -RATE_BAND[0];
      n.VT_Rate_Outer = +RATE_BAND[0];
      n.Bin_Transition_Status = kBinLevel;
    }
    n.bin_alt = P1.altitude;
    n.last_report_time = n.last_update_time = n.Transition_Time = P1.time;
    n.Track_Firmness = 0;
    SwitchPointList& points = *n.switch_list;
    for (int i = 2; i <= n.Switch_Ct; ++i) {
      const SwitchPoint point = points.at(i);
      while (n.last_update_time + 1.5f < point.time) ab_step(n, n.last_update_time + 1, false, 0);
      ab_step(n, point.time, true, point.altitude);
    }
    drop_switch_list(n);
  }

  AltitudeReport& report_;
};

}  // namespace

bool report_is_plausible(const VerticalTrackerNode& node, float t, float dz) {
  if (process_mode_flag || dz == 0) return true;
  const float d = t - node.last_report_time;
  if (t - node.start_time < kYoungNodeS) return std::fabs(dz) <= kPlausibleRateFps * d;
  return std::fabs(dz - d * node.VT_Alt_Rate) <= 20 * d * d + 30 * d + node.quantum;
}

void track_altitude(AltitudeReport& report) {
  VerticalTracker(report).track_altitude();
}

}  // namespace tcas
