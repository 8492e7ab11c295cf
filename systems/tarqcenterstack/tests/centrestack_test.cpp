// Both centre engine stacks through the stand-in: the altitude factor and eprnew, the needles
// per side and power, the readout and CMD drums, the reference markers and knobs, lighting, and
// the fuel-used totalizer (run beside the lower stack, which shares it). The last tests drive the
// markers from the thrust rating computer.
#include <cmath>

#include "module_test.h"

namespace host {
namespace {

// kGlass has fuel-flow needles and fuel-used drums; kSteam, the electromechanical stack, has
// neither, so the fuel tests pair kGlass with kLower.
constexpr const char* kGlass = "tarqcenterstack";
constexpr const char* kSteam = "tarqcentersteam";
constexpr const char* kLower = "tarqlowerstack";
constexpr const char* kTcp = "tarqtcp";

// Elements, in chain order; per row engine 1 then engine 2. The electromechanical chain is the
// same up to the EPR readouts, then only the OFF flags.
enum Element : size_t {
  kOverlay = 1,
  kCmdWindow = 2,     // engine e: 2 + 3e + (0 hundreds, 1 tens, 2 units)
  // One cover per engine, shown in automatic and hidden in manual.
  kCover = 8,
  kEprNeedle = 10,
  kN1Needle = 12,
  // This needle turns with N1 modulo 10, so an N1 of 87.3 puts it at 7.3.
  kN1Digit = 14,
  kEgtNeedle = 16,
  kMarker = 18,
  // Automatic and manual have separate pictures of the same knob, and the mode decides which is
  // shown; a check has to read the element of the current mode.
  kKnobAuto = 20,
  kKnobManual = 22,
  kReadout = 24,      // engine e: 24 + 3e + (0 units, 1 tenths, 2 integer)
  kFuelUsed = 30,     // engine e: 30 + 5e + k, k = 0 units .. 4 ten-thousands
  kFuelFlowNeedle = 40,
  kOffFlagGlass = 42,
  // Index 30 is engine 1's units drum in the glass chain but its OFF flag in the electromechanical
  // one, so an index has meaning only together with its module.
  kOffFlagSteam = 30,
};
// The lower stack lists its drums from ten-thousands down to units, the reverse of the glass
// stack: engine 1's units drum is 6 + 4 = 10, engine 2's is 15.
constexpr size_t kLowerFuelUsed = 6;  // lower stack, engine e: 6 + 5e + (4 - k)

// Mouse rectangles: per knob right half, left half, centre.
constexpr size_t knob_right(int e) { return 3 * e; }
constexpr size_t knob_left(int e) { return 3 * e + 1; }
constexpr size_t knob_centre(int e) { return 3 * e + 2; }

// Simulator tokens.
constexpr int32_t kAltitude = 74, kRatio[] = {630, 649}, kEgt[] = {567, 577}, kN1[] = {624, 643},
                  kFuelFlow[] = {638, 657}, kBusVolts = 753, kRate = 336;

class CentreStack : public ModuleTest {
 protected:
  // The modules' first draws come before any update, so every update runs from power-up.
  void start_drawn(std::initializer_list<const char*> modules) {
    start(modules);
    sim.frame_all();
  }
  // Drums show their digit through the element's vertical result, so drum checks use y() while
  // needles, markers and knob pictures use value().
  double y(const char* m, size_t element) { return sim.element_result(sim.module(m), element, 1); }
  size_t off_flag(const char* m) { return m == kGlass ? kOffFlagGlass : kOffFlagSteam; }

  // A fuel-used total read back from its five drums (units drum first).
  double total(const char* m, size_t units, int step) {
    double t = y(m, units);
    // A higher drum may already be turning toward its next digit, so only its whole part counts;
    // the 1e-6 keeps a drum a hair under a digit from dropping to the one below. Drums 2, 4, 3
    // give 2 + 40 + 300 = 342. A step of -1 wraps in size_t arithmetic and still lands on the
    // element before.
    for (int k = 1; k < 5; ++k)
      t += std::floor(y(m, units + step * k) + 1e-6) * std::pow(10.0, k);
    return t;
  }
  double glass_total(int e) { return total(kGlass, kFuelUsed + 5 * e, 1); }
  double lower_total(int e) { return total(kLower, kLowerFuelUsed + 5 * e + 4, -1); }

