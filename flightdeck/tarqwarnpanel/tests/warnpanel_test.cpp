// The overhead warning panel through the stand-in: its 21 lights by chain index, the rudder
// travel latch on airspeed, and the four edge latches that raise warn.
#include <set>

#include "module_test.h"

namespace host {
namespace {

constexpr const char* kPanel = "tarqwarnpanel";
constexpr int32_t kBusVolts = 753, kEngine1AntiIce = 883, kEngine2AntiIce = 884, kStallWarning = 67,
                  kAirspeed = 61;
// Element 0 is the background, so light n is element n with no offset.
constexpr size_t kLights = 21;  // elements 1..21 are lights 1..21

class WarningPanel : public ModuleTest {
 protected:
  void SetUp() override { power_on(); }

  // Powered, every condition false: the emergency buses powered, cruise airspeed.
  void power_on() {
    // The baseline has to be set explicitly because zeros are not neutral here: a bus at 0 lights
    // 4 or 5, and an airspeed below 165 sets the rudder travel latch and lights 18. 250 kt is
    // above the 200 kt that clears it.
    start({kPanel});
    set_token(kBusVolts, 28);
    set_token(kAirspeed, 250);
    set_var("emergac", 1);
    set_var("emergdc", 1);
    step(2);  // first update and draw, then one with the power-up latches
  }

