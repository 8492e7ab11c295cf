// Hydraulics, fire and the throttle quadrant across panels: the AUX pump and the upper panel's
// dials on the electrical panel's buses, fire detection on its right DC bus, the APU agent
// pushes in the fire panel's AGENT LOW lights, and the pressures of the pump panel as the
// throttle quadrant reads them for spoiler arming, ground spoilers and rudder control.
#include <algorithm>

#include "flight_deck.h"

namespace host::integration {
namespace {

class HydraulicsAndFire : public FlightDeck {};

// AUX On needs the left AC bus: nothing before the APU generator feeds it, then one unit an
// update to 30. The upper panel shows the right pressure only while the right bus is powered;
// while an APU GEN reset takes the buses away the pressure bleeds down.
TEST_F(HydraulicsAndFire, AuxPumpAndPressureDialsOnTheElectricalPanelsBuses) {
  start({kElectric, kHydLow, kHydTop});  // updated in this order
  battery_on();
  token(SimOnGround, 1);
  step();
  click(kHydLow, kHydAuxUp);
  start_apu();
  for (int i = 1; i < kApuStartUpdates; ++i) {
    step();
    ASSERT_EQ(var("rhydpress"), 0) << "no left bus, no AUX pump";
  }
  for (int k = 1; k <= 35; ++k) {
    step();
    ASSERT_EQ(var("rhydpress"), std::min(k, 30)) << "bus + " << k;
    EXPECT_EQ(value(kHydTop, kTopRightPressure), std::min(k, 30)) << "bus + " << k;
  }
  EXPECT_EQ(var("lhydpress"), 0) << "TRANS off: no transfer";

  click(kElectric, kApuGen);  // the buses are off for 31 updates
  for (int k = 1; k <= 34; ++k) {
    step();
    const int32_t expected = k <= 31 ? std::max(30 - k, 0) : k - 31;
    ASSERT_EQ(var("rhydpress"), expected) << "APU GEN + " << k;
    EXPECT_EQ(value(kHydTop, kTopRightPressure), k <= 31 ? 0 : expected)
        << "the dial rests without its bus";
  }
}

// The fire panel's detection, bells and lit handles run on rdcbus: the right AC bus, or the left
// one through the DC tie; EMER PWR alone does not power them.
TEST_F(HydraulicsAndFire, FireDetectionRunsOnTheElectricalPanelsRightDcBus) {
  struct Row {
    bool left_gen, right_gen, emer_pwr, dc_tie_closed;
    bool alarm;
    const char* why;
  } rows[] = {
      {false, false, false, false, false, "battery only"},
      {false, false, true, false, false, "EMER PWR: the emergency buses, not rdcbus"},
      {false, true, false, false, true, "right generator"},
      {true, false, false, false, false, "left generator, DC buses apart"},
      {true, false, false, true, true, "left generator through the DC tie"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kElectric, kFire});
    battery_on();
    token(SimOnGround, 1);
    step();
    click(kElectric, kAcTie);  // open: each generator feeds its own side only
    if (r.emer_pwr) click(kElectric, kEmerPwr);
    if (r.dc_tie_closed) click(kElectric, kDcTie);
    engine_generators(r.left_gen, r.right_gen);
    set_var("lsimfire", 1);
    step(2);
    EXPECT_EQ(var("rdcbus"), r.alarm ? 1 : 0);
    EXPECT_EQ(playing(kFire, "leftfire"), r.alarm);
    EXPECT_EQ(shown(kFire, kLeftStowedLit), r.alarm);
  }
}

// The APU fire switch's agent pushes on the electrical panel (only with the switch pulled) set
// the APU agent flags at the click; the fire panel lights AGENT 1 / AGENT 2 LOW from its copy at
// its next update, and its re-arm clears both flags.
TEST_F(HydraulicsAndFire, ApuAgentPushLightsAgentLowUntilTheFirePanelReArms) {
  start({kElectric, kFire});  // updated in this order
  battery_on();
  token(SimOnGround, 1);
  token(SimGroundPermissive, 20000);
  engine_generators(true, true);  // rdcbus for the lights
  step(2);
  struct Row {
    const char* module;
    size_t rect;
    int32_t agent1, agent2;
    const char* why;
  } rows[] = {
      {kElectric, kApuAgent1, 0, 0, "agent 1 with the APU fire switch in: nothing"},
      {kElectric, kApuFireSwitch, 0, 0, "APU fire switch pulled"},
      {kElectric, kApuAgent1, 1, 0, "agent 1 discharged"},
      {kElectric, kApuAgent2, 1, 1, "agent 2 discharged"},
      {nullptr, 0, 1, 1, "the electrical panel does not write them back"},
      {kFire, kRearm, 0, 0, "re-arm on the ground, engines stopped"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    const bool agent1_was = shown(kFire, kAgent1Low), agent2_was = shown(kFire, kAgent2Low);
    if (r.module != nullptr) click(r.module, r.rect);
    EXPECT_EQ(var("apuagent1"), r.agent1) << "at the click";
    EXPECT_EQ(var("apuagent2"), r.agent2);
    sim.frame(module(kFire));
    EXPECT_EQ(shown(kFire, kAgent1Low), agent1_was) << "a frame shows the last update's copy";
    EXPECT_EQ(shown(kFire, kAgent2Low), agent2_was);
    step(20);
    EXPECT_EQ(var("apuagent1"), r.agent1);
    EXPECT_EQ(var("apuagent2"), r.agent2);
    EXPECT_EQ(shown(kFire, kAgent1Low), r.agent1 == 1);
    EXPECT_EQ(shown(kFire, kAgent2Low), r.agent2 == 1);
  }
}

// The spoiler arm click is refused while both pressures are at 5 or less, as the throttle
// quadrant copied them at its last update; with the left engine pump ramping the left pressure
// one unit an update, the first accepted click comes at 6, or at 7 when the quadrant updates
// before the pump panel.
TEST_F(HydraulicsAndFire, SpoilerArmIsRefusedUntilThePumpsRampAPressurePastFive) {
  struct Row {
    std::vector<std::string> order;
    int32_t accepted_at;  // lhydpress when the first click is accepted
    const char* why;
  } rows[] = {
      {{kHydLow, kThrottleLeft}, 6, "pump panel first"},
      {{kThrottleLeft, kHydLow},
       7,
       "throttle quadrant first: it sees each pressure one update late"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kHydLow, kThrottleLeft});
    sim.set_update_order(r.order);
    token(SimBusVolts, 28);
    token(SimOnGround, 1);
    step();  // engines stopped: both pump switches Off
    token(SimEngine1N2, 60);
    click(kHydLow, kHydLeftUp);
    click(kHydLow, kHydLeftUp);  // left pump High
    int32_t accepted_at = -1;
    for (int i = 0; i < 20 && accepted_at < 0; ++i) {
      step();
      click(kThrottleLeft, kSpoilerArm);
      sim.frame(module(kThrottleLeft));
      if (value(kThrottleLeft, kSpeedBrakeHandle) == 1) accepted_at = var("lhydpress");
    }
    EXPECT_EQ(accepted_at, r.accepted_at);
  }
}

// rudderman (RUD HYD CONT at PWR) is 1 while the right pressure is at most 4: it falls as the
// AUX pump takes rhydpress from 4 to 5 and returns as the pressure bleeds back to 4.
TEST_F(HydraulicsAndFire, RuddermanFollowsTheRightPressureThroughFourAndFive) {
  struct Row {
    std::vector<std::string> order;
    bool quadrant_first;
    const char* why;
  } rows[] = {
      {{kHydLow, kThrottleUp}, false, "pump panel first: the same round"},
      {{kThrottleUp, kHydLow}, true, "quadrant first: one update late"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kHydLow, kThrottleUp});
    sim.set_update_order(r.order);
    token(SimBusVolts, 28);
    set_var("lbus", 1);
    step();
    click(kHydLow, kHydAuxUp);
    int32_t seen_before = var("rhydpress");  // the pressure as the quadrant read it
    bool rose = false, fell = false;
    for (int i = 0; i < 80; ++i) {
      if (i == 40) click(kHydLow, kHydAuxDown);  // AUX off: the pressure bleeds
      const int32_t before = var("rhydpress");
      step();
      const int32_t seen = r.quadrant_first ? before : var("rhydpress");
      ASSERT_EQ(var("rudderman"), seen <= 4 ? 1 : 0) << "update " << i << ", rhydpress " << seen;
      rose |= seen_before == 4 && seen == 5;
      fell |= seen_before == 5 && seen == 4;
      seen_before = seen;
    }
    EXPECT_TRUE(rose) << "the ramp passed from 4 to 5";
    EXPECT_TRUE(fell) << "and bled back from 5 to 4";
  }
}