  // Both totalizers, drum for drum.
  void expect_same_totals() {
    // Raw drum positions are compared exactly, partial turns included, which catches differences
    // that total() would floor away.
    for (int e = 0; e < 2; ++e)
      for (int k = 0; k < 5; ++k)
        EXPECT_EQ(y(kGlass, kFuelUsed + 5 * e + k), y(kLower, kLowerFuelUsed + 5 * e + 4 - k))
            << "engine " << e + 1 << " drum " << k;
  }
};

// The expected value is the ratio times the altitude factor in hundredths, with the fraction
// dropped: 1.3375 gives 133.75 and so 133, where rounding would give 134. The rows return to sea
// level after the top band, so a factor stuck at a higher band would show.
TEST_F(CentreStack, EprnewFollowsTheAltitudeFactorAndTruncates) {
  struct Row {
    double altitude_ft, ratio;
    int32_t eprnew;
    const char* why;
  } rows[] = {
      {0, 1.0, 92, "0.924 at sea level"},
      {25000, 1.0, 92, "25000 ft is still the bottom band"},
      {26000, 1.5, 144, "middle band: 0.96535 x 1.5 = 1.448"},
      {30000, 1.0, 113, "30000 ft: 1.13075"},
      {35000, 1.0, 133, "35000 ft: 1.3375"},
      {41000, 1.0, 133, "the top band is open above"},
      {0, 0.9, 83, "below EPR 1.0 eprnew still follows the ratio"},
      {0, 1.4999 / 0.924, 149, "149.99 truncates, not rounds"},
      {0, -1.0, -92, "-92.4 truncates toward zero"},
      {-500, 1.0, 92, "below sea level the bottom band holds"},
  };
  start_drawn({kGlass, kSteam});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(kAltitude, r.altitude_ft);
    set_token(kRatio[0], r.ratio);
    set_token(kRatio[1], 2.0);  // engine 2 never reaches eprnew
    for (const char* m : {kGlass, kSteam}) {
      // Both modules write this one variable; clearing it keeps the second from passing on the
      // first one's result, as no row expects 0.
      set_var("eprnew", 0);
      sim.service(module(m), 6);
      EXPECT_EQ(var("eprnew"), r.eprnew) << m;
    }
  }
}

TEST_F(CentreStack, BaseFactorHoldsFromLoadBeforeTheFirstDraw) {
  // Plain start() draws nothing, so the 0.924 factor has to be in place from load; a factor still
  // at zero would give 0 instead of 92.
  start({kGlass, kSteam});
  set_token(kRatio[0], 1.0);
  for (const char* m : {kGlass, kSteam}) {
    set_var("eprnew", 0);
    sim.service(module(m), 6);  // the simulator may update before it draws
    EXPECT_EQ(var("eprnew"), 92) << m;
  }
}

TEST_F(CentreStack, NeedlesPerSideAndPower) {
  struct Row {
    int32_t ldcbus, rdcbus, emergdc;
    bool powered[2];
    const char* why;
  } rows[] = {
      {0, 0, 0, {false, false}, "every bus off"},
      {1, 0, 0, {true, false}, "left DC powers engine 1"},
      {0, 1, 0, {false, true}, "right DC powers engine 2"},
      {0, 0, 1, {true, true}, "emergency DC powers both"},
      {2, 2, 0, {false, false}, "a bus counts only at 1"},
  };
  start_drawn({kGlass, kSteam});
  set_var("tcpepr", 180);  // the markers stand still
  // Lighting is held on for the whole test, so only the bus variables change between rows.
  set_var("centerlights", 1);
  set_token(kBusVolts, 28);
  set_token(kRatio[0], 1.7 / 0.924);  // displayed 1.70
  set_token(kRatio[1], 0.9);          // displayed 0.83: the needle stops at 1.0
  set_token(kEgt[0], 1160);
  set_token(kEgt[1], 1160);
  set_token(kN1[0], 90);
  set_token(kN1[1], 50);
  set_token(kFuelFlow[0], 20000);
  set_token(kFuelFlow[1], 8000);
  // The EGT token is converted from Rankine to Celsius: (1160 - 491.67) / 1.8 = 371.294, and
  // engine 2 shows 0.98 of that for the same input. Engine 1's flow of 20000 stops at 16000, the
  // end of the scale.
  const double epr[] = {1.7, 1.0}, egt[] = {371.29444, 0.98 * 371.29444}, flow[] = {16000, 8000};
  // N1 is shown at 0.97 of the token: 90 gives 87.3 and 50 gives 48.5.
  const double n1[] = {87.3, 48.5};
  // The rows share one start and get a single step each, so a needle must reach its reading or its
  // parked position within one update; a slewing needle would fail.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var("ldcbus", r.ldcbus);
    set_var("rdcbus", r.rdcbus);
    set_var("emergdc", r.emergdc);
    step();
    for (const char* m : {kGlass, kSteam}) {
      SCOPED_TRACE(m);
      for (int e = 0; e < 2; ++e) {
        const bool on = r.powered[e];
        // An unpowered EPR needle parks at 0.8, below the 1.0 where a powered one stops, so the
        // two cases stay distinct.
        EXPECT_NEAR(value(m, kEprNeedle + e), on ? epr[e] : 0.8, 1e-5) << "engine " << e + 1;
        EXPECT_NEAR(value(m, kEgtNeedle + e), on ? egt[e] : 0, 1e-3) << "engine " << e + 1;
        EXPECT_EQ(shown(m, off_flag(m) + e), !on) << "engine " << e + 1;
        EXPECT_TRUE(lit(m, off_flag(m) + e));
        // Not gated by power: N1, its digit needle, the marker and the CMD window.
        EXPECT_NEAR(value(m, kN1Needle + e), n1[e], 1e-4);
        EXPECT_NEAR(value(m, kN1Digit + e), std::fmod(n1[e], 10), 1e-4);
        EXPECT_EQ(value(m, kMarker + e), 180);
        EXPECT_EQ(y(m, kCmdWindow + 3 * e), 1);
      }
    }
    for (int e = 0; e < 2; ++e)
      EXPECT_EQ(value(kGlass, kFuelFlowNeedle + e), r.powered[e] ? flow[e] : 0);
  }
}

