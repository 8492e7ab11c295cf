// Encounters with several threats at once flown through the C interface: threats above and
// below, on the same side, a threat added while an RA is held, conflict and increase
// deferrals (also against a coordinating threat), garbled reports of a held threat, and
// the limits of 20 threats and 20 posts in one cycle. Own level at 8000 ft
// with the radio altimeter at 8000 ft (level 4: TAU 20 s, DMOD 2126.6 ft; layer 3: alim 350,
// MT_ALIM_A 300, MT_ALIM_B 250 ft); intruders level, each on its own bearing, closing at
// 600 ft/s. Read back: the advisory, the display state, the state report and the hook.
#include <array>
#include <functional>

#include "threat_fixture.h"

namespace tcas::threat {
namespace {

constexpr double kClosureFps = 600;
constexpr int kDeclared = 20;  // the nearest intruder's modified tau passes 20 s here

struct Traffic {
  int address;
  double above_ft;        // intruder minus own altitude
  double farther_ft = 0;  // horizontal range beyond the nearest intruder's
  int equipage = 3;
  double rate_fps = 0;  // vertical rate, from above_ft at cycle 0
};

// Flies own level at 8000 ft against the traffic, one cycle per call.
class MultiFlight {
 public:
  explicit MultiFlight(std::vector<Traffic> traffic) : traffic_(std::move(traffic)) {}

  // The report of intruder i at cycle k (bearing i radians apart, aircraft number i + 1).
  TCAS_intruder_input report(std::size_t i, int k) const {
    const Traffic& t = traffic_[i];
    const double h = h0_ + t.farther_ft - kClosureFps * k;
    const double above = t.above_ft + t.rate_fps * k;
    TCAS_intruder_input in = intruder_at(static_cast<float>(std::hypot(h, above)),
                                         static_cast<float>(8000 + above), t.address);
    in.aircraft_number = static_cast<int>(i) + 1;
    in.bearing = static_cast<float>(0.5 * static_cast<double>(i));
    in.equipage = t.equipage;
    return in;
  }

  // One cycle; `shape` may change or drop reports (return false to drop); `before_run` as
  // for the driver.
  void cycle(std::function<bool(std::size_t, TCAS_intruder_input&)> shape = {},
             const std::function<void(TcasLogic&)>& before_run = {}) {
    std::vector<TCAS_intruder_input> reports;
    for (std::size_t i = 0; i < traffic_.size(); ++i) {
      TCAS_intruder_input in = report(i, k_);
      if (shape && !shape(i, in)) continue;
      reports.push_back(in);
    }
    TCAS_own_input own = own_at(8000, 8000);
    own.own_address = own_address;
    d.cycle(own, reports, before_run);
    ++k_;
  }
  void fly_to(int k) {
    while (k_ <= k) cycle();
  }

  int k() const { return k_ - 1; }  // the cycle last flown
  ItfEntry& track(int address) { return *d.track(address); }
  TcasLogic& logic() { return d.logic(); }

  EncounterDriver d;
  int own_address = 920;  // the default, below every intruder address here

