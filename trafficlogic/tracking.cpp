// Intruder surveillance. One IntruderUpdate lives for one report: it finds or creates the
// track, runs the vertical tracker, the two range trackers (range, rate and acceleration)
// with the horizontal miss distance estimate, the range/bearing tracker, and copies the
// vertical outputs into the track.
#include "tracking.h"

#include <algorithm>
#include <cmath>

#include "array.h"
#include "instance.h"
#include "resolution.h"
#include "vertical_tracker.h"

namespace tcas {

namespace {

constexpr float kStartRangeVariance = 1225;  // ft2, (35 ft)^2
constexpr float kGateRangeFt = 18000;        // the HMD gate's modified tau range
constexpr float kGateRangeSquared = 324000000;
constexpr float kGateTauS = 100;
constexpr float kGateClosingFps = -10;           // slowest closing rate the gate divides by
constexpr float kHalfGravity = 16.1f;            // ft/s2: a coasting HMD shrinks by g t^2 / 2
constexpr float kNoBearingHmdFt = 607611.5625f;  // 100 NM
constexpr int kManeuverCycles = 10;

class IntruderUpdate {
 public:
  IntruderUpdate(TcasLogic& owner, const SurveillanceReport& report, TCAS_intruder_display* display)
      : owner_(owner), report_(report), display_(display) {}

  void process_report() {
    const SurveillanceReport& rep = report_;
    bool created = false;
    // A report of an altitude-reporting intruder without an altitude updates a track but
    // never starts one.
    ItfEntry* itf = rep.alt_reporting && !rep.alt_valid
                        ? owner_.track_file.find(rep.address)
                        : owner_.track_file.find_or_create(rep.address, created);
    if (itf == nullptr) return;  // no track, or all 200 taken: dropped
    itf_ = itf;
    itf->display = display_;
    if (created) {
      init_track();
      track_vertical(true, itf->Other_Alt_Reporting);
      itf->range_valid = rep.range_valid;
      copy_vertical_outputs();  // pending until the second report; no range tracking yet
    } else {
      itf->pending = false;
      // A track kept after a missed report is current again; its RA was ended when it went
      // stale, so detection tests it afresh from now on.
      itf->dropped = false;
      track_vertical(false, rep.alt_reporting);
      update_range_trackers();
      copy_vertical_outputs();
    }
  }

 private:
  void init_track() {
    const SurveillanceReport& rep = report_;
    ItfEntry& t = *itf_;
    t.aircraft_number = rep.aircraft_number;
    t.suppress = rep.suppress;
    t.Other_Alt_Reporting = rep.alt_reporting;
    t.zrint = static_cast<float>(rep.altitude);
    t.report_time = rep.time;
    t.dt = 0;
    t.r = t.r2 = rep.range;  // valid or not
    t.rd = t.rdd = t.rdd_trend = t.rd2 = t.rdd2 = 0;
    t.RT_Firmness = 0;
    t.RB_Track_Firmness = rep.bearing_valid ? 0 : -1;
    t.range_time = 0;
    t.range_variance = kStartRangeVariance;
    t.Range_Trackers = false;
    t.Range_Bearing_Tracker = false;
    t.bearing_sign = +1;
    t.RB_Consistency = 0;
    t.pos_x = rep.range * std::sin(rep.bearing);
    t.pos_y = rep.range * std::cos(rep.bearing);
    t.vel_x = t.vel_y = 0;
    t.hmd = t.bearing_hmd = 0;
    t.Maneuver_Detection = t.HMD_Test_Counter = 0;
    t.report_history = 0;
    t.Display_Arrow = 0;
    // Detection, resolution and classification state of a new intruder.
    t.threat_state = 0;
    t.Tau_Rising = 0;
    t.Cap_Tau = false;
    t.Level_Wait = 0;
    t.divergence_cycles = 0;
    t.coc_pending = false;
    t.alt_lost = false;
    t.dropped = false;
    t.Intruder_Status = 0;
    t.ta_hold = 0;
    t.last_ra_word = 0;
    t.increase = false;
    t.increase_hits = 0;
    t.Int_Cross = false;
    t.Own_Cross = false;
    t.reversal_pending = false;
    t.Reversal = false;
    t.increase_deferral = false;
    t.conflict_deferral = false;
    t.mt_increase = false;
    t.mt_hits = 0;
    t.prev_rz = 0;
  }

