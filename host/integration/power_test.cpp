// Power distribution across panels: the electrical panel's DC buses and the DC tie on the fuel
// temperature needles, the digital clock's first-draw write of emergac against the electrical
// panel's next update (HSI and warning panel in both update orders), a bus loss in flight on
// the flight instruments, and the two overhead panels' shared lighting switch.
#include "flight_deck.h"

namespace host::integration {
namespace {

class PowerDistribution : public FlightDeck {
 protected:
  double hsi_card() { return sim.element_result(module(kHsi), 5, 2); }
  double hsi_glide_slope() { return y(kHsi, 13); }
  double hsi_heading_flag() { return value(kHsi, 12); }
  // A radio height whose radio altimeter readout is exactly `ft`.
  void radio_height_ft(int ft) { token(SimRadioHeight, (ft + 8.5) / 3.28084); }
};

// Each needle hangs on its side's DC bus: ldcbus is the left AC bus or, with the DC tie closed,
// the right one (and the mirror for rdcbus); the emergency buses do not power it.
TEST_F(PowerDistribution, FuelTemperatureNeedlesOnTheDcBusesAndThroughTheDcTie) {
  struct Row {
    bool left_gen, right_gen, ac_tie_open, dc_tie_closed, emer_pwr;
    double left, right;
    const char* why;
  } rows[] = {
      {true, true, false, false, false, 20, 35, "both generators"},
      {false, true, true, false, false, -40, 35, "right AC bus alone, DC buses apart"},
      {false, true, true, true, false, 20, 35, "the left DC bus through the DC tie"},
      {true, false, true, false, false, 20, -40, "left AC bus alone, DC buses apart"},
      {true, false, true, true, false, 20, 35, "the right DC bus through the DC tie"},
      {false, true, false, false, false, 20, 35, "the left AC bus through the AC tie"},
      {false, false, false, false, true, -40, -40, "EMER PWR: the emergency buses only"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kElectric, kFuelTemp});  // updated in this order
    battery_on();
    token(SimOnGround, 1);
    set_var("lfueltemp", 20);
    set_var("rfueltemp", 35);
    step();
    if (r.ac_tie_open) click(kElectric, kAcTie);
    if (r.dc_tie_closed) click(kElectric, kDcTie);
    if (r.emer_pwr) click(kElectric, kEmerPwr);
    engine_generators(r.left_gen, r.right_gen);
    step();
    EXPECT_EQ(value(kFuelTemp, kLeftTempNeedle), r.left);
    EXPECT_EQ(value(kFuelTemp, kRightTempNeedle), r.right);
  }
}

// In flight on the engine generators the electrical panel has written emergac 1 when the
// digital clock's first draw writes it 0. Panels updated after the electrical panel never see
// the 0; panels updated before it see it for one update: the HSI, just started in flight,
// realigns its card from 0 at one degree an update, and the warning panel latches warn and
// clears it again at its next update.
TEST_F(PowerDistribution, ClocksFirstDrawTakesEmergacUntilTheElectricalPanelsNextUpdate) {
  struct Row {
    std::vector<std::string> order;
    bool sees_zero;
    const char* why;
  } rows[] = {
      {{kElectric, kClock, kHsi, kWarnPanel}, false, "electrical panel first"},
      {{kClock, kHsi, kWarnPanel, kElectric}, true, "HSI and warning panel before it"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kElectric, kClock, kHsi, kWarnPanel});
    battery_on();
    token(SimOnGround, 0);
    token(SimHeading, 90);
    engine_generators(true, true);
    update();  // in load order, before any first draw
    ASSERT_EQ(var("emergac"), 1);
    ASSERT_EQ(var("warn"), 0);
    sim.set_update_order(r.order);
    sim.frame_all();  // the first draws: the clock writes emergac 0
    EXPECT_EQ(var("emergac"), 0);

    step();
    EXPECT_EQ(var("emergac"), 1) << "written again by the electrical panel";
    EXPECT_EQ(var("warn"), r.sees_zero ? 1 : 0);
    EXPECT_EQ(hsi_card(), r.sees_zero ? 0 : 90);
    EXPECT_EQ(hsi_heading_flag(), r.sees_zero ? 0 : -2) << "HEADING flag";
    step();
    EXPECT_EQ(var("warn"), 0);
    EXPECT_EQ(hsi_card(), r.sees_zero ? 1 : 90);
    step(88);
    EXPECT_EQ(hsi_card(), r.sees_zero ? 89 : 90);
    step();
    EXPECT_EQ(hsi_card(), 90);
    EXPECT_EQ(hsi_heading_flag(), r.sees_zero ? -2 : -20);
  }
}