 private:
  std::vector<Traffic> traffic_;
  double h0_ = Closure::passing_at(kDeclared, DMOD[4], 20, kClosureFps, 0).h0;
  int k_ = 0;
};

constexpr float kFpm = 59.999996f;  // ft/s to fpm, as the outputs convert

// Display word class bits (3: resolution advisory).
int display_class(const TCAS_intruder_display& d) {
  return (static_cast<unsigned>(d.display_word) >> 20) & 0xF;
}

void expect_state(const TCAS_display_state& s, std::array<int, 5> controls, float target_fpm) {
  EXPECT_EQ(s.combined_control, controls[0]);
  EXPECT_EQ(s.vertical_control, controls[1]);
  EXPECT_EQ(s.up_sense, controls[2]);
  EXPECT_EQ(s.down_sense, controls[3]);
  EXPECT_EQ(s.crossing, controls[4]);
  EXPECT_FLOAT_EQ(s.target_rate_fpm, target_fpm);
}

void expect_advisory(const TCAS_advisory& a, int code, const char* text, float vs_min, float vs_max,
                     float vs_target) {
  EXPECT_EQ(a.code, code);
  EXPECT_STREQ(a.text, text);
  EXPECT_EQ(a.vs_min, vs_min);
  EXPECT_EQ(a.vs_max, vs_max);
  EXPECT_EQ(a.vs_target, vs_target);
}

// By hand: the level-off miss distance against a level intruder with own level is its
// altitude difference (target 0 from level: own never moves).
float level_off_miss(const ItfEntry& t) {
  return std::fabs(t.rz);
}

// The increase separation of project_cpa for a copy of the track in a sense at 8 ft/s2.
float increase_separation(const TcasLogic& l, const ItfEntry& t, Sense sense) {
  ItfEntry copy = t;
  return project_cpa(l, sense, kInitialAccel, copy).increase_ft;
}

class MultiThreatEncounter : public ::testing::Test {
 protected:
  void SetUp() override { process_mode_flag = false; }
  void TearDown() override { process_mode_flag = false; }
};

constexpr int kU = 0x600001, kL = 0x600002, kU2 = 0x600003;

TEST_F(MultiThreatEncounter, AboveAndBelowGiveMaintainWhicheverComesFirst) {
  // U 500 ft above and L 500 ft below at the same range, declared in one cycle. Alone each
  // is "MONITOR V/S" (a VSL 0 against climbing or descending into it). Together the second
  // entry finds level-off misses of 500 and 500 (both >= alim): no deferral; any climb and
  // any descend make every RA VSL 0 of its sense, codes 2 (climb) and 7 (descend) recorded
  // at the last entry: "MAINTAIN V/S" 0/0, preventive, no target rate.
  struct Row {
    const char* why;
    std::vector<Traffic> traffic;
  };
  const Row rows[] = {
      {"U created first", {{kU, 500}, {kL, -500}}},
      {"L created first", {{kL, -500}, {kU, 500}}},
      {"U 100 ft farther, entered second: its rejected separation is the larger, U yields",
       {{kL, -500}, {kU, 500, 100}}},
      {"L 100 ft farther, entered first: the other threat, L, yields",
       {{kL, -500, 100}, {kU, 500}}},
      {"U alone", {{kU, 500}}},
      {"L alone", {{kL, -500}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    MultiFlight f(row.traffic);
    f.fly_to(kDeclared - 1);
    TcasLogic& l = f.logic();
    // The set-up: level 4, layer 3, the descend inhibits clear, firm tracks, no threat yet.
    EXPECT_EQ(l.Effective_SL, 4);
    EXPECT_EQ(l.Alt_Layer, 3);
    EXPECT_EQ(l.alim, 350.0f);
    EXPECT_FALSE(l.Descend_Inhibit || l.Increase_Descend_Inhibit || l.Climb_Inhibit);
    for (const Traffic& t : row.traffic) {
      EXPECT_EQ(f.track(t.address).alt_firmness, 3);
      EXPECT_EQ(f.track(t.address).threat_state, 0);
      EXPECT_GT(f.track(t.address).modified_tau, 20);
    }
    EXPECT_EQ(l.ra_code_mask, 0);
    f.cycle();
    const StateReport report = f.d.report();
    if (row.traffic.size() == 1) {
      const bool above = row.traffic[0].above_ft > 0;
      EXPECT_FALSE(l.multi_threat);
      expect_advisory(f.d.advisory(), 12, "MONITOR V/S", above ? -10000 : 0, above ? 0 : 10000,
                      10000);
      EXPECT_EQ(l.ra_code_mask, above ? 1 << 7 : 1 << 2);
      EXPECT_EQ(report.value(1, "Strength"), "VSL_0");
      continue;
    }
    EXPECT_TRUE(l.multi_threat);
    EXPECT_EQ(l.threat_count, 2);
    if (row.traffic[1].farther_ft > 0) {
      EXPECT_GT(f.track(row.traffic[1].address).rejected_separation,
                f.track(row.traffic[0].address).rejected_separation)
          << "the farther one loses less by the rejected sense";
    }
    EXPECT_EQ(l.mt_processed, 2);
    const ItfEntry& u = f.track(kU);
    const ItfEntry& lo = f.track(kL);
    EXPECT_FLOAT_EQ(level_off_miss(u), 500);
    EXPECT_FLOAT_EQ(level_off_miss(lo), 500);
    EXPECT_FALSE(u.increase_deferral || u.conflict_deferral);
    EXPECT_FALSE(lo.increase_deferral || lo.conflict_deferral);
    ASSERT_NE(u.tf, nullptr);
    ASSERT_NE(lo.tf, nullptr);
    EXPECT_EQ(u.tf->ra_word, 0x00B0) << "VSL 0, descend sense";
    EXPECT_EQ(lo.tf->ra_word, 0x0030) << "VSL 0, climb sense";
    EXPECT_EQ(u.tf->ra_code, 7);
    EXPECT_EQ(lo.tf->ra_code, 2);
    EXPECT_EQ(l.ra_code_mask, 1 << 2 | 1 << 7);
    EXPECT_EQ(l.target_rate, 0.0f);
    expect_advisory(f.d.advisory(), 10, "MAINTAIN V/S", 0, 0, 10000);
    expect_state(f.d.state(), {4, 4, 2, 2, 0}, 0);
    EXPECT_EQ(report.own_value("Composite_RA"), "Neg,VSL0,VSL0");
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(display_class(f.d.display(i)), 3);
    // The next cycles hold it without an aural.
    for (int n = 0; n < 3; ++n) {
      f.cycle();
      SCOPED_TRACE(f.k());
      expect_advisory(f.d.advisory(), 0, "", 0, 0, 10000);
      EXPECT_EQ(f.logic().ra_code_mask, 1 << 2 | 1 << 7);
    }
  }
}

TEST_F(MultiThreatEncounter, SameSideThreatsShareOneCorrectiveAndKeepTheirEntries) {
  // U1 400 ft and U2 500 ft above at the same range. Each alone would be a VSL 0 descend;
  // together there is no climb, so no common VSL 0, and both negative words become
  // corrective descends (0x0090). Their codes, recorded at the last entry, make the mask
  // 0x0040; both entries survive the threat file purge and go on as continuing threats.
  MultiFlight f({{kU, 400}, {kU2, 500}});
  f.fly_to(kDeclared);
  TcasLogic& l = f.logic();
  expect_advisory(f.d.advisory(), 2, "DESCEND", -10000, -1500, -1500);
  expect_state(f.d.state(), {3, 0, 0, 1, 0}, -25 * kFpm);
  EXPECT_FLOAT_EQ(-25 * kFpm, -1499.9999f);
  const StateReport report = f.d.report();
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(report.value(n, "Sense"), "Descend");
    EXPECT_EQ(report.value(n, "Strength"), "Nom_1500");
  }
  TfEntry* const entries[] = {f.track(kU).tf, f.track(kU2).tf};
  for (int k = kDeclared; k < kDeclared + 6; ++k) {
    SCOPED_TRACE(k);
    if (k > kDeclared) {
      f.cycle();
      expect_advisory(f.d.advisory(), 0, "", -10000, -1500, -1500);
    }
    EXPECT_TRUE(l.multi_threat);
    EXPECT_EQ(l.ra_code_mask, 0x0040);
    for (int address : {kU, kU2}) {
      const ItfEntry& t = f.track(address);
      EXPECT_EQ(t.threat_state, 3);
      ASSERT_NE(t.tf, nullptr);
      EXPECT_EQ(t.tf->ra_word, 0x0090);
      EXPECT_EQ(t.tf->ra_code, 6);
    }
    EXPECT_EQ(f.track(kU).tf, entries[0]) << "the same entry, cycle after cycle";
    EXPECT_EQ(f.track(kU2).tf, entries[1]);
  }
}

TEST_F(MultiThreatEncounter, NewThreatsWhileAnRaIsHeld) {
  // U 500 ft above alone first ("MONITOR V/S", code 7 in the mask). L 500 ft below, 3000 ft
  // farther out, is declared 5 cycles later: against the held code 7, its rejected
  // separation is below MT_ALIM_B and the level-off misses are 500/500, so it joins no one,
  // is not deferred and common VSL 0 gives "MAINTAIN V/S". U3 550 ft above, 6000 ft farther,
  // comes 5 cycles after L: VSL 0 descend, misses 550/500, not deferred; the advisory stays
  // 0/0 and is announced again (a new RA was issued).
  MultiFlight f({{kU, 500}, {kL, -500, 3000}, {kU2, 550, 6000}});
  TcasLogic& l = f.logic();
  f.fly_to(kDeclared);
  expect_advisory(f.d.advisory(), 12, "MONITOR V/S", -10000, 0, 10000);
  EXPECT_EQ(l.ra_code_mask, 1 << 7);
  for (int k = kDeclared + 1; k < kDeclared + 5; ++k) {
    f.cycle();
    SCOPED_TRACE(k);
    EXPECT_EQ(f.track(kL).threat_state, 0);
    expect_advisory(f.d.advisory(), 0, "", -10000, 0, 10000);
    EXPECT_EQ(f.track(kU).mt_hits, 0);
    EXPECT_EQ(f.track(kU).prev_rz, 0.0f) << "no multi-threat test while U is alone";
  }
  f.cycle();  // L declared
  {
    const ItfEntry& u = f.track(kU);
    const ItfEntry& lo = f.track(kL);
    EXPECT_EQ(lo.threat_state, 3);
    EXPECT_LT(lo.rejected_separation, MT_ALIM_B[3]);
    EXPECT_FALSE(lo.increase_deferral || lo.conflict_deferral);
    EXPECT_FALSE(lo.mt_increase);
    // A (L's miss) = B (U's) = 500 >= MT_ALIM_A, and L's increase separation in U's
    // (descend) sense is short of both: the level outcome, with A and B >= alim.
    const float A = level_off_miss(lo), B = level_off_miss(u);
    EXPECT_FLOAT_EQ(A, 500);
    EXPECT_FLOAT_EQ(B, 500);
    const float I = increase_separation(l, lo, Sense::Descend);
    EXPECT_LE(I, A);
    EXPECT_LE(I, (A + B) / 2);
    EXPECT_LT(I, MT_ALIM_B[3]);
    ASSERT_NE(lo.tf, nullptr);
    EXPECT_EQ(lo.tf->ra_word, 0x0030);
    EXPECT_EQ(u.tf->ra_word, 0x00B0);
    EXPECT_EQ(l.ra_code_mask, 1 << 2 | 1 << 7);
    expect_advisory(f.d.advisory(), 10, "MAINTAIN V/S", 0, 0, 10000);
    // U's first multi-threat test: no hit (the previous rz starts at 0), rz now kept.
    EXPECT_EQ(u.mt_hits, 0);
    EXPECT_EQ(u.prev_rz, u.rz);
    EXPECT_FALSE(u.reversal_pending);
  }
  for (int k = kDeclared + 6; k < kDeclared + 10; ++k) {
    f.cycle();
    SCOPED_TRACE(k);
    expect_advisory(f.d.advisory(), 0, "", 0, 0, 10000);
    EXPECT_EQ(f.track(kU2).threat_state, 0);
  }
  f.cycle();  // U3 declared
  const ItfEntry& u3 = f.track(kU2);
  EXPECT_EQ(u3.threat_state, 3);
  ASSERT_NE(u3.tf, nullptr);
  EXPECT_EQ(u3.tf->ra_word, 0x00B0);
  EXPECT_EQ(u3.tf->ra_code, 7);
  EXPECT_FALSE(u3.increase_deferral || u3.conflict_deferral);
  EXPECT_FLOAT_EQ(level_off_miss(u3), 550);
  EXPECT_EQ(l.threat_count, 3);
  EXPECT_EQ(l.ra_code_mask, 1 << 2 | 1 << 7);
  expect_advisory(f.d.advisory(), 10, "MAINTAIN V/S", 0, 0, 10000);
  expect_state(f.d.state(), {4, 4, 2, 2, 0}, 0);
}

TEST_F(MultiThreatEncounter, ConflictDeferralThenTheOtherThreatEnds) {
  // U 250 ft above (created first) and L 500 ft below at the same range. At L's entry U
  // yields: its rejected separation (about +73) is above L's (about -176). The level-off
  // misses are A = 500 (L, this threat) and B = 250 (U): not both resolved. U's climb
  // increase separation is at most A and M = 375, so the level outcome defers U (A > B);
  // the deferral then moves to L. No climb is left: U's word is the corrective descend. L
  // shows "RA_DEFERRAL" with its climb, class RA, and its code 1 never enters the mask; it
  // stays deferred (the deferred threat's level outcome, A > B). Later U is suppressed: it
  // ends, the cycle has one threat, L's deferral is cleared and its own climb is announced.
  MultiFlight f({{kU, 250}, {kL, -500}});
  TcasLogic& l = f.logic();
  f.fly_to(kDeclared);
  const ItfEntry& u = f.track(kU);
  const ItfEntry& lo = f.track(kL);
  EXPECT_NEAR(u.rejected_separation, 75, 15);
  EXPECT_NEAR(lo.rejected_separation, -180, 10);
  const float A = level_off_miss(lo), B = level_off_miss(u);
  EXPECT_FLOAT_EQ(A, 500);
  EXPECT_FLOAT_EQ(B, 250);
  const float I = increase_separation(l, u, Sense::Climb);
  EXPECT_GT(I, B);
  EXPECT_LE(I, (A + B) / 2);
  auto check_deferred = [&](int code) {
    ASSERT_NE(u.tf, nullptr);
    ASSERT_NE(lo.tf, nullptr);
    EXPECT_FALSE(u.increase_deferral || u.conflict_deferral);
    EXPECT_TRUE(lo.conflict_deferral);
    EXPECT_FALSE(lo.increase_deferral);
    EXPECT_EQ(u.tf->ra_word, 0x0090);
    EXPECT_EQ(lo.tf->ra_word, 0x0010);
    EXPECT_EQ(lo.tf->ra_code, 1) << "a deferred code follows its word";
    EXPECT_EQ(l.ra_code_mask, 1 << 6) << "but stays out of the mask";
    expect_advisory(f.d.advisory(), code, code ? "DESCEND" : "", -10000, -1500, -1500);
    expect_state(f.d.state(), {3, 0, 0, 1, 0}, -25 * kFpm);
    const StateReport report = f.d.report();
    EXPECT_EQ(report.value(2, "Sense"), "Climb");
    EXPECT_EQ(report.value(2, "Strength"), "RA_DEFERRAL");
    EXPECT_EQ(report.value(2, "Intruder_Status"), "RA");
    EXPECT_EQ(display_class(f.d.display(1)), 3);
  };
  check_deferred(2);
  for (int k = kDeclared + 1; k <= kDeclared + 3; ++k) {
    f.cycle();
    SCOPED_TRACE(k);
    check_deferred(0);
  }
  // U suppressed, 4 s after the declaration.
  f.cycle([](std::size_t i, TCAS_intruder_input& in) {
    if (i == 0) in.suppress = 1;
    return true;
  });
  EXPECT_EQ(u.threat_state, 0);
  EXPECT_FALSE(l.multi_threat);
  EXPECT_FALSE(lo.increase_deferral || lo.conflict_deferral);
  ASSERT_NE(lo.tf, nullptr);
  EXPECT_EQ(lo.tf->ra_code, 1);
  EXPECT_EQ(l.ra_code_mask, 1 << 1);
  expect_advisory(f.d.advisory(), 1, "CLIMB", 1500, 10000, 1500);
  expect_state(f.d.state(), {2, 0, 1, 0, 0}, 25 * kFpm);
  EXPECT_EQ(f.d.report().value(2, "Strength"), "Nom_1500");
}

TEST_F(MultiThreatEncounter, AThreatEndsWhileDeferredOrIncreased) {
  // A threat that ends (here suppressed) while it holds a deferral or an increase of the
  // multi-threat step loses those flags with its RA, so that nothing of them outlives it;
  // the other threat goes on alone with its own RA.
  struct Row {
    const char* why;
    std::vector<Traffic> traffic;
    int cycles;                // flown after the declaration before the suppression
    int ending;                // address of the threat that ends
    bool deferred, increased;  // its flags before it ends
    int survivor;
    std::uint16_t mask;  // the survivor's code alone
  };
  const Row rows[] = {
      {"E4: the deferred climb ends", {{kU, 250}, {kL, -500}}, 3, kL, true, false, kU, 1 << 6},
      {"E5: the increased climb ends", {{kL, -500}, {kU, 200}}, 2, kU, false, true, kL, 1 << 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    MultiFlight f(row.traffic);
    f.fly_to(kDeclared + row.cycles);
    const ItfEntry& ending = f.track(row.ending);
    EXPECT_EQ(ending.conflict_deferral, row.deferred);
    EXPECT_EQ(ending.mt_increase, row.increased);
    const std::size_t index = row.traffic[0].address == row.ending ? 0 : 1;
    f.cycle([index](std::size_t i, TCAS_intruder_input& in) {
      if (i == index) in.suppress = 1;
      return true;
    });
    TcasLogic& l = f.logic();
    EXPECT_EQ(ending.threat_state, 0);
    EXPECT_EQ(ending.tf, nullptr);
    EXPECT_FALSE(ending.increase_deferral || ending.conflict_deferral || ending.mt_increase);
    EXPECT_FALSE(ending.increase);
    EXPECT_FALSE(l.multi_threat);
    const ItfEntry& survivor = f.track(row.survivor);
    EXPECT_EQ(survivor.threat_state, 3);
    EXPECT_FALSE(survivor.increase_deferral || survivor.conflict_deferral);
    EXPECT_EQ(l.ra_code_mask, row.mask);
  }
}

TEST_F(MultiThreatEncounter, ConflictWithACoordinatingThreat) {
  // E4's pair with U coordinating (equipage 1). At L's entry the arbitration depends on the
  // addresses. Own address below U's: U, whose rejected separation is the larger, yields;
  // as a coordinating threat it gets the level-off test only (no increase_or_level, so no
  // deferral), and with a climb and a descend in force every RA becomes VSL 0: "MAINTAIN
  // V/S". Own address above U's: U keeps its sense and L yields; its descend increase
  // separation is short of everything, so the level outcome defers L (A = 500 > B = 250)
  // and U's corrective descend stands alone, as in E4.
  struct Row {
    const char* why;
    int own_address;
    bool l_deferred;
    RaWord u_word, l_word;
    int code;
    const char* text;
    float vs_min, vs_max;
    std::uint16_t mask;
  };
  const Row rows[] = {
      {"own address below U's: U yields, level-off only", 0x000398, false, 0x00B0, 0x0030, 10,
       "MAINTAIN V/S", 0, 0, 1 << 2 | 1 << 7},
      {"own address above U's: L yields and is deferred", 0x7FFFFF, true, 0x0090, 0x0010, 2,
       "DESCEND", -10000, -1500, 1 << 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    MultiFlight f({{kU, 250, 0, 1}, {kL, -500}});
    f.own_address = row.own_address;
    f.fly_to(kDeclared);
    TcasLogic& l = f.logic();
    const ItfEntry& u = f.track(kU);
    const ItfEntry& lo = f.track(kL);
    EXPECT_EQ(u.equipage, 1);
    EXPECT_GT(u.rejected_separation, lo.rejected_separation);
    EXPECT_FALSE(u.increase_deferral || u.conflict_deferral);
    EXPECT_EQ(lo.conflict_deferral, row.l_deferred);
    EXPECT_FALSE(lo.increase_deferral);
    ASSERT_NE(u.tf, nullptr);
    ASSERT_NE(lo.tf, nullptr);
    EXPECT_EQ(u.tf->ra_word, row.u_word);
    EXPECT_EQ(lo.tf->ra_word, row.l_word);
    EXPECT_EQ(l.ra_code_mask, row.mask);
    expect_advisory(f.d.advisory(), row.code, row.text, row.vs_min, row.vs_max,
                    row.l_deferred ? -1500 : 10000);
  }
}

TEST_F(MultiThreatEncounter, IncreaseDeferralThenIncrease) {
  // L 500 ft below (created first) and U 200 ft above at the same range. Cycle n: U yields;
  // misses 200 (U) and 500 (L); U's climb increase separation is above A and at least
  // MT_ALIM_B, but the climb has not been corrective for two cycles: U gets the increase
  // deferral and "CLIMB" is L's alone. Cycle n+1: still deferred (step 5, one corrective
  // cycle), no aural. Cycle n+2: two corrective cycles: U joins the climb with an increase,
  // its code 6 becomes 1, "INCREASE CLIMB" at 2500 fpm.
  MultiFlight f({{kL, -500}, {kU, 200}});
  TcasLogic& l = f.logic();
  f.fly_to(kDeclared);
  const ItfEntry& u = f.track(kU);
  const ItfEntry& lo = f.track(kL);
  ASSERT_NE(u.tf, nullptr);
  ASSERT_NE(lo.tf, nullptr);
  const float A = level_off_miss(u), B = level_off_miss(lo);
  EXPECT_FLOAT_EQ(A, 200);
  EXPECT_FLOAT_EQ(B, 500);
  EXPECT_GT(u.rejected_separation, lo.rejected_separation) << "U yields";
  const float I = increase_separation(l, u, Sense::Climb);
  EXPECT_GT(I, A);
  EXPECT_GE(I, MT_ALIM_B[3]);
  struct Step {
    const char* why;
    int code;
    const char* text;
    float vs;  // vs_min and vs_target, fpm
    bool deferred;
    int vertical_control;
    const char* strength;
  };
  const Step steps[] = {
      {"cycle n: increase deferral", 1, "CLIMB", 1500, true, 0, "RA_DEFERRAL"},
      {"cycle n+1: one corrective cycle, still deferred", 0, "", 1500, true, 0, "RA_DEFERRAL"},
      {"cycle n+2: the increase", 8, "INCREASE CLIMB", 2500, false, 3, "Inc_2500"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.why);
    if (&step != steps) f.cycle();
    EXPECT_EQ(u.increase_deferral, step.deferred);
    EXPECT_FALSE(u.conflict_deferral);
    EXPECT_EQ(u.mt_increase, !step.deferred);
    EXPECT_EQ(l.increase_active, !step.deferred);
    EXPECT_EQ(l.target_rate, step.deferred ? 25.0f : 41.666668f);
    EXPECT_EQ(u.tf->ra_word, step.deferred ? 0x0090 : 0x0010);
    EXPECT_EQ(u.tf->ra_code, step.deferred ? 6 : 1);
    EXPECT_EQ(l.ra_code_mask, 1 << 1);
    expect_advisory(f.d.advisory(), step.code, step.text, step.vs, 10000, step.vs);
    EXPECT_EQ(f.d.state().vertical_control, step.vertical_control);
    EXPECT_EQ(f.d.report().value(2, "Strength"), step.strength);
  }
}

TEST_F(MultiThreatEncounter, GarbledReportsOfOneOfTwoThreats) {
  // The E1 pair holding "MAINTAIN V/S"; then for 3 cycles U's reports are garbled. The
  // run goes on with defined outputs, and as U's track coasts over the bad values (or
  // takes them as an unequipped intruder at the highest level) the pair stays held.
  struct Row {
    const char* why;
    std::function<void(TCAS_intruder_input&)> garble;
  };
  const float nan = std::nanf("");
  const float inf = HUGE_VALF;
  const Row rows[] = {
      {"altitude NaN", [nan](TCAS_intruder_input& in) { in.alt = nan; }},
      {"range NaN", [nan](TCAS_intruder_input& in) { in.range = nan; }},
      {"range and bearing infinite",
       [inf](TCAS_intruder_input& in) { in.range = in.bearing = inf; }},
      {"altitude far out of range", [](TCAS_intruder_input& in) { in.alt = 3.0e38f; }},
      {"range negative", [](TCAS_intruder_input& in) { in.range = -5000; }},
      {"equipage and levels out of range",
       [](TCAS_intruder_input& in) {
         in.equipage = -7;
         in.min_sl = 99;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    MultiFlight f({{kU, 500}, {kL, -500}});
    f.fly_to(kDeclared + 1);
    for (int n = 0; n < 3; ++n) {
      f.cycle([&row](std::size_t i, TCAS_intruder_input& in) {
        if (i == 0) row.garble(in);
        return true;
      });
      SCOPED_TRACE(f.k());
      const TCAS_advisory& a = f.d.advisory();
      EXPECT_GE(a.code, 0);
      EXPECT_LE(a.code, 15);
      EXPECT_TRUE(std::isfinite(a.vs_min) && std::isfinite(a.vs_max) && std::isfinite(a.vs_target));
      EXPECT_TRUE(std::isfinite(f.d.state().target_rate_fpm));
      TcasLogic& l = f.logic();
      EXPECT_EQ(l.ra_code_mask, 1 << 2 | 1 << 7);
      EXPECT_EQ(l.threat_count, 2);
      EXPECT_EQ(a.vs_min, 0.0f);
      EXPECT_EQ(a.vs_max, 0.0f);
      for (int address : {kU, kL}) {
        const ItfEntry* t = f.d.track(address);
        if (t == nullptr || t->tf == nullptr) continue;
        EXPECT_GE(t->tf->ra_code, 0);
        EXPECT_LE(t->tf->ra_code, 10);
      }
    }
  }
}

// By hand from the state the run finds: the smaller |separation| of a response from own's
// state to the target rate after 2.5 s at 8 ft/s2, climbing and descending.
float miss_of(const TcasLogic& l, const ItfEntry& t, float target_fps) {
  const float z = l.Own_Tracked_Alt, v = l.Own_Tracked_Alt_Rate;
  const float climb =
      separation_at_cpa(l, 2.5f, target_fps, z, v, kInitialAccel, Sense::Climb, t.zint, t.zdint, t);
  const float descend = separation_at_cpa(l, 2.5f, target_fps, z, v, kInitialAccel, Sense::Descend,
                                          t.zint, t.zdint, t);
  return std::min(std::fabs(climb), std::fabs(descend));
}

CpaSeparations cpa_of(const TcasLogic& l, const ItfEntry& t, Sense sense, float accel) {
  ItfEntry copy = t;
  return project_cpa(l, sense, accel, copy);
}

TEST_F(MultiThreatEncounter, ReversalHitTestOfAThreatDescendingFromAbove) {
  // U starts 900 ft above and descends at 20 ft/s; L is level 500 ft below. U's own descend
  // waits behind L's climb (an increase deferral, as in E5), then joins the climb: U is now
  // climbed through, closing vertically cycle after cycle. Each cycle the multi-threat hit
  // test of U is worked out here from the state the run finds: its form from the mask (the
  // corrective of U's sense held: against the other climb, m along the RA flown; otherwise
  // against the other sense, m the level-off miss), the hit conditions, the history shift,
  // pending at 3, 5 or 7, and, when a same-form reversal is pending, the settlement's
  // decision from a, b and c: undo (the climb goes on, increased), carry over or stamp.
  // With the tracked values the hits come two by two (1, then 3: pending); the first three
  // reversals are undone, the first one announcing "INCREASE CLIMB"; the fourth, with U
  // some 240 ft above and 7 s off, stands: U descends, L climbs, both VSL 0.
  MultiFlight f({{kU, 900, 0, 3, -20}, {kL, -500}});
  f.fly_to(kDeclared + 2);
  TcasLogic& l = f.logic();
  ASSERT_NE(f.track(kU).tf, nullptr);
  ASSERT_FALSE(is_descend(f.track(kU).tf->ra_word)) << "U has joined the climb";
  int tests = 0, pendings = 0, undos = 0, stamps = 0;
  for (int k = kDeclared + 3; k <= kDeclared + 14; ++k) {
    SCOPED_TRACE(k);
    bool tested = false, pending = false;
    int predicted_hits = 0;
    enum { kNone, kUndo, kCarry, kStamp } decision = kNone;
    f.cycle({}, [&](TcasLogic& run) {
      // Copies of the tracks with this cycle's taus, as detection will give them.
      ItfEntry u = *run.track_file.find(kU);
      ItfEntry lo = *run.track_file.find(kL);
      for (ItfEntry* t : {&u, &lo}) {
        ThreatDetection detection(run, *t);
        detection.set_detection_thresholds();
        detection.test_intruder();
      }
      if (u.tf == nullptr || lo.tf == nullptr || u.increase_deferral || u.conflict_deferral) return;
      const bool u_climb = !is_descend(u.tf->ra_word);
      const bool l_climb = !is_descend(lo.tf->ra_word);
      const bool same_form = (run.ra_code_mask & (u_climb ? 1 << 1 : 1 << 6)) != 0;
      if (same_form != (u_climb == l_climb)) return;  // no other qualifies: no test
      tested = true;
      float m;
      if (same_form) {
        const float v = run.Own_Tracked_Alt_Rate;
        const float target =
            u_climb
                ? (run.target_rate >= kIncreaseRateFps ? kIncreaseRateFps : std::max(v, 25.0f))
                : (run.target_rate <= -kIncreaseRateFps ? -kIncreaseRateFps : std::min(v, -25.0f));
        m = miss_of(run, u, target);
      } else {
        m = miss_of(run, u, 0);
      }
      const bool opposed = std::fabs(run.Own_Tracked_Alt_Rate) > 10 && std::fabs(u.zdint) > 10 &&
                           (run.Own_Tracked_Alt_Rate > 0) != (u.zdint > 0);
      const bool hit = std::fabs(u.rz) < std::fabs(u.prev_rz) && std::fabs(m) < 250 - 100 &&
                       u.alt_firmness >= 2 && u.true_tau > 4 && u.abs_rz < (opposed ? 850 : 600);
      predicted_hits = (u.mt_hits > 3 ? u.mt_hits - 4 : u.mt_hits) * 2 + (hit ? 1 : 0);
      pending = predicted_hits == 3 || predicted_hits == 5 || predicted_hits == 7;
      if (!pending || !same_form) return;
      // The settlement against L, which had U's former sense (climb).
      const float A = miss_of(run, u, 0), B = miss_of(run, lo, 0);
      const float b = std::min(A, B);
      const float a = std::min(cpa_of(run, lo, Sense::Climb, kInitialAccel).increase_ft,
                               cpa_of(run, u, Sense::Climb, kInitialAccel).increase_ft);
      const float c = std::min(cpa_of(run, lo, Sense::Descend, kIncreaseAccel).nominal_ft,
                               cpa_of(run, u, Sense::Descend, kIncreaseAccel).nominal_ft);
      if (a + 75 >= b && a + 100 >= c)
        decision = kUndo;
      else if (c != 0 && c > b + 75)
        decision = kCarry;
      else
        decision = kStamp;
    });
    const ItfEntry& u = f.track(kU);
    const ItfEntry& lo = f.track(kL);
    if (!tested) continue;
    ++tests;
    EXPECT_EQ(u.prev_rz, u.rz);
    EXPECT_EQ(u.mt_hits, pending ? 0 : predicted_hits);
    if (!pending) continue;
    ++pendings;
    ASSERT_NE(u.tf, nullptr);
    ASSERT_NE(lo.tf, nullptr);
    switch (decision) {
      case kUndo:
        ++undos;
        EXPECT_FALSE(is_descend(u.tf->ra_word)) << "the reversal undone";
        EXPECT_TRUE(u.mt_increase) << "the former sense increased instead";
        EXPECT_EQ(f.d.advisory().vs_min, 2500.0f);
        if (undos == 1) {
          EXPECT_EQ(f.d.advisory().code, 8) << "INCREASE CLIMB";
        }
        break;
      case kCarry:
        EXPECT_TRUE(is_descend(u.tf->ra_word));
        EXPECT_TRUE(is_descend(lo.tf->ra_word)) << "carried over to L";
        break;
      case kStamp:
        ++stamps;
        EXPECT_TRUE(is_descend(u.tf->ra_word)) << "the reversal stands";
        EXPECT_FALSE(is_descend(lo.tf->ra_word));
        EXPECT_EQ(u.last_ra_change, l.now);
        // A descend and a climb: common VSL 0.
        EXPECT_EQ(f.d.advisory().vs_min, 0.0f);
        EXPECT_EQ(f.d.advisory().vs_max, 0.0f);
        break;
      case kNone:
        break;
    }
  }
  EXPECT_GE(tests, 10);
  EXPECT_GE(pendings, 3);
  EXPECT_GE(undos, 1);
  EXPECT_EQ(stamps, 1);
}

// The limits: more threats or posts than the containers hold. Each case runs in a directory
// of its own, as the assert log is written to the current directory; the log is read and
// removed after each cycle, so that it holds that cycle's refusals.
class MultiThreatLimits : public ::testing::Test {
 protected:
  void SetUp() override { process_mode_flag = false; }
  void TearDown() override {
    process_mode_flag = false;
    SetCurrentDirectoryA(home_);
  }
  void enter(const char* directory) {
    GetCurrentDirectoryA(sizeof home_, home_);
    CreateDirectoryA(directory, nullptr);
    ASSERT_TRUE(SetCurrentDirectoryA(directory));
    DeleteFileA(kAssertLogName);
  }

  char home_[MAX_PATH] = ".";
};

constexpr int kFirst = 0x700000;  // address of intruder 0; intruder i has kFirst + i

// The assert log of the last cycle, line numbers masked; the file is removed.
std::string take_assert_log() {
  std::string log = hook::mask_line_numbers(hook::read_file(kAssertLogName));
  DeleteFileA(kAssertLogName);
  return log;
}

std::string repeat(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

const std::string kPostRefused = "_size < MAX_THREATS: global:<n>\n";
const std::string kEntryRefused = "tf: resolution:<n>\n";

TEST_F(MultiThreatLimits, TwentyFiveDeclaredInOneCycle) {
  // 25 intruders at one range, declared in one cycle. Posts are made in track order, so the
  // last 5 are refused, every cycle, while the 20 first are held: they stay non-threats. The
  // 20 held are all new, so all 20 codes are recorded at the last entry (the arrays' full
  // length) and the advisory is theirs: with 13 above and 7 below "MAINTAIN V/S" 0/0, with
  // all above "DESCEND".
  struct Row {
    const char* why;
    int above;  // the first `above` intruders 500 ft above, the others 500 ft below
    int code;
    const char* text;
    float vs_min, vs_max;
    std::uint16_t mask;
  };
  const Row rows[] = {
      {"13 above, then 12 below: 7 below held", 13, 10, "MAINTAIN V/S", 0, 0, 1 << 2 | 1 << 7},
      {"all 25 above", 25, 2, "DESCEND", -10000, -1500, 1 << 6},
  };
  enter("limit_a");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    std::vector<Traffic> traffic;
    for (int i = 0; i < 25; ++i) traffic.push_back({kFirst + i, i < row.above ? 500.0 : -500.0});
    MultiFlight f(traffic);
    f.fly_to(kDeclared - 1);
    EXPECT_EQ(take_assert_log(), "");
    TcasLogic& l = f.logic();
    for (int n = 0; n < 3; ++n) {
      f.cycle();
      SCOPED_TRACE(f.k());
      EXPECT_EQ(take_assert_log(), repeat(kPostRefused, 5)) << "the 5 last posts refused";
      EXPECT_TRUE(l.multi_threat);
      EXPECT_EQ(l.threat_count, 20) << "only the posts made";
      EXPECT_EQ(l.mt_processed, 20);
      EXPECT_EQ(l.threat_file.size(), 20);
      EXPECT_EQ(l.ra_code_mask, row.mask);
      const TCAS_advisory& a = f.d.advisory();
      EXPECT_EQ(a.code, n == 0 ? row.code : 0);
      EXPECT_STREQ(a.text, n == 0 ? row.text : "");
      EXPECT_EQ(a.vs_min, row.vs_min);
      EXPECT_EQ(a.vs_max, row.vs_max);
      const StateReport report = f.d.report();
      for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE(i);
        const ItfEntry& t = f.track(kFirst + i);
        if (i >= 20) {
          EXPECT_EQ(t.threat_state, 0);
          EXPECT_EQ(t.tf, nullptr);
          EXPECT_TRUE(report.has_line(i + 1, "Non-Threat"));
          EXPECT_NE(display_class(f.d.display(static_cast<std::size_t>(i))), 3);
          continue;
        }
        ASSERT_NE(t.tf, nullptr);
        const bool above = i < row.above;
        const bool vsl0 = row.above < 20;
        EXPECT_EQ(t.tf->ra_word, above ? (vsl0 ? 0x00B0 : 0x0090) : 0x0030);
        EXPECT_EQ(t.tf->ra_code, above ? (vsl0 ? 7 : 6) : 2);
        EXPECT_EQ(display_class(f.d.display(static_cast<std::size_t>(i))), 3);
      }
    }
  }
}

TEST_F(MultiThreatLimits, ThreatFileFullForANewThreat) {
  // 21 intruders above own. The first created is 3000 ft farther out and is declared after
  // the other 20 hold the threat file. As the first track its NewThreat is posted first, so
  // the 20th ContinuingThreat is refused (it keeps its entry, word and code); the NewThreat
  // finds no free entry ("tf"), keeps threat_state 0 and is retried next cycle. The
  // multi-threat step skips it and counts it: 20 entries processed, the advisory and the
  // mask those of the 20.
  enter("limit_b");
  std::vector<Traffic> traffic{{kFirst, 500, 3000}};
  for (int i = 1; i <= 20; ++i) traffic.push_back({kFirst + i, 400.0 + 5 * i});
  MultiFlight f(traffic);
  TcasLogic& l = f.logic();
  f.fly_to(kDeclared);
  expect_advisory(f.d.advisory(), 2, "DESCEND", -10000, -1500, -1500);
  f.fly_to(kDeclared + 4);
  EXPECT_EQ(take_assert_log(), "");
  EXPECT_EQ(f.track(kFirst).threat_state, 0) << "not yet declared";
  for (int n = 0; n < 3; ++n) {
    f.cycle();
    SCOPED_TRACE(f.k());
    EXPECT_EQ(take_assert_log(), kPostRefused + kEntryRefused);
    const ItfEntry& late = f.track(kFirst);
    EXPECT_EQ(late.threat_state, 0);
    EXPECT_EQ(late.tf, nullptr);
    const ItfEntry& refused = f.track(kFirst + 20);
    EXPECT_EQ(refused.threat_state, 3);
    ASSERT_NE(refused.tf, nullptr);
    EXPECT_EQ(refused.tf->ra_word, 0x0090);
    EXPECT_EQ(refused.tf->ra_code, 6);
    EXPECT_TRUE(l.multi_threat);
    EXPECT_EQ(l.threat_count, 20);
    EXPECT_EQ(l.mt_processed, 20);
    EXPECT_EQ(l.threat_file.size(), 20);
    EXPECT_EQ(l.ra_code_mask, 1 << 6);
    expect_advisory(f.d.advisory(), 0, "", -10000, -1500, -1500);
  }
}

TEST_F(MultiThreatLimits, TerminatedAndNewPostsBeyondTwenty) {
  // 20 threats 500 ft above stop reporting in the cycle D in which 5 intruders 500 ft below,
  // 3000 ft farther out, are first declared. Kept as dropped (their codes held), the 20 are
  // posted Terminated. Created after the 20, the 5 NewThreats are refused at D and declared
  // at D + 1. Created before them, the 5 NewThreats are posted first and 5 Terminated posts
  // are refused: those keep their entries, still count among the RAs of D, and end at
  // D + 1. Either way, after D + 1 the threat file holds the 5 new threats and the mask only
  // their code (a corrective climb each).
  struct Row {
    const char* why;
    bool new_first;
  };
  const Row rows[] = {
      {"the 5 created after the 20", false},
      {"the 5 created before the 20", true},
  };
  enter("limit_c");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    std::vector<Traffic> traffic;
    std::vector<int> held, fresh;
    for (int i = 0; i < 25; ++i) {
      const bool is_new = row.new_first ? i < 5 : i >= 20;
      traffic.push_back({kFirst + i, is_new ? -500.0 : 500.0, is_new ? 3000.0 : 0.0});
      (is_new ? fresh : held).push_back(kFirst + i);
    }
    MultiFlight f(traffic);
    TcasLogic& l = f.logic();
    const int D = kDeclared + 5;
    f.fly_to(D - 1);
    EXPECT_EQ(take_assert_log(), "");
    EXPECT_EQ(l.threat_file.size(), 20);
    for (int a : fresh) EXPECT_EQ(f.track(a).threat_state, 0);
    auto reported_new_only = [&](std::size_t i, TCAS_intruder_input&) {
      return row.new_first ? i < 5 : i >= 20;
    };
    f.cycle(reported_new_only);  // D
    EXPECT_EQ(take_assert_log(), repeat(kPostRefused, 5));
    if (row.new_first) {
      for (int a : fresh) {
        ASSERT_NE(f.track(a).tf, nullptr);
        EXPECT_EQ(f.track(a).threat_state, 3);
      }
      // The last 5 of the 20 were refused: still dropped, with their entries and codes.
      for (std::size_t j = 0; j < held.size(); ++j) {
        SCOPED_TRACE(j);
        ItfEntry* t = f.d.track(held[j]);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->dropped, true);
        if (j < 15) {
          EXPECT_EQ(t->tf, nullptr);
        } else {
          ASSERT_NE(t->tf, nullptr);
          EXPECT_EQ(t->tf->ra_word, 0x00B0);
          EXPECT_EQ(t->tf->ra_code, 7);
        }
      }
      EXPECT_EQ(l.threat_file.size(), 10);
      // Still held, the 5 refused RAs count in the multi-threat step: with the 5 new climbs
      // below they make common VSL 0, so their words (and codes) become VSL 0 descends.
      EXPECT_EQ(l.ra_code_mask, 1 << 2 | 1 << 7);
      expect_advisory(f.d.advisory(), 10, "MAINTAIN V/S", 0, 0, 10000);
    } else {
      for (int a : fresh) {
        EXPECT_EQ(f.track(a).threat_state, 0);
        EXPECT_EQ(f.track(a).tf, nullptr);
      }
      EXPECT_EQ(l.threat_file.size(), 0);
      EXPECT_EQ(l.ra_code_mask, 0);
    }
    f.cycle(reported_new_only);  // D + 1
    EXPECT_EQ(take_assert_log(), "");
    EXPECT_EQ(l.threat_file.size(), 5);
    for (int a : fresh) {
      const ItfEntry& t = f.track(a);
      EXPECT_EQ(t.threat_state, 3);
      ASSERT_NE(t.tf, nullptr);
      EXPECT_EQ(t.tf->ra_word, 0x0010);
      EXPECT_EQ(t.tf->ra_code, 1);
    }
    EXPECT_EQ(l.ra_code_mask, 1 << 1);
    const TCAS_advisory& a = f.d.advisory();
    EXPECT_EQ(a.code, 1) << "a new RA, or the corrective once the VSL 0 descends have ended";
    EXPECT_EQ(a.vs_min, 1500.0f);
    EXPECT_EQ(a.vs_max, 10000.0f);
  }
}

}  // namespace
}  // namespace tcas::threat