// Ground spoilers: an armed handle sends the extend key on every update on the ground with
// throttle 1 back, but only while the quadrant's copy of a pressure is above 5. With the engines
// stopped the pressures bleed away; the handle stays armed and the throttle disarm still works.
TEST_F(HydraulicsAndFire, WithThePumpsOffAnArmedHandleStaysArmedButSendsNoExtendKey) {
  start({kHydLow, kThrottleLeft});  // updated in this order
  token(SimBusVolts, 28);
  token(SimOnGround, 1);
  token(SimEngine1N2, 60);
  token(SimEngine2N2, 60);
  step();  // both pump switches High at the first draw
  step(35);
  ASSERT_EQ(var("lhydpress"), 31);
  ASSERT_EQ(var("rhydpress"), 30);
  click(kThrottleLeft, kSpoilerArm);
  token(SimThrottle1Position, 5000);

  token(SimEngine1N2, 0);
  token(SimEngine2N2, 0);
  int sent = 0;
  for (int i = 0; i < 40; ++i) {
    const int before = keys(KeySpoilersExtend);
    step();
    const bool pressure = var("lhydpress") > 5 || var("rhydpress") > 5;
    ASSERT_EQ(keys(KeySpoilersExtend) - before, pressure ? 1 : 0)
        << "update " << i << ": " << var("lhydpress") << " / " << var("rhydpress");
    sent += pressure;
  }
  EXPECT_EQ(sent, 25) << "while the left pressure falls from 30 to 6";

  token(SimSpeedBrakePosition, 0);
  step();
  EXPECT_EQ(value(kThrottleLeft, kSpeedBrakeHandle), 1) << "stowed and still armed";
  token(SimSpeedBrakePosition, 16383);
  token(SimThrottle1Position, 12000);
  step(3);
  EXPECT_EQ(keys(KeySpoilersRetract), 1) << "the throttle disarm needs no pressure";
  EXPECT_EQ(value(kThrottleLeft, kSpeedBrakeHandle), 0) << "stowed, disarmed";
}

}  // namespace
}  // namespace host::integration
