// Encounters flown cycle by cycle through the C interface, read back from the records a host
// gets after every run: the advisory (code, aural text, limits in fpm, mode), the display
// state, each intruder's display record, the state report and the log. Own level at 8000 ft
// with the radio altimeter at 3000 ft (level 4, layer 3: alim 350 ft, zthr 600 ft, zthr_ta
// 850 ft); the intruder closes head-on at 300 ft/s and passes the RA tau (20 s) at cycle 40.
#include <functional>

#include "threat_fixture.h"

namespace tcas::threat {
namespace {

constexpr int kIntruder = 0x4A0001;
constexpr float kFpm = 59.999996f;
constexpr int kRaCycle = 40;

// Display word fields.
int display_class(const TCAS_intruder_display& d) {
  return (static_cast<unsigned>(d.display_word) >> 20) & 0xF;
}
int display_arrow(const TCAS_intruder_display& d) {
  return (static_cast<unsigned>(d.display_word) >> 16) & 0xF;
}
unsigned display_score(const TCAS_intruder_display& d) {
  return static_cast<unsigned>(d.display_word) & 0xFFFFu;
}
// The score bits as the outputs make them from a score.
unsigned score_bits(float score) {
  return static_cast<unsigned>(static_cast<int>(score + 0.5f)) & 0xFFFFu;
}

// The first cycle whose exact geometry has a modified tau below the threshold.
int first_cycle_below(const Closure& line, double dmod, double tau) {
  for (int k = 0; k < 200; ++k)
    if (line.modified_tau(k, dmod) < tau) return k;
  return -1;
}

// An encounter: the horizontal closure and both altitudes by cycle.
struct Flight {
  double h0 = Closure::passing_at(kRaCycle, DMOD[4], 20, 300, 0).h0;
  std::function<double(int)> own = [](int) { return 8000.0; };
  std::function<double(int)> intruder = [](int) { return 8200.0; };
  int address = kIntruder;
  int aircraft_number = 1;
  float bearing = 0;