  void track_vertical(bool new_track, bool alt_reporting) {
    const SurveillanceReport& rep = report_;
    AltitudeReport altitude{&owner_,
                            itf_->nptr,
                            new_track,
                            alt_reporting,
                            rep.quantum_25ft,
                            rep.time,
                            rep.alt_valid,
                            0,
                            static_cast<float>(rep.altitude)};
    track_altitude(altitude);
    itf_->nptr = altitude.nptr;
  }

  // ---- Range trackers ----

  void update_range_trackers() {
    const SurveillanceReport& rep = report_;
    ItfEntry& t = *itf_;
    const float T0 = rep.time - t.report_time;
    // A second report of the address in one cycle brings no time to track over.
    if (!(T0 > 0)) return;
    t.dt = T0;
    t.report_time = rep.time;
    t.range_time += T0;

    // Predictions over T0.
    r1_ = t.r + t.rd * T0 + 0.5f * t.rdd * T0 * T0;
    rd1_ = t.rd + t.rdd * T0;
    rdd1_ = t.rdd;
    r2_ = t.r2 + t.rd2 * T0 + 0.5f * t.rdd2 * T0 * T0;
    rd2_ = t.rd2 + t.rdd2 * T0;
    rdd2_ = t.rdd2;
    sigma_ = std::sqrt(t.range_variance);
    A_ = std::max(1.5f, 0.042857f * sigma_);  // ft/s2, 3/70 of sigma
    // Tracker two's acceleration can be the curvature of a straight-line pass: predict it
    // along that line when the geometry has one.
    if (!t.suppress && t.rdd2 >= A_) {
      const float speed_squared = t.rd2 * t.rd2 + t.r2 * t.rdd2;
      if (speed_squared > 0) {
        const float r2_squared = t.r2 * t.r2;
        const float h2 = r2_squared - r2_squared * (t.rd2 * t.rd2) / speed_squared;
        if (h2 > 0) {
          const float h = std::sqrt(h2);
          const float s = std::sqrt(speed_squared);   // relative speed
          const float u = t.r2 * t.rd2 / s + s * T0;  // along-track distance after T0
          r2_ = std::sqrt(u * u + h * h);
          rd2_ = u * s / r2_;
          rdd2_ = s * s * h * h / (r2_ * r2_ * r2_);
        }
      }
    }

    if (!rep.range_valid) {
      coast_range();
    } else {
      const int k = t.RT_Firmness = std::min(t.RT_Firmness + 1, 8);
      if (!t.Range_Trackers && k == 8) t.Range_Trackers = true;
      // The first range after a gap spans the whole gap.
      const float T = k == 1 ? t.range_time : T0;
      const float range = rep.range;
      e1_ = range - r1_;
      t.r = r1_ + RT2_ALPHA[k] * e1_;
      t.rd = rd1_ + RT2_BETA[k] * e1_ / T;
      t.rdd = t.Range_Trackers ? rdd1_ + RT2_GAMMA[k] * e1_ / (T * T) : 0;
      e2_ = range - r2_;
      t.r2 = r2_ + RT_ALPHA[k] * e2_;
      t.rd2 = rd2_ + RT_BETA[k] * e2_ / T;
      t.rdd2 = t.Range_Trackers ? rdd2_ + RT_GAMMA[k] * e2_ / (T * T) : 0;
      if (hmd_gate_closed()) {
        t.hmd = -1;
        t.RB_Track_Firmness = -1;
        t.Range_Bearing_Tracker = false;
        if (t.suppress) {
          t.RT_Firmness = 0;
          t.rdd = t.rdd2 = 0;
          t.Range_Trackers = false;
        }
      } else {
        estimate_hmd();
        detect_maneuver();
      }
      t.range_time = 0;
    }

    if (t.r < 0) {
      t.r = 0;
      t.rd = std::max(t.rd, 0.0f);
    }
    t.range_valid = rep.range_valid;
    t.report_history = (t.report_history % 4) * 2 + (rep.range_valid ? 1 : 0);
  }