// Take the reading in hundredths: 1.2936 is 129.36, so the units drum stands at 9.36. A higher
// drum takes on that fraction only when every digit below it is 9: the tenths drum moves to 2.36,
// while the integer drum stays at 1 because the tenths digit is 2.
TEST_F(CentreStack, EprReadoutDrumsAndTheirFloor) {
  struct Row {
    double displayed;
    double units, tenths, integer;
    const char* why;
  } rows[] = {
      {1.2936, 9.36, 2.36, 1, "1.2936 reads 1.29 with the tenths drum turning into 1.30"},
      {1.5, 0, 5, 1, "whole hundredths stand on their digits"},
      {1.9999, 9.99, 9.99, 1.99, "every lower digit at 9: the higher drums turn, f capped 0.99"},
      {0.95, 0, 0, 1, "below 1.0 the readout shows 1.00"},
  };
  start_drawn({kGlass, kSteam});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // Dividing by the base factor cancels it, so the drums are driven by the listed reading.
    set_token(kRatio[0], r.displayed / 0.924);
    set_token(kRatio[1], r.displayed / 0.924);
    step();  // every bus off: the readout is not power-gated
    for (const char* m : {kGlass, kSteam})
      for (int e = 0; e < 2; ++e) {
        const size_t d = kReadout + 3 * e;
        EXPECT_NEAR(y(m, d), r.units, 2e-3) << m << " engine " << e + 1;
        EXPECT_NEAR(y(m, d + 1), r.tenths, 2e-3) << m << " engine " << e + 1;
        EXPECT_NEAR(y(m, d + 2), r.integer, 2e-3) << m << " engine " << e + 1;
      }
  }
}

TEST_F(CentreStack, PowerUpAndRepeatedDraws) {
  start({kGlass, kSteam});
  // 180 is also where the markers start, so an automatic marker has no distance to walk.
  set_var("tcpepr", 180);
  step();  // an update from load values, then the first draw
  for (const char* m : {kGlass, kSteam})
    for (int e = 0; e < 2; ++e) {
      EXPECT_EQ(value(m, kMarker + e), 180) << m;
      EXPECT_TRUE(shown(m, kCover + e)) << "markers start automatic";
      EXPECT_TRUE(shown(m, kKnobAuto + e));
      EXPECT_FALSE(shown(m, kKnobManual + e));
    }
  step();
  for (const char* m : {kGlass, kSteam})
    for (int e = 0; e < 2; ++e) {
      const size_t w = kCmdWindow + 3 * e;
      EXPECT_EQ(y(m, w), 1) << m;
      EXPECT_EQ(y(m, w + 1), 8);
      EXPECT_EQ(y(m, w + 2), 0);
    }
  // The centre rectangle puts knob 1 in manual, which hides its cover; a draw that set the module
  // up again would bring the cover back.
  click(kGlass, knob_centre(0));
  sim.frame_all();  // a second draw keeps the mode
  EXPECT_FALSE(shown(kGlass, kCover));
}