// Both generators lost in flight (battery on, EMER PWR off): at the electrical panel's update
// every bus goes. The HSI starts a new alignment and runs its glide-slope pointer down to its
// park; the RMI pointers park at 90; the radio altimeter's tape falls to 0, its power flag
// swings in, its DH light goes out and its tone stops and loses its arming, so the altimeter
// stays quiet in the band when power returns. With the generators back the HSI card slews to
// the heading reached meanwhile, the pointer is captured again and the DH light comes back.
TEST_F(PowerDistribution, BusLossInFlightOnTheFlightInstruments) {
  struct Instrument {
    const char* module;
    size_t pointer1, pointer2;
  } rmis[] = {{kRmiGlass, 5, 4}, {kRmiCard, 8, 7}, {kRmiSteam, 5, 4}};
  constexpr size_t kTape = 1, kPowerFlag = 4, kDhLamp = 6;
  struct Row {
    std::vector<int> heights_ft;  // the descent before the loss, one update each
    bool tone, dh_lamp;           // before the loss; the lamp again with the buses back
    const char* why;
  } rows[] = {
      {{400, 230}, true, false, "in the tone band above the decision height"},
      {{400, 230, 150, 150}, false, true, "below the decision height, DH light on"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kElectric, kHsi, kRmiGlass, kRmiCard, kRmiSteam, kRadioAlt});  // in this order
    battery_on();
    token(SimOnGround, 0);
    engine_generators(true, true);
    token(SimHeading, 90);
    token(SimNav1Flags, 0x40);  // glide slope, no localizer
    token(SimGlideSlopeValid, 1);
    token(SimGlideSlopeDeviation, 40);
    token(SimVor1Bearing, 45);
    token(SimVor2Bearing, 120);
    token(SimNav1ToFrom, 1);
    token(SimNav2ToFrom, 1);
    radio_height_ft(1000);
    step(30);
    for (int ft : r.heights_ft) {
      radio_height_ft(ft);
      step();
    }
    ASSERT_EQ(hsi_card(), 90);
    ASSERT_EQ(hsi_glide_slope(), 40);
    ASSERT_EQ(hsi_heading_flag(), -20);
    for (const Instrument& i : rmis) {
      ASSERT_EQ(value(i.module, i.pointer1), 45) << i.module;
      ASSERT_EQ(value(i.module, i.pointer2), 120) << i.module;
    }
    ASSERT_EQ(playing(kRadioAlt, "tone"), r.tone);
    ASSERT_EQ(shown(kRadioAlt, kDhLamp), r.dh_lamp);
    ASSERT_EQ(y(kRadioAlt, kTape), r.heights_ft.back());

    engine_generators(false, false);
    step();
    EXPECT_EQ(var("emergac"), 0);
    EXPECT_EQ(hsi_card(), 90) << "the card stays where it was";
    EXPECT_EQ(hsi_glide_slope(), 30) << "parked: 10 an update toward -160";
    for (const Instrument& i : rmis) {
      EXPECT_EQ(value(i.module, i.pointer1), 90) << i.module;
      EXPECT_EQ(value(i.module, i.pointer2), 90) << i.module;
    }
    EXPECT_FALSE(playing(kRadioAlt, "tone"));
    EXPECT_FALSE(shown(kRadioAlt, kDhLamp));
    EXPECT_EQ(var("dhlight"), 0);
    EXPECT_EQ(y(kRadioAlt, kTape), 0);
    EXPECT_EQ(value(kRadioAlt, kPowerFlag), 1) << "one unit a draw into view";
    step(19);
    EXPECT_EQ(hsi_glide_slope(), -160);
    EXPECT_EQ(hsi_heading_flag(), 0) << "HEADING flag in view";
    EXPECT_EQ(value(kRadioAlt, kPowerFlag), 18);
    EXPECT_FALSE(playing(kRadioAlt, "tone"));

    token(SimHeading, 100);
    engine_generators(true, true);
    for (int k = 1; k <= 10; ++k) {
      step();
      EXPECT_EQ(hsi_card(), 90 + k) << "aligning, update " << k;
      EXPECT_EQ(hsi_glide_slope(), -160 + 10 * k) << "captured 10 an update, update " << k;
    }
    step(10);
    EXPECT_EQ(hsi_card(), 100);
    EXPECT_EQ(hsi_glide_slope(), 40) << "within 12 of the deviation: it follows it again";
    for (const Instrument& i : rmis) EXPECT_EQ(value(i.module, i.pointer1), 45) << i.module;
    EXPECT_FALSE(playing(kRadioAlt, "tone")) << "disarmed: it re-arms only above DH + 100 ft";
    EXPECT_EQ(shown(kRadioAlt, kDhLamp), r.dh_lamp);
  }
}

