// The smoothing unit on its own: new tracks, coasting through repeated positions and its
// limit, the filter step worked by hand, the antimeridian, the sorted index and its pool
// limit, the purge and the clear.
#include "smoothing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace tcas {
namespace {

std::unique_ptr<SmoothingUnit> make_unit(float max_coast_s = 20, float alpha = 0.4f) {
  return std::make_unique<SmoothingUnit>(max_coast_s, smoothing_gains(alpha),
                                         smoothing_gains(alpha));
}

struct Fix {
  float alt, lat, lon;
};

int update(SmoothingUnit& unit, int address, Fix fix, SmoothedReport& out) {
  return unit.smoothing_update(address, 1.0f, fix.alt, fix.lat, fix.lon, out);
}

// The ground speed as the unit forms it, in double for the expectation.
double knots(double lat_deg, double lat_rate, double lon_rate) {
  const double north = lat_rate * 216000.0;
  const double east = std::cos(lat_deg * 0.017453277) * lon_rate * 216000.0;
  return std::sqrt(north * north + east * east);
}

TEST(SmoothingUnit, NewTrackRepeatsAndTheCoastLimit) {
  auto unit = make_unit();
  SmoothedReport out{};
  ASSERT_EQ(update(*unit, 7, {3000, 47.25f, 190.0f}, out), kSmoothed);
  EXPECT_EQ(out.altitude, 3000.0f);
  EXPECT_EQ(out.latitude, 47.25f);
  EXPECT_EQ(out.longitude, -170.0f) << "190 east is 170 west";
  EXPECT_EQ(out.altitude_rate_fpm, 0.0f);
  EXPECT_EQ(out.speed_kt, 0.0f);
  const SmoothingTrack* track = unit->find(7);
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->T, 1.0f);
  EXPECT_EQ(track->last_raw_longitude, -170.0f);

  // The same position (190 again wraps to the stored -170) coasts: the same outputs, T grows.
  // An altitude change alone does not make a new position.
  for (int repeat = 1; repeat <= 19; ++repeat) {
    SCOPED_TRACE(repeat);
    out = SmoothedReport{};
    const int result = update(*unit, 7, {3100, 47.25f, 190.0f}, out);
    EXPECT_EQ(result, repeat < 19 ? kSmoothed : kCoastedTooLong) << "T reaches MaxCoast 20";
    EXPECT_EQ(out.altitude, 3000.0f);
    EXPECT_EQ(out.longitude, -170.0f);
    EXPECT_EQ(out.speed_kt, 0.0f);
    EXPECT_EQ(track->T, 1.0f + repeat);
  }
  // At the limit a repeat gives no output and no longer grows T.
  out = SmoothedReport{-1, -1, -1, -1, -1};
  EXPECT_EQ(update(*unit, 7, {3000, 47.25f, -170.0f}, out), kCoastedTooLong);
  EXPECT_EQ(out.altitude, -1.0f) << "no output";
  EXPECT_EQ(track->T, 20.0f);

  // A new position restarts the track from the report.
  EXPECT_EQ(update(*unit, 7, {3500, 47.5f, -170.5f}, out), kSmoothed);
  EXPECT_EQ(out.altitude, 3500.0f);
  EXPECT_EQ(out.latitude, 47.5f);
  EXPECT_EQ(out.longitude, -170.5f);
  EXPECT_EQ(out.altitude_rate_fpm, 0.0f);
  EXPECT_EQ(out.speed_kt, 0.0f);
  EXPECT_EQ(track->T, 1.0f);
  EXPECT_EQ(unit->count, 1);
}

TEST(SmoothingUnit, ShortCoastLimitsRefuseEveryReport) {
  for (float max_coast : {1.0f, 0.0f}) {
    SCOPED_TRACE(max_coast);
    auto unit = make_unit(max_coast);
    SmoothedReport out{};
    EXPECT_EQ(update(*unit, 1, {1000, 10, 10}, out), kCoastedTooLong) << "T starts at 1";
    EXPECT_EQ(update(*unit, 1, {1000, 10.1f, 10}, out), kCoastedTooLong) << "restarts at 1";
    EXPECT_EQ(update(*unit, 1, {1000, 10.1f, 10}, out), kCoastedTooLong) << "a repeat at the limit";
  }
}

