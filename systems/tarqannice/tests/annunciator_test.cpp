// The ice and engine annunciator panels through the stand-in: the caution edges and their
// order, the first update's edges, power and the lamp test, the engine anti-ice valves and the
// TEMP LOW latches on the second clock (across its wrap), and the ice protection panel driving
// the ice annunciators.
#include <algorithm>
#include <string>
#include <vector>

#include "module_test.h"

namespace host {
namespace {

// The tests feed both annunciator panels through named variables and simulator tokens, step them,
// and read back which lights show and what was written to the shared caution variable. Most tests
// begin with power(), which supplies bus voltage and probe heat and runs a first step, so that
// later changes are the only edges. Caution is then preset to a value that edges do not write,
// which tells "written 0" from "not written". Tests of the timers jump the second clock from row
// to row, and each row builds on the state the previous one left.
constexpr const char* kIce = "tarqannice";
constexpr const char* kEng = "tarqanneng";

// tarqannice lights, in drawing order after the background and the lighting overlay.
enum IceLight : size_t {
  // Counting starts at 2 because the background is element 0 and the lighting overlay element 1.
  // The values index kElements in the panel's table, so a light added or moved there must be moved
  // here too.
  kLeftEngAntiIce = 2,
  kRightEngAntiIce,
  kWingAntiIce,
  kTailDeIce,
  kBar,
  kPitotHeaterOff,
  kTempHigh,
  kPressAbnormal,
  kSupplyPressHigh,
  kLeftValve,
  kRightValve,
  kLeftTempLow,
  kRightTempLow,
};
// tarqanneng lights, in drawing order.
enum EngLight : size_t {
  kLeftFuelHeat = 2,
  kRightFuelHeat,
  kEngSync,
  kArtInop,
  kLeftStartValve,
  kRightStartValve,
  kOilStrainer,
  kLeftOilLow,
  kRightOilLow,
  kLeftInletLow,
  kRightInletLow,
  kFuelFilter,
};
constexpr size_t kLighting = 1;

constexpr int32_t kUnwritten = 7;  // a caution value no edge writes

// One input of a panel: a named variable, or a simulator token when `token` is not 0.
struct Input {
  // Left empty in token rows, where apply() does not look at it.
  const char* var;
  int32_t token;
  double value;
};

class Annunciators : public ModuleTest {
 protected:
  // The tokens are set before the modules start, because the first update already watches the
  // edges: with probe heat at 0 it would raise caution before the test had begun.
  void power(std::initializer_list<const char*> modules) {
    set_token(753, 28);
    set_token(13, 1);  // probe heat on: no PITOT/STALL HEATER OFF
    start(modules);
    step();
  }
  void apply(const std::vector<Input>& inputs) {
    for (const Input& i : inputs) {
      if (i.token != 0) {
        set_token(i.token, i.value);
      } else {
        set_var(i.var, static_cast<int32_t>(i.value));
      }
    }
  }
  // Jumps the second clock and runs one update and draw there.
  void at_second(int32_t second) {
    sim.set_second(second);
    step();
  }
};

TEST_F(Annunciators, AConditionTrueAtTheFirstUpdateIsARisingEdge) {
  set_token(13, 0);  // probe heat off from the start
  start({kIce});
  // power_up resets the edge latches, so the heater condition that already holds counts as a new
  // rise at the step below.
  sim.frame(module(kIce));  // power-up before the first update
  set_var("caution", 0);
  step();
  EXPECT_EQ(var("caution"), 1);
  set_var("caution", 0);  // the master caution light acknowledged
  step(5);
  EXPECT_EQ(var("caution"), 0) << "written on edges only";
  set_token(13, 1);
  // With 7 in place beforehand, the 0 read after the step can only come from the falling edge.
  set_var("caution", kUnwritten);
  step();
  EXPECT_EQ(var("caution"), 0) << "the falling edge";
  set_token(13, 0);
  step();
  EXPECT_EQ(var("caution"), 1) << "a new rising edge";
}

TEST_F(Annunciators, TheLastEdgeOfAnUpdateDecides) {
  // clang-format off
  struct Row {
    // The inputs in before set the latches, and those in after are applied together, so one update
    // sees all their edges. In the last oil row, bothoillow drops as roillow rises: the left
    // condition goes from 1 to 0 and writes 0, while the right stays at 1 and has no edge, so
    // caution ends at 0. A starter at 0.5 matches neither the on nor the off condition, so its
    // latch keeps its state.
    const char* module;
    std::vector<Input> before, after;
    int32_t caution;
    const char* why;
  } rows[] = {
      {kIce, {{"wingicelow", 0, 1}}, {{"", 13, 0}, {"wingicelow", 0, 0}}, 0,
       "heater off rises, then press abnormal falls"},
      {kIce, {{"", 13, 0}}, {{"", 13, 1}, {"wingicelow", 0, 1}}, 1,
       "heater off falls, then press abnormal rises"},
      {kEng, {{"engsync", 0, 1}}, {{"engsync", 0, 0}, {"artinop", 0, 1}}, 1,
       "ART INOP is watched last although it is drawn fourth"},
      {kEng, {{"artinop", 0, 1}}, {{"artinop", 0, 0}, {"", 563, 1}}, 0,
       "so its falling edge beats a start valve's rising one"},
      {kEng, {{"engsync", 0, 1}}, {{"engsync", 0, 0}, {"", 563, 1}}, 1,
       "ENG SYNC before L START VALVE"},
      {kEng, {{"loillow", 0, 1}}, {{"loillow", 0, 0}, {"rpresslow", 0, 1}}, 1,
       "L OIL PRESS LOW before R INLET FUEL PRESS LOW"},
      {kEng, {{"rpresslow", 0, 1}}, {{"rpresslow", 0, 0}, {"roillow", 0, 1}}, 0,
       "R OIL PRESS LOW before R INLET FUEL PRESS LOW"},
      {kEng, {{"", 573, 1}}, {{"", 573, 0.5}}, kUnwritten, "a start valve clears at 0 only"},
      {kEng, {}, {{"", 573, 0.5}}, kUnwritten, "and sets at 1 only"},
      {kEng, {}, {{"engsync", 0, 2}}, kUnwritten, "ENG SYNC sets at 1 only"},
      {kEng, {{"artinop", 0, 1}}, {{"artinop", 0, 3}}, kUnwritten, "ART INOP clears at 0 only"},
      {kEng, {}, {{"bothoillow", 0, 1}}, 1, "both oil pressures low: both sides rise"},
      {kEng, {{"bothoillow", 0, 1}}, {{"bothoillow", 0, 0}, {"roillow", 0, 1}}, 0,
       "then the left side alone falls"},
      {kEng, {}, {{"lfuelheat", 0, 1}, {"rfuelheat", 0, 1}}, kUnwritten, "fuel heat is no caution"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    // Each row starts its panel anew, so latches left on by one row cannot hide an edge in the
    // next.
    power({r.module});
    apply(r.before);
    step();
    // Preset after the before inputs have been stepped, since their own edges may have written
    // caution.
    set_var("caution", kUnwritten);
    apply(r.after);
    step();
    EXPECT_EQ(var("caution"), r.caution);
  }
}

TEST_F(Annunciators, LampTestLightsEveryLightOnlyWithPowerAndWritesNoCaution) {
  sim.load("qa_vran_fdrentry");
  power({kIce, kEng});
  // TEST lights the lamps without touching any condition the latches watch, so this value must
  // survive both rows.
  set_var("caution", kUnwritten);
  struct Row {
    double volts;
    bool shown;
    const char* why;
  } rows[] = {{28, true, "powered"}, {0, false, "no bus voltage: dark"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(753, r.volts);
    click("qa_vran_fdrentry", 2);  // TEST
    step();
    // The range takes in the lights whose condition is nullptr, such as the bar and OIL STRAINER,
    // which nothing but the lamp test can light.
    for (size_t i = kLeftEngAntiIce; i <= kRightTempLow; ++i)
      EXPECT_EQ(shown(kIce, i), r.shown) << kIce << " light " << i;
    for (size_t i = kLeftFuelHeat; i <= kFuelFilter; ++i)
      EXPECT_EQ(shown(kEng, i), r.shown) << kEng << " light " << i;
    step(4);  // TEST ends
    EXPECT_FALSE(shown(kIce, kBar)) << "the test-only lights go dark again";
    EXPECT_FALSE(shown(kEng, kOilStrainer));
  }
  EXPECT_EQ(var("caution"), kUnwritten);
}

TEST_F(Annunciators, WithoutPowerLightsAreDarkButEdgesAreTracked) {
  power({kIce, kEng});
  set_token(753, 0);
  set_token(563, 1);
  set_token(13, 0);
  set_var("caution", 0);
  // Both panels see a rising edge in this step, the heater on one and the start valve on the
  // other, and both write the same caution.
  step();
  EXPECT_EQ(var("caution"), 1);
  EXPECT_FALSE(shown(kEng, kLeftStartValve));
  EXPECT_FALSE(shown(kIce, kPitotHeaterOff));
  set_token(753, 0.5);  // any voltage above 0
  // The lights are worked out from the present conditions, so they appear as soon as power
  // returns, with no new edge.
  step();
  EXPECT_TRUE(shown(kEng, kLeftStartValve));
  EXPECT_TRUE(shown(kIce, kPitotHeaterOff));
}

TEST_F(Annunciators, LightsFollowTheirConditions) {
  power({kIce, kEng});
  // clang-format off
  struct Row {
    // Inputs add up from row to row: the third row only clears airfoil, and the tail light stays
    // because tailice is still 1 from the second. Token 60 is set to 0 along with the low pressure
    // because on the ground the update clears both TEMP LOW latches right after setting them.
    const char* module;
    std::vector<Input> inputs;
    std::vector<size_t> lit;  // every other light of the panel is dark
    const char* why;
  } rows[] = {
      {kIce, {{"airfoil", 0, 1}}, {kWingAntiIce}, "wing anti-ice"},
      {kIce, {{"tailice", 0, 1}}, {kTailDeIce}, "tail de-ice takes the wing's place"},
      {kIce, {{"airfoil", 0, 0}}, {kTailDeIce}, ""},
      {kIce, {{"tailice", 0, 0}, {"", 13, 0}}, {kPitotHeaterOff}, "probe heat off"},
      {kIce, {{"", 13, 1}, {"wingicelow", 0, 1}, {"", 60, 0}},
       {kPressAbnormal, kLeftTempLow, kRightTempLow}, "low wing anti-ice pressure in flight"},
      {kIce, {{"wingicelow", 0, 0}, {"", 60, 1}}, {}, "on the ground the TEMP LOW lights go out"},
      {kEng, {{"lfuelheat", 0, 1}}, {kLeftFuelHeat}, ""},
      {kEng, {{"lfuelheat", 0, 0}, {"rfuelheat", 0, 1}, {"engsync", 0, 1}},
       {kRightFuelHeat, kEngSync}, ""},
      {kEng, {{"rfuelheat", 0, 0}, {"engsync", 0, 0}, {"artinop", 0, 1}, {"", 573, 1}},
       {kArtInop, kRightStartValve}, ""},
      {kEng, {{"artinop", 0, 0}, {"", 573, 0}, {"bothoillow", 0, 1}}, {kLeftOilLow, kRightOilLow},
       "one flag for both sides"},
      {kEng, {{"bothoillow", 0, 0}, {"bothpresslow", 0, 1}, {"", 563, 1}},
       {kLeftStartValve, kLeftInletLow, kRightInletLow}, ""},
      {kEng, {{"bothpresslow", 0, 0}, {"rpresslow", 0, 1}, {"", 563, 0}}, {kRightInletLow}, ""},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    apply(r.inputs);
    step();
    // The rows hold kIce or kEng themselves, so comparing the pointers is enough. A row with its
    // own string literal would need a comparison of the text.
    const size_t last = r.module == kIce ? size_t{kRightTempLow} : size_t{kFuelFilter};
    for (size_t i = 2; i <= last; ++i) {
      const bool expected = std::find(r.lit.begin(), r.lit.end(), i) != r.lit.end();
      EXPECT_EQ(shown(r.module, i), expected) << r.module << " light " << i;
      EXPECT_TRUE(lit(r.module, i)) << "always drawn lit";
    }
  }
}

TEST_F(Annunciators, PicturesAndLighting) {
  power({kIce, kEng});
  struct Row {
    // The picture is dim limited to 0 or 1, so 5 gives 1 and -1 gives 0. The overlay shows at
    // ohlights 1 but not at 2.
    int32_t dim, ohlights;
    double picture;
    bool overlay;
  } rows[] = {{1, 1, 1, true}, {0, 0, 0, false}, {5, 2, 1, false}, {-1, 1, 0, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dim);
    set_var("dim", r.dim);
    set_var("ohlights", r.ohlights);
    step();
    for (const char* m : {kIce, kEng}) {
      // Index 7 is the heater light on the ice panel and the right start valve light on the engine
      // panel. Neither is lit here, so the picture is seen to follow dim even while a light is
      // dark.
      EXPECT_EQ(value(m, kPitotHeaterOff), r.picture) << m << ": dim kept within two pictures";
      EXPECT_EQ(shown(m, kLighting), r.overlay) << m;
    }
  }
}

TEST_F(Annunciators, EngineAntiIceValvesLagTwoSecondsOnTheSecondClock) {
  power({kIce});
  // clang-format off
  struct Row {
    // Each row is a single update at the given second, and the rows land on the due seconds
    // themselves: 10 + 2 is 12, and 58 + 2 wraps to 0. At 20 the left switch leaves the valve's
    // position and arms a deadline for 22; at 21 it matches again and the deadline is dropped. The
    // change at 30 must therefore wait until 32.
    int32_t second;
    double left_switch, right_switch;  // SimEngine1AntiIce, SimEngine2AntiIce
    bool left_on, left_valve, right_valve;
    const char* why;
  } rows[] = {
      {10, 1, 0, true, true, false, "L ENG ANTI-ICE ON at once, the valve in transit"},
      {11, 1, 0, true, true, false, ""},
      {12, 1, 0, true, false, false, "two seconds later the valve is open"},
      {58, 1, 1, true, false, true, "right switched at 58"},
      {59, 1, 1, true, false, true, ""},
      {0, 1, 1, true, false, false, "58 + 2 wraps to second 0"},
      {20, 0, 1, false, true, false, "left off"},
      {21, 1, 1, true, false, false, "and back on within 2 s: the light goes out at once"},
      {22, 1, 1, true, false, false, "the dropped deadline does not fire"},
      {30, 0, 1, false, true, false, "off again: a fresh two seconds"},
      {31, 0, 1, false, true, false, ""},
      {32, 0, 1, false, false, false, ""},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(883, r.left_switch);
    set_token(884, r.right_switch);
    at_second(r.second);
    // This light reads the switch token directly, so it changes at once while the valve lags.
    EXPECT_EQ(shown(kIce, kLeftEngAntiIce), r.left_on) << "second " << r.second;
    EXPECT_EQ(shown(kIce, kLeftValve), r.left_valve);
    EXPECT_EQ(shown(kIce, kRightValve), r.right_valve);
  }
}

TEST_F(Annunciators, TempLowGoesOutThreeThenTwoSecondsAfterAntiIceIsInUse) {
  power({kIce});
  // clang-format off
  struct Row {
    // At 57 the pressure is back and airfoil becomes 1, so the timer is armed for 0. There the
    // left light goes out and the same timer is armed again for 2, when the right one follows. The
    // second round, with tailice, runs 11, 14 and 16. At 21 neither anti-ice variable is set, so
    // no timer could be armed and only the ground condition can put the lights out.
    int32_t second;
    std::vector<Input> inputs;
    bool left, right;
    const char* why;
  } rows[] = {
      {5, {{"wingicelow", 0, 1}}, true, true, "low pressure latches both"},
      {6, {{"wingicelow", 0, 0}}, true, true, "pressure back, but no anti-ice in use"},
      {40, {}, true, true, "stays lit in flight"},
      {57, {{"airfoil", 0, 1}}, true, true, "wing anti-ice in use at 57"},
      {59, {}, true, true, ""},
      {0, {}, false, true, "57 + 3 wraps to second 0"},
      {1, {}, false, true, ""},
      {2, {}, false, false, "and 2 s after the left"},
      {10, {{"airfoil", 0, 0}, {"wingicelow", 0, 1}}, true, true, "latched again"},
      {11, {{"wingicelow", 0, 0}, {"tailice", 0, 1}}, true, true, "tail de-ice in use at 11"},
      {14, {}, false, true, ""},
      {16, {}, false, false, ""},
      {20, {{"tailice", 0, 0}, {"wingicelow", 0, 1}}, true, true, ""},
      {21, {{"wingicelow", 0, 0}, {"", 60, 1}}, false, false, "on the ground at once"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    apply(r.inputs);
    at_second(r.second);
    EXPECT_EQ(shown(kIce, kLeftTempLow), r.left) << "second " << r.second;
    EXPECT_EQ(shown(kIce, kRightTempLow), r.right);
  }
}

TEST_F(Annunciators, EmptyBindingsReadZeroAndTakeNoWrites) {
  // Must come before the modules start, so that their bindings to unregistered names stay empty.
  sim.registry().set_unknown_names(Registry::UnknownNames::Refuse);
  set_token(753, 28);
  set_token(13, 0);
  start({kIce, kEng, "tarqice"});
  step(2);
  for (size_t rect = 0; rect < 14; ++rect) click("tarqice", rect);  // every click writes
  // Gives the annunciators updates after the clicks have written. Probe heat is also off, so a
  // caution edge has occurred too, and still no variable named caution may exist.
  step(2);
  EXPECT_FALSE(sim.registry().exists("caution")) << "no module registers it";
  EXPECT_TRUE(shown(kIce, kPitotHeaterOff)) << "a simulator condition still lights";
  EXPECT_FALSE(shown(kIce, kWingAntiIce)) << "an unbound airfoil reads 0";
  EXPECT_FALSE(shown(kEng, kLeftFuelHeat));
}

// ---- With the ice protection panel ------------------------------------------------------------

TEST_F(Annunciators, IceProtectionPanelDrivesTheIceLights) {
  constexpr size_t kEngLeftRect = 2, kTailRect = 8, kAirFoilRect = 9;  // tarqice's rectangles
  power({kIce, "tarqice"});
  // The order decides the timing below. The click's airfoil value appears in tarqice's update at
  // second 10, after tarqannice has already read 0, so the TEMP LOW timer starts at 11. The left
  // light then goes out at 14 and the right at 16, each one second later than if tarqice had
  // updated first.
  sim.set_update_order({kIce, "tarqice"});  // the annunciators see the panel one update late
  set_var("wingicelow", 1);
  at_second(10);
  set_var("wingicelow", 0);
  click("tarqice", kAirFoilRect);
  // The clock stays at 10, so this is a second update within the same second.
  at_second(10);
  EXPECT_EQ(var("airfoil"), 1) << "at tarqice's next update";
  EXPECT_FALSE(shown(kIce, kWingAntiIce)) << "tarqannice updated before it";
  at_second(11);
  EXPECT_TRUE(shown(kIce, kWingAntiIce));
  EXPECT_TRUE(shown(kIce, kLeftTempLow)) << "anti-ice in use from second 11";
  at_second(14);
  EXPECT_FALSE(shown(kIce, kLeftTempLow));
  at_second(16);
  EXPECT_FALSE(shown(kIce, kRightTempLow));

  click("tarqice", kTailRect);
  // One step is enough here, unlike for airfoil, because the value is already there when
  // tarqannice updates.
  step();
  EXPECT_TRUE(shown(kIce, kTailDeIce)) << "tailice is written at the click";
  // airfoil is still 1; the wing light also requires tailice to be 0.
  EXPECT_FALSE(shown(kIce, kWingAntiIce)) << "the tail light takes the wing light's place";

  click("tarqice", kEngLeftRect);
  step(2);
  EXPECT_EQ(var("lengice"), 1);
  EXPECT_FALSE(shown(kIce, kLeftEngAntiIce)) << "the light follows the simulator, not lengice";
  // Token 883 is set by hand, since the panel's lengice alone did not light the lamp.
  set_token(883, 1);
  step();
  EXPECT_TRUE(shown(kIce, kLeftEngAntiIce));
}

}  // namespace
}  // namespace host
