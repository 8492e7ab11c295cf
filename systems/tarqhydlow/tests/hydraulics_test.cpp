// The hydraulic panels through the stand-in: the supply table of both pump panels, the ramp
// of the shared pressures, the switches and the AUX spring-back, and the upper panel's dials.
#include "module_test.h"
#include "simulator_catalogue.h"

namespace host {
namespace {

using namespace gauge;

// tarqhydlow rectangles and elements.
enum LowRect : size_t { kLeftUp, kLeftDown, kRightUp, kRightDown, kGuard, kTransUp, kTransDown,
                        // Values are row positions in the panel's kMouse table counted from 0, so
                        // kGuard is 4 and kAuxDown 8. Reordering the mouse rows means reordering
                        // these names.
                        kAuxUp, kAuxDown };
// Positions in the panel's kElements chain. The tests also use bare numbers from it: 2 and 3 for
// the engine switches, 4 for TRANS, 8 for AUX.
enum LowElement : size_t { kLeftQuantity = 5, kRightQuantity = 6 };
// tarqhyd rectangles.
enum HydRect : size_t { kHydLeftUp, kHydLeftDown, kHydRightUp, kHydRightDown, kHydAux, kHydTrans };
// tarqhydtop elements.
enum TopElement : size_t { kLeftOil = 2, kRightOil, kLeftPressure, kRightPressure };

constexpr const char* kLow = "tarqhydlow";
constexpr const char* kHyd = "tarqhyd";
constexpr const char* kTop = "tarqhydtop";
constexpr const char* kClick = "sound\\wovran\\click.wav";

class Hydraulics : public ModuleTest {
 protected:
  // Sets a pump panel's switches by clicking from their power-up positions (both Off).
  void set_switches(const char* m, int left, int right, int trans, int aux) {
    // Compared as std::string so that the text decides, not the pointer.
    const bool low = std::string(m) == kLow;
    // Each click moves one position, so left 2 means Off to Low to High. The count holds only if
    // the switch starts at Off.
    for (int i = 0; i < left; ++i) click(m, low ? size_t{kLeftUp} : size_t{kHydLeftUp});
    for (int i = 0; i < right; ++i) click(m, low ? size_t{kRightUp} : size_t{kHydRightUp});
    if (trans == 1) {
      // TRANS on the lower panel ignores clicks while its guard is closed, so the guard is opened
      // first.
      if (low) {
        click(m, kGuard);
        click(m, kTransUp);
      } else {
        click(m, kHydTrans);
      }
    }
    if (aux == 1) click(m, low ? size_t{kAuxUp} : size_t{kHydAux});
    // Position 2 exists on the lower panel alone. This click also starts the 18-tick spring-back,
    // so the caller must keep repeating to hold it.
    if (aux == 2) click(m, kAuxDown);
  }
};

// Each row powers up with switches Off, sets inputs and switches, then runs long enough for the
// pressures to settle. For left Low with TRANS on, the switch panel gives 15 on the left by its
// own pump and 12 on the right by transfer.
TEST_F(Hydraulics, SupplyTableOfBothPumpPanels) {
  struct Row {
    const char* module;
    int left, right, trans, aux;  // switch positions (aux 2: held at OVRD)
    double n2_left, n2_right;
    int lbus, lfire, rfire, lfail, rfail;
    int32_t lhyd, rhyd;
    const char* why;
  } rows[] = {
      {kLow, 2, 2, 0, 0, 60, 60, 1, 0, 0, 0, 0, 31, 30, "both High: the lower panel's values"},
      {kHyd, 2, 2, 0, 0, 60, 60, 1, 0, 0, 0, 0, 30, 31, "both High: the switch panel's values"},
      {kLow, 0, 0, 1, 1, 60, 0, 1, 0, 0, 0, 0, 23, 30, "AUX on, TRANS on, left Off: transfer"},
      {kHyd, 0, 0, 1, 1, 60, 0, 1, 0, 0, 0, 0, 24, 31, "the same on the switch panel"},
      {kLow, 0, 0, 0, 2, 0, 0, 1, 0, 0, 0, 0, 0, 30, "AUX held at OVRD runs the pump"},
      {kLow, 1, 0, 1, 0, 60, 0, 1, 0, 0, 0, 0, 15, 10, "left Low, TRANS on: transfer from Low"},
      {kHyd, 1, 0, 1, 0, 60, 0, 1, 0, 0, 0, 0, 15, 12, "transfer from Low is 12 here"},
      {kLow, 2, 1, 0, 0, 60, 60, 1, 0, 0, 0, 0, 31, 15, "right Low"},
      {kLow, 2, 1, 0, 1, 60, 60, 1, 0, 0, 0, 0, 31, 30, "AUX running overrides right Low"},
      {kLow, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, "AUX without lbus is dead"},
      {kLow, 2, 2, 0, 0, 10, 60, 1, 0, 0, 0, 0, 0, 30, "N2 of 10 is not turning"},
      {kLow, 2, 2, 0, 0, 60, 60, 1, 1, 0, 0, 0, 0, 30, "a pulled handle cuts its side"},
      {kLow, 2, 2, 0, 0, 60, 60, 1, 0, 3, 0, 0, 31, 0, "a turning handle too"},
      {kHyd, 2, 2, 1, 0, 60, 60, 1, 0, 7, 0, 0, 30, 0, "an outside handle value too"},
      {kLow, 2, 2, 1, 0, 60, 60, 1, 0, 0, 1, 0, 0, 30, "a failure cuts its side, no transfer"},
      {kHyd, 0, 2, 1, 0, 0, 60, 1, 0, 0, 0, 1, 0, 0, "right failure: no transfer to the left"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({r.module});
    set_token(SimEngine1N2.number, r.n2_left);
    set_token(SimEngine2N2.number, 0);
    step();  // power-up with the right engine stopped: switches Off
    // Raised after power-up on purpose: above 10 at that moment it would have started both engine
    // switches at High, and the clicks counted from Off would no longer give the row's positions.
    set_token(SimEngine2N2.number, r.n2_right);
    set_var("lbus", r.lbus);
    set_var("lfire", r.lfire);
    set_var("rfire", r.rfire);
    set_var("lsimhydfail", r.lfail);
    set_var("rsimhydfail", r.rfail);
    set_switches(r.module, r.left, r.right, r.trans, r.aux);
    // The highest target is 31 and an update moves one unit, so 40 steps reach any target from 0.
    for (int i = 0; i < 40; ++i) {
      // Without the repeat AUX would spring back after 18 ticks and the right pressure would bleed
      // before it is checked.
      if (r.aux == 2) repeat(r.module, kAuxDown);  // held
      step();
    }
    EXPECT_EQ(var("lhydpress"), r.lhyd);
    EXPECT_EQ(var("rhydpress"), r.rhyd);
  }
}

TEST_F(Hydraulics, PressuresStepOneUnitPerUpdateAndBleedOneSide) {
  start({kLow});
  set_token(SimEngine1N2.number, 60);
  set_token(SimEngine2N2.number, 60);
  step();  // power-up with the right engine turning: both switches High
  // The pressures are still 0 here, so update i leaves i on the left. The right side stops at its
  // target of 30 while the left goes on to 31.
  for (int i = 1; i <= 31; ++i) {
    update();
    ASSERT_EQ(var("lhydpress"), i);
    ASSERT_EQ(var("rhydpress"), std::min(i, 30));
  }
  // A nonzero handle value makes the left target 0, and the left pressure falls by one per update:
  // 30, 29, 28, 27, 26.
  set_var("lfire", 1);
  for (int i = 1; i <= 5; ++i) {
    update();
    EXPECT_EQ(var("lhydpress"), 31 - i);
    EXPECT_EQ(var("rhydpress"), 30) << "the right side holds on its own pump";
  }
}

TEST_F(Hydraulics, SwitchesClickOnlyWhenTheyChange) {
  start({kLow});
  step();
  // The rows run in order on one panel and each starts where the previous one ended. The three
  // kLeftUp rows, for example, go 0 to 1, 1 to 2, then stay at 2.
  struct Row {
    size_t rect;
    int clicks;
    const char* why;
  } rows[] = {
      {kLeftDown, 0, "ENG at OFF stays"},
      {kLeftUp, 1, "OFF to LOW"},
      {kLeftUp, 1, "LOW to HI"},
      {kLeftUp, 0, "HI stays"},
      {kTransUp, 0, "TRANS ignores clicks with the guard closed"},
      {kGuard, 0, "the guard makes no sound"},
      {kTransUp, 1, "TRANS on with the guard open"},
      {kTransUp, 0, "TRANS already on"},
      {kGuard, 0, "closing the guard throws TRANS off, silently"},
      {kAuxUp, 1, "AUX OFF to ON"},
      {kAuxUp, 0, "AUX ON: upper half does nothing"},
      {kAuxDown, 1, "AUX ON to OFF"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // The play count is a running total, so a row is judged by the difference its click makes.
    const int before = plays(kLow, kClick);
    click(kLow, r.rect);
    EXPECT_EQ(plays(kLow, kClick) - before, r.clicks);
  }
  step();
  EXPECT_EQ(value(kLow, 4), 0) << "TRANS is off after the guard closed";
  EXPECT_EQ(value(kLow, 2), 2) << "left ENG at HI";
}

TEST_F(Hydraulics, AuxOverrideSpringsBackEighteenTicksAfterTheLastRepeat) {
  start({kLow});
  set_var("lbus", 1);
  step();
  click(kLow, kAuxDown);  // OFF to OVRD at the tick of the last update
  // Token 1 serves as the tick clock for the timing checks below.
  const double armed = sim.token(1);
  for (int i = 0; i < 10; ++i) {
    step();
    repeat(kLow, kAuxDown);  // each repeat re-arms silently
  }
  const double last = sim.token(1);
  // Only the move from OFF to OVRD clicked; the ten repeats added no sound.
  EXPECT_EQ(plays(kLow, kClick), 1);
  // Shows that the clock moved on during the repeats, so a deadline counted from the first press
  // would fall due clearly earlier than one counted from the last.
  EXPECT_GT(last, armed + 9);
  while (sim.token(1) < last + 17) step();
  // At tick last + 17 the deadline of 18 has not been reached.
  EXPECT_EQ(value(kLow, 8), 2) << "still at OVRD one tick before";
  // Tick last + 18 fires the spring. The right pressure has gained 10 during the repeats, 17 in
  // the wait and 1 here, which makes 28.
  step();
  // The spring-back comes after the supply: AUX ran on this update, then fell back to OFF.
  EXPECT_EQ(var("rhydpress"), 11 + 17);
  // The first update that sees AUX at OFF has a target of 0, so 28 drops to 27.
  step();
  EXPECT_EQ(value(kLow, 8), 0);
  EXPECT_EQ(var("rhydpress"), 27) << "no supply any more: the pressure bleeds";

  // Moving AUX out of OVRD before the spring-back cancels it.
  click(kLow, kAuxDown);  // OFF to OVRD
  // Lets an update pass with the spring armed, so that there is a pending deadline to cancel.
  step();
  click(kLow, kAuxUp);  // OVRD to OFF
  // Both clicks land before the next update, which finds AUX at ON rather than OVRD and resets the
  // deadline. The 30 steps that follow run well past 18 ticks.
  click(kLow, kAuxUp);  // OFF to ON
  for (int i = 0; i < 30; ++i) step();
  EXPECT_EQ(value(kLow, 8), 1) << "stays ON";
}

// Both panels take their engine switch positions from the right N2 at the first draw. The test for
// turning is strictly above 10, so 10 itself gives Off.
TEST_F(Hydraulics, PowerUpPositionsComeFromTheRightEngine) {
  struct Row {
    bool update_first;
    double n2_right;
    double position;
    const char* why;
  } rows[] = {
      {true, 60, 2, "right engine turning at the first draw: both High"},
      {false, 60, 0, "first draw before any update: N2 reads 0"},
      {true, 10, 0, "N2 of 10 is not turning"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kLow, kHyd});
    set_token(SimEngine2N2.number, r.n2_right);
    set_token(SimEngine1N2.number, 0);  // the left engine plays no part
    if (r.update_first) update();
    // The draw triggers power-up; whether an update came before it decides if N2 has been read
    // yet.
    sim.frame_all();
    for (const char* m : {kLow, kHyd}) {
      // Elements 2 and 3 are the left and right engine switches in both panels' chains.
      EXPECT_EQ(value(m, 2), r.position) << m;
      EXPECT_EQ(value(m, 3), r.position) << m;
    }
  }
}

TEST_F(Hydraulics, QuantityDialsHangOnTheirBus) {
  start({kLow});
  step();  // the first draw clears the copies
  set_token(SimHydraulicQuantityLeft.number, 0.75);
  set_token(SimHydraulicQuantityRight.number, 0.5);
  set_token(SimBusVolts.number, 28);
  set_var("centerlights", 1);
  set_var("lbus", 1);
  set_var("rbus", 1);
  step();
  EXPECT_EQ(value(kLow, kLeftQuantity), 0.75);
  EXPECT_EQ(value(kLow, kRightQuantity), 0.5);
  EXPECT_TRUE(lit(kLow, kLeftQuantity));
  // The left side loses its bus while the right keeps its bus but fails, so each cause of a dead
  // dial is checked on a different side.
  set_var("lbus", 0);
  set_var("rsimhydfail", 1);
  // Bus volts stay at 28, so the lighting goes out through centerlights alone.
  set_var("centerlights", 0);
  step();
  EXPECT_EQ(value(kLow, kLeftQuantity), 0);
  EXPECT_EQ(value(kLow, kRightQuantity), 0);
  EXPECT_FALSE(lit(kLow, kLeftQuantity));
}

TEST_F(Hydraulics, UpperPanelDials) {
  start({kTop});
  step();  // the first draw clears the copies
  // Celsius to Rankine: the dial reads (R - 459.67 - 32) x 0.5555556.
  auto rankine = [](double celsius) { return celsius / 0.5555556 + 491.67; };
  struct Row {
    double left_c, right_c;
    int lbus, rbus, emergdc;
    double left_dial, right_dial;
    const char* why;
  } rows[] = {
      {80, 90, 1, 1, 0, 80, 90, "inside the dials"},
      {130, 130, 1, 1, 0, 115, 110, "clamped at 115 left and 110 right"},
      {10, 5, 1, 1, 0, 20, 20, "below 20 reads 20"},
      {80, 90, 0, 0, 1, 80, 20, "left on the emergency DC bus alone; right unpowered"},
      {80, 90, 0, 0, 0, 20, 20, "unpowered dials rest at 20"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // The inverse of the dial's formula: 80 Celsius gives 80 / 0.5555556 = 144, plus 491.67 =
    // 635.67 Rankine, which the dial turns back into 80.
    set_token(SimEngine1OilTemperature.number, rankine(r.left_c));
    set_token(SimEngine2OilTemperature.number, rankine(r.right_c));
    set_var("lbus", r.lbus);
    set_var("rbus", r.rbus);
    set_var("emergdc", r.emergdc);
    set_var("lhydpress", 17);
    set_var("rhydpress", 23);
    step();
    // A tolerance is needed because the conversion factor is rounded.
    EXPECT_NEAR(value(kTop, kLeftOil), r.left_dial, 1e-3);
    EXPECT_NEAR(value(kTop, kRightOil), r.right_dial, 1e-3);
    // Pressure dials follow lbus and rbus only. In the emergency DC row the left oil dial reads 80
    // while the left pressure dial stays at 0.
    EXPECT_EQ(value(kTop, kLeftPressure), r.lbus == 1 ? 17 : 0);
    EXPECT_EQ(value(kTop, kRightPressure), r.rbus == 1 ? 23 : 0);
  }
}

TEST_F(Hydraulics, BothPumpPanelsLoadedTogetherAlternate) {
  start({kHyd, kLow, kTop});  // updated in this order
  set_token(SimEngine1N2.number, 60);
  set_token(SimEngine2N2.number, 60);
  set_var("lbus", 1);
  set_var("rbus", 1);
  update();
  sim.frame_all();  // both power up at High
  // Once settled, every update moves each pressure away and back: the left goes 31 to 30 by the
  // switch panel, then to 31 by the lower panel, and the right goes 30 to 31 to 30.
  for (int i = 0; i < 40; ++i) update();
  EXPECT_EQ(var("lhydpress"), 31) << "after the lower panel's update";
  EXPECT_EQ(var("rhydpress"), 30);
  // Servicing the switch panel alone exposes the middle of that cycle, with its own targets of 30
  // and 31 in place.
  sim.service(module(kHyd), ServiceUpdate);
  EXPECT_EQ(var("lhydpress"), 30) << "after the switch panel's update";
  EXPECT_EQ(var("rhydpress"), 31);
}

TEST_F(Hydraulics, UpperPanelShowsAPressureAtItsOwnNextUpdate) {
  start({kTop, kLow});  // the display is updated before the pump panel
  set_var("lbus", 1);
  set_var("rbus", 1);
  step();
  // AUX with lbus at 1 feeds the right side with both engines stopped.
  click(kLow, kAuxUp);
  step();
  EXPECT_EQ(var("rhydpress"), 1);
  EXPECT_EQ(value(kTop, kRightPressure), 0) << "it copied the pressure before the pump panel wrote it";
  // The display now copies the 1 from the previous step, before the pump panel raises the variable
  // to 2.
  step();
  EXPECT_EQ(value(kTop, kRightPressure), 1);
}

TEST_F(Hydraulics, PullingAFireHandleBleedsThatSideOnly) {
  start({kLow, "tarqfire"});
  set_var("lbus", 1);
  set_token(SimEngine1N2.number, 60);
  set_token(SimEngine2N2.number, 60);
  update();
  sim.frame_all();
  for (int i = 0; i < 40; ++i) step();
  click("tarqfire", 0);  // pull the left handle
  // Checked with no step after the click, so the value comes from the mouse action itself.
  EXPECT_EQ(var("lfire"), 1) << "written at once";
  step();
  // Equal numbers for different reasons: the left has dropped one unit from 31, while the right
  // rests at its own target of 30.
  EXPECT_EQ(var("lhydpress"), 30);
  EXPECT_EQ(var("rhydpress"), 30);
}

}  // namespace
}  // namespace host