// The filter worked by hand with alpha 0.4, beta 0.4^2 / 1.6 = 0.1, gamma 0. A track at
// constant velocity V from m0: the first report starts it at m0 with rate 0; the second
// (T = 1) predicts m0, residual V: value m0 + 0.4 V, rate 0.1 V; the third predicts
// m0 + 0.5 V, residual 1.5 V: value m0 + 1.1 V, rate 0.25 V. A repeat of the third
// position predicts m0 + 1.35 V over T = 1 and leaves T = 2; the fourth report at m0 + 4 V
// then predicts m0 + 1.1 V + 2 (0.25 V) = m0 + 1.6 V over T = 2, residual 2.4 V: value
// m0 + 2.56 V, rate 0.25 V + 0.1 (2.4 V) / 2 = 0.37 V.
TEST(SmoothingUnit, FilterStepsWorkedByHand) {
  // Near 0 degrees, where single precision leaves the gains plainly visible.
  constexpr double kAlt0 = 5000, kAltV = 50;    // ft, ft/s
  constexpr double kLat0 = 1, kLatV = 0.001;    // degrees, degrees/s
  constexpr double kLon0 = -2, kLonV = -0.002;  // degrees, degrees/s
  struct Row {
    const char* why;
    double steps;  // reported position, in V from the start
    double value;  // smoothed value, in V from the start
    double rate;   // smoothed rate, in V
    float T;       // coast time afterwards
  };
  const Row rows[] = {
      {"first report", 0, 0, 0, 1},
      {"second report: the gain shows", 1, 0.4, 0.1, 1},
      {"third report", 2, 1.1, 0.25, 1},
      {"the third position repeated: a prediction over T = 1", 2, 1.35, 0.25, 2},
      {"a new position after the repeat: the step over T = 2", 4, 2.56, 0.37, 1},
  };
  auto unit = make_unit();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    SmoothedReport out{};
    const Fix fix{static_cast<float>(kAlt0 + row.steps * kAltV),
                  static_cast<float>(kLat0 + row.steps * kLatV),
                  static_cast<float>(kLon0 + row.steps * kLonV)};
    ASSERT_EQ(update(*unit, 0x4B1A2C, fix, out), kSmoothed);
    const double lat = kLat0 + row.value * kLatV;
    EXPECT_NEAR(out.altitude, kAlt0 + row.value * kAltV, 2e-3);
    EXPECT_NEAR(out.latitude, lat, 1e-6);
    EXPECT_NEAR(out.longitude, kLon0 + row.value * kLonV, 1e-6);
    EXPECT_NEAR(out.altitude_rate_fpm, row.rate * kAltV * 60, 1e-2) << "ft/s times 60";
    EXPECT_NEAR(out.speed_kt, knots(lat, row.rate * kLatV, row.rate * kLonV), 0.05);
    EXPECT_EQ(unit->find(0x4B1A2C)->T, row.T);
  }
}

TEST(SmoothingUnit, LongitudeResidualGoesTheShortWayAcrossTheAntimeridian) {
  auto unit = make_unit();
  SmoothedReport out{};
  update(*unit, 1, {8000, 0, 179.9f}, out);
  ASSERT_EQ(update(*unit, 1, {8000, 0, -179.9f}, out), kSmoothed);
  // Residual +0.2: the new longitude 179.9 + 0.08 = 179.98, the rate 0.1 x 0.2 east.
  EXPECT_NEAR(out.longitude, 179.98, 1e-4);
  EXPECT_NEAR(unit->find(1)->longitude_rate, 0.02, 1e-5);
  EXPECT_NEAR(out.speed_kt, 0.02 * 216000, 1.0);
  // The next step passes 180 and the new longitude is brought back into [-180, 180].
  ASSERT_EQ(update(*unit, 1, {8000, 0, -179.7f}, out), kSmoothed);
  // Predicted 180.0, residual wrap(-179.7 - 180) = 0.3: 180.12 east, that is -179.88.
  EXPECT_NEAR(out.longitude, -179.88, 1e-3);
}

