// The vertical model that every RA decision shares: a pilot response (delay, constant
// acceleration to a target rate, then that rate), the smallest separation in the RA's
// direction over the closest-approach window, the separations of a new climb and a new
// descend, and the nominal and increase-rate separations of one sense.
#pragma once

#include "global.h"

struct TcasLogic;

namespace tcas {

// Pilot model: response delays (s), accelerations (ft/s2) and rates (ft/s).
inline constexpr float kResponseDelayS = 5;            // an initial RA
inline constexpr float kFurtherDelayS = 2.5f;          // an RA that follows one being flown
inline constexpr float kInitialAccel = 8;              // 0.25 g
inline constexpr float kIncreaseAccel = 11.2f;         // 0.35 g: reversals and increases
inline constexpr float kCorrectiveRateFps = 25;        // 1500 fpm
inline constexpr float kMaxRateFps = 73.333336f;       // 4400 fpm
inline constexpr float kIncreaseRateFps = 41.666668f;  // 2500 fpm

// Sense of an RA: a climb separation is own minus intruder altitude, a descend separation
// the intruder's minus own, so a positive separation is always on the RA's side.
enum class Sense : int {
  Climb = 0,
  Descend = 1,
};

inline Sense opposite(Sense sense) {
  return sense == Sense::Climb ? Sense::Descend : Sense::Climb;
}

// Own rate v taken to a corrective climb or descend: 1500 to 4400 fpm.
float climb_target(float v);
float descend_target(float v);

struct ProjectedState {
  float alt_ft;
  float rate_fps;
};

// Altitude and rate at time T of an aircraft at z with rate v that waits d s, then
// accelerates at a toward vt and holds it. A negative delay runs the path backward by |d|.
ProjectedState project_altitude(float T, float z, float v, float vt, float d, float a);

// Smallest separation in the sense's direction at the two ends of the closest-approach
// window (the intruder's taus, capped at TAU_CAP of its level), and at the moment the
// relative rate passes zero inside it. Own flies the model from (own_alt, own_rate); the
// intruder a straight line at intruder_rate. Both are kept above the ground.
float separation_at_cpa(const TcasLogic& owner, float delay, float target_rate, float own_alt,
                        float own_rate, float accel, Sense sense, float intruder_alt,
                        float intruder_rate, const ItfEntry& itf);

struct SenseSeparations {
  float climb_ft;
  float descend_ft;
};

// What a new climb and a new descend RA against this intruder would leave at closest
// approach. A target on the side of a code already held is a level-off.
SenseSeparations sense_separations(const TcasLogic& owner, const ItfEntry& itf);

// Nominal and increase-rate separations of one sense, with own's present response modelled
// from the start of the corrective RA in force. One projection per call; it shifts the
// intruder's taus for the increase separation and restores them before it returns.
class CpaProjection {
 public:
  CpaProjection(const TcasLogic& owner, Sense sense, float accel, ItfEntry& itf)
      : owner_(owner), itf_(itf), sense_(sense), accel_(accel) {}

  void run();

  float nominal_ft() const { return nominal_ft_; }
  float increase_ft() const { return increase_ft_; }

 private:
  void model_present_response();
  void project_increase();

  const TcasLogic& owner_;
  ItfEntry& itf_;
  Sense sense_;                   // asked
  float accel_;                   // ft/s2 of the response up to the increase
  Sense present_{};               // sense of own's present response
  float delay_ = 0;               // s
  float own_alt_ = 0;             // ft, own state used
  float own_rate_ = 0;            // ft/s
  float target_ = 0;              // ft/s, of the asked sense
  ProjectedState own_at_hold_{};  // own at the end of the hold (increase part)
  float intruder_at_hold_ = 0;    // ft
  float saved_modified_tau_ = 0;
  float saved_true_tau_ = 0;
  float nominal_ft_ = 0;
  float increase_ft_ = 0;
};

struct CpaSeparations {
  float nominal_ft;
  float increase_ft;
};

CpaSeparations project_cpa(const TcasLogic& owner, Sense sense, float accel, ItfEntry& itf);

}  // namespace tcas