  // Far and slow intruders (modified tau with 18000 ft of 100 s or more) and suppressed
  // ones get no miss distance. A range at or below 0 is inside the gate.
  bool hmd_gate_closed() const {
    const ItfEntry& t = *itf_;
    if (t.suppress) return true;
    if (!(t.r >= kGateRangeFt)) return false;
    const float closing = std::min(t.rd, kGateClosingFps);
    const float tau_h = -(t.r - kGateRangeSquared / t.r) / closing;
    return tau_h >= kGateTauS;
  }

  void estimate_hmd() {
    ItfEntry& t = *itf_;
    if (t.Range_Trackers) {
      t.range_variance = 0.1f * e1_ * e1_ + 0.9f * t.range_variance;
      sigma_ = std::sqrt(t.range_variance);
      A_ = std::max(1.5f, 0.042857f * sigma_);
    } else {
      A_ = 9999;
      t.range_variance = kStartRangeVariance;
    }
    t.hmd = -1;
    if (t.rdd > A_) {
      // A range acceleration this clear is the curvature of a pass at distance h1.
      const float speed_squared = t.rd * t.rd + t.rdd * t.r;
      if (speed_squared > 0) {
        const float r_squared = t.r * t.r;
        const float h1 = r_squared - r_squared * (t.rd * t.rd) / speed_squared;
        if (h1 > 0) t.hmd = std::sqrt(h1);
      }
      const float previous = t.rdd_trend == 0 ? 0.0f : rdd1_;
      t.rdd_trend = 0.1f * (t.rdd - previous) + 0.9f * t.rdd_trend;
    } else {
      t.rdd_trend = 0;
    }
  }

  void coast_range() {
    ItfEntry& t = *itf_;
    t.RT_Firmness = std::max(t.RT_Firmness - 1, 0);
    t.RB_Track_Firmness = std::max(t.RB_Track_Firmness - 1, -1);
    t.hmd = t.hmd_hold - kHalfGravity * t.range_time * t.range_time;
    if (t.RT_Firmness < 3) t.Range_Trackers = false;
    if (t.RB_Track_Firmness < 3) t.Range_Bearing_Tracker = false;
    t.r = r1_;
    t.rd = rd1_;
    t.r2 = r2_;
    t.rd2 = rd2_;
    t.rdd2 = rdd2_;
  }

  void detect_maneuver() {
    const SurveillanceReport& rep = report_;
    ItfEntry& t = *itf_;
    maneuver_ =
        t.Range_Trackers && (t.rdd_trend < 0 || e2_ < -3 * std::max(sigma_, 42.0f) || t.rdd < -A_);
    if (rep.bearing_valid) {
      t.RB_Track_Firmness = std::min(t.RB_Track_Firmness + 1, 8);
      if (t.RB_Track_Firmness == 8 && !t.Range_Bearing_Tracker) {
        t.Range_Bearing_Tracker = true;
        t.bearing_sign = +1;
        t.RB_Consistency = 0;
      }
    } else {
      t.RB_Track_Firmness = std::max(-1, t.RB_Track_Firmness - 1);
      if (t.RB_Track_Firmness < 3) t.Range_Bearing_Tracker = false;
    }
    if (rep.bearing_valid || t.Range_Bearing_Tracker) {
      update_range_bearing_tracker();
    } else {
      t.bearing_hmd = kNoBearingHmdFt;
      t.RB_Track_Firmness = -1;
    }
    if (t.Range_Bearing_Tracker && 2 * t.bearing_hmd < t.hmd) maneuver_ = true;
    t.Maneuver_Detection = maneuver_ ? kManeuverCycles : std::max(t.Maneuver_Detection - 1, 0);
    if (t.Maneuver_Detection > 0 || !t.Range_Trackers)
      t.hmd = -1;
    else if (t.Range_Bearing_Tracker)
      t.hmd = std::min(t.hmd, t.bearing_hmd);
    t.hmd_hold = t.hmd;
  }