TEST(SmoothingUnit, IndexStaysSortedAndThePoolLimitChangesNothing) {
  auto unit = make_unit();
  SmoothedReport out{};
  for (int address : {30, 10, 20}) update(*unit, address, {1000, 1, 1}, out);
  ASSERT_EQ(unit->count, 3);
  EXPECT_EQ(unit->sorted[0]->address, 10);
  EXPECT_EQ(unit->sorted[1]->address, 20);
  EXPECT_EQ(unit->sorted[2]->address, 30);

  for (int address = 100; unit->count < SmoothingUnit::kTracks; ++address)
    ASSERT_EQ(update(*unit, address, {1000, 2, 2}, out), kSmoothed);
  EXPECT_EQ(unit->used, SmoothingUnit::kTracks);
  std::vector<unsigned char> before(sizeof(SmoothingUnit));
  std::memcpy(before.data(), unit.get(), sizeof(SmoothingUnit));
  out = SmoothedReport{-1, -1, -1, -1, -1};
  EXPECT_EQ(update(*unit, 15, {1000, 3, 3}, out), kNoFreeTrack) << "a 201st address";
  EXPECT_EQ(out.altitude, -1.0f) << "no output";
  EXPECT_EQ(std::memcmp(before.data(), unit.get(), sizeof(SmoothingUnit)), 0)
      << "no track, index or count changed";
  EXPECT_EQ(update(*unit, 20, {1000, 1, 1.5f}, out), kSmoothed) << "known addresses go on";
}

TEST(SmoothingUnit, PurgeDropsTracksNotUpdatedSinceThePreviousOne) {
  auto unit = make_unit();
  SmoothedReport out{};
  for (int address : {1, 2, 3}) update(*unit, address, {1000, 5, 5}, out);
  unit->smoothing_purge();
  EXPECT_EQ(unit->count, 3) << "reported before this purge";
  EXPECT_EQ(unit->run_counter, 1);

  update(*unit, 1, {1000, 5, 5}, out);
  update(*unit, 3, {1000, 5, 5}, out);
  unit->smoothing_purge();
  ASSERT_EQ(unit->count, 2);
  EXPECT_EQ(unit->used, 2);
  EXPECT_EQ(unit->sorted[0]->address, 1);
  EXPECT_EQ(unit->sorted[1]->address, 3) << "closed up in order";
  EXPECT_EQ(unit->sorted[2], nullptr) << "the freed slot is cleared";
  EXPECT_EQ(unit->find(2), nullptr);
  EXPECT_EQ(unit->run_counter, 2);

  // The address comes back as a new track (the freed record is taken again, cleared).
  ASSERT_EQ(update(*unit, 2, {1200, 5.5f, 5}, out), kSmoothed);
  EXPECT_EQ(out.altitude, 1200.0f);
  EXPECT_EQ(out.speed_kt, 0.0f);
  EXPECT_EQ(unit->find(2)->T, 1.0f);

  unit->smoothing_purge();
  unit->smoothing_purge();
  EXPECT_EQ(unit->count, 0) << "nothing reported since the previous purge";
  EXPECT_EQ(unit->used, 0);
}

TEST(SmoothingUnit, ClearEmptiesAndKeepsTheRunCounter) {
  auto unit = make_unit();
  SmoothedReport out{};
  update(*unit, 5, {1000, 5, 5}, out);
  update(*unit, 5, {1000, 5.01f, 5}, out);
  unit->smoothing_purge();
  unit->smoothing_clear();
  EXPECT_EQ(unit->count, 0);
  EXPECT_EQ(unit->used, 0);
  EXPECT_EQ(unit->sorted[0], nullptr);
  EXPECT_EQ(unit->run_counter, 1);
  EXPECT_EQ(update(*unit, 5, {1000, 5.02f, 5}, out), kSmoothed);
  EXPECT_EQ(out.latitude, 5.02f) << "a new track, not the continuation";
  EXPECT_EQ(out.speed_kt, 0.0f);
}

}  // namespace
}  // namespace tcas
