// Engines and thrust across panels: the thrust rating computer on the electrical panel's left
// bus with the centre stacks' markers following it, go-around from the flight guidance panel
// forcing G.A. and the status panel's EPR mode window, the EPR hold on the centre stack's
// eprnew, and the ice panel's AIR FOIL in the NO MODE condition.
#include "flight_deck.h"

namespace host::integration {
namespace {

class Engines : public FlightDeck {
 protected:
  void outside_c(double c) { token(SimAmbientTemperature, c / 256); }
};

// CL at 20000 ft and -10 C: the limit slews one step an update from 180 to 198 with both
// markers at most one step behind; without the left bus it runs toward 204 from the first update
// that sees the bus gone.
TEST_F(Engines, ClimbLimitSlewsOnTheElectricalPanelsLeftBusAndTheMarkersFollow) {
  struct Row {
    std::vector<std::string> order;
    std::vector<int32_t> after_loss;  // tcpepr after each of the four updates after the loss
    const char* why;
  } rows[] = {
      {{kElectric, kTcp, kCentreGlass, kCentreSteam},
       {199, 200, 201, 202},
       "electrical panel first: the same round"},
      {{kTcp, kCentreGlass, kCentreSteam, kElectric},
       {198, 199, 200, 201},
       "thrust rating computer first: one update late"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kElectric, kTcp, kCentreGlass, kCentreSteam});
    sim.set_update_order(r.order);
    battery_on();
    token(SimOnGround, 0);
    engine_generators(true, false);
    token(SimAltitude, 20000);
    outside_c(-10);
    set_var("bleedair", 1);
    step();
    ASSERT_EQ(var("lbus"), 1);
    click(kTcp, kTcpClimb);
    for (int i = 0; i < 40; ++i) {
      step();
      for (const char* m : {kCentreGlass, kCentreSteam}) {
        const double behind = var("tcpepr") - value(m, kMarker1);
        EXPECT_GE(behind, 0) << m << " update " << i;
        EXPECT_LE(behind, 1) << m << " update " << i;
      }
    }
    EXPECT_EQ(var("tcpepr"), 198);
    EXPECT_EQ(value(kCentreGlass, kMarker1), 198);
    EXPECT_EQ(value(kCentreSteam, kMarker1), 198);
    EXPECT_TRUE(shown(kTcp, kModeLamp + 4)) << "CL";
    EXPECT_FALSE(shown(kTcp, kNoModeLamp));

    engine_generators(false, false);
    std::vector<int32_t> limits;
    for (int i = 0; i < 4; ++i) {
      step();
      limits.push_back(var("tcpepr"));
    }
    EXPECT_EQ(limits, r.after_loss);
    EXPECT_FALSE(shown(kTcp, kModeLamp + 4)) << "the lamps need the left bus";
  }
}

// The engine displays on the electrical panel's buses, in four power set-ups: each centre stack
// side and each lower stack fuel flow needle on its own DC bus or the emergency DC bus (which
// needs both DC buses, or EMER PWR); the secondary engine display on its own DC bus only; the
// flap needles on the AC buses; the left oil temperature dial on the left AC bus or the
// emergency DC bus, the right one on the right AC bus.
TEST_F(Engines, EngineDisplaysOnTheElectricalPanelsBuses) {
  enum Setup { kBatteryOnly, kEmergencyPower, kRightGeneratorAlone, kBothGenerators };
  const char* const setups[] = {"battery only", "battery and EMER PWR",
                                "right generator alone, AC tie open", "both generators"};
  constexpr double kOilC = (600 - 459.67 - 32) * 0.5555556;  // 600 R on the oil dials
  struct Display {
    const char* module;
    size_t element;
    bool is_shown;       // shown (1 / 0), else the value slot
    double expected[4];  // per set-up
    const char* why;
  } displays[] = {
      {kCentreGlass, 42, true, {1, 0, 1, 0}, "centre stack OFF flag 1"},
      {kCentreGlass, 43, true, {1, 0, 0, 0}, "centre stack OFF flag 2"},
      {"tarqengine2", 2, true, {0, 0, 0, 1}, "TAT readout on the left DC bus"},
      {"tarqengine2", 6, true, {0, 0, 1, 1}, "right oil pressure readout on the right DC bus"},
      {"tarqlowerstack", 16, false, {0, 5000, 0, 5000}, "fuel flow needle 1"},
      {"tarqlowerstack", 17, false, {0, 5000, 5000, 5000}, "fuel flow needle 2"},
      {"tarqlowerstack", 18, false, {0, 0, 0, 15}, "left flap needle on the left AC bus"},
      {"tarqlowerstack", 19, false, {0, 0, 15, 15}, "right flap needle on the right AC bus"},
      {kHydTop, 2, false, {20, kOilC, 20, kOilC}, "left oil temperature dial"},
      {kHydTop, 3, false, {20, 20, kOilC, kOilC}, "right oil temperature dial"},
  };
  for (int setup = kBatteryOnly; setup <= kBothGenerators; ++setup) {
    SCOPED_TRACE(setups[setup]);
    Simulator::Scoped scoped(sim);
    start({kElectric, kCentreGlass, "tarqengine2", "tarqlowerstack", kHydTop});  // in this order
    battery_on();
    token(SimOnGround, 1);
    for (SimToken t : {SimEngine1FuelFlow, SimEngine2FuelFlow}) token(t, 5000);
    for (SimToken t : {SimFlapPositionLeft, SimFlapPositionRight}) token(t, 15);
    for (SimToken t : {SimEngine1OilTemperature, SimEngine2OilTemperature}) token(t, 600);
    step();
    if (setup == kRightGeneratorAlone) click(kElectric, kAcTie);
    if (setup == kEmergencyPower) click(kElectric, kEmerPwr);
    engine_generators(setup == kBothGenerators, setup >= kRightGeneratorAlone);
    step();
    for (const Display& d : displays) {
      const double got = d.is_shown ? shown(d.module, d.element) : value(d.module, d.element);
      EXPECT_NEAR(got, d.expected[setup], 1e-4) << d.why;
    }
  }
}

// The go-around button in flight writes goaroundp and, with the autothrottle armed, eprlim: the
// thrust rating computer turns to G.A. at its next update (trimode 3; the take-off target from
// the update after) and the status panel's EPR mode window shows the mode of its copy of trimode.
TEST_F(Engines, GoAroundButtonForcesGaAndTheStatusPanelShowsEprGa) {
  struct Row {
    std::vector<std::string> order;
    std::vector<double> pictures;  // the EPR mode window in the first two frames
    const char* why;
  } rows[] = {
      {{kGuidance, kTcp, kStatus, kCentreGlass},
       {2, 2},
       "thrust rating computer before the status panel: EPR G/A at once"},
      {{kGuidance, kStatus, kTcp, kCentreGlass},
       {5, 2},
       "status panel first: one frame of EPR CR, then EPR G/A"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kGuidance, kTcp, kStatus, kCentreGlass});
    sim.set_update_order(r.order);
    token(SimBusVolts, 28);
    token(SimOnGround, 0);
    token(SimAutopilotEngaged, 1);
    token(SimAutothrottleArmed, 1);
    token(SimAltitude, 3000);
    outside_c(15);
    token(SimEngine1PressureRatio, 1.5);
    for (const char* v : {"lbus", "ldcbus", "bleedair"}) set_var(v, 1);
    step();
    click(kTcp, kTcpCruise);
    step(20);
    ASSERT_EQ(var("tcpepr"), 171) << "CR below 7500 ft at 15 C";

    click(kGuidance, kGuidanceGoAround);
    EXPECT_EQ(var("goaroundp"), 1);
    EXPECT_EQ(var("eprlim"), 1);
    std::vector<double> pictures;
    std::vector<int32_t> limits;
    for (int i = 0; i < 30; ++i) {
      step();
      EXPECT_EQ(var("trimode"), 3) << "update " << i;
      EXPECT_TRUE(shown(kStatus, kEprModeWindow)) << "update " << i;
      if (i < 2) pictures.push_back(value(kStatus, kEprModeWindow));
      limits.push_back(var("tcpepr"));
    }
    EXPECT_EQ(pictures, r.pictures);
    EXPECT_EQ(limits[0], 171) << "the cruise target of the first update";
    EXPECT_EQ(limits[1], 171) << "the take-off target is computed in the second";
    EXPECT_EQ(limits[2], 172);
    EXPECT_EQ(limits[29], 199) << "take-off limit at 3000 ft, 15 C";

    // Altitude hold ends the go-around on the status panel; the computer stays in G.A.
    token(SimAltitudeHold, 1);
    step(2);
    EXPECT_EQ(var("goaroundp"), 0);
    EXPECT_EQ(var("trimode"), 3);
  }
}