TEST_F(CentreStack, MarkersFollowTcpeprInAutoAndTheKnobInManual) {
  start_drawn({kGlass, kSteam});
  set_var("tcpepr", 204);
  // The automatic marker moves one unit an update: from 180 it needs 24 updates to reach 204, and
  // the last six show that it stays there.
  for (int n = 1; n <= 30; ++n) {
    step();
    for (const char* m : {kGlass, kSteam})
      EXPECT_EQ(value(m, kMarker), n < 24 ? 180 + n : 204) << m << " after " << n << " updates";
  }
  EXPECT_EQ(y(kSteam, kCmdWindow + 1), 0) << "the electromechanical window shows the marker: 204";
  EXPECT_EQ(y(kSteam, kCmdWindow + 2), 4);
  EXPECT_EQ(y(kGlass, kCmdWindow + 1), 8) << "the glass window shows the knob: 180";

  // Manual: the knob moves, the glass window shows it at once, the marker walks after it.
  for (const char* m : {kGlass, kSteam}) {
    // A click reaches one module only, so both get the same sequence. Manual has to come first,
    // since in automatic the left clicks would turn the picture and leave the value at 180.
    click(m, knob_centre(0));
    for (int i = 0; i < 5; ++i) click(m, knob_left(0));
  }
  // A single update separates the two windows: the knob is already at 175, while the marker has
  // only gone from 204 to 203.
  step();
  EXPECT_EQ(value(kGlass, kMarker), 203);
  EXPECT_EQ(y(kGlass, kCmdWindow + 1), 7) << "175";
  EXPECT_EQ(y(kGlass, kCmdWindow + 2), 5);
  EXPECT_EQ(y(kSteam, kCmdWindow + 2), 3) << "203";
  EXPECT_FALSE(shown(kGlass, kCover)) << "the window is open in manual";
  EXPECT_FALSE(shown(kGlass, kKnobAuto));
  EXPECT_TRUE(shown(kGlass, kKnobManual));
  // The marker needs 28 updates from 203 down to 175; the other 12 check that it stops there.
  step(40);
  EXPECT_EQ(value(kGlass, kMarker), 175);
  EXPECT_EQ(value(kSteam, kMarker), 175);
  EXPECT_EQ(value(kGlass, kMarker + 1), 204) << "engine 2 stays automatic";
}

