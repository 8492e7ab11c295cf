// The three miscellaneous annunciator panels through the stand-in: each build's column of
// lights by chain index, the edge latches on warn and caution, the windshear lamp of
// tarqannmisc1c on the clock second, and the rudder travel latch of the annmisc2 builds.
#include <set>

#include "module_test.h"

namespace host {
namespace {

constexpr const char* kMisc1 = "tarqannmisc1c";
constexpr const char* kMisc2 = "tarqannmisc2c";
constexpr const char* kMisc2Gps = "tarqannmisc2cgps";
// The ids under which set_token feeds the bus voltage and the airspeed that the updates read.
constexpr int32_t kBusVolts = 753, kAirspeed = 61;

// Three modules run side by side on one set of simulator variables, so a value written once
// reaches each of them. Tests that need to know which module wrote a flag reset the simulator and
// start a single module instead.
class MiscAnnunciators : public ModuleTest {
 protected:
  void SetUp() override { power_on(); }

  // All three powered, every watched condition false.
  void power_on() {
    start({kMisc1, kMisc2, kMisc2Gps});
    set_token(kBusVolts, 28);
    set_token(kAirspeed, 250);
    // The bus and radio fan latches watch for 0, which is also what an unwritten variable reads.
    // These three must be 1 before the first update, or the latches would raise warn and caution
    // at once.
    set_var("emergac", 1);
    set_var("emergdc", 1);
    set_var("radiofan", 1);
    // The first draw runs power_up and clears the latches, so a second step is needed before they
    // are settled on the quiet inputs.
    step(2);
  }

