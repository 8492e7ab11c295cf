// The vertical projections of resolution. Pure computations on the instance and one track,
// except that CpaProjection shifts the track's taus during its own call.
#include "projection.h"

#include <algorithm>
#include <cmath>

#include "array.h"
#include "instance.h"

namespace tcas {

namespace {

constexpr float kGroundClearanceFt = 900;  // a descend never assumes own lower above the ground
constexpr float kLagRateFps = 41.666668f;  // own lags the model unless this much off its start rate
constexpr float kLagModelS = 9;            // the model of a corrective start counts this long

bool holds_any(const TcasLogic& owner, std::uint16_t mask) {
  return (owner.ra_code_mask & mask) != 0;
}

// The delay of a response to an RA that follows the last new one.
float further_delay(const TcasLogic& owner) {
  return std::max(kResponseDelayS - (owner.now - owner.last_new_ra_time), kFurtherDelayS);
}

}  // namespace

float climb_target(float v) {
  return std::clamp(v, kCorrectiveRateFps, kMaxRateFps);
}

float descend_target(float v) {
  return std::clamp(v, -kMaxRateFps, -kCorrectiveRateFps);
}

ProjectedState project_altitude(float T, float z, float v, float vt, float d, float a) {
  const float s = v < vt ? 1.0f : -1.0f;
  const float to_target = std::fabs(vt - v) / a;  // s of acceleration to reach vt
  const float ta = std::max(std::min(to_target, T - d), 0.0f);
  const float tr = std::max(T - d - to_target, 0.0f);
  const float td = std::min(d, T);
  return {z + v * td + ta * (v + s * a * ta / 2) + vt * tr, v + s * a * ta};
}

float separation_at_cpa(const TcasLogic& owner, float delay, float target_rate, float own_alt,
                        float own_rate, float accel, Sense sense, float intruder_alt,
                        float intruder_rate, const ItfEntry& itf) {
  const float cap = TAU_CAP[itf.sl];
  const float Tt = std::min(itf.true_tau, cap);
  const float Tm = std::min(itf.modified_tau, cap);
  float own_t = project_altitude(Tt, own_alt, own_rate, target_rate, delay, accel).alt_ft;
  float own_m = project_altitude(Tm, own_alt, own_rate, target_rate, delay, accel).alt_ft;
  const float ground = owner.ground_level;
  const float intruder_t = std::max(
      project_altitude(Tt, intruder_alt, intruder_rate, intruder_rate, 0, accel).alt_ft, ground);
  const float intruder_m = std::max(
      project_altitude(Tm, intruder_alt, intruder_rate, intruder_rate, 0, accel).alt_ft, ground);
  float separation;
  if (sense == Sense::Climb) {
    separation = std::min(own_t - intruder_t, own_m - intruder_m);
  } else {
    if (!owner.Descend_Inhibit) {
      own_t = std::max(own_t, ground + kGroundClearanceFt);
      own_m = std::max(own_m, ground + kGroundClearanceFt);
    }
    separation = std::min(intruder_t - own_t, intruder_m - own_m);
  }
  // The relative rate passes zero during own's acceleration: the gap is smallest there.
  const float s = own_rate < target_rate ? 1.0f : -1.0f;
  const float q = own_rate - intruder_rate;
  const float t_star = delay - s * q / accel;
  if (delay <= t_star && t_star <= delay + std::fabs(target_rate - own_rate) / accel &&
      Tm <= t_star && t_star <= Tt) {
    float e = (own_alt - intruder_alt) + q * delay - s * q * q / (2 * accel);
    if (sense == Sense::Descend) e = -e;
    separation = std::min(separation, e);
  }
  return separation;
}

SenseSeparations sense_separations(const TcasLogic& owner, const ItfEntry& itf) {
  const float v = owner.Own_Tracked_Alt_Rate;
  // While an RA is held, a new one follows it: shorter delay, and no target across it.
  const bool codes_apply = !itf.Own_Cross;
  const float delay =
      holds_any(owner, kAnyCodeMask) && codes_apply ? further_delay(owner) : kResponseDelayS;
  const float climb_rate =
      owner.Climb_Inhibit || (holds_any(owner, kDescendCodesMask) && codes_apply) ? 0
                                                                                  : climb_target(v);
  const float descend_rate =
      owner.Descend_Inhibit || (holds_any(owner, kClimbCodesMask) && codes_apply)
          ? 0
          : descend_target(v);
  return {separation_at_cpa(owner, delay, climb_rate, owner.Own_Tracked_Alt, v, kInitialAccel,
                            Sense::Climb, itf.zint, itf.zdint, itf),
          separation_at_cpa(owner, delay, descend_rate, owner.Own_Tracked_Alt, v, kInitialAccel,
                            Sense::Descend, itf.zint, itf.zdint, itf)};
}

// CpaProjection

void CpaProjection::run() {
  const TcasLogic& o = owner_;
  const float v = o.Own_Tracked_Alt_Rate;
  const bool corrective = o.climb_strength == 8 || o.descend_strength == 8;
  delay_ = corrective ? std::max(kResponseDelayS - (o.now - o.corrective_start_time), 0.0f)
                      : further_delay(o);
  // Own is flying the other sense: asking this one is a further RA.
  present_ = sense_;
  if (sense_ == Sense::Descend && o.climb_strength > 0) {
    present_ = Sense::Climb;
    delay_ = further_delay(o);
  } else if (sense_ == Sense::Climb && o.descend_strength > 0) {
    present_ = Sense::Descend;
    delay_ = further_delay(o);
  }
  own_alt_ = o.Own_Tracked_Alt;
  own_rate_ = v;
  if (corrective) model_present_response();
  if (sense_ == Sense::Climb)
    target_ = climb_target(v);
  else
    target_ = o.Descend_Inhibit ? 0 : descend_target(v);
  nominal_ft_ = separation_at_cpa(o, delay_, target_, own_alt_, own_rate_, accel_, sense_,
                                  itf_.zint, itf_.zdint, itf_);
  project_increase();
}

void CpaProjection::model_present_response() {
  const TcasLogic& o = owner_;
  const float v = o.Own_Tracked_Alt_Rate;
  const float E = o.now - o.corrective_start_time;
  const float target = present_ == Sense::Climb ? climb_target(v) : descend_target(v);
  const ProjectedState model = project_altitude(E, o.corrective_start_alt, o.corrective_start_rate,
                                                target, kResponseDelayS, accel_);
  // Early in the RA, an own aircraft that has not yet followed it is taken where it should be.
  const bool lags =
      present_ == Sense::Climb
          ? model.alt_ft > o.Own_Tracked_Alt && o.corrective_start_rate - kLagRateFps <= v
          : model.alt_ft < o.Own_Tracked_Alt && o.corrective_start_rate + kLagRateFps >= v;
  if (E < kLagModelS && lags) {
    own_alt_ = model.alt_ft;
    own_rate_ = model.rate_fps;
  }
}

void CpaProjection::project_increase() {
  const TcasLogic& o = owner_;
  const float v = o.Own_Tracked_Alt_Rate;
  // The present rate is held, within the limit of the present strength, until the increase.
  float hold_rate;
  float increase_target;
  if (sense_ == Sense::Climb) {
    hold_rate = std::min(v, kMaxRateFps);
    if (o.climb_strength != 0) hold_rate = std::max(hold_rate, climb_rate_limit(o.climb_strength));
    increase_target = std::clamp(v, kIncreaseRateFps, kMaxRateFps);
  } else {
    hold_rate = std::max(v, -kMaxRateFps);
    if (o.descend_strength != 0)
      hold_rate = std::min(hold_rate, descend_rate_limit(o.descend_strength));
    increase_target = std::clamp(v, -kMaxRateFps, -kIncreaseRateFps);
  }
  const float Th = std::max(delay_, kFurtherDelayS);
  own_at_hold_ = project_altitude(Th, own_alt_, own_rate_, hold_rate, delay_, accel_);
  intruder_at_hold_ = itf_.zint + itf_.zdint * Th;
  // The window is measured from the moment the increase begins.
  saved_modified_tau_ = itf_.modified_tau;
  saved_true_tau_ = itf_.true_tau;
  itf_.modified_tau = std::max(itf_.modified_tau - Th, 0.0f);
  itf_.true_tau = std::max(itf_.true_tau - Th, 0.0f);
  increase_ft_ =
      separation_at_cpa(o, 0, increase_target, own_at_hold_.alt_ft, own_at_hold_.rate_fps,
                        kIncreaseAccel, sense_, intruder_at_hold_, itf_.zdint, itf_);
  itf_.modified_tau = saved_modified_tau_;
  itf_.true_tau = saved_true_tau_;
}

CpaSeparations project_cpa(const TcasLogic& owner, Sense sense, float accel, ItfEntry& itf) {
  CpaProjection projection(owner, sense, accel, itf);
  projection.run();
  return {projection.nominal_ft(), projection.increase_ft()};
}

}  // namespace tcas