TEST_F(CentreStack, KnobClicksTurnThePictureAndMoveTheValueOnlyInManual) {
  struct Row {
    bool manual;
    size_t rect;
    int clicks;
    bool held;
    double knob, picture;
    const char* why;
  } rows[] = {
      {false, knob_right(0), 3, false, 180, 3, "auto: only the picture turns"},
      {true, knob_right(0), 3, false, 183, 3, "manual: the value follows"},
      {true, knob_left(0), 10, true, 170, -10, "held: every repeat counts, the count goes negative"},
      {true, knob_right(0), 70, true, 240, 70, "240 is the top; the count runs past the scale"},
      {true, knob_left(0), 110, true, 80, -110, "80 is the bottom"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // Knob value and picture count build up with clicks, and every row counts from 180 and 0, so
    // each row starts the module again in its own scope.
    Simulator::Scoped scoped(sim);
    start_drawn({kGlass});
    if (r.manual) click(kGlass, knob_centre(0));
    click(kGlass, r.rect);
    // The loop begins at 1 because the click above is the first one; a held row goes on with
    // repeats instead of new clicks.
    for (int i = 1; i < r.clicks; ++i)
      r.held ? repeat(kGlass, r.rect) : click(kGlass, r.rect);
    step();
    const double v = r.knob;
    // The value is checked digit by digit, 183 as 1, 8 and 3. After 110 clicks left, 180 - 110 =
    // 70 is held at 80, so the drums read 0, 8, 0 while the picture still counts -110.
    EXPECT_EQ(y(kGlass, kCmdWindow), std::floor(v / 100));
    EXPECT_EQ(y(kGlass, kCmdWindow + 1), std::fmod(std::floor(v / 10), 10));
    EXPECT_EQ(y(kGlass, kCmdWindow + 2), std::fmod(v, 10));
    EXPECT_EQ(value(kGlass, r.manual ? kKnobManual : kKnobAuto), r.picture);
    EXPECT_EQ(value(kGlass, (r.manual ? kKnobManual : kKnobAuto) + 1), 0) << "knob 2 untouched";
  }
}

TEST_F(CentreStack, LightingHidesTheGlassOverlayAndDimsTheElectromechanical) {
  struct Row {
    double volts;
    int32_t centerlights;
    bool lit;
  } rows[] = {{28, 1, true}, {28, 0, false}, {0, 1, false}, {28, 2, false}};
  // No DC bus variable is set in this test, so the lit row shows that lighting needs only the bus
  // volts and a centerlights of exactly 1.
  start_drawn({kGlass, kSteam});
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.volts << " V, centerlights " << r.centerlights);
    set_token(kBusVolts, r.volts);
    set_var("centerlights", r.centerlights);
    step();
    EXPECT_EQ(shown(kGlass, kOverlay), r.lit);
    EXPECT_TRUE(lit(kGlass, kOverlay));
    EXPECT_TRUE(shown(kSteam, kOverlay));
    EXPECT_EQ(lit(kSteam, kOverlay), r.lit);
    EXPECT_EQ(sim.element_flags(module(kSteam), kOverlay) & 0x80000000u, 0u);
    for (const char* m : {kGlass, kSteam})
      for (size_t i : {kCmdWindow, kEprNeedle, kN1Needle, kN1Digit, kEgtNeedle, kMarker,
                       kReadout})
        EXPECT_EQ(lit(m, i), r.lit) << m << " element " << i;
    EXPECT_EQ(lit(kGlass, kFuelUsed), r.lit);
    EXPECT_EQ(lit(kGlass, kFuelFlowNeedle), r.lit);
  }
}

// ---- Fuel used: the glass centre stack and the lower stack run the same totalizer -----------

