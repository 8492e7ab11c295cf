// Warnings and master lights across panels: the emergency buses of the real electrical panel
// against the warning latches, and each published condition (windshear, ENG SYNC, the stall
// test, MACH TRIM, the IRS attitude modes, the cabin altitude, the anti-ice flags, APU oil, fuel
// heat) read by the annunciator that shows it, with its writer loaded.
#include <algorithm>

#include "flight_deck.h"

namespace host::integration {
namespace {

class Warnings : public FlightDeck {
 protected:
  // MASTER WARNING (period 16) and MASTER CAUTION (18) show only in the lit half of their period.
  bool master_lit_phase(size_t light) {
    const int32_t period = light == kMasterWarning ? 16 : 18;
    return tick() % period < period / 2;
  }
};

// Battery on, no generator: the electrical panel leaves the emergency buses off, the warning
// panel and the miscellaneous annunciator latch warn, and MASTER WARNING blinks until clicked.
// The APU generator brings the buses and clears the latches; an APU GEN reset takes them away
// for its 32 ticks, which is a new rising edge.
TEST_F(Warnings, EmergencyBusesOfTheElectricalPanelRaiseAndClearMasterWarning) {
  start({kElectric, kWarnPanel, kMisc1, kMaster});  // updated in this order
  battery_on(24);
  token(SimOnGround, 1);
  step(2);
  EXPECT_EQ(var("emergac"), 0);
  EXPECT_EQ(var("emergdc"), 0);
  EXPECT_EQ(var("warn"), 1);
  for (int i = 0; i < 32; ++i) {
    step();
    EXPECT_EQ(shown(kMaster, kMasterWarning), master_lit_phase(kMasterWarning)) << tick();
  }

  click(kMaster, kWarningRect);
  EXPECT_EQ(var("warn"), 0);
  start_apu();
  for (int i = 1; i < kApuStartUpdates; ++i) {
    step();
    ASSERT_EQ(var("emergac"), 0) << "update " << i << " of the start";
    ASSERT_FALSE(shown(kMaster, kMasterWarning)) << "acknowledged while the buses stay off";
  }
  step();
  EXPECT_EQ(var("emergac"), 1) << "the APU generator feeds the buses";
  EXPECT_EQ(var("emergdc"), 1);
  EXPECT_EQ(var("warn"), 0) << "the latches clear";
  step(40);
  EXPECT_EQ(var("warn"), 0);
  EXPECT_FALSE(shown(kMaster, kMasterWarning));

  // APU GEN at tick t: the generator is off line for the updates t + 1 to t + 31.
  const int32_t t = tick();
  click(kElectric, kApuGen);
  for (int k = 1; k <= 40; ++k) {
    step();
    const bool off = k <= 31;
    ASSERT_EQ(var("emergac"), off ? 0 : 1) << "t + " << k;
    EXPECT_EQ(var("warn"), off ? 1 : 0) << "t + " << k;
    EXPECT_EQ(shown(kMaster, kMasterWarning), off && master_lit_phase(kMasterWarning))
        << "t + " << k;
  }
  EXPECT_EQ(tick(), t + 40);
}

// The WNDSHR TEST button writes windshear at the click and the switch panel clears it at the
// update whose tick is the click's plus 144; the status panel shows WIND SHR from its copy.
TEST_F(Warnings, WindshearTestShowsWindShrOnTheStatusPanel) {
  struct Row {
    std::vector<std::string> order;
    int last;  // the last frame, counted from the click, that shows the window
    const char* why;
  } rows[] = {
      {{kGpws, kStatus}, 143, "switch panel first: the status panel copies the end in that round"},
      {{kStatus, kGpws}, 144, "status panel first: it shows the window one update longer"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kGpws, kStatus});
    sim.set_update_order(r.order);
    token(SimBusVolts, 28);
    token(SimAutopilotEngaged, 1);  // no disconnect warnings
    token(SimAutothrottleArmed, 1);
    set_var("ldcbus", 1);
    step(3);
    ASSERT_FALSE(shown(kStatus, kTestWindshearWindow));
    click(kGpws, kWndshrTest);
    EXPECT_EQ(var("windshear"), 1) << "written at the click";
    for (int k = 1; k <= 146; ++k) {
      step();
      const bool on = k <= r.last;
      ASSERT_EQ(shown(kStatus, kTestWindshearWindow), on) << "click + " << k;
      if (on) {
        EXPECT_EQ(value(kStatus, kTestWindshearWindow), 2) << "WIND SHR";
      }
    }
  }
}

// ENG SYNC (gear handle down, selector not at OFF) lights ENG SYNC ON and raises caution on its
// rising edge only.
TEST_F(Warnings, EngSyncWithTheGearDownLightsTheEngineAnnunciatorAndCaution) {
  constexpr size_t kEngSyncOn = 4;
  start({kGpws, kAnnEng, kMaster});  // updated in this order
  token(SimBusVolts, 28);
  token(SimGearHandle, 16383);
  step(2);
  set_var("caution", 0);
  struct Row {
    std::vector<size_t> clicks;  // ENG SYNC selector, from OFF (1); 0 N1, 2 N2
    double gear_handle;
    int32_t engsync;
    bool light;
    int32_t caution;
    const char* why;
  } rows[] = {
      {{}, 16383, 0, false, 0, "selector at OFF"},
      {{kEngSyncRight}, 16383, 1, true, 1, "N2 with the gear down: the rising edge"},
      {{}, 0, 0, false, 0, "gear up: the falling edge"},
      {{}, 16383, 1, true, 1, "gear down again: a new rising edge"},
      {{kEngSyncLeft, kEngSyncLeft},
       16383,
       1,
       true,
       1,
       "N2 to N1 through OFF between two updates: no edge"},
      {{kEngSyncRight}, 16383, 0, false, 0, "back to OFF"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    for (size_t c : r.clicks) click(kGpws, c);
    token(SimGearHandle, r.gear_handle);
    step();
    EXPECT_EQ(var("engsync"), r.engsync);
    EXPECT_EQ(shown(kAnnEng, kEngSyncOn), r.light);
    EXPECT_EQ(var("caution"), r.caution);
  }
}

// caution is written only on edges, by every annunciator panel that watches a caution
// condition: the latest edge of any of them decides, within a round the one updated last.
TEST_F(Warnings, CautionFollowsTheLatestEdgeOfAnyAnnunciatorPanel) {
  struct Step {
    double starter, pitot_heat;
    int32_t radiofan;
    int32_t caution;
    const char* why;
  } steps[] = {
      {1, 1, 1, 1, "engine annunciator: L START VALVE OPEN rises"},
      {1, 1, 0, 1, "annmisc2: RADIO FAN OFF rises"},
      {1, 1, 1, 0, "RADIO FAN OFF falls: 0 while the start valve is still open"},
      {0, 1, 1, 0, "the start valve closes"},
      {1, 1, 1, 1, "and opens again: a new edge"},
  };
  struct Order {
    std::vector<std::string> order;
    int32_t caution;  // when the ice annunciator's heater-off edge falls as the start valve rises
    const char* why;
  } orders[] = {
      {{"tarqannice", kAnnEng, kMisc2}, 1, "engine annunciator updated last"},
      {{kAnnEng, "tarqannice", kMisc2}, 0, "ice annunciator updated last"},
  };
  for (const Order& o : orders) {
    SCOPED_TRACE(o.why);
    Simulator::Scoped scoped(sim);
    start({"tarqannice", kAnnEng, kMisc2});
    sim.set_update_order(o.order);
    token(SimBusVolts, 28);
    token(SimAirspeed, 250);
    token(SimPitotHeat, 1);
    set_var("radiofan", 1);
    step(2);
    ASSERT_EQ(var("caution"), 0);
    for (const Step& s : steps) {
      SCOPED_TRACE(s.why);
      token(SimEngine1Starter, s.starter);
      token(SimPitotHeat, s.pitot_heat);
      set_var("radiofan", s.radiofan);
      step();
      EXPECT_EQ(var("caution"), s.caution);
    }
    token(SimEngine1Starter, 0);
    step();
    token(SimPitotHeat, 0);  // PITOT/STALL HEATER OFF rises
    step();
    ASSERT_EQ(var("caution"), 1);
    token(SimEngine1Starter, 1);  // in one round: the start valve rises
    token(SimPitotHeat, 1);       // and the heater-off condition falls
    step();
    EXPECT_EQ(var("caution"), o.caution);
  }
}

// STALL TEST publishes stalltest for 90 ticks; the master lights show STALL blinking and the
// pusher steady from their own copy of it.
TEST_F(Warnings, StallTestShowsStallAndThePusherOnTheMasterLights) {
  struct Row {
    std::vector<std::string> order;
    int first, last;  // frames, counted from the click, that show the pusher
    const char* why;
  } rows[] = {
      {{kMiscOh, kMaster}, 1, 90, "switch panel first: the updates t + 1 to t + 90"},
      {{kMaster, kMiscOh}, 2, 91, "master lights first: one update later"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kMiscOh, kMaster});
    sim.set_update_order(r.order);
    token(SimBusVolts, 28);
    step(2);
    click(kMiscOh, kStallTestLower);
    EXPECT_EQ(plays(kMiscOh, "sound\\wovran\\stall.wav"), 1);
    int stall_lit = 0;
    for (int k = 1; k <= 95; ++k) {
      step();
      const bool on = k >= r.first && k <= r.last;
      ASSERT_EQ(shown(kMaster, kPusher), on) << "click + " << k;
      EXPECT_EQ(shown(kMaster, kStall), on && tick() % 18 < 9) << "click + " << k;
      stall_lit += shown(kMaster, kStall);
    }
    EXPECT_EQ(stall_lit, 45) << "STALL blinks 9 of 18 through the 90 ticks";
    EXPECT_FALSE(shown(kMaster, kMasterCaution));
    EXPECT_FALSE(shown(kMaster, kMasterWarning));
  }
}

// MACH TRIM COMP at OVRD lights the mach trim light of both annmisc2 panels and raises caution;
// an acknowledged caution returns only with a new edge.
TEST_F(Warnings, MachTrimOverrideLightsItsLightAndRaisesCaution) {
  constexpr size_t kMachTrimLight = 3;
  start({kMiscOh, kMisc2, kMisc2Gps, kMaster});  // updated in this order
  token(SimBusVolts, 28);
  token(SimAirspeed, 250);  // no rudder travel
  set_var("radiofan", 1);
  step(2);
  ASSERT_EQ(var("caution"), 0);
  struct Row {
    bool mach_trim_click, caution_click;
    int32_t caution;
    bool light;
    const char* why;
  } rows[] = {
      {true, false, 1, true, "OVRD: the rising edge"},
      {false, true, 0, true, "MASTER CAUTION clicked: the flag goes, the light stays"},
      {false, false, 0, true, "still at OVRD: no new edge"},
      {true, false, 0, false, "NORM: the falling edge"},
      {true, false, 1, true, "OVRD again: caution again"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    if (r.mach_trim_click) click(kMiscOh, kMachTrimRect);
    if (r.caution_click) click(kMaster, kCautionRect);
    step();
    EXPECT_EQ(var("machtrim"), r.light ? 1 : 0);
    EXPECT_EQ(var("caution"), r.caution);
    EXPECT_EQ(shown(kMisc2, kMachTrimLight), r.light);
    EXPECT_EQ(shown(kMisc2Gps, kMachTrimLight), r.light);
    int caution_lit = 0;
    for (int i = 0; i < 18; ++i) {
      step();
      caution_lit += shown(kMaster, kMasterCaution);
    }
    EXPECT_EQ(caution_lit, r.caution == 1 ? 9 : 0);
  }
}

// The inertial reference panel's attitude modes light the IRS ATT MODE lights of the warning
// panel (7, 8) and of the gps annunciator panel (7, 12).
TEST_F(Warnings, IrsAttitudeModesLightTheWarningPanels) {
  start({kIrs, kWarnPanel, kMisc2Gps});  // updated in this order
  token(SimBusVolts, 28);
  token(SimOnGround, 1);
  step();  // the inertial panel's first draw with bus voltage: both knobs at NAV
  struct Row {
    std::vector<size_t> clicks;
    int32_t attmode, attmode2;
    const char* why;
  } rows[] = {
      {{}, 0, 0, "both at NAV"},
      {{kKnob1Up}, 1, 0, "knob 1 to ATT"},
      {{kKnob2Up}, 1, 1, "knob 2 to ATT"},
      {{kKnob1Down}, 1, 1, "knob 1 back to NAV: the attitude mode stays"},
      {{kKnob1Down, kKnob1Down}, 0, 1, "knob 1 at OFF on the ground clears it"},
      {{kKnob2Down, kKnob2Down, kKnob2Down}, 0, 0, "knob 2 at OFF"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    for (size_t c : r.clicks) click(kIrs, c);
    step();
    EXPECT_EQ(var("attmode"), r.attmode);
    EXPECT_EQ(var("attmode2"), r.attmode2);
    EXPECT_EQ(shown(kWarnPanel, 7), r.attmode == 1);
    EXPECT_EQ(shown(kWarnPanel, 8), r.attmode2 == 1);
    EXPECT_EQ(shown(kMisc2Gps, 7), r.attmode == 1);
    EXPECT_EQ(shown(kMisc2Gps, 12), r.attmode2 == 1);
  }
}

// Bleed air off: the unpressurized cabin climbs 10 ft an update toward the aircraft. The
// warning panel and the miscellaneous annunciator latch warn on the first published cabin
// altitude above 10000 (10000 itself does nothing), in the round order.
TEST_F(Warnings, UnpressurizedClimbAboveTenThousandFeetRaisesMasterWarning) {
  constexpr size_t kWarnCabinLight = 6, kMisc1CabinLight = 6;
  struct Row {
    std::vector<std::string> order;
    int lag;  // updates between the publication and the latch
    const char* why;
  } rows[] = {
      {{kPressure, kWarnPanel, kMisc1}, 0, "pressurization first: the same round"},
      {{kWarnPanel, kMisc1, kPressure}, 1, "warning panels first: the next round"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kPressure, kWarnPanel, kMisc1});
    sim.set_update_order(r.order);
    token(SimBusVolts, 28);
    token(SimOnGround, 0);
    token(SimAltitude, 12000);
    token(SimRadioHeight, 2099.5 / 3.28084);  // field elevation 9900 ft: the cabin starts there
    set_var("emergac", 1);
    set_var("emergdc", 1);
    set_var("bleedair", 0);
    step();
    set_var("warn", 0);
    std::vector<int32_t> published;  // cabinalt after each round
    std::vector<int32_t> warns;
    for (int i = 0; i < 30; ++i) {
      step();
      published.push_back(var("cabinalt"));
      warns.push_back(var("warn"));
      EXPECT_EQ(shown(kWarnPanel, kWarnCabinLight), warns.back() == 1) << "round " << i;
      EXPECT_EQ(shown(kMisc1, kMisc1CabinLight), warns.back() == 1) << "round " << i;
    }
    const auto at = [&](int32_t ft) {
      return std::find(published.begin(), published.end(), ft) - published.begin();
    };
    const auto above =
        std::find_if(published.begin(), published.end(), [](int32_t ft) { return ft > 10000; }) -
        published.begin();
    ASSERT_LT(at(10000), 30) << "the cabin passes 10000 exactly";
    ASSERT_EQ(above, at(10000) + 1);
    for (size_t i = 0; i < warns.size(); ++i)
      EXPECT_EQ(warns[i], static_cast<int>(i) >= above + r.lag ? 1 : 0) << "round " << i;
  }
}

// AIR FOIL and the tail de-ice of the ice protection panel light the warning panel's wing
// anti-ice (15, only without the tail run) and tail de-ice (19) lights.
TEST_F(Warnings, AirFoilAndTailDeIceLightTheWarningPanel) {
  constexpr size_t kWing = 15, kTail = 19;
  start({kIce, kWarnPanel});  // updated in this order
  token(SimBusVolts, 28);
  sim.set_minute(10);
  step(2);
  struct Row {
    std::vector<size_t> clicks;
    int32_t minute;  // the minute clock before the step, -1: unchanged
    bool wing, tail;
    const char* why;
  } rows[] = {
      {{kAirFoil}, -1, true, false, "AIR FOIL ON"},
      {{kTailButton}, -1, false, true, "TAIL: the run hides the wing light"},
      {{}, 13, true, false, "the run ends three minutes later"},
      {{kAirFoil}, -1, false, true, "AIR FOIL OFF runs the tail de-ice once"},
      {{}, 16, false, false, "and it ends three minutes later"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    for (size_t c : r.clicks) click(kIce, c);
    if (r.minute >= 0) sim.set_minute(r.minute);
    step();
    EXPECT_EQ(shown(kWarnPanel, kWing), r.wing);
    EXPECT_EQ(shown(kWarnPanel, kTail), r.tail);
  }
}

// The APU master at RUN with the APU speed below 30 publishes apuoil: the annmisc2 panel lights
// APU oil pressure and raises caution until a start brings the speed to 30, 240 updates of
// 0.125 after the start began.
TEST_F(Warnings, ApuOilPressureLightsTheAnnunciatorAndCaution) {
  constexpr size_t kApuOilLight = 5;
  start({kElectric, kMisc2, kMaster});  // updated in this order
  battery_on();
  token(SimOnGround, 1);
  set_var("radiofan", 1);
  step(2);
  ASSERT_EQ(var("caution"), 0);
  click(kElectric, kMasterLower);  // OFF to RUN
  step();
  EXPECT_EQ(var("apuoil"), 1);
  EXPECT_TRUE(shown(kMisc2, kApuOilLight));
  EXPECT_EQ(var("caution"), 1);
  step(30);
  click(kElectric, kMasterLower);  // RUN to START at tick t: the start begins at t + 1
  for (int k = 1; k <= 242; ++k) {
    step();
    const bool low = k <= 240;
    ASSERT_EQ(var("apuoil"), low ? 1 : 0) << "t + " << k;
    EXPECT_EQ(shown(kMisc2, kApuOilLight), low) << "t + " << k;
    EXPECT_EQ(var("caution"), low ? 1 : 0) << "t + " << k;
  }
  EXPECT_FALSE(shown(kMaster, kMasterCaution));
}

// FUEL HEAT writes lfuelheat at the click and clears it after its minute; the engine
// annunciator (L / R FUEL HEAT ON, no caution edge) and the warning panel (20, 21) show the
// copy of their latest update.
TEST_F(Warnings, FuelHeatLightsTheEngineAnnunciatorAndTheWarningPanel) {
  constexpr size_t kLeftOn = 2, kRightOn = 3, kWarnLeft = 20, kWarnRight = 21;
  struct Row {
    std::vector<std::string> order;
    bool readers_first;
    const char* why;
  } rows[] = {
      {{kFuelPanel, kAnnEng, kWarnPanel}, false, "fuel panel first: the lights follow at once"},
      {{kAnnEng, kWarnPanel, kFuelPanel}, true, "readers first: the end shows one update late"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kFuelPanel, kAnnEng, kWarnPanel});
    sim.set_update_order(r.order);
    token(SimBusVolts, 28);
    sim.set_second(20);
    step(2);
    set_var("caution", 0);
    click(kFuelPanel, kLeftFuelHeat);
    click(kFuelPanel, kRightFuelHeat);
    EXPECT_EQ(var("lfuelheat"), 1);
    int32_t before = 1;  // lfuelheat as the readers copy it when they update first
    int on_frames = 0;
    for (int k = 1; k <= 70 * 18; ++k) {
      step();
      const bool on = (r.readers_first ? before : var("lfuelheat")) == 1;
      ASSERT_EQ(shown(kAnnEng, kLeftOn), on) << "click + " << k;
      ASSERT_EQ(shown(kAnnEng, kRightOn), on) << "click + " << k;
      ASSERT_EQ(shown(kWarnPanel, kWarnLeft), on) << "click + " << k;
      ASSERT_EQ(shown(kWarnPanel, kWarnRight), on) << "click + " << k;
      on_frames += on;
      before = var("lfuelheat");
    }
    EXPECT_GT(on_frames, 58 * 18) << "lit for about the minute";
    EXPECT_LT(on_frames, 60 * 18);
    EXPECT_EQ(var("caution"), 0) << "fuel heat has no caution edge";
  }
}

}  // namespace
}  // namespace host::integration