// The flight instruments on the electrical panel's buses, cold and dark, on the battery with EMER
// PWR (the emergency buses only) and with the APU generator on both AC buses: the HSI, VSI,
// clock readouts and glass DME-1 on the emergency buses; the RMIs, DME 2 and the radio
// altimeter on the AC buses.
TEST_F(PowerDistribution, FlightInstrumentsOnTheirBusesFromColdAndDark) {
  struct Reading {
    const char* module;
    size_t element;
    bool is_shown;  // shown (1 / 0), else the value slot
    double cold, emergency, apu;
    const char* why;
  } readings[] = {
      {kHsi, 17, true, 0, 1, 1, "HSI MILES NO 1 on emergac"},
      {kHsi, 16, true, 0, 0, 1, "HSI MILES NO 2 also needs the right AC bus"},
      {kHsi, 19, true, 0, 1, 0, "HSI DME 2 dashes while the right AC bus is off"},
      {kRmiGlass, 16, true, 0, 1, 1, "glass RMI DME-1 on the emergency buses"},
      {kRmiGlass, 18, true, 0, 0, 1, "glass RMI DME-2 on the right AC bus"},
      {kVsi, 1, true, 0, 1, 1, "VSI scale on emergac"},
      {kClock, 5, true, 0, 1, 1, "clock GMT hours on emergac"},
      {kRmiGlass, 5, false, 90, 90, 45, "glass RMI pointer 1 parked without the right bus"},
      {kRmiCard, 7, false, 90, 90, 120, "card RMI pointer 2"},
      {kRmiSteam, 5, false, 90, 90, 45, "steam RMI pointer 1"},
      {kRmiGlass, 7, false, 0, 0, 18, "glass RMI pointer 1 flag in view at 0"},
      {kRmiCard, 10, true, 1, 1, 0, "card RMI pointer 1 flag"},
      {kRmiGlass, 6, false, 0, 0, 18, "glass RMI HDG flag in view at 0"},
      {kRmiSteam, 6, false, 18, 18, 0, "steam RMI HDG flag in view at 18"},
      {kRadioAlt, 4, false, 18, 18, 0, "radio altimeter power flag on the left AC bus"},
      {kRadioAlt, 6, true, 0, 0, 1, "DH lamp below the decision height on the ground"},
  };
  start({kElectric, kHsi, kRmiGlass, kRmiCard, kRmiSteam, kRadioAlt, kVsi,
         kClock});  // updated in this order
  token(SimOnGround, 1);
  token(SimHeading, 90);
  token(SimNav1Flags, 0x01);  // DME 1
  token(SimNav2Flags, 0x01);  // DME 2
  token(SimDme1Distance, 12.3);
  token(SimDme2Distance, 45.6);
  token(SimVor1Bearing, 45);
  token(SimVor2Bearing, 120);
  token(SimNav1ToFrom, 1);
  token(SimNav2ToFrom, 1);
  auto expect_readings = [&](int stage, const char* when) {
    for (const Reading& r : readings) {
      const double expected = stage == 0 ? r.cold : stage == 1 ? r.emergency : r.apu;
      const double got = r.is_shown ? shown(r.module, r.element) : value(r.module, r.element);
      EXPECT_EQ(got, expected) << when << ": " << r.why;
    }
  };
  step(20);
  expect_readings(0, "cold and dark");

  click(kElectric, kBatteryLower);
  battery_on();
  click(kElectric, kEmerPwr);
  step(20);
  ASSERT_EQ(var("emergac"), 1);
  ASSERT_EQ(var("rbus"), 0);
  expect_readings(1, "battery and EMER PWR");
  EXPECT_EQ(text(kHsi, 17), "012.3");

  start_apu();
  step(kApuStartUpdates + 20);
  ASSERT_EQ(var("rbus"), 1);
  expect_readings(2, "the APU generator on the buses");
  EXPECT_EQ(text(kHsi, 16), "045.6");
}

// The recorder entry panel and the fuel pump switch panel share ohpanel and each writes it 0 at
// its own first draw: a panel drawn for the first time late turns both panels dark at their next
// updates, until ohpanel is switched on again.
TEST_F(PowerDistribution, EitherOverheadPanelsFirstDrawTurnsBothDark) {
  constexpr size_t kLighting = 1;  // both panels' full-size lighting picture
  struct Row {
    const char* early;
    const char* late;
    const char* why;
  } rows[] = {
      {kRecorder, kFuelPumps, "the pump switch panel drawn late"},
      {kFuelPumps, kRecorder, "the recorder entry panel drawn late"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kRecorder, kFuelPumps});
    sim.frame(module(r.early));
    set_var("ohpanel", 1);
    update();
    sim.frame(module(r.early));
    ASSERT_EQ(value(r.early, kLighting), 1);
    sim.frame(module(r.late));  // its first draw
    EXPECT_EQ(var("ohpanel"), 0);
    step();
    EXPECT_EQ(value(r.early, kLighting), 0);
    EXPECT_EQ(value(r.late, kLighting), 0);
    set_var("ohpanel", 1);
    step(2);
    EXPECT_EQ(value(r.early, kLighting), 1) << "later draws write nothing";
    EXPECT_EQ(value(r.late, kLighting), 1);
  }
}

}  // namespace
}  // namespace host::integration