TEST_F(CentreStack, FuelUsedAtNormalRate) {
  struct Row {
    int updates;
    int32_t start_second;  // -1: the clock runs from power-up
    bool hold;             // the clock second does not move
    double expected_lb;
    const char* why;
  } rows[] = {
      {180, -1, false, 180, "one pound per update at 64800 pph"},
      {360, 50, false, 342, "20 s across the minute wrap lose 18 integrations"},
      {40, 10, true, 20, "a held second entered by a rise: the rise update plus 19"},
      {40, -1, true, 19, "held from power-up without a rise: 19"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start_drawn({kGlass, kLower});
    // 64800 pounds an hour is 18 a second, and 18 updates make a second, so the expected pounds
    // count the updates that integrated.
    set_token(kFuelFlow[0], 64800);
    set_token(kFuelFlow[1], 2 * 64800);
    set_token(kRate, 1);
    if (r.start_second >= 0) sim.set_second(r.start_second);
    for (int i = 0; i < r.updates; ++i) {
      // The clock moves on with the updates, so a held second is written back before each one.
      // Without a start second it is held at 0, the power-up value, and the totalizer sees no
      // rise.
      if (r.hold) sim.set_second(r.start_second >= 0 ? r.start_second : 0);
      step();
    }
    EXPECT_NEAR(glass_total(0), r.expected_lb, 1e-3);
    EXPECT_NEAR(glass_total(1), 2 * r.expected_lb, 1e-3);
    EXPECT_NEAR(lower_total(0), r.expected_lb, 1e-3);
    expect_same_totals();
  }
}

TEST_F(CentreStack, FuelUsedOncePerClockSecondAtOtherRates) {
  struct Row {
    int32_t start_second;
    int seconds;
    double expected_lb;
    const char* why;
  } rows[] = {
      {0, 10, 10, "rate 4: one second's fuel on each rise of the second"},
      {50, 20, 19, "the 59-to-0 wrap adds nothing"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start_drawn({kGlass, kLower});
    // 3600 pounds an hour is one a second, so the expected pounds equal the number of rises of the
    // clock second.
    set_token(kFuelFlow[0], 3600);
    set_token(kRate, 4);
    sim.set_second(r.start_second);
    step();  // the start second counts as integrated from power-up's 0 unless it is 0
    const double before = glass_total(0);
    // From second 50, 20 seconds change the clock 20 times, but the change from 59 to 0 is a fall,
    // which leaves 19 rises.
    step(18 * r.seconds);
    EXPECT_NEAR(glass_total(0) - before, r.expected_lb, 1e-3);
    expect_same_totals();
  }
}

TEST_F(CentreStack, UsedResetAndUngatedIntegration) {
  start_drawn({kGlass, kLower});
  set_token(kRate, 1);
  set_token(kFuelFlow[0], 20000);  // both sides unpowered: needles at 0, totals still grow
  set_token(kFuelFlow[1], 20000);
  step(324);  // 324 x 20000 / 64800 = 100 lb
  EXPECT_NEAR(glass_total(0), 100, 2e-3);
  EXPECT_NEAR(glass_total(1), 100, 2e-3);
  EXPECT_EQ(value(kGlass, kFuelFlowNeedle), 0);
  // In the lower stack element 16 follows the ten fuel-used drums, 6 to 15, and is checked as the
  // counterpart of the glass stack's kFuelFlowNeedle.
  EXPECT_EQ(value(kLower, 16), 0);
  expect_same_totals();
  set_var("ldcbus", 1);
  step();
  EXPECT_EQ(value(kGlass, kFuelFlowNeedle), 16000) << "the needle caps at its scale";
  EXPECT_EQ(value(kLower, 16), 16000);

  set_token(kFuelFlow[0], 64800);
  // The variable is left at 1 for five updates, and the total stays at 1 lb rather than reaching
  // 5; integrating before the clear would leave 0.
  set_var("usedreset", 1);
  for (int i = 0; i < 5; ++i) {
    step();
    EXPECT_NEAR(glass_total(0), 1, 1e-4) << "cleared first, then this update's pound";
    EXPECT_NEAR(lower_total(0), 1, 1e-4);
  }
  set_var("usedreset", 0);
  // The last update with the reset on left 1 lb, and three more add 3.
  step(3);
  EXPECT_NEAR(glass_total(0), 4, 1e-4);
  expect_same_totals();
}

// ---- With the thrust rating computer ---------------------------------------------------------

TEST_F(CentreStack, AutoMarkerFollowsTcpeprAtMostOneStepBehind) {
  for (bool tcp_first : {true, false}) {
    SCOPED_TRACE(tcp_first ? "tcp updates first" : "centre stack updates first");
    Simulator::Scoped scoped(sim);
    start_drawn({kTcp, kGlass, kSteam});
    // Updated first, the centre stacks read the tcpepr of the update before, which is where the
    // one allowed unit of lag comes from.
    if (!tcp_first) sim.set_update_order({kGlass, kSteam, kTcp});
    set_var("lbus", 1);  // the electrical panel's left AC bus
    set_var("bleedair", 1);
    set_token(kAltitude, 20000);
    set_token(350, -10.0 / 256);
    click(kTcp, 5);  // CL
    for (int i = 0; i < 40; ++i) {
      step();
      for (const char* m : {kGlass, kSteam}) {
        // The marker moves one unit an update, so this bound holds only while tcpepr itself climbs
        // no faster; a negative difference would mean the marker had overtaken it.
        const double behind = var("tcpepr") - value(m, kMarker);
        EXPECT_GE(behind, 0) << m << " update " << i;
        EXPECT_LE(behind, 1) << m << " update " << i;
      }
    }
    EXPECT_EQ(var("tcpepr"), 198);
    EXPECT_EQ(value(kGlass, kMarker), 198);
    EXPECT_EQ(value(kSteam, kMarker + 1), 198);
  }
}

TEST_F(CentreStack, BothStacksWriteTheSameEprnewEveryUpdate) {
  start_drawn({kGlass, kSteam});
  set_token(kRatio[0], 1.61);
  // Steps of 750 ft cross both band edges and land exactly on 30000 ft, so the two modules must
  // also agree on which band that edge belongs to.
  for (double alt = 0; alt <= 40000; alt += 750) {
    set_token(kAltitude, alt);
    set_var("eprnew", -1);
    sim.service(module(kGlass), 6);
    const int32_t glass = var("eprnew");
    set_var("eprnew", -1);
    sim.service(module(kSteam), 6);
    EXPECT_EQ(var("eprnew"), glass) << alt << " ft";
  }
}

}  // namespace
}  // namespace host
