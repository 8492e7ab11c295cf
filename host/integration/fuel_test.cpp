// Fuel and engine start across panels: the boost pumps on the electrical panel's AC buses, APU
// bleed air from the electrical panel to start air and the PNEU PRESS needle, the FUEL X FEED
// lever of the upper throttle quadrant in the fuel panel's selector rules, and the pneumatic
// crossfeed valves of the trim panel and the fire handles in the cross-bleed start air.
#include <algorithm>

#include "flight_deck.h"

namespace host::integration {
namespace {

class FuelAndStart : public FlightDeck {
 protected:
  // The fuel panel's key events of one update, in order.
  std::vector<uint32_t> fuel_keys_of_one_update() {
    const size_t from = sim.key_events().size();
    step();
    std::vector<uint32_t> ids;
    for (size_t i = from; i < sim.key_events().size(); ++i)
      if (sim.key_events()[i].module == kFuelPanel) ids.push_back(sim.key_events()[i].id);
    return ids;
  }
};

// The AFT pumps run on the left AC bus and the FWD pumps on the right one; the fuel panel
// publishes the boost flags at its next update after the electrical panel's.
TEST_F(FuelAndStart, BoostPumpsRunOnTheElectricalPanelsBuses) {
  struct Row {
    std::vector<size_t> pumps;
    bool left_gen, right_gen, ac_tie_open;
    bool fuel_panel_first;
    int32_t lboost, rboost;
    const char* why;
  } rows[] = {
      {{kLeftAft, kRightAft}, true, false, true, false, 1, 1, "AFT pumps on the left bus"},
      {{kLeftAft, kRightAft}, false, true, true, false, 0, 0, "AFT pumps without the left bus"},
      {{kLeftFwd, kRightFwd}, false, true, true, false, 1, 1, "FWD pumps on the right bus"},
      {{kLeftFwd, kRightFwd}, true, false, true, false, 0, 0, "FWD pumps without the right bus"},
      {{kLeftAft, kRightAft},
       false,
       true,
       false,
       false,
       1,
       1,
       "the AC tie carries the right generator to the left bus"},
      {{kLeftAft, kRightFwd}, false, false, false, false, 0, 0, "battery only: no AC bus"},
      {{kLeftAft, kRightAft},
       true,
       false,
       true,
       true,
       1,
       1,
       "fuel panel updated first: the flags follow one update late"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kElectric, kFuelPanel});
    if (r.fuel_panel_first) sim.set_update_order({kFuelPanel, kElectric});
    battery_on();
    token(SimOnGround, 1);
    step();  // first draws: every pump off with the engines stopped
    for (size_t p : r.pumps) click(kFuelPanel, p);
    if (r.ac_tie_open) click(kElectric, kAcTie);
    step(2);
    ASSERT_EQ(var("lboost"), 0);
    ASSERT_EQ(var("rboost"), 0);
    engine_generators(r.left_gen, r.right_gen);
    step();
    const bool now = !r.fuel_panel_first;
    EXPECT_EQ(var("lboost"), now ? r.lboost : 0);
    EXPECT_EQ(var("rboost"), now ? r.rboost : 0);
    step();
    EXPECT_EQ(var("lboost"), r.lboost);
    EXPECT_EQ(var("rboost"), r.rboost);
  }
}

// APU bleed air (the APU ready at RUN on the ground, its air/load selector out of 0) is start
// air for the fuel panel, whose PNEU PRESS needle then climbs one unit a frame to 32.
TEST_F(FuelAndStart, ApuAirGivesStartAirAndThePneuNeedleClimbsTo32) {
  start({kElectric, kFuelPanel});  // updated in this order
  battery_on();
  token(SimOnGround, 1);
  step();
  start_apu();
  step(kApuStartUpdates);
  ASSERT_EQ(var("lbus"), 1) << "the APU runs";
  click(kElectric, kLoadLower);  // air/load selector 0 to 1
  int updates = 0;
  while (updates < 61 * 18) {
    step();
    ++updates;
    if (var("apuair") == 1) break;
    ASSERT_EQ(var("startair"), 0);
    ASSERT_EQ(value(kFuelPanel, kPneuNeedle), 0);
  }
  EXPECT_GT(updates, 57 * 18) << "ready about 59 s after the APU began running";
  EXPECT_EQ(var("startair"), 1) << "in the round the electrical panel publishes apuair";
  for (int frame = 1; frame <= 40; ++frame) {
    EXPECT_EQ(value(kFuelPanel, kPneuNeedle), std::min(frame, 32)) << "frame " << frame;
    step();
  }
  click(kElectric, kLoadUpper);  // back to 0: no bleed air
  step();
  EXPECT_EQ(var("apuair"), 0);
  EXPECT_EQ(var("startair"), 0);
  EXPECT_EQ(value(kFuelPanel, kPneuNeedle), 31) << "falling a unit a frame";
}

// The FUEL X FEED lever writes fuelxfeed at the click; with only the left side pressurized the
// fuel panel's next update drives both selectors to LEFT, and without it engine 2 back to RIGHT.
TEST_F(FuelAndStart, FuelCrossfeedLeverDrivesTheFuelPanelsCrossfeedRules) {
  start({kThrottleUp, kFuelPanel});
  token(SimBusVolts, 28);
  set_var("lbus", 1);
  set_var("rbus", 1);
  token(SimFuelQuantityCenter, 10);
  step();
  click(kFuelPanel, kLeftAft);  // left side pressurized only
  token(SimEngine1FuelSelector, 6);
  token(SimEngine2FuelSelector, 6);
  const uint32_t L1 = KeyFuelSelector1Left.id, L2 = KeyFuelSelector2Left.id,
                 R2 = KeyFuelSelector2Right.id;
  struct Row {
    bool lever_click;
    double centre_gal;
    std::vector<uint32_t> keys;
    int32_t ctrpump;
    const char* why;
  } rows[] = {
      {false, 10, {L1, R2}, 0, "no crossfeed: engine 1 LEFT, engine 2 RIGHT"},
      {true, 10, {L1, L2}, 1, "crossfeed on, left side pressurized: both LEFT"},
      {false, 10, {}, 1, "the selectors report LEFT: nothing more"},
      {true, 10, {R2}, 0, "crossfeed off: engine 2 back to RIGHT"},
      {true, 1, {L1, L2}, 1, "centre tank low, crossfeed feeding left: both LEFT"},
      {true, 1, {R2}, 0, "centre tank low without crossfeed: engine 2 RIGHT"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    if (r.lever_click) click(kThrottleUp, kFuelCrossfeedLever);
    token(SimFuelQuantityCenter, r.centre_gal);
    EXPECT_EQ(fuel_keys_of_one_update(), r.keys);
    EXPECT_EQ(var("ctrpump"), r.ctrpump);
  }
}

// Cross-bleed start air: an open PNEU X-FEED valve with its own engine turning above 40 % N2.
// The valves are the trim panel's levers; pulling a fire handle closes its side, and opening the
// lever again stows the handle.
TEST_F(FuelAndStart, PneumaticCrossfeedValvesGiveCrossBleedStartAir) {
  constexpr size_t kLeftLeverPicture = 5;
  start({kTrim, kFire, kFuelPanel});
  token(SimBusVolts, 28);
  token(SimEngine1N2, 50);
  step();
  struct Row {
    const char* module;
    size_t rect;
    double right_n2;
    int32_t lxfeedair, rxfeedair, lfire, startair;
    const char* why;
  } rows[] = {
      {kTrim, kLeftPneuLever, 0, 1, 0, 0, 1, "left valve open, left engine turning"},
      {kFire, kLeftHandle, 0, 0, 0, 1, 0, "the left fire handle closes the valve"},
      {kTrim, kLeftPneuLever, 0, 1, 0, 0, 1, "opening the valve stows the handle"},
      {kTrim, kLeftPneuLever, 0, 0, 0, 0, 0, "left valve closed"},
      {kTrim, kRightPneuLever, 0, 0, 1, 0, 0, "right valve open, right engine stopped"},
      {nullptr, 0, 45, 0, 1, 0, 1, "the right engine turning"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    if (r.module != nullptr) click(r.module, r.rect);
    token(SimEngine2N2, r.right_n2);
    EXPECT_EQ(var("lxfeedair"), r.lxfeedair) << "written at the click";
    EXPECT_EQ(var("rxfeedair"), r.rxfeedair);
    EXPECT_EQ(var("lfire"), r.lfire);
    step();
    EXPECT_EQ(var("startair"), r.startair) << "at the fuel panel's next update";
    EXPECT_EQ(value(kTrim, kLeftLeverPicture), r.lxfeedair) << "the lever after its update";
  }
}

}  // namespace
}  // namespace host::integration