  // Collecting the whole set lets a test catch a light that shows when it should not, as well as
  // one that is missing.
  std::set<size_t> shown_lights() {
    std::set<size_t> out;
    for (size_t i = 1; i <= kLights; ++i)
      if (shown(kPanel, i)) out.insert(i);
    return out;
  }
};

std::set<size_t> all_lights() {
  std::set<size_t> s;
  for (size_t i = 1; i <= kLights; ++i) s.insert(i);
  return s;
}

TEST_F(WarningPanel, LightsByChainIndex) {
  struct Input {
    // Selects which fields count: a token input uses number and ignores var, a named variable uses
    // var and ignores number. The value is a double for both, since tokens can be fractional, and
    // is cast to int32_t for a named variable.
    bool token;  // a simulator token rather than a named variable
    const char* var;
    int32_t number;
    double value;
  };
  struct Row {
    std::vector<Input> inputs;
    std::set<size_t> lit;
    const char* why;
  } rows[] = {
      {{}, {}, "nothing to show"},
      {{{false, "cargotest", 0, 1}}, {1}, "cargo fire test"},
      {{{false, "fireloop", 0, 1}}, {3}, "fire loop test"},
      {{{false, "emergac", 0, 0}}, {4}, "AC emergency bus off at 0"},
      {{{false, "emergac", 0, 2}}, {}, "a bus value of 2 is neither on nor off: dark"},
      {{{false, "emergdc", 0, 0}}, {5}, "DC emergency bus off at 0"},
      {{{false, "emergdc", 0, -1}}, {}, "-1 is not 0"},
      {{{false, "cabinalt", 0, 10000}}, {}, "cabin altitude exactly 10000: off"},
      {{{false, "cabinalt", 0, 10001}}, {6}, "cabin altitude above 10000"},
      {{{false, "cabinalt", 0, 14000}}, {6}, "cabin oxygen needs more than 14000"},
      {{{false, "cabinalt", 0, 14001}}, {6, 16}, "cabin oxygen"},
      {{{false, "attmode", 0, 1}}, {7}, "left IRS attitude mode"},
      {{{false, "attmode2", 0, 1}}, {8}, "right IRS attitude mode"},
      {{{false, "printer", 0, 1}}, {12}, "printer"},
      {{{true, nullptr, kEngine1AntiIce, 1}}, {13}, "left engine anti-ice"},
      {{{true, nullptr, kEngine2AntiIce, 1}}, {14}, "right engine anti-ice"},
      {{{true, nullptr, kEngine1AntiIce, 0.5}}, {}, "anti-ice compares with 1 exactly"},
      {{{false, "airfoil", 0, 1}}, {15}, "wing anti-ice without tail de-ice"},
      {{{false, "airfoil", 0, 1}, {false, "tailice", 0, 1}},
       {19},
       "tail de-ice hides wing anti-ice"},
      {{{false, "tailice", 0, 1}}, {19}, "tail de-ice"},
      {{{true, nullptr, kStallWarning, 1}}, {17}, "elevator power on the stall warning"},
      {{{false, "lfuelheat", 0, 1}}, {20}, "left fuel heat"},
      {{{false, "rfuelheat", 0, 1}}, {21}, "right fuel heat"},
      {{{true, nullptr, kAirspeed, 150}}, {18}, "rudder travel below 165 kt"},
      {{{false, "test", 0, 1}}, all_lights(), "lamp test: every light, the spares included"},
      {{{false, "test", 0, 1}, {true, nullptr, kBusVolts, 0}}, {}, "lamp test needs power"},
      {{{false, "fireloop", 0, 1}, {true, nullptr, kBusVolts, 0}}, {}, "no light without power"},
      {{{false, "test", 0, 2}}, {}, "test compares with 1"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // Rows must not see each other's inputs. power_on writes only the bus voltage, airspeed and
    // the two emergency buses, so a fireloop of 1 left by an earlier row would still light 3.
    Simulator::Scoped scoped(sim);
    power_on();
    for (const Input& in : r.inputs) {
      if (in.token) {
        set_token(in.number, in.value);
      } else {
        set_var(in.var, static_cast<int32_t>(in.value));
      }
    }
    // One step is enough: the update copies the inputs and the draw after it reads those copies.
    step();
    EXPECT_EQ(shown_lights(), r.lit);
    for (size_t i = 1; i <= kLights; ++i) EXPECT_TRUE(lit(kPanel, i)) << "light " << i;
  }
}

// The lamp test is on so that all 21 lights show, including 2, 9, 10 and 11, which have no
// condition of their own. The dim value is limited to the two pictures: 7 gives picture 1 and -2
// gives picture 0.
TEST_F(WarningPanel, PictureIsTheDimCopyWithinTwoPictures) {
  struct Row {
    int32_t dim;
    double picture;
  } rows[] = {{0, 0}, {1, 1}, {7, 1}, {-2, 0}};
  set_var("test", 1);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dim);
    set_var("dim", r.dim);
    step();
    for (size_t i = 1; i <= kLights; ++i) EXPECT_EQ(value(kPanel, i), r.picture);
  }
}

// The rows form one sequence and their order matters, because the latch carries over from row to
// row. The same 180 kt is dark in the first row, coming from clear, and lit in the fifth, after
// 164.9 has set the latch.
TEST_F(WarningPanel, RudderTravelLatchHoldsBetweenItsThresholds) {
  constexpr size_t kRudderTravel = 18;
  struct Row {
    double airspeed_kt;
    bool lit;
    const char* why;
  } rows[] = {
      {180, false, "between 165 and 200 from clear: stays clear"},
      {165, false, "exactly 165 does not set"},
      {164.9, true, "below 165 sets"},
      {200, true, "exactly 200 does not clear"},
      {180, true, "between: stays set"},
      {200.1, false, "above 200 clears"},
      {170, false, "and it stays clear on the way down to 165"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(kAirspeed, r.airspeed_kt);
    step();
    EXPECT_EQ(shown(kPanel, kRudderTravel), r.lit);
  }
  set_token(kBusVolts, 0);
  set_token(kAirspeed, 100);
  step();
  set_token(kBusVolts, 28);
  step();
  EXPECT_TRUE(shown(kPanel, kRudderTravel)) << "the latch works without power";
}

// Each row is one update: the inputs, what another module left in warn, warn after it.
TEST_F(WarningPanel, EdgeLatchesWriteWarnOnlyOnEdges) {
  struct Update {
    int32_t cabinalt, emergac, emergdc, fireloop;
    int32_t warn_before;
    int32_t warn_after;
    const char* why;
  } updates[] = {
      {0, 1, 1, 0, 0, 0, "all normal"},
      {10000, 1, 1, 0, 0, 0, "cabin exactly 10000: between the thresholds"},
      {10001, 1, 1, 0, 0, 1, "cabin above 10000 sets"},
      {12000, 1, 1, 0, 0, 0, "acknowledged: the condition that holds does not set it again"},
      {10000, 1, 1, 0, 1, 1, "back to 10000: still between, nothing written"},
      {9999, 1, 1, 0, 1, 0, "cabin at 9999 clears"},
      {0, 0, 1, 0, 0, 1, "AC emergency bus lost"},
      {0, 2, 1, 0, 0, 0, "a bus value of 2 neither sets nor clears"},
      {0, 1, 1, 0, 1, 0, "AC bus back: clears"},
      {0, 1, 0, 0, 0, 1, "DC emergency bus lost"},
      {0, 1, 1, 1, 0, 1, "DC back (clear, 0) then fire loop (set, 1): the later latch wins"},
      {10001, 1, 1, 0, 0, 0, "cabin sets, then fire loop clears in the same update: 0"},
      {9999, 1, 1, 1, 0, 1, "cabin clears, then fire loop sets: 1"},
      {9999, 0, 0, 1, 0, 1, "both buses lost while the fire loop holds: set twice, 1"},
      {9999, 1, 1, 1, 1, 0, "both back: cleared"},
  };
  for (const Update& u : updates) {
    SCOPED_TRACE(u.why);
    set_var("cabinalt", u.cabinalt);
    set_var("emergac", u.emergac);
    set_var("emergdc", u.emergdc);
    set_var("fireloop", u.fireloop);
    // Presetting warn tells a write from no write. At 12000 ft it is preset to 0 and stays 0, as
    // the cabin latch is already set; at 10000 ft it is preset to 1 and stays 1, as neither
    // threshold is met.
    set_var("warn", u.warn_before);
    update();
    EXPECT_EQ(var("warn"), u.warn_after);
  }
}

TEST_F(WarningPanel, LatchesRunWithoutPowerAndFromColdStart) {
  // Cold start: both emergency buses read 0 before the electrical panel writes them.
  sim.reset();
  // No variable or token is set after the start, so the module meets the buses exactly as a cold
  // start leaves them.
  start({kPanel});
  // The update sets the bus latches and writes warn. The draw then runs power_up, which resets the
  // latches but does not touch warn, so the next update finds the same buses as new edges.
  step();  // first update, then the first draw clears the latches
  EXPECT_EQ(var("warn"), 1) << "the first update sees the unpowered buses";
  // Without this reset the 1 left by the first update would hide whether the next one writes
  // again.
  set_var("warn", 0);
  update();
  EXPECT_EQ(var("warn"), 1) << "and the first after the power-up sees them again";
  set_var("warn", 0);  // MASTER WARNING clicked
  update(20);
  EXPECT_EQ(var("warn"), 0) << "acknowledged while the buses stay unpowered";
  // warn is already 0 here, so the value alone proves little. What counts is that the AC latch is
  // released, which makes the next loss a new edge. emergdc stays at 0 with its latch set, so the
  // later 1 comes from the AC bus alone.
  set_var("emergac", 1);
  update();
  EXPECT_EQ(var("warn"), 0) << "restored: cleared";
  set_var("emergac", 0);
  update();
  EXPECT_EQ(var("warn"), 1) << "lost again: a new edge, with SimBusVolts 0";
  EXPECT_FALSE(shown(kPanel, 4)) << "and no light without power";
}

// The cargo fire panel's test button lights the cargo fire light while it is held and for 14
// ticks after the last press.
TEST_F(WarningPanel, CargoFireTestFromTheCargoPanel) {
  constexpr size_t kCargoFire = 1;
  sim.reset();
  start({"tarqcargo", kPanel});
  set_token(kBusVolts, 28);
  set_token(kAirspeed, 250);
  set_var("emergac", 1);
  set_var("emergdc", 1);
  step(2);
  EXPECT_FALSE(shown(kPanel, kCargoFire));
  click("tarqcargo", 0);
  step();
  EXPECT_EQ(var("cargotest"), 1);
  EXPECT_TRUE(shown(kPanel, kCargoFire));
  // Twenty steps outlast the 14 ticks for which the test holds after the press.
  step(20);
  EXPECT_EQ(var("cargotest"), 0);
  EXPECT_FALSE(shown(kPanel, kCargoFire));
}

}  // namespace
}  // namespace host