  std::set<size_t> shown_lights(const char* panel) {
    std::set<size_t> out;
    // Index 0 is not a light, so counting starts at 1: a module of 14 elements yields indexes 1 to
    // 13.
    for (size_t i = 1; i < module(panel).elements.size(); ++i)
      if (shown(panel, i)) out.insert(i);
    return out;
  }
};

std::set<size_t> lights_up_to(size_t n) {
  std::set<size_t> s;
  for (size_t i = 1; i <= n; ++i) s.insert(i);
  return s;
}

TEST_F(MiscAnnunciators, EachBuildsColumnByChainIndex) {
  // Each size is the number of lights plus one for element 0, so 13 lights make 14 elements.
  EXPECT_EQ(module(kMisc1).elements.size(), 14u);
  EXPECT_EQ(module(kMisc2).elements.size(), 13u);
  EXPECT_EQ(module(kMisc2Gps).elements.size(), 14u);

  // One input is changed per row and each panel has its own expected set. An empty set states that
  // the panel must ignore that input, or that the value does not match its comparison.
  struct Row {
    const char* var;  // nullptr: SimAirspeed 150
    int32_t value;
    std::set<size_t> misc1, misc2, misc2gps;
    const char* why;
  } rows[] = {
      {"fireloop", 1, {4}, {6}, {6}, "fire loop"},
      {"emergdc", 0, {5}, {}, {}, "DC emergency bus off"},
      {"emergdc", 2, {}, {}, {}, "compares with 0"},
      {"cabinalt", 10001, {6}, {}, {}, "cabin altitude"},
      {"cabinalt", 14001, {6, 8}, {}, {}, "cabin oxygen above 14000"},
      {"emergac", 0, {7}, {}, {}, "AC emergency bus off"},
      {"yawoff", 1, {9}, {}, {}, "yaw damper off"},
      {"gpwsfail", 1, {11}, {}, {}, "GPWS failure"},
      {"windshear", 1, {13}, {}, {}, "windshear lamp"},
      {nullptr, 0, {}, {1}, {1}, "rudder travel below 165 kt"},
      {"machtrim", 1, {}, {3}, {3}, "mach trim"},
      {"apuoil", 1, {}, {5}, {5}, "APU oil pressure"},
      {"attmode", 1, {}, {}, {7}, "left IRS attitude mode: the gps build only"},
      {"fltrecordoff", 1, {}, {8}, {8}, "flight recorder off"},
      {"radiofan", 0, {}, {9}, {9}, "radio fan off"},
      {"radiofan", 2, {}, {}, {}, "a radio fan value of 2 is not 0"},
      {"stickcancel", 1, {}, {11}, {10}, "stall indication failure"},
      {"attmode2", 1, {}, {}, {12}, "right IRS attitude mode: the gps build only"},
      {"test", 1, lights_up_to(13), lights_up_to(12), lights_up_to(13), "lamp test"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // Rows do not undo what they set, so each needs a fresh start. If fireloop stayed 1 after the
    // first row, light 4 would join light 5 in the DC bus row.
    Simulator::Scoped scoped(sim);
    power_on();
    if (r.var != nullptr) {
      set_var(r.var, r.value);
    } else {
      // 150 is below the 165 kt limit, so one update sets the rudder travel latch in both annmisc2
      // builds; tarqannmisc1c does not use airspeed.
      set_token(kAirspeed, 150);
    }
    step();
    EXPECT_EQ(shown_lights(kMisc1), r.misc1);
    EXPECT_EQ(shown_lights(kMisc2), r.misc2);
    EXPECT_EQ(shown_lights(kMisc2Gps), r.misc2gps);
    // lit is expected of hidden lights as well, so it is checked apart from whether a light is
    // shown.
    for (const char* p : {kMisc1, kMisc2, kMisc2Gps})
      for (size_t i = 1; i < module(p).elements.size(); ++i) EXPECT_TRUE(lit(p, i));
  }
}

TEST_F(MiscAnnunciators, NoLightWithoutPowerAndThePictureIsTheDimCopy) {
  set_var("test", 1);
  set_var("dim", 3);
  step();
  for (const char* p : {kMisc1, kMisc2, kMisc2Gps}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(value(p, 1), 1) << "dim 3 keeps to the bright picture";
    EXPECT_EQ(shown_lights(p).size(), module(p).elements.size() - 1);
  }
  // test is still 1 here, so this shows that missing power wins over the lamp test.
  set_token(kBusVolts, 0);
  step();
  for (const char* p : {kMisc1, kMisc2, kMisc2Gps}) EXPECT_TRUE(shown_lights(p).empty()) << p;
}

TEST_F(MiscAnnunciators, RadioFanReadsZeroUntilWrittenAndCautionFollowsTheLatestEdge) {
  // The fixture has already written radiofan, so the simulator is reset to get the variable back
  // to its unwritten state.
  sim.reset();
  start({kMisc2});
  set_token(kBusVolts, 28);
  set_token(kAirspeed, 250);
  step();
  EXPECT_EQ(var("caution"), 1) << "radiofan is an input nobody writes: 0 at the first update";
  set_var("caution", 0);
  step();  // the first draw cleared the latches: the next update latches again
  EXPECT_EQ(var("caution"), 1);
  EXPECT_TRUE(shown(kMisc2, 9)) << "RADIO FAN OFF";
  set_var("radiofan", 1);
  set_var("machtrim", 1);  // set, then radio fan clears later in the same update
  update();
  EXPECT_EQ(var("caution"), 0) << "radio fan running clears caution though mach trim still holds";
  // The mach trim latch is still set and writes nothing, so the 1 expected next can come only from
  // the radio fan latch, which was cleared by the update before.
  set_var("radiofan", 0);
  update();
  EXPECT_EQ(var("caution"), 1) << "1 to 0 raises it again";
}

// One update per row on tarqannmisc1c alone: inputs, what another module left in the flags,
// the flags after it.
TEST_F(MiscAnnunciators, Misc1LatchesOnWarnAndCaution) {
  sim.reset();
  // Run alone because the annmisc2 builds write caution on fire loop edges, which would blur the
  // caution column.
  start({kMisc1});
  set_token(kBusVolts, 28);
  set_var("emergac", 1);
  set_var("emergdc", 1);
  step(2);
  // The rows form one sequence, since the latches keep their state from row to row; reordering
  // them changes the results. In the first row 10000 is neither above 10000 nor at or below 9999,
  // so the cabin latch stays as it was. In the last row the AC latch writes 0 and the DC latch,
  // later in the array, writes 1, which leaves warn at 1.
  struct Update {
    int32_t cabinalt, emergac, emergdc, gpwsfail, yawoff, fireloop;
    int32_t warn_before, caution_before, warn_after, caution_after;
    const char* why;
  } updates[] = {
      {10000, 1, 1, 0, 0, 0, 0, 0, 0, 0, "cabin exactly 10000: nothing"},
      {10001, 1, 1, 0, 0, 0, 0, 0, 1, 0, "cabin above 10000: warn"},
      {9999, 1, 1, 1, 0, 0, 1, 0, 0, 1, "cabin clears warn; GPWS failure raises caution"},
      {9999, 1, 1, 1, 1, 0, 0, 0, 0, 1, "yaw damper off raises caution"},
      {9999, 1, 1, 0, 1, 0, 0, 1, 0, 0, "GPWS back: caution cleared though the yaw damper is off"},
      {9999, 0, 1, 0, 1, 1, 0, 0, 1, 0, "AC bus lost and the fire loop: warn, once each"},
      {9999, 0, 1, 0, 1, 0, 1, 0, 0, 0, "fire loop over: warn 0 though the AC bus is off"},
      {9999, 1, 0, 0, 0, 0, 0, 1, 1, 0,
       "AC back (0), DC lost (1): warn 1; yaw damper clears caution"},
  };
  for (const Update& u : updates) {
    SCOPED_TRACE(u.why);
    set_var("cabinalt", u.cabinalt);
    set_var("emergac", u.emergac);
    set_var("emergdc", u.emergdc);
    set_var("gpwsfail", u.gpwsfail);
    set_var("yawoff", u.yawoff);
    set_var("fireloop", u.fireloop);
    // Presetting the flags tells a latch that wrote from one that stayed quiet. With GPWS failure
    // held and caution preset to 0, the 1 in the fourth row must come from the yaw damper.
    set_var("warn", u.warn_before);
    set_var("caution", u.caution_before);
    update();
    EXPECT_EQ(var("warn"), u.warn_after);
    EXPECT_EQ(var("caution"), u.caution_after);
  }
}

TEST_F(MiscAnnunciators, Misc2LatchesOnCautionInTheirOrder) {
  sim.reset();
  start({kMisc2Gps});
  set_token(kBusVolts, 0);  // latches work without power
  set_var("radiofan", 1);
  step(2);
  // The first five rows add one condition each with caution preset to 0, so each 1 comes from the
  // newly set latch while the earlier ones hold. The last two rows move two latches in one update,
  // and the one later in the array decides the value.
  struct Update {
    int32_t machtrim, apuoil, radiofan, fltrecordoff, stickcancel, fireloop;
    int32_t caution_before, caution_after;
    const char* why;
  } updates[] = {
      {1, 0, 1, 0, 0, 0, 0, 1, "mach trim"},
      {1, 1, 1, 0, 0, 0, 0, 1, "APU oil"},
      {1, 1, 1, 1, 0, 0, 0, 1, "flight recorder off"},
      {1, 1, 1, 1, 1, 0, 0, 1, "stall indication failure"},
      {1, 1, 1, 1, 1, 1, 0, 1, "fire loop"},
      {1, 1, 1, 1, 1, 1, 0, 0, "held: acknowledged stays 0"},
      {0, 1, 1, 1, 1, 1, 1, 0, "mach trim back clears it"},
      {1, 1, 1, 1, 1, 0, 0, 0, "mach trim sets, then the fire loop clears later: 0"},
      {0, 1, 1, 1, 1, 1, 0, 1, "mach trim clears, then the fire loop sets later: 1"},
  };
  for (const Update& u : updates) {
    SCOPED_TRACE(u.why);
    set_var("machtrim", u.machtrim);
    set_var("apuoil", u.apuoil);
    set_var("radiofan", u.radiofan);
    set_var("fltrecordoff", u.fltrecordoff);
    set_var("stickcancel", u.stickcancel);
    set_var("fireloop", u.fireloop);
    set_var("caution", u.caution_before);
    update();
    EXPECT_EQ(var("caution"), u.caution_after);
  }
  EXPECT_EQ(var("warn"), 0) << "the annmisc2 builds never write warn";
}

// One variable drives different flags: tarqannmisc1c writes warn while both annmisc2 builds write
// the same value to caution, so their order does not matter.
TEST_F(MiscAnnunciators, FireLoopRaisesWarnOnMisc1AndCautionOnMisc2) {
  set_var("fireloop", 1);
  update();
  EXPECT_EQ(var("warn"), 1);
  EXPECT_EQ(var("caution"), 1);
  set_var("fireloop", 0);
  update();
  EXPECT_EQ(var("warn"), 0);
  EXPECT_EQ(var("caution"), 0);
}

TEST_F(MiscAnnunciators, WindshearLampOnTheClockSecond) {
  constexpr size_t kWindshear = 13;
  EXPECT_FALSE(shown(kMisc1, kWindshear)) << "idle from the first draw";
  // The module is not restarted between rows, so each row must end with the lamp off before the
  // next one starts it again.
  struct Row {
    int32_t start_second;
    int windshear_updates;  // updates with windshear 1
    const char* why;
  } rows[] = {
      {10, 1, "one update of windshear: 5 s after it"},
      {57, 1, "the deadline wraps past 59: off at second 2"},
      {20, 90, "held for 5 s: off 5 s after the last update that saw it"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    sim.set_second(r.start_second);
    set_var("windshear", 1);
    int32_t last_second = 0;
    for (int i = 0; i < r.windshear_updates; ++i) {
      step();
      // Each update that sees windshear restarts the deadline, so the last second read here is the
      // one the five seconds count from.
      last_second = static_cast<int32_t>(sim.token(5));
      EXPECT_TRUE(shown(kMisc1, kWindshear));
    }
    set_var("windshear", 0);
    // Clock seconds run from 0 to 59, hence the remainder: 57 + 5 = 62 gives second 2.
    const int32_t off_at = (last_second + 5) % 60;
    // The bound leaves room beyond the five seconds, at 18 updates to a second, and keeps the loop
    // finite if the expected second is never reached.
    for (int i = 0; i < 18 * 7; ++i) {
      step();
      const int32_t second = static_cast<int32_t>(sim.token(5));
      if (second == off_at) {
        EXPECT_FALSE(shown(kMisc1, kWindshear)) << "at second " << second;
        break;
      }
      ASSERT_TRUE(shown(kMisc1, kWindshear)) << "at second " << second;
    }
    // Confirms that the loop ended by reaching the expected second and not by running out of
    // steps.
    EXPECT_EQ(sim.token(5), off_at);
  }
}

TEST_F(MiscAnnunciators, Misc2RudderTravelLatchRaisesNoFlag) {
  struct Row {
    double airspeed_kt;
    bool lit;
  } rows[] = {{165, false}, {164, true}, {200, true}, {201, false}};
  // The order matters because the latch carries over. 165 is not below 165, so it stays clear; 164
  // sets it; 200 is not above 200, so it holds; 201 clears it.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.airspeed_kt);
    // With caution put to 0 before each step, a write of 1 by the latch would show up in the check
    // below.
    set_var("caution", 0);
    set_token(kAirspeed, r.airspeed_kt);
    step();
    EXPECT_EQ(shown(kMisc2, 1), r.lit);
    EXPECT_EQ(shown(kMisc2Gps, 1), r.lit);
    EXPECT_EQ(var("caution"), 0);
  }
}

}  // namespace
}  // namespace host
