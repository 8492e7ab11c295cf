// The vertical model of resolution: the response path, the separation over the closest
// approach window with its ground floors and inner extremum, the separations of a new RA,
// the nominal and increase separations, and the projected separation of detection.
// Expected values are worked by hand in the comments.
#include "threat_fixture.h"

namespace tcas::threat {
namespace {

TEST(Projection, ResponsePath) {
  struct Row {
    const char* why;
    float T, z, v, vt, d, a;
    float alt, rate;
  };
  const Row rows[] = {
      {"3.125 s to reach 25 ft/s, then 1.875 s at it: 3.125 x 12.5 + 25 x 1.875", 10, 0, 0, 25, 5,
       8, 85.9375f, 25},
      {"T inside the delay: the straight line z + v T", 3, 100, -10, 25, 5, 8, 70, -10},
      {"still accelerating: 2 s at 8 ft/s2", 7, 0, 0, 25, 5, 8, 16, 16},
      {"a level-off from 40 ft/s: 5 x 40 + 40 x 40 / 16", 10, 0, 40, 0, 5, 8, 300, 0},
      {"a negative delay runs back 2.5 s at 10 ft/s, then 1.25 s slowing to 0", 10, 0, 10, 0, -2.5f,
       8, -18.75f, 0},
      {"at T 0 nothing moves", 0, 50, 10, 25, 5, 8, 50, 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    const ProjectedState p = project_altitude(row.T, row.z, row.v, row.vt, row.d, row.a);
    EXPECT_FLOAT_EQ(p.alt_ft, row.alt);
    EXPECT_FLOAT_EQ(p.rate_fps, row.rate);
  }
}

TEST(Projection, SeparationOverTheClosestApproachWindow) {
  struct Row {
    const char* why;
    float true_tau, modified_tau;
    float ground_level;
    bool descend_inhibit;
    float own_alt, own_rate, target;
    Sense sense;
    float intruder_alt, intruder_rate;
    float separation;
  };
  const Row rows[] = {
      // Own level climbing after 5 s: 39.0625 + 25 x (T - 8.125) ft by T.
      {"both window ends capped at TAU_CAP[4] 30 s: 585.9375 + 100", 50, 40, kNoGround, false, 8000,
       0, 25, Sense::Climb, 7900, 0, 685.9375f},
      {"an intruder below the ground is taken on it: 1335.9375 - 0", 20, 20, 0, false, 1000, 0, 25,
       Sense::Climb, 500, -50, 1335.9375f},
      {"without a ground reference it is not: 1335.9375 + 500", 20, 20, kNoGround, false, 1000, 0,
       25, Sense::Climb, 500, -50, 1835.9375f},
      // Own descending from 1000 ft: 789.0625 ft at 15 s, 664.0625 ft at 20 s.
      {"a descend never takes own below ground + 900 ft: at the window's end, 1600 - 900", 20, 15,
       0, false, 1000, 0, -25, Sense::Descend, 2000, -20, 700},
      {"(and at its start, 2300 - 900)", 20, 15, 0, false, 1000, 0, -25, Sense::Descend, 2000, 20,
       1400},
      {"unless descents are inhibited: 1700 - 789.0625", 20, 15, 0, true, 1000, 0, -25,
       Sense::Descend, 2000, -20, 910.9375f},
      // Own descending at 20 ft/s climbs after 5 s: the gap to a level intruder 300 ft below
      // is smallest at t* = 5 + 20 / 8 = 7.5 s: 300 - 100 - 400 / 16 = 175 ft.
      {"the relative rate passes zero inside [Tm, Tt]: the inner extremum", 12, 5, kNoGround, false,
       0, -20, 25, Sense::Climb, -300, 0, 175},
      {"a modified tau above the true tau leaves no room for it: min(248.4375, 200)", 5, 12,
       kNoGround, false, 0, -20, 25, Sense::Climb, -300, 0, 200},
      {"the extremum of a descend is negated", 12, 5, kNoGround, false, 0, 20, -25, Sense::Descend,
       300, 0, 175},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Scene s;
    s.taus(row.true_tau, row.modified_tau);
    s.l.ground_level = row.ground_level;
    s.l.Descend_Inhibit = row.descend_inhibit;
    EXPECT_FLOAT_EQ(separation_at_cpa(s.l, 5, row.target, row.own_alt, row.own_rate, 8, row.sense,
                                      row.intruder_alt, row.intruder_rate, *s.itf),
                    row.separation);
  }
}

TEST(Projection, SeparationsOfANewRa) {
  // Own level at 8000 ft, a level intruder 200 ft above, both taus 20 s; the last new RA
  // 1 s ago. Own gains 335.9375 ft by 20 s after a 5 s delay, 360.9375 ft after 4 s and
  // 398.4375 ft after 2.5 s.
  struct Row {
    const char* why;
    std::uint16_t mask;
    bool own_cross, climb_inhibit;
    float since_new_ra;
    float climb, descend;
  };
  const Row rows[] = {
      {"no code held: 5 s delay, 1500 fpm both ways", 0, false, false, 1, 135.9375f, 535.9375f},
      {"a climb-side code: the descend is a level-off, delay 5 - 1 s", 1 << 1, false, false, 1,
       160.9375f, 200},
      {"a descend-side code: the climb is a level-off", 1 << 6, false, false, 1, -200, 560.9375f},
      {"own crossing: the codes held do not count", 1 << 1, true, false, 1, 135.9375f, 535.9375f},
      {"the climb inhibit: the climb is a level-off", 0, false, true, 1, -200, 535.9375f},
      {"the delay of a further RA is at least 2.5 s", 1 << 1, false, false, 4, 198.4375f, 200},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Scene s;
    s.vertical(200, 0);
    s.taus(20, 20);
    s.l.ra_code_mask = row.mask;
    s.itf->Own_Cross = row.own_cross;
    s.l.Climb_Inhibit = row.climb_inhibit;
    s.l.last_new_ra_time = s.l.now - row.since_new_ra;
    const SenseSeparations sep = sense_separations(s.l, *s.itf);
    EXPECT_FLOAT_EQ(sep.climb_ft, row.climb);
    EXPECT_FLOAT_EQ(sep.descend_ft, row.descend);
  }
}

TEST(Projection, NominalSeparationModelsThePresentResponse) {
  // A level intruder 200 ft below own at 8000 ft, both taus 20 s, the last new RA long ago
  // (a further RA waits 2.5 s). The corrective RA in force began at `started` s ago from
  // own's altitude at rate 0.
  struct Row {
    const char* why;
    int climb_strength, descend_strength;
    float started, v;
    float nominal;
  };
  const Row rows[] = {
      {"no corrective in force: delay 2.5 s, 398.4375 + 200", 0, 0, 7, 0, 598.4375f},
      {"a descend VSL only: the asked climb is a further RA, delay 2.5 s", 0, 4, 7, 0, 598.4375f},
      // Modelled as a descend: 7984 ft at -16 ft/s after 7 s, then 2.5 s and a climb to 25.
      {"a corrective climb and a descend VSL: the present response is a descend", 8, 4, 7, 0,
       476.4375f},
      {"a corrective climb 2 s old: the delay is what is left of 5 s", 8, 0, 2, 0, 585.9375f},
      // Own has not followed: modelled at 8016 ft, 16 ft/s, no delay left.
      {"own lags the model of the climb 7 s in", 8, 0, 7, 0, 710.9375f},
      {"own 50 ft/s below the start rate: not a lag, own as tracked", 8, 0, 7, -50, 348.4375f},
      {"9 s in the model no longer counts", 8, 0, 9, 0, 660.9375f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Scene s;
    s.l.Own_Tracked_Alt_Rate = row.v;
    s.vertical(-200, 0);
    s.taus(20, 20);
    s.l.climb_strength = row.climb_strength;
    s.l.descend_strength = row.descend_strength;
    s.l.corrective_start_time = s.l.now - row.started;
    s.l.corrective_start_alt = s.l.Own_Tracked_Alt;
    s.l.corrective_start_rate = 0;
    EXPECT_FLOAT_EQ(project_cpa(s.l, Sense::Climb, 8, *s.itf).nominal_ft, row.nominal);
  }

  // The mirror: a descend asked while a corrective climb is in force, the intruder above.
  Scene s;
  s.vertical(200, 0);
  s.taus(20, 20);
  s.l.climb_strength = 8;
  s.l.corrective_start_time = s.l.now - 7;
  s.l.corrective_start_alt = s.l.Own_Tracked_Alt;
  EXPECT_FLOAT_EQ(project_cpa(s.l, Sense::Descend, 8, *s.itf).nominal_ft, 476.4375f);
}

TEST(Projection, IncreaseSeparationHoldsTheRateThenAcceleratesHarder) {
  // A corrective climb 10 s old, own climbing at 25 ft/s, a level intruder 250 ft above,
  // both taus 15 s. Nominal: 375 - 250. Increase: own at 2.5 s is 62.5 ft up at 25 ft/s,
  // then 11.2 ft/s2 to 41.666668 ft/s over the 12.5 s left.
  Scene s;
  s.l.Own_Tracked_Alt_Rate = 25;
  s.vertical(250, 0);
  s.taus(15, 15);
  s.l.climb_strength = 8;
  s.l.corrective_start_time = s.l.now - 10;
  const float ta = (41.666668f - 25) / 11.2f;
  const double expected = 62.5 + ta * (25 + 5.6 * ta) + 41.666668 * (12.5 - ta) - 250;
  CpaSeparations cpa = project_cpa(s.l, Sense::Climb, 8, *s.itf);
  EXPECT_FLOAT_EQ(cpa.nominal_ft, 125);
  EXPECT_NEAR(cpa.increase_ft, expected, 0.01);
  EXPECT_NEAR(cpa.increase_ft, 320.93, 0.01);
  EXPECT_EQ(s.itf->true_tau, 15.0f) << "restored exactly";
  EXPECT_EQ(s.itf->modified_tau, 15.0f);

  // Taus shorter than the hold are shifted to 0, and restored.
  s.taus(2, 1.5f);
  cpa = project_cpa(s.l, Sense::Climb, 8, *s.itf);
  EXPECT_EQ(s.itf->true_tau, 2.0f);
  EXPECT_EQ(s.itf->modified_tau, 1.5f);

  // A corrective descend: the rate held is at least 1500 fpm down (descend_rate_limit(8)).
  // Own at -10 ft/s reaches -25 in 1.875 s: 2.5 s later it is 48.4375 ft lower, then
  // accelerates to -41.666668 ft/s. The level intruder is 250 ft below.
  Scene d;
  d.l.Own_Tracked_Alt_Rate = -10;
  d.vertical(-250, 0);
  d.taus(15, 15);
  d.l.descend_strength = 8;
  d.l.corrective_start_time = d.l.now - 10;
  const double own_drop = 48.4375 + ta * (25 + 5.6 * ta) + 41.666668 * (12.5 - ta);
  EXPECT_NEAR(project_cpa(d.l, Sense::Descend, 8, *d.itf).increase_ft, own_drop - 250, 0.01);
}

TEST(Projection, ProjectedSeparationOfDetection) {
  struct Row {
    const char* why;
    float rz, rzd, true_tau, modified_tau, cap;
    float result;
  };
  const Row rows[] = {
      {"both projections below zero: the one nearer, max(-100, -50)", 100, -10, 20, 15, 30, -50},
      {"on both sides of zero: 0", 100, -10, 20, 5, 30, 0},
      {"touching zero: 0", 100, -10, 10, 5, 30, 0},
      {"both above zero: min(300, 250)", 100, 10, 20, 15, 30, 250},
      {"the cap applies to both taus", 100, -10, 50, 40, 30, -200},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_FLOAT_EQ(project_separation(row.rz, row.rzd, row.true_tau, row.modified_tau, row.cap),
                    row.result);
  }
}

}  // namespace
}  // namespace tcas::threat
