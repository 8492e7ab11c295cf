// The electrical panel and the recorder entry panel in one registry: the road of one event from
// a click on the APU master to the buses, and the lamp test whose timing depends on the order in
// which the simulator updates the two panels.
#include "electric_panel.h"

namespace host::electric_test {
namespace {

constexpr size_t kTestButton = 2;  // recorder entry panel rectangles
constexpr size_t kEventButton = 3;

const char* const kBuses[] = {"lbus", "rbus", "ldcbus", "rdcbus", "emergac", "emergdc"};
const size_t kSevenLights[] = {kApuLeftLight, kApuRightLight, kExtLeftLight, kExtRightLight,
                               kApuGenLight,  kExtPwrLight,   kEmerPwrLight};

class Road : public ElectricTest {
 protected:
  void SetUp() override {
    power();
    start({kPanel, kRecorder});
  }
};

TEST_F(Road, WithoutTheFirstDrawTheApuFeedsNoBus) {
  update();
  click(kPanel, kMasterLower);
  click(kPanel, kMasterLower);
  update(kUpdatesToRun + 5);
  EXPECT_TRUE(playing(kPanel, "runloop")) << "the APU runs";
  for (const char* bus : kBuses) EXPECT_EQ(var(bus), 0) << bus << ": bus switches and ties at 0";
}

TEST_F(Road, OneClickToThePoweredBuses) {
  sim.set_update_order({kRecorder, kPanel});
  step();  // first update and first draw
  for (const char* bus : kBuses) ASSERT_EQ(var(bus), 0) << bus;

  // Two clicks on the lower part: OFF to RUN, RUN to START with the spring at tick + 32.
  const double t = sim.token(kTickCount);
  click(kPanel, kMasterLower);
  click(kPanel, kMasterLower);
  EXPECT_EQ(clicks(), 2);
  step();
  EXPECT_EQ(element(kMasterSwitch), 2);
  while (sim.token(kTickCount) < t + 31) step();
  EXPECT_EQ(element(kMasterSwitch), 2);
  EXPECT_TRUE(playing(kPanel, "startloop"));
  step();
  EXPECT_EQ(element(kMasterSwitch), 1) << "back at RUN at tick + 32";

  // The ramps: A 0.125 and B 0.75 per update of the start (it began at update t + 1).
  step(100);
  EXPECT_EQ(element(kApuSpeed), 0.125 * (sim.token(kTickCount) - t - 1));
  EXPECT_EQ(element(kApuTemperature), 0.75 * (sim.token(kTickCount) - t - 1));
  while (sim.token(kTickCount) < t + kUpdatesToRun - 1) step();
  EXPECT_EQ(element(kApuSpeed), 103);
  for (const char* bus : kBuses) EXPECT_EQ(var(bus), 0) << bus;
  step();
  EXPECT_EQ(element(kApuSpeed), 103.125);
  EXPECT_FALSE(playing(kPanel, "startloop"));
  EXPECT_TRUE(playing(kPanel, "runloop"));
  for (const char* bus : kBuses) EXPECT_EQ(var(bus), 1) << bus << " fed by the APU generator";

  // Up to OFF: 59 s of run-on, then the stop and the shut-down sound once.
  click(kPanel, kMasterUpper);
  step(58 * 18);
  EXPECT_TRUE(playing(kPanel, "runloop"));
  EXPECT_EQ(var("lbus"), 1);
  step(18);
  EXPECT_FALSE(playing(kPanel, "runloop"));
  EXPECT_EQ(var("lbus"), 0);
  step(100);
  EXPECT_EQ(plays(kPanel, kShutSound), 1);
}

// A TEST press at tick t holds test until the update at t + 3. The electrical panel copies test
// at the start of its update, so it shows its lamps at t + 1 and t + 2 when updated after the
// recorder panel, and at t + 1 to t + 3 when before it.
TEST_F(Road, LampTestFollowsTheRoundOrder) {
  struct Row {
    std::vector<std::string> order;
    std::vector<bool> shown;  // at the frames of ticks t + 1 .. t + 4
    const char* why;
  } rows[] = {
      {{kRecorder, kPanel}, {true, true, false, false}, "recorder panel first"},
      {{kPanel, kRecorder}, {true, true, true, false}, "electrical panel first"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    sim.set_update_order(r.order);
    step(5);
    click(kRecorder, kTestButton);
    for (size_t k = 0; k < r.shown.size(); ++k) {
      step();
      for (size_t light : kSevenLights)
        EXPECT_EQ(shows(light), r.shown[k]) << "light " << light << " at t + " << k + 1;
    }
  }
}

TEST_F(Road, LampTestNeedsPowerTheLightsOwnConditionsDoNot) {
  set_token(kBusVolts, 0);
  sim.set_update_order({kRecorder, kPanel});
  step();
  click(kRecorder, kTestButton);
  step();
  for (size_t light : kSevenLights) EXPECT_FALSE(shows(light)) << light;
  step(5);

  set_var("emerpwr", 1);
  set_var("extpwr", 1);
  set_token(kGroundPermissive, 20000);
  click(kPanel, kExtBusL);
  click(kPanel, kExtBusR);
  step();
  for (size_t light : {kExtLeftLight, kExtRightLight, kExtPwrLight, kEmerPwrLight})
    EXPECT_TRUE(shows(light)) << light << " on its own condition";
  EXPECT_FALSE(shows(kApuGenLight)) << "the APU GEN light needs power";
}

TEST_F(Road, LampTestLightsTheApuFeedLightsAndSoLoadsTheApu) {
  step();
  run_apu();
  click(kPanel, kApuBusL);  // the APU feeds no bus: its feed lights are out
  click(kPanel, kApuBusR);
  step(30);
  EXPECT_EQ(var("apugenoff"), 1);
  EXPECT_EQ(element(kApuLoad), 0);

  sim.set_update_order({kPanel, kRecorder});
  click(kRecorder, kTestButton);
  step();  // the frame shows both feed lights
  EXPECT_TRUE(shows(kApuLeftLight));
  EXPECT_TRUE(shows(kApuRightLight));
  update();
  EXPECT_EQ(var("apugenoff"), 0) << "the update after a lit frame";
  frames(26);
  EXPECT_EQ(element(kApuLoad), 26);
}

TEST_F(Road, EventPressClearsALampTestLeftOnByAPassedDeadline) {
  sim.frame_all();  // the first draws come first: a press before them would be cleared
  sim.set_tick(1000);
  click(kRecorder, kTestButton);  // before the first update the tick reads 0: deadline 3
  step(200);
  EXPECT_EQ(var("test"), 1);
  for (size_t light : kSevenLights) EXPECT_TRUE(shows(light)) << light;
  click(kRecorder, kEventButton);
  step(91);
  EXPECT_EQ(var("test"), 0);
  for (size_t light : kSevenLights) EXPECT_FALSE(shows(light)) << light;
}

TEST_F(Road, TheElectricalPanelReadsTheRecordersOwnTest) {
  // Loaded first and with no re-pointing by later registrations, the electrical panel still
  // binds the recorder's int32: every registration comes before any binding.
  sim.reset();
  sim.registry().set_repoint_on_register(false);
  power();
  start({kPanel, kRecorder});
  EXPECT_TRUE(module(kRecorder).contains(sim.registry().address("test")));
  EXPECT_EQ(sim.registry().owner("test"), kRecorder);
  step();
  click(kRecorder, kTestButton);
  step();
  EXPECT_TRUE(shows(kEmerPwrLight));
}

}  // namespace
}  // namespace host::electric_test