  TCAS_intruder_input report(int k) const {
    TCAS_intruder_input in =
        intruder_at(static_cast<float>(std::hypot(h0 - 300.0 * k, intruder(k) - own(k))),
                    static_cast<float>(intruder(k)), address);
    in.aircraft_number = aircraft_number;
    in.bearing = bearing;
    return in;
  }
};

// What a host reads after one run, with the track and the report to explain it.
struct Outcome {
  TCAS_advisory adv;
  TCAS_display_state state;
  TCAS_intruder_display display;
  ItfEntry track;  // a copy, as the run left it
  bool tracked;
  StateReport report;
  float own_alt, own_rate;
};

// Flies the flight (and any other intruders) for the cycles, with an own input shaped by
// `own_input` when given.
std::vector<Outcome> fly(EncounterDriver& d, const Flight& f, int cycles,
                         const std::vector<Flight>& others = {},
                         std::function<void(TCAS_own_input&, int)> own_input = {}) {
  std::vector<Outcome> out;
  for (int k = 0; k < cycles; ++k) {
    TCAS_own_input own = own_at(static_cast<float>(f.own(k)));
    if (own_input) own_input(own, k);
    std::vector<TCAS_intruder_input> reports{f.report(k)};
    for (const Flight& o : others) reports.push_back(o.report(k));
    d.cycle(own, reports);
    Outcome o{d.advisory(),
              d.state(),
              d.display(0),
              {},
              false,
              d.report(),
              d.logic().Own_Tracked_Alt,
              d.logic().Own_Tracked_Alt_Rate};
    if (const ItfEntry* t = d.track(f.address)) {
      o.track = *t;
      o.tracked = true;
    }
    out.push_back(o);
  }
  return out;
}

void expect_no_advisory(const Outcome& o) {
  EXPECT_EQ(o.adv.vs_min, -10000.0f);
  EXPECT_EQ(o.adv.vs_max, 10000.0f);
  EXPECT_EQ(o.adv.vs_target, 10000.0f);
  EXPECT_EQ(o.state.combined_control, 0);
  EXPECT_EQ(o.state.up_sense + o.state.down_sense + o.state.crossing, 0);
  EXPECT_EQ(o.state.target_rate_fpm, 0.0f);
}

class AdvisoryEncounter : public ::testing::Test {
 protected:
  void SetUp() override { process_mode_flag = false; }
  void TearDown() override { process_mode_flag = false; }
};

TEST_F(AdvisoryEncounter, HeadOnTrafficResolutionAndClearOfConflict) {
  // Both level, the intruder 200 ft above or below. The TA comes at the first cycle whose
  // modified tau with DMOD_TA[4] = 2916.5 ft is below TAU_TA[4] = 30 s, cycle 29: the
  // eleven runs before it leave traffic_repeat at 4, and the intruder goes from proximate
  // (within 6 NM and 1200 ft from its first live cycle) to TA, a new TA: TRAFFIC, code 14
  // as no TA was counted before. The RA at cycle 40 is a corrective away from the intruder:
  // its code and aural once, then code 0 with the same limits while own stays level (the
  // nominal 1500 fpm response keeps the separation: no increase). It ends by a failed range
  // test after closest approach, held one cycle: CLEAR OF CONFLICT in the cycle after the
  // first failing one, 28 s after the RA began.
  struct Row {
    const char* why;
    double above;
    int code;
    const char* text;
    int combined, up, down;
    float vs_min, vs_max, target_fpm;
  };
  const Row rows[] = {
      {"intruder above: descend", 200, 2, "DESCEND", 3, 0, 1, -10000, -1500, -25 * kFpm},
      {"intruder below: climb", -200, 1, "CLIMB", 2, 1, 0, 1500, 10000, 25 * kFpm},
  };
  const int ta_cycle =
      first_cycle_below(Closure::passing_at(kRaCycle, DMOD[4], 20, 300, 200), DMOD_TA[4], 30);
  ASSERT_EQ(ta_cycle, 29);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Flight f;
    f.intruder = [&row](int) { return 8000 + row.above; };
    EncounterDriver d;
    const std::vector<Outcome> run = fly(d, f, 76);
    int first_fail = -1;
    for (int k = kRaCycle; k < 76 && first_fail < 0; ++k)
      if (run[k].report.value(1, "Range_Test") == "Fail") first_fail = k;
    ASSERT_GT(first_fail, kRaCycle);
    const int clear = first_fail + 1;
    EXPECT_EQ(clear, 68);
    for (int k = 0; k < 76; ++k) {
      SCOPED_TRACE(k);
      const Outcome& o = run[k];
      EXPECT_EQ(o.adv.mode, 0) << "RA mode throughout";
      EXPECT_EQ(o.display.filled, 1);
      EXPECT_EQ(o.display.rel_alt, static_cast<float>(row.above));
      EXPECT_EQ(display_arrow(o.display), 0) << "level";
      if (k < ta_cycle) {
        EXPECT_EQ(o.adv.code, 0);
        expect_no_advisory(o);
        EXPECT_EQ(display_class(o.display), k == 0 ? 0 : 1) << "pending, then proximate";
        if (k > 0) {
          EXPECT_EQ(display_score(o.display), score_bits(200 - o.track.r * 0.0001645788f));
        }
      } else if (k < kRaCycle) {
        EXPECT_EQ(o.adv.code, k == ta_cycle ? 14 : 0);
        EXPECT_STREQ(o.adv.text, k == ta_cycle ? "TRAFFIC" : "");
        expect_no_advisory(o);
        EXPECT_EQ(display_class(o.display), 2);
        // Beyond DMOD_TA, closing: 400 w less the time to closest approach.
        EXPECT_EQ(display_score(o.display), score_bits(o.track.r / o.track.rd + 800));
      } else if (k < clear) {
        EXPECT_EQ(o.adv.code, k == kRaCycle ? row.code : 0);
        EXPECT_STREQ(o.adv.text, k == kRaCycle ? row.text : "");
        EXPECT_EQ(o.adv.vs_min, row.vs_min);
        EXPECT_EQ(o.adv.vs_max, row.vs_max);
        EXPECT_EQ(o.adv.vs_target, row.above > 0 ? -1500.0f : 1500.0f);
        EXPECT_EQ(o.state.combined_control, row.combined);
        EXPECT_EQ(o.state.vertical_control, 0);
        EXPECT_EQ(o.state.up_sense, row.up);
        EXPECT_EQ(o.state.down_sense, row.down);
        EXPECT_EQ(o.state.crossing, 0);
        EXPECT_EQ(o.state.target_rate_fpm, row.target_fpm);
        EXPECT_EQ(display_class(o.display), 3);
        EXPECT_EQ(display_score(o.display), 0x04B0u);
      } else {
        EXPECT_EQ(o.adv.code, k == clear ? 13 : 0);
        EXPECT_STREQ(o.adv.text, k == clear ? "CLEAR OF CONFLICT" : "");
        EXPECT_EQ(o.adv.vs_min, -10000.0f);
        EXPECT_EQ(o.state.combined_control, k == clear ? 1 : 0);
        EXPECT_EQ(display_class(o.display), k < clear + 8 ? 2 : 1)
            << "a TA for the 8 cycles of the hold, then proximate";
      }
    }
    EXPECT_EQ(run[1].track.Intruder_Status, 1);
  }
}

TEST_F(AdvisoryEncounter, TrafficOfASecondIntruder) {
  // A second intruder 700 ft above, from 90 degrees: a TA (700 < 850 ft) but never a threat
  // (beyond zthr with no vertical closure). Its TA begins at the cycle its own geometry
  // gives. Four runs after the first TRAFFIC aural traffic_repeat is 4 again and the first
  // intruder is still a TA, so TRAFFIC sounds as code 15; two runs after, the count is 2
  // and the new TA passes without an aural.
  struct Row {
    const char* why;
    int after;  // runs after the first TRAFFIC
    int code;
  };
  const Row rows[] = {
      {"four runs after: TRAFFIC again, code 15", 4, 15},
      {"two runs after: no aural", 2, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Flight first;
    Flight second;
    const int second_ta = 29 + row.after;
    const Closure line = Closure::passing_at(second_ta, DMOD_TA[4], 30, 300, 700);
    ASSERT_EQ(first_cycle_below(line, DMOD_TA[4], 30), second_ta);
    second.h0 = line.h0;
    second.intruder = [](int) { return 8700.0; };
    second.address = 0x4A0002;
    second.aircraft_number = 2;
    second.bearing = 1.5707964f;
    EncounterDriver d;
    std::vector<int> codes;
    for (int k = 0; k <= kRaCycle; ++k) {
      d.cycle(own_at(8000), {first.report(k), second.report(k)});
      codes.push_back(d.advisory().code);
      if (k == second_ta) {
        EXPECT_EQ(display_class(d.display(1)), 2) << "its TA";
        EXPECT_EQ(d.logic().prev_ta_count, 1) << "the first is still counted";
      }
      EXPECT_NE(display_class(d.display(1)), 3) << k;
    }
    for (int k = 0; k <= kRaCycle; ++k) {
      SCOPED_TRACE(k);
      const int expected = k == 29 ? 14 : k == second_ta ? row.code : k == kRaCycle ? 2 : 0;
      EXPECT_EQ(codes[k], expected);
    }
  }
}

TEST_F(AdvisoryEncounter, CrossingDescend) {
  // The intruder climbs at 40 ft/s from below; the crossing RA waits for 600 ft and comes
  // at cycle 43 as a descend through its altitude (the resolution tests work out why).
  // The composite finds crossing geometry (descend, rz >= 100 ft) with a corrective word:
  // CROSSING DESCEND and the crossing indication. Code 6 is held and the intruder moves
  // (|zdint| >= 10), and own is below the intruder's altitude at closest approach p, so it
  // is the intruder that crosses: Int_Cross. The indication stays until no RA is held; the
  // flag clears once the crossing is complete, the intruder 100 ft above own, or closest
  // approach is less than 4 s away.
  Flight f;
  f.h0 = Closure::passing_at(kRaCycle, DMOD[4], 20, 300, 0).h0;
  f.intruder = [](int k) { return 7300 + 40.0 * (k - 40); };
  EncounterDriver d;
  const std::vector<Outcome> run = fly(d, f, 72);
  const int K = 43;
  for (int k = 0; k < K; ++k) ASSERT_EQ(run[k].track.threat_state, 0) << k;
  const Outcome& at = run[K];
  EXPECT_EQ(at.adv.code, 4);
  EXPECT_STREQ(at.adv.text, "CROSSING DESCEND");
  EXPECT_EQ(at.adv.vs_max, -1500.0f);
  EXPECT_EQ(at.adv.vs_target, -1500.0f);
  EXPECT_EQ(at.state.combined_control, 3);
  EXPECT_EQ(at.state.vertical_control, 1);
  EXPECT_EQ(at.state.crossing, 1);
  EXPECT_EQ(at.report.own_value("Vertical_Control"), "Crossing");
  const ItfEntry& t = at.track;
  EXPECT_GE(t.rz, 100);
  EXPECT_GE(std::fabs(t.zdint), 10);
  const float p = t.zint + t.zdint * std::min(30.0f, t.true_tau);
  EXPECT_LT(at.own_alt, p);
  EXPECT_EQ(at.report.value(1, "Crossing"), "Int_Cross");
  EXPECT_EQ(display_arrow(at.display), 1) << "the intruder climbs";
  EXPECT_EQ(display_class(at.display), 3);
  bool complete = false;
  int held = K;
  for (int k = K + 1; k < 72 && run[k].track.threat_state != 0; ++k) {
    SCOPED_TRACE(k);
    held = k;
    const Outcome& o = run[k];
    EXPECT_EQ(o.state.crossing, 1) << "kept while the RA is held";
    EXPECT_EQ(o.state.down_sense, 1);
    EXPECT_EQ(o.report.value(1, "Sense"), "Descend");
    // The crossing is complete once the intruder is 100 ft above own; 4 s before closest
    // approach the flags are cleared anyway.
    if (o.track.rz <= -100 || o.track.true_tau < 4) complete = true;
    EXPECT_EQ(o.report.value(1, "Crossing"), complete ? "Non_Cross" : "Int_Cross");
    EXPECT_NE(o.state.vertical_control, 1) << "the crossing is announced once";
  }
  EXPECT_TRUE(complete);
  ASSERT_LT(held + 1, 72);
  EXPECT_EQ(run[held + 1].adv.code, 13);
  EXPECT_EQ(run[held + 1].state.crossing, 0) << "no RA held";
}

TEST_F(AdvisoryEncounter, IncreaseWhenThePilotDoesNotFollow) {
  // The intruder level 50 ft above; own stays level through a corrective descend. From the
  // second cycle of the composite's corrective descend the increase test runs. Its nominal
  // separation, once own's present response is taken as it is (the lag model ends 9 s after
  // the corrective start, cycle 49), is 50 ft plus a descent from level with no delay at
  // 8 ft/s2 to 25 ft/s: g(T) = 39.0625 + 25 (T - 3.125) ft beyond 3.125 s, smallest at the
  // modified tau. Cycle 49: m = 8.8 s, 231 ft, enough. Cycle 50: m = 7.5 s, 198 ft < 200,
  // and the increase gains more than 50 ft: one hit. Cycle 51: m = 6.1 s, the gain is
  // below 50 ft: no hit (hits 2). Cycle 52: m = 4.6 s < 6 with the true tau 9.8 s >= 6:
  // the increase, INCREASE DESCENT with vs_max -2500 fpm.
  Flight f;
  f.intruder = [](int) { return 8050.0; };
  EncounterDriver d;
  const std::vector<Outcome> run = fly(d, f, 56);
  EXPECT_EQ(run[kRaCycle].adv.code, 2);
  auto nominal = [](const Outcome& o) {
    auto g = [](double T) { return T <= 3.125 ? 4 * T * T : 39.0625 + 25 * (T - 3.125); };
    return -o.track.rz +
           g(std::min(30.0, std::min<double>(o.track.modified_tau, o.track.true_tau)));
  };
  EXPECT_GE(nominal(run[49]), 200);
  EXPECT_LT(nominal(run[50]), 200);
  EXPECT_GE(run[51].track.modified_tau, 6);
  EXPECT_LT(run[52].track.modified_tau, 6);
  EXPECT_GE(run[52].track.true_tau, 6);
  for (int k = kRaCycle + 1; k < 56; ++k) {
    SCOPED_TRACE(k);
    const Outcome& o = run[k];
    const char* hits = k < 50    ? "No_Increase_Hits"
                       : k == 50 ? "One_Increase_Hit"
                                 : "Prev_Increase_Hit";
    if (k < 52) {
      EXPECT_EQ(o.report.value(1, "Strength"), "Nom_1500");
      EXPECT_EQ(o.report.value(1, "Nominal_1500fpm"), hits);
      EXPECT_EQ(o.adv.code, 0);
      EXPECT_EQ(o.adv.vs_max, -1500.0f);
      continue;
    }
    EXPECT_EQ(o.report.value(1, "Strength"), "Inc_2500");
    EXPECT_EQ(o.adv.code, k == 52 ? 9 : 0);
    EXPECT_STREQ(o.adv.text, k == 52 ? "INCREASE DESCENT" : "");
    EXPECT_EQ(o.adv.vs_max, -2500.0f);
    EXPECT_EQ(o.adv.vs_target, -2500.0f);
    EXPECT_EQ(o.state.vertical_control, 3);
    EXPECT_EQ(o.state.target_rate_fpm, -41.666668f * kFpm);
    EXPECT_EQ(o.report.own_value("Vertical_Control"), "Increase");
  }
}

TEST_F(AdvisoryEncounter, WrongSideReversal) {
  // A corrective climb against a level intruder 200 ft below. From cycle 42 the intruder
  // climbs at 40 ft/s while own stays level; the first cycle whose tracked rz is 100 ft or
  // more below the intruder puts own on the wrong side of it, and the RA is reversed to a
  // descend at once: DESCEND NOW, Reversal and Reversal_Inhibit, performed once. (The
  // climbing intruder also closes the projected separation before that: an increase.)
  Flight f;
  f.intruder = [](int k) { return 7800 + (k > 41 ? 40.0 * (k - 41) : 0.0); };
  EncounterDriver d;
  const std::vector<Outcome> run = fly(d, f, 60);
  EXPECT_EQ(run[kRaCycle].adv.code, 1);
  int wrong_side = -1;
  for (int k = kRaCycle; k < 60 && wrong_side < 0; ++k)
    if (run[k].track.rz <= -100) wrong_side = k;
  ASSERT_GT(wrong_side, kRaCycle);
  for (int k = kRaCycle + 1; k < 60; ++k) {
    SCOPED_TRACE(k);
    const Outcome& o = run[k];
    if (k < wrong_side) {
      EXPECT_EQ(o.report.value(1, "Sense"), "Climb");
      EXPECT_EQ(o.report.value(1, "Reversal"), "No_Rev");
      EXPECT_TRUE(o.adv.code == 0 || o.adv.code == 8) << o.adv.code;
      continue;
    }
    EXPECT_EQ(o.report.value(1, "Sense"), "Descend") << "reversed, and only once";
    EXPECT_EQ(o.report.value(1, "Reversal_Inhibit"), "Yes");
    EXPECT_EQ(o.report.value(1, "Consider_Reversal"), "<none>") << "not printed under the inhibit";
    if (k == wrong_side) {
      EXPECT_EQ(o.adv.code, 7);
      EXPECT_STREQ(o.adv.text, "DESCEND NOW");
      EXPECT_EQ(o.adv.vs_max, -1500.0f);
      EXPECT_EQ(o.adv.vs_min, -10000.0f);
      EXPECT_EQ(o.state.combined_control, 3);
      EXPECT_EQ(o.state.vertical_control, 2);
      EXPECT_EQ(o.report.value(1, "Reversal"), "Rev");
      EXPECT_EQ(o.report.own_value("Vertical_Control"), "Reversal");
      EXPECT_FALSE(o.track.reversal_pending) << "taken by the composite";
    } else if (o.report.value(1, "Strength") == "Nom_1500") {
      EXPECT_EQ(o.adv.code, 0);
      EXPECT_EQ(o.state.vertical_control, 0);
    }
  }
  EXPECT_EQ(wrong_side, 49);
}

TEST_F(AdvisoryEncounter, ReversalWaitsForTheLagModelToEnd) {
  // A corrective climb against a level intruder 200 ft below; from cycle 41 own descends at
  // 30 ft/s against it. Own moving against the RA would level off at or below the
  // intruder once rz <= v^2/16 (cycle 45 on). A reversal of a corrective RA measures the
  // separation the present response leaves, and while own lags the response modelled from
  // the stored corrective start (less than 9 s after it) it takes the modelled state: a
  // climb from 8000 ft that still gives alim, so the reversal is cancelled. At 9 s, cycle
  // 49, own's own state counts and the RA is reversed. Own already descends faster than
  // 1500 fpm, so the new corrective descend's target is own's rate, and maintain wins over
  // the reversal: MAINTAIN V/S at that rate.
  Flight f;
  f.own = [](int k) { return 8000 - (k > 40 ? 30.0 * (k - 40) : 0.0); };
  f.intruder = [](int) { return 7800.0; };
  EncounterDriver d;
  const std::vector<Outcome> run = fly(d, f, 56);
  EXPECT_EQ(run[kRaCycle].adv.code, 1);
  for (int k = 45; k < 49; ++k) {
    SCOPED_TRACE(k);
    const Outcome& o = run[k];
    EXPECT_LE(o.track.rz, o.own_rate * o.own_rate / 16) << "a level-off ends on the wrong side";
    EXPECT_LT(o.own_rate, -10.0f);
    EXPECT_EQ(o.report.value(1, "Sense"), "Climb") << "cancelled by the modelled response";
    EXPECT_EQ(o.adv.code, 0);
  }
  const Outcome& o = run[49];
  EXPECT_EQ(o.report.value(1, "Sense"), "Descend");
  EXPECT_EQ(o.report.value(1, "Reversal"), "Rev");
  EXPECT_EQ(o.adv.code, 10);
  EXPECT_STREQ(o.adv.text, "MAINTAIN V/S");
  EXPECT_LT(o.own_rate, -25.0f);
  EXPECT_EQ(o.adv.vs_max, o.own_rate * kFpm);
  EXPECT_EQ(o.adv.vs_target, o.own_rate * kFpm);
  EXPECT_EQ(o.state.vertical_control, 4);
  EXPECT_EQ(o.state.target_rate_fpm, o.own_rate * kFpm);
  EXPECT_EQ(o.report.own_value("Vertical_Control"), "Maintain");
  EXPECT_EQ(d.logic().corrective_start_alt, o.own_alt) << "the descend stored its own start";
}

TEST_F(AdvisoryEncounter, CrossingReversalOfAnIntruderThatLevelsOff) {
  // The intruder 300 ft above descends at 20 ft/s toward own and levels off at cycle 44.
  // The RA is a crossing climb (the intruder will be below own at closest approach): the
  // intruder crosses (Int_Cross: it moves, own is above its altitude at closest approach).
  // Once it levels, its projected altitude P rises above own; at the first cycle with own
  // below P, still 200 ft or more below it, the RA is reversed: DESCEND NOW, the crossing
  // indication kept while the RA is held.
  Flight f;
  f.intruder = [](int k) { return 8300 - 20.0 * (std::min(k, 44) - 40); };
  EncounterDriver d;
  const std::vector<Outcome> run = fly(d, f, 56);
  const Outcome& at = run[kRaCycle];
  EXPECT_EQ(at.adv.code, 3);
  EXPECT_STREQ(at.adv.text, "CROSSING CLIMB");
  EXPECT_EQ(at.state.crossing, 1);
  EXPECT_EQ(at.report.value(1, "Crossing"), "Int_Cross");
  EXPECT_GE(std::fabs(at.track.zdint), 10);
  EXPECT_GT(at.own_alt, at.track.zint + at.track.zdint * std::min(30.0f, at.track.true_tau));
  auto P = [](const Outcome& o) {
    return o.track.zint + o.track.zdint * std::min(30.0f, o.track.true_tau);
  };
  int reversed = -1;
  for (int k = kRaCycle + 1; k < 56 && reversed < 0; ++k) {
    SCOPED_TRACE(k);
    const Outcome& o = run[k];
    if (o.report.value(1, "Sense") == "Descend") {
      reversed = k;
      EXPECT_LT(o.own_alt, P(o));
      EXPECT_GE(-o.track.rz, 200);
    } else {
      EXPECT_GE(o.own_alt, P(o)) << "no reversal while own is above P";
      EXPECT_EQ(o.report.value(1, "Crossing"), "Int_Cross");
    }
  }
  ASSERT_EQ(reversed, 46);
  EXPECT_EQ(run[46].adv.code, 7);
  EXPECT_STREQ(run[46].adv.text, "DESCEND NOW");
  EXPECT_EQ(run[46].state.vertical_control, 2);
  EXPECT_EQ(run[46].state.crossing, 1);
  EXPECT_EQ(run[46].report.value(1, "Reversal_Inhibit"), "Yes");
  EXPECT_EQ(run[47].adv.code, 0);
  EXPECT_EQ(run[47].state.crossing, 1) << "kept while an RA is held";
}

TEST_F(AdvisoryEncounter, CrossingOfOwnThroughALevelIntruder) {
  // Own climbs at 50 ft/s toward a level intruder at 8000 ft and levels off at 7750 ft. The
  // threat comes once own's projected separation falls below zthr (cycle 42, as own slows):
  // a climb through the intruder's altitude. Own climbs faster than 1500 fpm, so the RA is
  // to maintain that rate, with the crossing indication; the intruder is level, so own
  // crosses (Own_Cross).
  struct Row {
    const char* why;
    double intruder_rate;  // ft/s from cycle 43
  };
  const Row rows[] = {
      {"own levels off short of the intruder: the climb no longer beats the descend by 100 ft, "
       "the RA is reversed",
       0},
      {"the intruder starts down at 50 ft/s: with own above its altitude at closest approach "
       "it becomes the one crossing (Int_Cross), and nothing is reversed",
       -50},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Flight f;
    f.own = [](int k) { return 7700 + 50.0 * (std::min(k, 41) - 40); };
    f.intruder = [&row](int k) { return 8000 + (k > 42 ? row.intruder_rate * (k - 42) : 0.0); };
    EncounterDriver d;
    const std::vector<Outcome> run = fly(d, f, 60);
    const int K = 42;
    ASSERT_EQ(run[K - 1].track.threat_state, 0);
    const Outcome& at = run[K];
    EXPECT_EQ(at.adv.code, 10);
    EXPECT_STREQ(at.adv.text, "MAINTAIN V/S");
    EXPECT_EQ(at.adv.vs_min, at.own_rate * kFpm) << "the target is own's rate";
    EXPECT_EQ(at.state.combined_control, 2);
    EXPECT_EQ(at.state.vertical_control, 4);
    EXPECT_EQ(at.state.crossing, 1);
    EXPECT_EQ(at.report.value(1, "Crossing"), "Own_Cross");
    EXPECT_EQ(at.report.own_value("Vertical_Control"), "Crossing_Maintain");
    if (row.intruder_rate == 0) {
      // The separations test of Own_Cross: own still 200 ft or more below, not past the
      // level intruder's altitude.
      ASSERT_EQ(run[43].report.value(1, "Sense"), "Climb");
      const Outcome& o = run[44];
      EXPECT_EQ(o.report.value(1, "Sense"), "Descend");
      EXPECT_GE(-o.track.rz, 200);
      EXPECT_EQ(o.adv.code, 7);
      EXPECT_STREQ(o.adv.text, "DESCEND NOW");
      EXPECT_EQ(o.state.crossing, 1);
      continue;
    }
    int reclassified = -1;
    for (int k = K + 1; k < 60 && run[k].track.threat_state != 0; ++k) {
      SCOPED_TRACE(k);
      const Outcome& o = run[k];
      EXPECT_EQ(o.report.value(1, "Sense"), "Climb");
      const float P = o.track.zint + o.track.zdint * std::min(30.0f, o.track.true_tau);
      const bool past = o.own_alt > P && std::fabs(o.track.zdint) >= 10;
      if (reclassified < 0 && o.report.value(1, "Crossing") == "Int_Cross") {
        reclassified = k;
        EXPECT_TRUE(past);
        EXPECT_GE(-o.track.rz, 100);
        EXPECT_GT(o.track.true_tau, 10);
      } else if (reclassified < 0) {
        EXPECT_FALSE(past) << "re-classified at the first cycle own is past";
        EXPECT_EQ(o.report.value(1, "Crossing"), "Own_Cross");
      }
    }
    EXPECT_EQ(reclassified, 44);
  }
}

TEST_F(AdvisoryEncounter, WeakenedCorrectiveClimbStaysCorrective) {
  // Own follows a corrective climb against a level intruder 200 ft below, climbing at
  // 40 ft/s from cycle 41; ten cycles after the RA it weakens to VSL 0 (the resolution
  // tests work out the cycle). In that run step 4 clears Corrective_Climb (limit 0, own not
  // descending) and step 7 sets it again (VSL 0 after a corrective): ADJUST V/S with
  // vs_min 0 and up_sense 2, audible because the corrective flag was set. Afterwards the
  // strengths stay 4 and the flag is only cleared when a side weakens, so the advisory
  // stays "corrective VSL 0", silent, until the RA ends.
  Flight f;
  f.own = [](int k) { return 8000 + (k > 40 ? 40.0 * (k - 40) : 0.0); };
  f.intruder = [](int) { return 7800.0; };
  EncounterDriver d;
  const std::vector<Outcome> run = fly(d, f, 70);
  EXPECT_EQ(run[kRaCycle].adv.code, 1);
  const int weakened = kRaCycle + 10;
  EXPECT_EQ(run[weakened - 1].report.value(1, "Strength"), "Nom_1500");
  int end = -1;
  for (int k = weakened; k < 70 && end < 0; ++k) {
    SCOPED_TRACE(k);
    const Outcome& o = run[k];
    if (o.track.threat_state == 0) {
      end = k;
      break;
    }
    EXPECT_EQ(o.report.value(1, "Strength"), "VSL_0");
    EXPECT_EQ(o.adv.code, k == weakened ? 5 : 0);
    EXPECT_STREQ(o.adv.text, k == weakened ? "ADJUST V/S" : "");
    EXPECT_EQ(o.adv.vs_min, 0.0f);
    EXPECT_FALSE(std::signbit(o.adv.vs_min));
    EXPECT_EQ(o.adv.vs_max, 10000.0f);
    EXPECT_EQ(o.adv.vs_target, 0.0f);
    EXPECT_EQ(o.state.combined_control, 2);
    EXPECT_EQ(o.state.up_sense, 2);
    EXPECT_EQ(o.state.target_rate_fpm, 0.0f);
    EXPECT_EQ(o.report.own_value("Corrective_Climb"), "Y");
    EXPECT_EQ(o.report.own_value("Composite_RA"), "Neg,VSL0,No_Des_VSL");
  }
  ASSERT_GT(end, weakened);
  EXPECT_EQ(run[end].adv.code, 13) << "ended by the range test";
  EXPECT_EQ(run[end].report.own_value("Corrective_Climb"), "N");
}

TEST_F(AdvisoryEncounter, TrafficOnlyAndStandby) {
  // The mode selector caps the level: 2 gives traffic advisories only (no RA, mode 2), 1
  // standby (no TA either, mode 1). The limits are those of no advisory in both.
  struct Row {
    const char* why;
    int selector;
    int mode;
    int traffic_cycle;  // -1: none
  };
  const Row rows[] = {
      {"TA only", 2, 2, 29},
      {"standby", 1, 1, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Flight f;
    EncounterDriver d;
    const std::vector<Outcome> run =
        fly(d, f, 50, {}, [&row](TCAS_own_input& own, int) { own.mode_selector = row.selector; });
    for (int k = 0; k < 50; ++k) {
      SCOPED_TRACE(k);
      const Outcome& o = run[k];
      EXPECT_EQ(o.adv.mode, row.mode);
      EXPECT_EQ(o.adv.code, k == row.traffic_cycle ? 14 : 0);
      expect_no_advisory(o);
      if (row.selector == 2 && k >= 29) {
        EXPECT_EQ(display_class(o.display), 2) << "a TA, never an RA";
      }
    }
  }
}

TEST_F(AdvisoryEncounter, NoPreventiveAdvisoryIsLeftByATrackRemovedInProcessMode) {
  // In process mode a threat whose reports stop for one cycle is removed at once, and its
  // code with it: the run has no RA held, so no advisory at all (and no clear of conflict,
  // which needs a failed range test).
  Flight f;
  EncounterDriver d;
  process_mode_flag = true;
  for (int k = 0; k <= 41; ++k) d.cycle(own_at(8000), {f.report(k)});
  ASSERT_EQ(d.advisory().vs_max, -1500.0f);
  d.cycle(own_at(8000), {});
  EXPECT_EQ(d.track(kIntruder), nullptr);
  EXPECT_EQ(d.advisory().code, 0);
  EXPECT_EQ(d.advisory().mode, 0);
  EXPECT_EQ(d.advisory().vs_min, -10000.0f);
  EXPECT_EQ(d.advisory().vs_max, 10000.0f);
  EXPECT_EQ(d.advisory().vs_target, 10000.0f);
  EXPECT_EQ(d.state().combined_control, 0);
  EXPECT_EQ(d.state().down_sense, 0);
}

TEST_F(AdvisoryEncounter, AThreatThatMissesOneReportIsResolvedAfreshWhenItReportsAgain) {
  // Outside process mode a threat whose report is missed for one cycle is kept as dropped
  // and its RA ends in that run, without clear of conflict (a lost track is no proof of
  // separation). When it reports again it is current: detection tests it afresh, it is a
  // new threat on the same collision course, and its RA runs to clear of conflict.
  Flight f;
  EncounterDriver d;
  int clear = -1;
  for (int k = 0; k < 76; ++k) {
    SCOPED_TRACE(k);
    std::vector<TCAS_intruder_input> reports;
    if (k != 42) reports.push_back(f.report(k));
    d.cycle(own_at(8000), reports);
    const ItfEntry* t = d.track(kIntruder);
    ASSERT_NE(t, nullptr);
    if (k < 42) continue;
    if (k == 42) {
      EXPECT_TRUE(t->dropped);
      EXPECT_EQ(d.advisory().code, 0);
      EXPECT_EQ(d.advisory().vs_max, 10000.0f) << "the RA ended";
      EXPECT_EQ(d.state().combined_control, 0) << "no advisory, no clear of conflict";
      EXPECT_LE(t->Intruder_Status, 3);
      continue;
    }
    EXPECT_FALSE(t->dropped);
    if (k == 43) {
      EXPECT_EQ(d.advisory().code, 2);
      EXPECT_STREQ(d.advisory().text, "DESCEND");
      EXPECT_EQ(d.report().value(1, "Intruder_Status"), "RA");
      EXPECT_EQ(display_class(d.display(0)), 3);
    }
    if (d.advisory().code == 13) clear = k;
    if (clear < 0) {
      EXPECT_EQ(d.advisory().vs_max, -1500.0f) << "the new RA is held";
    }
  }
  EXPECT_EQ(clear, 68) << "ends as the uninterrupted RA does";
}

// The state report of the head-on encounter with the intruder above, around its RA: the
// composite lines and the intruder's lines from the display arrow on, by hand.
TEST_F(AdvisoryEncounter, StateReportsAroundTheRa) {
  Flight f;
  EncounterDriver d;
  const std::vector<Outcome> run = fly(d, f, 70);
  auto composite_lines = [](const StateReport& r) {
    std::vector<std::string> lines;
    for (const char* key : {"Broadcast Cycle", "Combined_Control", "Corrective_Climb",
                            "Corrective_Descend", "Vertical_Control", "Composite_RA"})
      lines.push_back(std::string(key) + " = " + r.own_value(key));
    return lines;
  };
  auto score = [](const Outcome& o) {
    char text[40];
    std::snprintf(text, sizeof text, "Traffic_Score = %.1f",
                  static_cast<double>(o.track.Traffic_Score));
    return std::string(text);
  };
  // Closing, the taus are capped (Cap_Tau); diverging (rd > 10 ft/s) the range test clears
  // it. Tau_Rising keeps the count of the closing cycles after closest approach.
  auto block = [](const Outcome& o, const char* status, const std::string& score_line,
                  std::vector<std::string> tail) {
    std::vector<std::string> lines = {"Display_Arrow = No_Arrow",
                                      std::string("Intruder_Status = ") + status,
                                      "Level_Wait = 0",
                                      std::string("Cap_Tau = ") + (o.track.rd > 10 ? "No" : "Yes"),
                                      "Other_VRC = No_Intent",
                                      "Other_Alt_Reporting = T",
                                      "Tau_Rising = " + std::to_string(o.track.Tau_Rising),
                                      score_line};
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
  };
  const std::vector<std::string> threat_pass = {
      "Crossing = Non_Cross",  "Range_Test = Pass",
      "Reversal = No_Rev",     "Consider_Reversal = No_Hit",
      "Reversal_Inhibit = No", "Sense = Descend",
      "Strength = Nom_1500",   "Nominal_1500fpm = No_Increase_Hits",
      "TCAS_LEVEL_OFF = No"};
  std::vector<std::string> threat_held = threat_pass;
  threat_held[1] = "Range_Test = Fail";

  // Cycle 39: a TA beyond DMOD_TA closing at 300 ft/s: 800 less the time to closest approach.
  const Outcome& ta = run[39];
  EXPECT_NEAR(ta.track.Traffic_Score, 800 + ta.track.r / ta.track.rd, 1e-3);
  EXPECT_EQ(composite_lines(ta.report),
            (std::vector<std::string>{"Broadcast Cycle = 8", "Combined_Control = No_Adv",
                                      "Corrective_Climb = N", "Corrective_Descend = N",
                                      "Vertical_Control = Other", "Composite_RA = No_RA"}));
  EXPECT_EQ(ta.track.Tau_Rising, 0);
  EXPECT_EQ(ta.report.block_from(1, "Display_Arrow"), block(ta, "TA", score(ta), {"Non-Threat"}));
  // Cycles 40 and 41: the corrective descend, the broadcast cycle counting down from 8.
  for (int k : {40, 41}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(composite_lines(run[k].report),
              (std::vector<std::string>{"Broadcast Cycle = " + std::to_string(47 - k),
                                        "Combined_Control = Cor_Des", "Corrective_Climb = N",
                                        "Corrective_Descend = Y", "Vertical_Control = Other",
                                        "Composite_RA = Descend"}));
    EXPECT_EQ(run[k].track.Tau_Rising, 0);
    EXPECT_EQ(run[k].report.block_from(1, "Display_Arrow"),
              block(run[k], "RA", "Traffic_Score = 1200.0", threat_pass));
  }
  // Cycle 67: held for a cycle after the range test failed; 27 runs of the RA leave the
  // broadcast cycle at 7 - (27 mod 8) = 4.
  EXPECT_EQ(composite_lines(run[67].report),
            (std::vector<std::string>{"Broadcast Cycle = 4", "Combined_Control = Cor_Des",
                                      "Corrective_Climb = N", "Corrective_Descend = Y",
                                      "Vertical_Control = Other", "Composite_RA = Descend"}));
  EXPECT_GT(run[67].track.rd, 10) << "diverging";
  EXPECT_LT(run[67].track.Tau_Rising, 3);
  EXPECT_EQ(run[67].report.block_from(1, "Display_Arrow"),
            block(run[67], "RA", "Traffic_Score = 1200.0", threat_held));
  // Cycle 68: ended. Clear of conflict, the corrective flag cleared as its side weakened to
  // nothing, the broadcast cycle back to 8; a TA again (held), inside DMOD_TA: 1000 less
  // the range.
  const Outcome& end = run[68];
  EXPECT_NEAR(end.track.Traffic_Score, 1000 - end.track.r * 0.0001645788f, 1e-3);
  EXPECT_EQ(composite_lines(end.report),
            (std::vector<std::string>{"Broadcast Cycle = 8", "Combined_Control = Clear_Conf",
                                      "Corrective_Climb = N", "Corrective_Descend = N",
                                      "Vertical_Control = Other", "Composite_RA = No_RA"}));
  EXPECT_EQ(end.report.block_from(1, "Display_Arrow"),
            block(end, "TA", score(end), {"Non-Threat"}));
  EXPECT_EQ(composite_lines(run[69].report)[1], "Combined_Control = No_Adv");
}

// The "O" and "I" lines of the head-on encounter, in process mode with logging: each run's
// advisory as the record has it, and each display record the run filled.
TEST_F(AdvisoryEncounter, LogLinesOfAnEncounter) {
  hook::write_ini("[Logging]\nEnabled=1\n");
  Flight f;
  std::string expected;
  int instance = -1;
  {
    EncounterDriver d(TCAS_FLAG_PROCESS_MODE);
    instance = d.logic().instance_number;
    for (int k = 0; k < 70; ++k) {
      d.cycle(own_at(8000), {f.report(k)});
      const TCAS_advisory& a = d.advisory();
      const TCAS_intruder_display& disp = d.display(0);
      const ItfEntry* t = d.track(kIntruder);
      char line[160];
      std::snprintf(line, sizeof line, "O %d <t> %d %+6.0f %+6.0f %+6.0f %d\n", instance, a.code,
                    static_cast<double>(a.vs_min), static_cast<double>(a.vs_max),
                    static_cast<double>(a.vs_target), a.mode);
      expected += line;
      std::snprintf(line, sizeof line, "I %d <t> @%03d %c - %+6.0f %5.2f\n", instance, kIntruder,
                    "OPTR"[display_class(disp)], static_cast<double>(disp.rel_alt),
                    static_cast<double>(t->r * 0.0001645788f));
      expected += line;
    }
  }
  char name[40];
  std::snprintf(name, sizeof name, "trafficlogic.%d.log", instance);
  const std::string log = hook::mask_ticks(hook::read_file(name));
  const std::size_t first = log.find("O ");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.substr(first), expected);
  for (const char* line :
       {"O <n> <t> 14 -10000 +10000 +10000 0\n", "O <n> <t> 2 -10000  -1500  -1500 0\n",
        "O <n> <t> 0 -10000  -1500  -1500 0\n", "O <n> <t> 13 -10000 +10000 +10000 0\n",
        "I <n> <t> @4849665 T -   +200 ", "I <n> <t> @4849665 R -   +200 "}) {
    std::string wanted = line;
    wanted.replace(2, 3, std::to_string(instance));
    EXPECT_NE(log.find(wanted), std::string::npos) << wanted;
  }
  hook::remove_instance_files();
}

}  // namespace
}  // namespace tcas::threat