  // A Kalman-style x-y tracker; x along the sine, y along the cosine of the bearing. One
  // covariance serves both axes. T includes this report's time, so it is positive.
  void update_range_bearing_tracker() {
    const SurveillanceReport& rep = report_;
    ItfEntry& t = *itf_;
    const float T = t.range_time;
    const float rho = rep.range;
    const float xp = t.pos_x + t.vel_x * T;
    const float yp = t.pos_y + t.vel_y * T;
    float S = 0;
    float C = 1;  // a predicted position at the origin has no direction
    if (rep.bearing_valid) {
      S = std::sin(rep.bearing);
      C = std::cos(rep.bearing);
    } else {
      const float distance = std::sqrt(xp * xp + yp * yp);
      if (distance > 0) {
        S = xp / distance;
        C = yp / distance;
      }
    }
    const float er = rho - (S * xp + C * yp);  // radial residual
    const float ec = C * xp - S * yp;          // cross-range residual

    // Predicted covariance with process noise q (ft2/s3): q/4 T^4, q/2 T^3, q T^2.
    float Ppp = 0, Ppv = 0, Pvv = 0;
    const float T2 = T * T;
    auto predict = [&](float q_4, float q_2, float q) {
      Ppp = t.cov_pp + 2 * t.cov_pv * T + t.cov_vv * T2 + q_4 * (T2 * T2);
      Ppv = t.cov_pv + t.cov_vv * T + q_2 * (T2 * T);
      Pvv = t.cov_vv + q * T2;
    };
    predict(0.64f, 1.28f, 2.56f);
    const float R = 0.007569f * rho * rho;  // measurement variance, (0.087 rho)^2
    float S2 = Ppp + R;
    const bool innovation_usable = S2 > 0;

    if (t.Range_Bearing_Tracker && innovation_usable) {
      const float spread = std::sqrt(S2);
      if (rep.bearing_valid && t.bearing_sign * ec > 0 && std::fabs(ec) > 0.1f * spread) {
        t.RB_Consistency += 1;  // the cross-range residual keeps its side
      } else {
        t.bearing_sign = ec < 0 ? -1.0f : 1.0f;
        t.RB_Consistency = 0;
        if (std::fabs(ec) <= 0.1f * spread) t.bearing_sign = +1;
      }
      if (rep.bearing_valid && (std::fabs(ec) > 3 * spread ||
                                (t.RB_Consistency > 10 && std::fabs(ec) > 0.7f * spread))) {
        t.Range_Bearing_Tracker = false;
        t.RB_Track_Firmness = 0;
      } else if (maneuver_ || std::fabs(er) > 150) {
        predict(64, 128, 256);  // a maneuver or a large radial residual
        S2 = Ppp + R;
        t.RB_Track_Firmness = std::min(t.RB_Track_Firmness, 4);
      }
    }

    const int F = t.RB_Track_Firmness;
    const bool initialised = t.Range_Bearing_Tracker;
    float Kp = 0, Kv = 0;
    if (!rep.bearing_valid || !innovation_usable) {
      Kp = Kv = 0;
    } else if (F == 0 && !initialised) {
      Kp = 1;
    } else if (F == 1 && !initialised) {
      Kp = Kv = 1;
    } else {
      Kp = Ppp / S2;
      Kv = Ppv / S2;
      if (Kp > 1 || Kv > 1) Kp = Kv = 1;
    }
    const float alpha = RB_ALPHA[F];
    const float beta = RB_BETA[F];

    if (F == 0) {
      t.pos_x = rho * S;
      t.pos_y = rho * C;
      t.vel_x = t.vel_y = 0;
    } else {
      t.pos_x = xp + alpha * er * S - Kp * C * ec;
      t.pos_y = yp + alpha * er * C + Kp * S * ec;
      t.vel_x += (beta / T) * er * S - Kv * C * ec;
      t.vel_y += (beta / T) * er * C + Kv * S * ec;
    }

    if (F == 1 && !initialised) {
      t.cov_pp = R;
      t.cov_pv = t.cov_vp = R / T;
      t.cov_vv = 2 * R / (T * T);
    } else {
      t.cov_pp = (1 - Kp) * Ppp;
      t.cov_pv = t.cov_vp = (1 - Kp) * Ppv;
      t.cov_vv = Pvv - Kv * Ppv;
    }
    // Variances stay variances (the gain clamp can take cov_vv below 0).
    t.cov_pp = std::max(t.cov_pp, 0.0f);
    t.cov_vv = std::max(t.cov_vv, 0.0f);

    const float speed = std::sqrt(t.vel_x * t.vel_x + t.vel_y * t.vel_y);
    t.bearing_hmd = speed > 0 ? std::fabs(t.pos_x * t.vel_y - t.pos_y * t.vel_x) / speed
                              : std::sqrt(t.pos_x * t.pos_x + t.pos_y * t.pos_y);
  }

