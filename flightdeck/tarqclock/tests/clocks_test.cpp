// The two clocks through the stand-in: the chronograph, the elapsed time with its switch and
// spring-back, the readouts and lighting, the steam clock's gating, and the digital clock's
// first-draw writes as the other panels see them.
#include "module_test.h"

namespace host {
namespace {

constexpr const char* kClock = "tarqclock";
constexpr const char* kSteam = "tarqclocksteam";
constexpr const char* kClick = "sound\\wovran\\click.wav";

// Positions in the digital clock's element chain, as shown, text, value and lit take them; an
// element inserted in the chain shifts the later numbers here.
enum ClockElement : size_t {
  kBackground,
  kLighting,
  kEtHours,
  kEtMinutes,
  kLever,
  kGmtHours,
  kGmtMinutes,
  kSweep,
};
enum ClockRect : size_t { kChr, kHld, kRun, kReset };
enum SteamElement : size_t {
  kSteamBackground,
  kFace,
  kLitFace,
  kHourHand,
  kMinuteHand,
  kChronoMinuteHand,
  kSteamSweep,
};
// Tokens 6 and 7 feed the hour and minute hands, 604 the time from which the chronograph subtracts
// its base, and 753 the voltage that panel_lights_on takes together with leftlights.
enum Token : int32_t { kHour = 6, kMinute = 7, kTime = 604, kBusVolts = 753 };

class Clocks : public ModuleTest {
 protected:
  void SetUp() override {
    start({kClock, kSteam});
    set_token(kBusVolts, 28);
    step();  // the first draw writes emergac and leftlights 0
    // Must follow the first step, whose draw would put emergac back to 0; at(0) then lets the
    // updates copy both values. leftlights stays 0 until a test sets it.
    set_var("emergac", 1);
    set_var("clock", 1);
    at(0);
  }
  // One update and frame with the simulator's running time at `t` seconds.
  void at(double t) {
    // The time goes in before the update reads it, so a click between two calls works with the
    // time of the earlier one.
    set_token(kTime, t);
    step();
  }
  std::string et() {
    // Hidden hours drop out, leaving the chronograph's minutes alone. The colon belongs to the
    // hours text: "01:" and "02" give "01:02".
    return (shown(kClock, kEtHours) ? text(kClock, kEtHours) : "") + text(kClock, kEtMinutes);
  }
};

TEST_F(Clocks, ChronographStepsResetRunHoldReset) {
  at(1000.7);
  click(kClock, kChr);  // base 1000
  at(1075.2);
  // The base is the whole second: 1075 - 1000 is 75 s, one minute and 15 s. A base of 1000.7 would
  // leave 74.5 s and a sweep below 15.
  EXPECT_EQ(value(kClock, kSweep), 15);
  EXPECT_FALSE(shown(kClock, kEtHours)) << "only the minutes field while the chronograph runs";
  EXPECT_EQ(text(kClock, kEtMinutes), "01");
  click(kClock, kChr);  // hold
  at(1130);
  EXPECT_EQ(value(kClock, kSweep), 15) << "held";
  EXPECT_EQ(text(kClock, kEtMinutes), "01");
  click(kClock, kChr);  // reset
  at(1131);
  EXPECT_EQ(value(kClock, kSweep), 0);
  EXPECT_EQ(et(), "00:00") << "the window shows elapsed time again";
  EXPECT_EQ(plays(kClock, kClick), 3) << "a click on every press";
}

TEST_F(Clocks, SweepAndMinutes) {
  struct Row {
    double t;  // seconds after the start
    double sweep;
    const char* minutes;
    const char* why;
  } rows[] = {
      {59, 59, "00", "59 s: just left of the top"},
      {60, 0, "01", "60 s: back at the top, one minute"},
      {3700, 40, "61", "the chronograph minutes are not reduced modulo 60"},
      {6000, 0, "100", "the whole count"},
      {-20, 0, "00", "simulator time reset below the base: 0, never negative"},
  };
  at(2000);
  click(kClock, kChr);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    at(2000 + r.t);
    EXPECT_EQ(value(kClock, kSweep), r.sweep);
    EXPECT_EQ(text(kClock, kEtMinutes), r.minutes);
  }
}

TEST_F(Clocks, ElapsedTimeRunHoldResume) {
  at(5000);
  click(kClock, kRun);
  // An update at the time of the click makes the count start at 5000, so 8730 gives exactly 3730
  // s.
  at(5000);
  at(8730);
  EXPECT_EQ(et(), "01:02") << "3730 s: 1 hour and 2 minutes";
  click(kClock, kHld);
  at(8730);  // the hold starts at this update
  at(8830);
  // Without the hold the count would be 3830 s, 63 minutes, and read 01:03.
  EXPECT_EQ(et(), "01:02") << "held for 100 s";
  click(kClock, kRun);
  at(8830);
  EXPECT_EQ(et(), "01:02") << "continues from the held value";
  at(8890);
  EXPECT_EQ(et(), "01:03");
  click(kClock, kHld);
  at(8900);  // time between the last count and the hold's update still counts
  click(kClock, kRun);
  at(8900);
  EXPECT_EQ(et(), "01:03");
  at(8940);
  // 3840 s is exactly 64 minutes, so dropping the 10 s before the hold would leave 3830 s and
  // still read 01:03.
  EXPECT_EQ(et(), "01:04") << "3730 + 60 + 10 + 40 s";
  at(4000);
  EXPECT_EQ(et(), "00:00") << "a simulator time reset reads 0, never a negative count";
}

TEST_F(Clocks, ElapsedTimeSwitchClicksOnlyWhenItMoves) {
  // The rows run in order on one clock: each starts at the lever position the last one left, and
  // clicks is the running total of plays.
  struct Row {
    size_t rect;
    double lever;
    int clicks;
    const char* why;
  } rows[] = {
      {kHld, 0, 0, "already at HLD"}, {kRun, 1, 1, "to RUN"},  {kRun, 1, 1, "again: nothing"},
      {kHld, 0, 2, "back to HLD"},    {kReset, 2, 3, "RESET"}, {kReset, 2, 3, "again: nothing"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    click(kClock, r.rect);
    step();
    EXPECT_EQ(value(kClock, kLever), r.lever);
    EXPECT_EQ(plays(kClock, kClick), r.clicks);
  }
}

TEST_F(Clocks, ResetSpringsBackNineTicksLater) {
  struct Row {
    int run_after;  // updates after RESET at which RUN is clicked; -1 none
    double lever_at_end;
    bool counting;
    const char* why;
  } rows[] = {
      {-1, 0, false, "RESET shows 9 ticks, then HLD; the count waits for RUN"},
      {4, 1, true, "RUN inside the 9 ticks cancels the spring-back and counts"},
      {12, 1, true, "RUN after the spring-back"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    click(kClock, kRun);
    at(100);
    at(400);
    EXPECT_EQ(et(), "00:05");
    click(kClock, kReset);
    std::vector<double> lever;
    // The updates are one second apart, and 14 of them reach past the ninth tick. RUN is clicked
    // before update n, and lever[n - 1] holds the position drawn after it.
    for (int n = 1; n <= 14; ++n) {
      if (n == r.run_after) click(kClock, kRun);
      at(400 + n);
      lever.push_back(value(kClock, kLever));
    }
    if (r.run_after < 0) {
      EXPECT_EQ(lever[7], 2) << "RESET through the 8th update";
      EXPECT_EQ(lever[8], 0) << "back to HLD on the 9th tick";
    }
    EXPECT_EQ(lever[13], r.lever_at_end);
    // Even the later RUN, at update 12, leaves about 288 s until 700, so a running count shows
    // four minutes and can't pass for 00:00.
    at(700);
    EXPECT_EQ(et() != "00:00", r.counting);
    click(kClock, kHld);
    // Clears the count, and the 12 steps outlast the spring-back, so the next row starts from zero
    // with the lever at HLD and its 300 s read 00:05.
    click(kClock, kReset);
    step(12);
  }
}

TEST_F(Clocks, ReadoutsAndLighting) {
  set_token(kHour, 7);
  set_token(kMinute, 5);
  struct Row {
    int32_t emergac, leftlights;
    bool readouts, lit;
    const char* why;
  } rows[] = {
      {1, 1, true, true, "powered, lights on"},
      {1, 0, true, false, "lights off: the readouts stay lit"},
      {0, 1, false, true, "no emergency AC: readouts hidden"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var("emergac", r.emergac);
    set_var("leftlights", r.leftlights);
    at(10);
    // Hidden and lit are separate flags: with emergac 0 the readouts vanish but keep their light,
    // while the lever and sweep follow leftlights.
    for (size_t e : {kEtHours, kEtMinutes, kGmtHours, kGmtMinutes}) {
      EXPECT_EQ(shown(kClock, e), r.readouts);
      EXPECT_TRUE(lit(kClock, e));
    }
    EXPECT_EQ(lit(kClock, kLever), r.lit);
    EXPECT_EQ(lit(kClock, kSweep), r.lit);
    EXPECT_EQ(shown(kClock, kLighting), r.lit);
  }
  EXPECT_EQ(text(kClock, kGmtHours), "07:");
  EXPECT_EQ(text(kClock, kGmtMinutes), "05");
}

TEST_F(Clocks, SteamClockGating) {
  struct Row {
    int32_t clock, leftlights;
    bool face, lit_face;
    const char* why;
  } rows[] = {
      {1, 1, true, true, "enabled, lights on"},
      {1, 0, true, false, "lights off: the lit face goes"},
      {0, 1, false, false, "clock 0: nothing of the face"},
  };
  set_token(kHour, 9);
  set_token(kMinute, 45);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var("clock", r.clock);
    set_var("leftlights", r.leftlights);
    at(10);
    EXPECT_EQ(shown(kSteam, kFace), r.face);
    EXPECT_EQ(shown(kSteam, kLitFace), r.lit_face);
    EXPECT_EQ(lit(kSteam, kLitFace), r.lit_face);
    for (size_t e : {kHourHand, kMinuteHand, kChronoMinuteHand, kSteamSweep}) {
      EXPECT_EQ(shown(kSteam, e), r.face);
      // In the last row the hands are hidden but still lit: hand hides them by the clock copy and
      // lights them by the panel, each on its own.
      EXPECT_EQ(lit(kSteam, e), r.leftlights == 1);
    }
  }
  EXPECT_EQ(value(kSteam, kHourHand), 9);
  EXPECT_EQ(value(kSteam, kMinuteHand), 45);

  set_var("clock", 0);
  // The button tests the copy taken at the last update, so this update must come before the click
  // for the clock to count as disabled.
  at(100);
  click(kSteam, 0);  // only clicks
  set_var("clock", 1);
  at(190);
  // Had the press at 100 started it, 90 s would have passed and the sweep would stand at 30.
  EXPECT_EQ(value(kSteam, kSteamSweep), 0) << "the chronograph did not start";
  click(kSteam, 0);  // starts at 190
  at(265);
  EXPECT_EQ(value(kSteam, kSteamSweep), 15);
  EXPECT_EQ(value(kSteam, kChronoMinuteHand), 1);
  EXPECT_EQ(plays(kSteam, kClick), 2) << "the click plays in any case";
}

TEST_F(Clocks, DigitalClockFirstDrawWritesEmergacAndLeftlights) {
  EXPECT_EQ(module(kClock).bound, (std::vector<std::string>{"leftlights", "emergac"}));
  EXPECT_EQ(module(kSteam).bound, (std::vector<std::string>{"clock", "leftlights", "emergac"}));
  // An HSI started in flight with power and lights: the clock's first draw takes both away.
  // Nothing here restores them (the electrical panel is not loaded), so the HSI realigns and
  // draws unlit until they are written again.
  struct Row {
    std::vector<const char*> load;
    const char* why;
  } rows[] = {
      {{kClock, "tarqhsisteam"}, "clock loaded first"},
      {{"tarqhsisteam", kClock}, "HSI loaded first"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    for (const char* m : r.load) sim.load(m);
    sim.start();
    set_token(kBusVolts, 28);
    set_token(81, 90);  // heading
    set_var("emergac", 1);
    set_var("leftlights", 1);
    step();
    EXPECT_EQ(var("emergac"), 0);
    EXPECT_EQ(var("leftlights"), 0);
    step();
    EXPECT_FALSE(lit("tarqhsisteam", 5)) << "the card draws unlit";
    EXPECT_EQ(value("tarqhsisteam", 12), 0) << "HEADING flag in view";
    // Only emergac comes back. It survives the later steps because the clock writes its zeros at
    // the first draw alone. The card then stands at 3 after three steps, not at the heading of 90.
    set_var("emergac", 1);
    step(3);
    EXPECT_EQ(sim.element_result(module("tarqhsisteam"), 5, 2), 3) << "realigning from 0";
    EXPECT_EQ(var("leftlights"), 0) << "nothing writes it back";
    for (const std::string& f : sim.take_faults()) ADD_FAILURE() << f;
  }
}

}  // namespace
}  // namespace host
