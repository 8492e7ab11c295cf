// The lamp test from the recorder entry panel's EVENT button over the eight panels that take
// it: every powered light for 90 ticks (the master lights and STALL blinking, the rest steady),
// except tarqgearlightsb's red lights, which show only a disagreement.
#include <map>
#include <set>

#include "module_test.h"

namespace host {
namespace {

constexpr int32_t kBusVolts = 753;
constexpr size_t kEventRect = 3;  // qa_vran_fdrentry

struct Panel {
  const char* name;
  std::set<size_t> blinking;  // element -> blink period below
  std::set<size_t> skipped;   // lights the lamp test does not reach
};

const Panel kPanels[] = {
    {"tarqwarnpanel", {}, {}},    {"tarqannmisc1c", {}, {}},          {"tarqannmisc2c", {}, {}},
    {"tarqannmisc2cgps", {}, {}}, {"tarqmasterwarn", {1, 2, 3}, {}},  {"tarqannunbuttons", {}, {}},
    {"tarqgearlights", {}, {}},   {"tarqgearlightsb", {}, {2, 3, 4}},
};
// tarqmasterwarn: MASTER CAUTION and STALL 18 ticks, MASTER WARNING 16.
const std::map<size_t, int32_t> kMasterBlink = {{1, 18}, {2, 16}, {3, 18}};

class LampTest : public ModuleTest {
 protected:
  // The eight panels, then the recorder entry panel, which ends the test last in each round:
  // the others see test for 90 updates.
  void start_all(double bus_volts) {
    for (const Panel& p : kPanels) sim.load(p.name);
    sim.load("qa_vran_fdrentry");
    sim.start();
    set_token(kBusVolts, bus_volts);
    set_token(61, 250);  // no rudder travel
    for (const char* v : {"emergac", "emergdc", "radiofan"}) set_var(v, 1);
    step(2);
    set_var("warn", 0);
    set_var("caution", 0);
    step();
  }
  int32_t tick() { return static_cast<int32_t>(sim.token(1)); }

  // Whether each light is shown as the test expects, for one frame.
  void expect_lights(bool test_on, double bus_volts) {
    for (const Panel& p : kPanels) {
      const bool powered = p.name == std::string("tarqgearlights") ? bus_volts > 10 : bus_volts > 0;
      const size_t n = module(p.name).elements.size();
      for (size_t i = 1; i < n; ++i) {
        bool expected = test_on && powered && p.skipped.count(i) == 0;
        if (expected && p.blinking.count(i) != 0)
          expected = tick() % kMasterBlink.at(i) < kMasterBlink.at(i) / 2;
        EXPECT_EQ(shown(p.name, i), expected) << p.name << " light " << i << " tick " << tick();
      }
    }
  }
};

TEST_F(LampTest, EventLightsEveryPoweredLampFor90Ticks) {
  struct Row {
    double bus_volts;
    const char* why;
  } rows[] = {
      {28, "powered: all eight panels"},
      {5, "5 V: only tarqgearlightsb, which needs more than 0"},
      {0, "no power: dark"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start_all(r.bus_volts);
    expect_lights(false, r.bus_volts);
    click("qa_vran_fdrentry", kEventRect);
    for (int i = 0; i < 90; ++i) {
      step();
      ASSERT_EQ(var("test"), i < 89 ? 1 : 0);
      expect_lights(true, r.bus_volts);
    }
    step();
    expect_lights(false, r.bus_volts);
  }
}

}  // namespace
}  // namespace host