// The EPR hold compares the centre stack's eprnew with tcpepr: one throttle nudge in each clock
// second toward the limit while 2 or more away, none within 1.
TEST_F(Engines, EprHoldNudgesTheThrottlesFromTheCentreStacksEprnew) {
  start({kCentreGlass, kTcp, kGuidance});  // updated in this order
  token(SimBusVolts, 28);
  token(SimOnGround, 0);
  token(SimAutothrottleArmed, 1);
  token(SimAltitude, 10000);
  outside_c(0);
  for (const char* v : {"lbus", "ldcbus", "bleedair"}) set_var(v, 1);
  step();
  click(kTcp, kTcpClimb);
  step(20);
  ASSERT_EQ(var("tcpepr"), 192) << "CL at 10000 ft and 0 C";
  click(kGuidance, 12);  // EPR LIM in CL with the autothrottle armed
  ASSERT_EQ(var("eprlim"), 1);

  struct Row {
    double pressure_ratio;
    int increases, decreases;  // per clock second
    const char* why;
  } rows[] = {
      {1.5, 1, 0, "far below the limit: up once a second"},
      {2.3, 0, 1, "far above: down once a second"},
      {2.07, 0, 0, "eprnew within 1 of the limit: no nudge"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    token(SimEngine1PressureRatio, r.pressure_ratio);
    const int32_t second = static_cast<int32_t>(token(SimClockSecond));
    while (static_cast<int32_t>(token(SimClockSecond)) == second) step();
    for (int s = 0; s < 4; ++s) {
      const int up = keys(KeyThrottlesIncrease), down = keys(KeyThrottlesDecrease);
      step(18);
      EXPECT_EQ(keys(KeyThrottlesIncrease) - up, r.increases) << "second " << s;
      EXPECT_EQ(keys(KeyThrottlesDecrease) - down, r.decreases) << "second " << s;
    }
    const int32_t gap = var("eprnew") - var("tcpepr");
    EXPECT_EQ(r.increases == 1, gap <= -2) << "eprnew " << var("eprnew");
    EXPECT_EQ(r.decreases == 1, gap >= 2) << "eprnew " << var("eprnew");
  }
}

// The EPR hold needs both publishers: without the centre stack eprnew stays 0, without the thrust
// rating computer tcpepr does; with either missing no nudge goes out.
TEST_F(Engines, EprHoldSendsNothingWithoutBothPublishers) {
  struct Row {
    std::vector<const char*> modules;
    const char* why;
  } rows[] = {
      {{kTcp, kGuidance}, "no centre stack: eprnew 0"},
      {{kCentreGlass, kGuidance}, "no thrust rating computer: tcpepr 0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    for (const char* m : r.modules) sim.load(m);
    sim.start();
    token(SimBusVolts, 28);
    token(SimOnGround, 0);
    token(SimAutothrottleArmed, 1);
    token(SimAltitude, 10000);
    token(SimEngine1PressureRatio, 1.5);
    for (const char* v : {"lbus", "ldcbus", "bleedair"}) set_var(v, 1);
    step();
    if (sim.find(kTcp) != nullptr) click(kTcp, kTcpClimb);
    set_var("trimode", 5);  // CL, whoever publishes it
    click(kGuidance, 12);   // EPR LIM
    ASSERT_EQ(var("eprlim"), 1);
    step(5 * 18);
    EXPECT_EQ(keys(KeyThrottlesIncrease), 0);
    EXPECT_EQ(keys(KeyThrottlesDecrease), 0);
    EXPECT_EQ(var("eprlim"), 1) << "the hold stays on";
  }
}

// AIR FOIL on the ice panel publishes airfoil, which the thrust rating computer reads in its NO
// MODE condition: air foil anti-ice without engine anti-ice, or any anti-ice above 14 C.
TEST_F(Engines, AirFoilAntiIceInTheNoModeCondition) {
  start({kIce, kTcp});  // updated in this order
  token(SimBusVolts, 28);
  token(SimOnGround, 0);
  token(SimAltitude, 20000);
  set_var("lbus", 1);
  set_var("bleedair", 1);
  step();
  click(kTcp, kTcpClimb);
  struct Row {
    bool air_foil;
    double engine_anti_ice, outside_c;
    bool no_mode;
    const char* why;
  } rows[] = {
      {false, 0, 5, false, "no anti-ice"},
      {true, 0, 5, true, "air foil without engine anti-ice"},
      {true, 1, 5, false, "air foil with engine anti-ice at 14 C or colder"},
      {true, 1, 20, true, "air foil with engine anti-ice above 14 C"},
      {true, 0, 30, true, "air foil alone, warm"},
      {false, 1, 20, true, "engine anti-ice alone above 14 C"},
      {false, 1, 5, false, "engine anti-ice alone, cold"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    if ((var("airfoil") == 1) != r.air_foil) click(kIce, kAirFoil);
    token(SimEngine1AntiIce, r.engine_anti_ice);
    outside_c(r.outside_c);
    step();
    EXPECT_EQ(var("airfoil"), r.air_foil ? 1 : 0) << "published at the ice panel's update";
    EXPECT_EQ(shown(kTcp, kNoModeLamp), r.no_mode);
    EXPECT_TRUE(shown(kTcp, kModeLamp + 4)) << "CL stays selected";
  }
}

}  // namespace
}  // namespace host::integration
