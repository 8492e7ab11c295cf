// The IRS panel through the stand-in: power-up, alignment on the clock, the ALN cycle, attitude
// mode, the fault, the present position load, the lamps and the on-battery horn.
#include "module_test.h"
#include "simulator_catalogue.h"

namespace host {
namespace {

using namespace gauge;

constexpr const char* kIrs = "tarqlaserref";
enum Rect : size_t { kKnob1Up, kKnob1Down, kKnob2Up, kKnob2Down, kLoad };
enum Element : size_t { kFault1 = 2, kDcFail1, kOnDc1, kAlign1, kFault2, kDcFail2, kOnDc2,
                        kAlign2, kKnob2, kKnob1 };

class Irs : public ModuleTest {
 protected:
  void SetUp() override {
    start({kIrs, "qa_vran_fdrentry"});
    set_token(SimOnGround.number, 1);
    sim.set_minute(34);
    sim.set_second(50);
    step();  // first draw with no bus voltage: both knobs at OFF
  }
  void to_nav(size_t up) {
    click(kIrs, up);
    click(kIrs, up);
  }
  // Steps until the clock shows this minute and second.
  void run_to(int minute, int second) {
    for (int i = 0; i < 18 * 3600 && !(sim.token(7) == minute && sim.token(5) == second); ++i)
      step();
  }
  int clicks() { return plays(kIrs, "sound\\wovran\\click.wav"); }
};

TEST_F(Irs, PowerUpPositionsFollowTheBusVoltageOfTheLastRefresh) {
  EXPECT_EQ(value(kIrs, kKnob1), 0);
  EXPECT_EQ(value(kIrs, kKnob2), 0);
  sim.reset();
  start({kIrs});
  set_token(SimBusVolts.number, 28);
  sim.frame_all();  // first draw before any update: the token reads 0
  EXPECT_EQ(value(kIrs, kKnob1), 0);
  sim.reset();
  start({kIrs});
  set_token(SimBusVolts.number, 28);
  step();
  step();
  EXPECT_EQ(value(kIrs, kKnob1), 2);
  EXPECT_EQ(value(kIrs, kKnob2), 2);
  EXPECT_EQ(var("irs"), 0) << "aligned at power-up, but no position is loaded";
}

TEST_F(Irs, AlignsAtTheNextMinuteThenLoadsThePosition) {
  set_token(SimBusVolts.number, 28);
  to_nav(kKnob1Up);
  step();
  EXPECT_TRUE(shown(kIrs, kAlign1)) << "steady while aligning";
  run_to(34, 59);
  EXPECT_TRUE(shown(kIrs, kAlign1));
  run_to(35, 0);
  step();
  // Aligned, no position: ALIGN 1 blinks with period 18 (lit 9 ticks of 18).
  int lit_updates = 0;
  for (int i = 0; i < 36; ++i) {
    step();
    lit_updates += shown(kIrs, kAlign1);
  }
  EXPECT_EQ(lit_updates, 18);
  EXPECT_EQ(var("irs"), 0);
  click(kIrs, kLoad);
  EXPECT_EQ(var("fmcload"), 1);
  step();
  EXPECT_EQ(var("irs"), 1);
  EXPECT_FALSE(shown(kIrs, kAlign1));
  EXPECT_EQ(value(kIrs, kKnob2), 2) << "the load puts both knobs at NAV";
  EXPECT_EQ(var("boxes"), 1);
  EXPECT_EQ(var("fmcavail"), 1);
}

TEST_F(Irs, AlignAtAlnCyclesEveryThirtySeconds) {
  set_token(SimBusVolts.number, 28);
  click(kIrs, kLoad);  // aligned, position loaded: ALIGN is dark while aligned
  click(kIrs, kKnob2Down);  // system 2 back to ALN
  step();
  EXPECT_TRUE(shown(kIrs, kAlign2)) << "ALN drops the alignment at once";
  int dark_updates = 0;
  for (int i = 0; i < 18 * 60; ++i) {  // one minute at ALN
    step();
    dark_updates += !shown(kIrs, kAlign2);
  }
  EXPECT_EQ(dark_updates, 2) << "aligned for one update in each 30-second cycle";
  EXPECT_FALSE(shown(kIrs, kAlign1)) << "system 1 stays aligned at NAV";
}

TEST_F(Irs, MinuteFiftyNineWrapsTheDeadline) {
  set_token(SimBusVolts.number, 28);
  sim.set_minute(59);
  sim.set_second(58);
  step();
  to_nav(kKnob1Up);
  step();
  run_to(0, 0);
  step();
  click(kIrs, kLoad);
  step();
  EXPECT_EQ(var("irs"), 1);
}

TEST_F(Irs, AttitudeModeLatchesUntilOffOnTheGround) {
  set_token(SimBusVolts.number, 28);
  click(kIrs, kLoad);  // both at NAV, aligned, position loaded
  step(2);
  EXPECT_EQ(var("irs"), 1);
  click(kIrs, kKnob1Up);  // ATT
  step(2);
  EXPECT_EQ(var("attmode"), 1);
  EXPECT_EQ(var("irs"), 0);
  EXPECT_FALSE(shown(kIrs, kAlign1));
  set_token(SimOnGround.number, 0);
  click(kIrs, kKnob1Down);  // back to NAV in flight
  sim.set_minute(50);
  for (int i = 0; i < 18 * 70; ++i) step();
  EXPECT_EQ(var("attmode"), 1) << "stays in attitude mode, no realignment";
  EXPECT_EQ(var("irs"), 0);
  set_token(SimOnGround.number, 1);
  click(kIrs, kKnob1Down);
  click(kIrs, kKnob1Down);  // OFF on the ground
  step();
  EXPECT_EQ(var("attmode"), 0);
}

TEST_F(Irs, HornAndOnDcWithoutBusVoltage) {
  click(kIrs, kKnob2Up);
  click(kIrs, kKnob2Up);
  step();
  EXPECT_TRUE(playing(kIrs, "irshorn"));
  EXPECT_TRUE(shown(kIrs, kOnDc2));
  EXPECT_FALSE(shown(kIrs, kOnDc1)) << "knob 1 at OFF";
  set_token(SimBusVolts.number, 28);
  step();
  EXPECT_FALSE(playing(kIrs, "irshorn"));
  EXPECT_FALSE(shown(kIrs, kOnDc2));
  set_token(SimBusVolts.number, 0);
  click(kIrs, kKnob2Down);
  click(kIrs, kKnob2Down);
  step();
  EXPECT_FALSE(playing(kIrs, "irshorn")) << "both knobs at OFF";
}

TEST_F(Irs, FaultOnTheGroundBlinksAlignAndBlocksAlignment) {
  set_token(SimBusVolts.number, 28);
  set_token(SimIrsFaultValue.number, 3);
  run_to(35, 0);  // the fault arming came due one minute after the first draw
  step();
  to_nav(kKnob1Up);
  click(kIrs, kKnob2Up);
  for (int i = 0; i < 18 * 90; ++i) step();
  EXPECT_EQ(var("irs"), 0);
  int lit = 0;
  for (int i = 0; i < 36; ++i) {
    step();
    lit += shown(kIrs, kAlign2);
  }
  EXPECT_EQ(lit, 16) << "ALIGN 2 blinks with period 16 under the fault";
  click(kIrs, kKnob1Down);
  click(kIrs, kKnob1Down);  // knob 1 at OFF on the ground clears the latch
  set_token(SimIrsFaultValue.number, 0);
  step();
  to_nav(kKnob1Up);
  for (int i = 0; i < 18 * 70; ++i) step();
  click(kIrs, kLoad);
  step();
  EXPECT_EQ(var("irs"), 1);
  set_var("fmcload", 0);  // written from outside
  step(2);
  EXPECT_EQ(var("irs"), 0);
}

TEST_F(Irs, LampTestNeedsBusVoltage) {
  click("qa_vran_fdrentry", 2);
  step();
  for (size_t lamp = kFault1; lamp <= kAlign2; ++lamp)
    EXPECT_FALSE(shown(kIrs, lamp)) << lamp << ": no test lamp at bus voltage 0";
  sim.reset();
  start({kIrs, "qa_vran_fdrentry"});
  set_token(SimBusVolts.number, 28);
  step();
  set_var("dim", 5);
  click("qa_vran_fdrentry", 2);
  step();
  for (size_t lamp = kFault1; lamp <= kAlign2; ++lamp) {
    EXPECT_TRUE(shown(kIrs, lamp)) << lamp;
    EXPECT_TRUE(lit(kIrs, lamp));
    EXPECT_EQ(value(kIrs, lamp), 1) << "dim beyond the pictures shows the last";
  }
}

TEST_F(Irs, KnobsClickOnlyWhenTheyMove) {
  click(kIrs, kKnob1Down);
  EXPECT_EQ(clicks(), 0);
  for (int i = 0; i < 4; ++i) click(kIrs, kKnob1Up);
  EXPECT_EQ(clicks(), 3);
  click(kIrs, kLoad);
  EXPECT_EQ(clicks(), 3) << "the load makes no sound";
}

}  // namespace
}  // namespace host