  // ---- Vertical outputs ----

  void copy_vertical_outputs() {
    const SurveillanceReport& rep = report_;
    ItfEntry* const itf = itf_;
    if (rep.alt_reporting) {
      // Without a node (none free, or no valid altitude yet) the geometry stays as it was.
      if (itf->nptr != nullptr) {
        const VerticalTrackerNode& n = *itf->nptr;
        itf->alt_firmness = n.Track_Firmness;
        itf->zint = n.VT_Alt;
        itf->zdint = n.VT_Alt_Rate;
        itf->rate_inner = n.VT_Rate_Inner;
        itf->rate_outer = n.VT_Rate_Outer;
        itf->forced_sense = 0;
        itf->rz = owner_.Own_Tracked_Alt - itf->zint;
        itf->abs_rz = std::fabs(itf->rz);
        if (rep.alt_valid) itf->zrint = static_cast<float>(rep.altitude);
      } else {
        itf->alt_firmness = 0;
      }
    } else {
      if (itf->Other_Alt_Reporting) {
        // Altitude reporting stopped: the vertical track is gone, and an RA against it
        // cannot continue.
        NodePool<VerticalTrackerNode>::give_back(itf->nptr);
        itf->nptr = nullptr;
        if (itf->threat_state > 0 && itf->Intruder_Status == 4) itf->alt_lost = true;
        if (itf->Intruder_Status == 3 || itf->Intruder_Status == 4) itf->Intruder_Status = 2;
      }
      TCAS_CHECK(kTrackingSource, itf->nptr == NULL);
    }
    itf->bearing = rep.bearing;
    itf->bearing_valid = rep.bearing_valid;
    itf->suppress = rep.suppress;
    itf->equipage = rep.equipage;
    itf->min_sl = rep.min_sl;
    itf->Other_Alt_Reporting = rep.alt_reporting && itf->nptr != nullptr;
    itf->update_time = owner_.now;
    if (!itf->Other_Alt_Reporting) {
      itf->Display_Arrow = 0;
      return;
    }
    switch (itf->nptr->Bin_Transition_Status) {
      case kBinNew:
      case kBinOscil:
      case kBinLevel:
        itf->Display_Arrow = 0;
        break;
      case kBinTrend:
        itf->Display_Arrow = itf->zdint >= 0 ? +1 : -1;
        break;
      default:  // "Guess" keeps the arrow it had
        break;
    }
  }

  TcasLogic& owner_;
  const SurveillanceReport& report_;
  TCAS_intruder_display* display_;
  ItfEntry* itf_ = nullptr;
  // Scratch of one range update.
  float r1_ = 0, rd1_ = 0, rdd1_ = 0;  // tracker one predicted over T0 (rdd: the old one)
  float r2_ = 0, rd2_ = 0, rdd2_ = 0;  // tracker two
  float sigma_ = 0;                    // ft, range residual spread
  float A_ = 0;                        // ft/s2, acceleration threshold
  float e1_ = 0, e2_ = 0;              // ft, range residuals of the two trackers
  bool maneuver_ = false;
};

}  // namespace

void update_intruder(TcasLogic& owner, const SurveillanceReport& report,
                     TCAS_intruder_display* display) {
  IntruderUpdate(owner, report, display).process_report();
}

void purge_stale_tracks(TcasLogic& owner) {
  owner.track_file.for_each([&owner](ItfEntry& itf) {
    if (itf.update_time == owner.now) return;  // reported this cycle
    if (itf.tf != nullptr) {
      // A track whose threat still holds an RA stays until resolution ends the RA.
      if (!process_mode_flag && itf.tf->ra_code != 0) {
        itf.dropped = true;
        return;
      }
      // Otherwise the entry loses its track, and with it any code it held.
      if (itf.tf->itf == &itf) unlink_threat_entry(owner, *itf.tf);
      itf.tf = nullptr;
    }
    NodePool<VerticalTrackerNode>::give_back(itf.nptr);
    itf.nptr = nullptr;
    owner.track_file.remove(&itf, owner.working_list);
  });
}

}  // namespace tcas
