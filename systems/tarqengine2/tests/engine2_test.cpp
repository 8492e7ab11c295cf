// The secondary engine display through the stand-in: readouts with their formats, caps, test
// values and bus gating; the OIL TEMP rounding against the stored value; the lamps and their
// thresholds; oil lamp arming on the minute clock; the slat sequence and the auto slats; the flap
// tapes; the lamp test of the recorder entry panel; and text that no value can overrun.
#include <string>

#include "module_test.h"

namespace host {
namespace {

constexpr const char* kPanel = "tarqengine2";
constexpr const char* kRecorder = "qa_vran_fdrentry";

// Elements, in chain order.
enum Element : size_t {
  // Index 0 has no name here, which lets the slat test use 0 to mean that no slat lamp is lit. An
  // element inserted in the panel's chain shifts the numbers after it, so these values must move
  // with it.
  kOverlay = 1,
  kTat = 2,
  kFuelTemp = 3,  // + side (0 left, 1 right), and so on for each pair
  kOilPress = 5,
  kOilTemp = 7,
  kOilQty = 9,
  kHydPress = 11,
  kHydQty = 13,
  kOilPress40 = 15,
  kOilPress35 = 17,
  kOilTemp135 = 19,
  kOilTemp165 = 21,
  kHydQtyLow = 23,
  kSlatsTakeOff = 25,
  kSlatsDisag = 26,
  kSlatsAuto = 27,
  kSlatsLand = 28,
  kLeftTape = 29,
  kRightTape = 30,
};
// A pair's name gives its left element, so the last readout is the right hydraulic quantity,
// kHydQty + 1 = 14. The range 2 to 14 covers 13 readouts, the length of the expected tables that
// are indexed from kFirstReadout.
constexpr size_t kFirstReadout = kTat, kLastReadout = kHydQty + 1;
constexpr size_t kFirstLamp = kOilPress40, kLastLamp = kSlatsLand;

constexpr int32_t kOilPressureToken[] = {562, 572}, kOilTempToken[] = {561, 571},
                  kHydQtyToken[] = {733, 735};
constexpr int32_t kTatToken = 341, kFlapLeft = 907, kFlapRight = 908, kStall = 67, kOnGround = 60,
                  kAirspeed = 61, kFlapHandle = 328, kTimeSeconds = 604, kBusVolts = 753;

class SecondaryEngine : public ModuleTest {
 protected:
  // Sets a quiet baseline that the tests then disturb one value at a time: 60 psi is above both
  // oil pressure limits, 250 is above the airspeed limit of the AUTO condition, and 30 is well
  // above the hydraulic pressure of 5 that matters to the oil lamp arming.
  void SetUp() override {
    start({kPanel, kRecorder});
    sim.frame_all();
    set_var("ldcbus", 1);
    set_var("rdcbus", 1);
    set_token(kBusVolts, 28);
    set_oil_psi(60, 60);
    set_token(kOilTempToken[0], 600);
    set_token(kOilTempToken[1], 600);
    set_token(kHydQtyToken[0], 1);
    set_token(kHydQtyToken[1], 1);
    set_token(kAirspeed, 250);
    set_var("lhydpress", 30);
    set_var("rhydpress", 30);
  }
  // The two sides scale their token differently, 75 units per psi on the left and 76 on the right,
  // so 60 psi on both means tokens of 4500 and 4560. Writing one raw value to both would give two
  // different pressures.
  void set_oil_psi(double left, double right) {
    set_token(kOilPressureToken[0], 75 * left);
    set_token(kOilPressureToken[1], 76 * right);
  }
  bool lamp(size_t element) { return shown(kPanel, element); }
  std::string readout(size_t element) { return text(kPanel, element); }
};

// Gives nearly every readout an input whose text differs from a plain print of it: a fraction to
// drop, a cap to hit, a failure to show. It then repeats the loop with the test flag set, which
// must replace all of them whatever the inputs are.
TEST_F(SecondaryEngine, ReadoutsFormatsCapsAndTestValues) {
  set_token(kTatToken, 12.4);
  set_var("lfueltemp", -5);
  set_var("rfueltemp", 20);
  set_token(kOilPressureToken[0], 75 * 50.9);  // truncates to 50
  set_token(kOilPressureToken[1], 76 * 99);    // the right readout stops at 97
  // Both sides get the same token, yet the left must show 172 and the right 174: each side has its
  // own conversion to degrees C.
  set_token(kOilTempToken[0], 800);
  set_token(kOilTempToken[1], 800);
  set_var("lhydpress", 31);
  set_var("rhydpress", 3);
  set_token(kHydQtyToken[0], 0.9);
  // The right quantity token still holds 1 from SetUp, so the 0 expected in the last column can
  // only come from the simulated failure.
  set_var("rsimhydfail", 1);
  step();
  const char* normal[] = {" 12", " -5", " 20", "50", "97", "172", "174",
                          "14",  "16",  "31", " 3", "14", " 0"};
  const char* testing[] = {"-88", "-88", "-88", "88", "88", "188", "188",
                           "88",  "88",  "88",  "88", "88", "88"};
  for (size_t i = kFirstReadout; i <= kLastReadout; ++i) {
    EXPECT_EQ(readout(i), normal[i - kFirstReadout]) << "element " << i;
    EXPECT_TRUE(lit(kPanel, i)) << "readouts are always drawn lit";
  }
  set_oil_psi(120, 60);
  step();
  EXPECT_EQ(readout(kOilPress), "95") << "the left readout stops at 95";

  set_var("test", 1);
  step();
  for (size_t i = kFirstReadout; i <= kLastReadout; ++i)
    EXPECT_EQ(readout(i), testing[i - kFirstReadout]) << "element " << i;
}

// With the test flag held on, a dark lamp can only be explained by its bus. Elements come in left
// and right pairs, so each loop steps by two and checks the second of the pair against the right
// bus.
TEST_F(SecondaryEngine, EachSideHangsOnItsDcBus) {
  struct Row {
    int32_t ldcbus, rdcbus;
    const char* why;
  } rows[] = {{1, 0, "right DC off"}, {0, 1, "left DC off: TAT and the slat lamps too"},
              {0, 0, "both off"}, {1, 1, "both on"}};
  set_var("test", 1);  // every lamp would light
  set_token(kFlapLeft, 20);
  set_token(kFlapRight, 40);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var("ldcbus", r.ldcbus);
    set_var("rdcbus", r.rdcbus);
    step();
    const bool left = r.ldcbus == 1, right = r.rdcbus == 1;
    EXPECT_EQ(shown(kPanel, kTat), left);
    for (size_t pair = kFuelTemp; pair < kOilPress40; pair += 2) {
      EXPECT_EQ(shown(kPanel, pair), left) << pair;
      EXPECT_EQ(shown(kPanel, pair + 1), right) << pair + 1;
    }
    for (size_t pair = kOilPress40; pair < kSlatsTakeOff; pair += 2) {
      EXPECT_EQ(lamp(pair), left) << pair;
      EXPECT_EQ(lamp(pair + 1), right) << pair + 1;
    }
    // The slat lamps are not a pair: they follow the left bus alone, as TAT does, so losing the
    // right bus leaves them lit.
    for (size_t slat = kSlatsDisag; slat <= kSlatsLand; ++slat) EXPECT_EQ(lamp(slat), left);
    EXPECT_EQ(shown(kPanel, kLeftTape), left);
    EXPECT_EQ(shown(kPanel, kRightTape), right);
  }
  // The last row leaves both buses on, so both tapes are drawn when their values are read. The
  // left 20 passes unchanged, and the right 40 is held at 31.
  EXPECT_EQ(sim.element_result(module(kPanel), kLeftTape, 1), 20);
  EXPECT_EQ(sim.element_result(module(kPanel), kRightTape, 1), 31) << "the tapes stop at 31";
}

// The text and the lamps do not use the same number. The text is rounded, while the lamps compare
// the truncated value that the readout stores as it is drawn, so near a limit the display can show
// 135 with the 135 lamp still dark.
TEST_F(SecondaryEngine, OilTemperaturePrintsRoundedAndStoresTruncated) {
  struct Row {
    int side;
    double rankine;
    const char* text;
    bool lamp135, lamp165;
    const char* why;
  } rows[] = {
      {0, 733.8, "135", false, false, "134.9 prints 135, stores 134: not above 134"},
      {0, 734.0, "135", true, false, "135.0 stores 135"},
      {0, 788.5, "165", true, false, "left stores 165: its limit is above 165"},
      {0, 789.5, "166", true, false, "165.8 prints 166 but stores 165"},
      {0, 790.0, "166", true, true, "166.1 stores 166"},
      {1, 784.2, "165", true, false, "right 164.7 prints 165 but stores 164"},
      {1, 785.1, "165", true, true, "right stores 165: its limit is above 164"},
  };
  // Only one side changes per row. The other keeps its last value, and the lamps are checked on
  // the row's own side only.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(kOilTempToken[r.side], r.rankine);
    step();
    EXPECT_EQ(readout(kOilTemp + r.side), r.text);
    EXPECT_EQ(lamp(kOilTemp135 + r.side), r.lamp135);
    EXPECT_EQ(lamp(kOilTemp165 + r.side), r.lamp165);
  }
}

// The limits are strict: a lamp lights below 40 psi, below 35 psi or below a quantity of 0.2, not
// at the limit itself. The pressure lamps overlap, so 34 psi lights both, while 35 psi lights just
// the 40 one.
TEST_F(SecondaryEngine, OilPressureAndHydraulicQuantityLamps) {
  struct Row {
    double left_psi, right_psi, left_qty;
    bool p40[2], p35[2], qty_low;
    const char* why;
  } rows[] = {
      {40, 40, 0.2, {false, false}, {false, false}, false, "40 psi and 0.2 are not low"},
      {39.9, 39, 0.19, {true, true}, {false, false}, true, "below 40, below 0.2"},
      {35, 35, 1, {true, true}, {false, false}, false, "35 psi lights only the 40 lamp"},
      {34.9, 34, 1, {true, true}, {true, true}, false, "34 psi lights both"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_oil_psi(r.left_psi, r.right_psi);
    set_token(kHydQtyToken[0], r.left_qty);
    step();
    for (int s = 0; s < 2; ++s) {
      EXPECT_EQ(lamp(kOilPress40 + s), r.p40[s]) << "side " << s;
      EXPECT_EQ(lamp(kOilPress35 + s), r.p35[s]) << "side " << s;
    }
    EXPECT_EQ(lamp(kHydQtyLow), r.qty_low);
    // The rows change only the left quantity. The right one stays at SetUp's 1, so its lamp must
    // stay dark in every row.
    EXPECT_FALSE(lamp(kHydQtyLow + 1));
  }
  // The last row left the quantity token at 1. The failure therefore changes the readout alone and
  // gives the lamp no reason to light.
  set_var("lsimhydfail", 1);
  step();
  EXPECT_EQ(readout(kHydQty), " 0");
  EXPECT_FALSE(lamp(kHydQtyLow)) << "the lamp reads the quantity token, not the failure";
}

// The deadline is kept in minutes of the hour, so it has to survive the wrap: started at 57 it
// stands at 2, and minute 58 must not count as past it although 58 is the larger number. Disarming
// then lasts until the pressure rises above 5 or the aircraft leaves the ground.
TEST_F(SecondaryEngine, OilLampsDisarmFiveMinutesAfterHydraulicPressureFailsOnTheGround) {
  set_oil_psi(20, 20);  // both oil lamps would light while armed
  set_token(kOnGround, 1);
  set_var("rhydpress", 10);  // the right side stays armed throughout
  sim.set_minute(57);
  set_var("lhydpress", 4);
  step();  // the timer starts: 57 + 5 wraps to minute 2
  for (int minute : {58, 59, 0, 1}) {
    sim.set_minute(minute);
    step();
    EXPECT_TRUE(lamp(kOilPress40)) << "minute " << minute;
  }
  sim.set_minute(2);
  step();
  EXPECT_FALSE(lamp(kOilPress40)) << "disarmed at minute 2";
  EXPECT_FALSE(lamp(kOilPress35));
  EXPECT_TRUE(lamp(kOilPress40 + 1)) << "the right side keeps its own arming";
  // Probes the re-arming limit from below. The pressure has come up from 4 but is not yet above 5,
  // so the side must stay disarmed until the next step takes the aircraft off the ground.
  set_var("lhydpress", 5);
  step();
  EXPECT_FALSE(lamp(kOilPress40)) << "5 is not above 5";
  set_token(kOnGround, 0);
  step();
  EXPECT_TRUE(lamp(kOilPress40)) << "airborne re-arms";

  // Pressure back above 5 while the timer runs stops it.
  set_token(kOnGround, 1);
  set_var("lhydpress", 4);
  sim.set_minute(10);
  step();  // timer to minute 15
  // A pressure of 6 for one update is enough to cancel the deadline at minute 15. Without this
  // step the side would disarm at 15, and the lamp check there would fail.
  set_var("lhydpress", 6);
  sim.set_minute(12);
  step();
  set_var("lhydpress", 4);  // a new timer from minute 13
  sim.set_minute(13);
  step();
  sim.set_minute(15);
  step();
  EXPECT_TRUE(lamp(kOilPress40)) << "the stopped timer does not fire at 15";
  sim.set_minute(18);
  step();
  EXPECT_FALSE(lamp(kOilPress40)) << "the new timer fires at 18";
}

// Counts how long DISAG stays lit after each flap move. Leaving 5 degrees takes 36 updates in
// either direction and reaching it from 0 takes 32, but a jump from 0 to 20 passes through no
// transit at all.
TEST_F(SecondaryEngine, SlatSequence) {
  // For each flap position in turn: updates DISAG stays on, then the lamp that remains.
  struct Move {
    double flap_deg;
    int disag_updates;
    size_t then;  // 0: no slat lamp
  };
  struct Row {
    std::vector<Move> moves;
    const char* why;
  } rows[] = {
      {{{5, 32, kSlatsTakeOff}, {20, 36, kSlatsLand}}, "0 to 5 to 20"},
      {{{5, 32, kSlatsTakeOff}, {0, 36, 0}}, "5 back to 0"},
      {{{20, 0, kSlatsLand}}, "0 straight to 20: LAND at once"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    // The fixture has already run SetUp once. Running it again for each row starts the modules
    // afresh, so a transit or lamp flag left by one row does not change the counts of the next.
    SetUp();
    sim.set_tick(1000);
    // One update at the starting flap position comes before the first move, so that the move is
    // seen as a change.
    step();
    for (const Move& m : r.moves) {
      set_token(kFlapLeft, m.flap_deg);
      int disag = 0;
      // Sixty updates outlast the longest transit, 36, so the lamp read after the loop is the one
      // that remains and not one caught halfway.
      for (int i = 0; i < 60; ++i) {
        step();
        disag += lamp(kSlatsDisag);
      }
      EXPECT_EQ(disag, m.disag_updates) << m.flap_deg;
      // Exactly the lamp named in the row may be lit. When it is 0, neither index matches, and
      // both lamps must be dark.
      for (size_t l : {kSlatsTakeOff, kSlatsLand}) EXPECT_EQ(lamp(l), l == m.then) << m.flap_deg;
      EXPECT_FALSE(lamp(kSlatsAuto));
    }
  }
}

// Covers two separate ways to light AUTO and DISAG: a timed sequence started by the flap handle on
// the ground, and a condition that holds in the air for as long as its inputs do. Either one
// suppresses T/O.
TEST_F(SecondaryEngine, AutoSlatsOnTheGroundAndTheAutoCondition) {
  set_token(kFlapLeft, 5);
  // Forty updates let the 32 update transit to 5 degrees finish, so T/O is steadily lit before the
  // sequence starts and its later suppression can be seen.
  step(40);
  ASSERT_TRUE(lamp(kSlatsTakeOff));
  set_token(kOnGround, 1);
  set_token(kTimeSeconds, 100);
  set_token(kFlapHandle, 6500);
  // This update starts the sequence at second 100 and sets its deadline to 105. At 105.0 the time
  // is not yet past it; at 105.5 it is.
  step();
  for (double t : {100.0, 103.0, 105.0}) {
    set_token(kTimeSeconds, t);
    step();
    EXPECT_TRUE(lamp(kSlatsAuto)) << t;
    EXPECT_TRUE(lamp(kSlatsDisag)) << t;
    EXPECT_FALSE(lamp(kSlatsTakeOff)) << "suppressed at " << t;
  }
  set_token(kTimeSeconds, 105.5);  // past the deadline: greater than fires
  step();
  EXPECT_FALSE(lamp(kSlatsAuto));
  EXPECT_FALSE(lamp(kSlatsDisag));
  EXPECT_TRUE(lamp(kSlatsTakeOff));
  set_token(kFlapHandle, 6600);
  set_token(kTimeSeconds, 200);
  step();
  EXPECT_FALSE(lamp(kSlatsAuto)) << "the sequence ran: it waits for the handle at 0";
  // The handle must be seen at 0 for one update to put the sequence back to idle. Moving it within
  // the slat range, as from 6500 to 6600, does not restart it.
  set_token(kFlapHandle, 0);
  step();
  set_token(kFlapHandle, 6600);
  step();
  EXPECT_TRUE(lamp(kSlatsAuto)) << "restarted after the handle went to 0";

  // In the air: slow, handle in the slat range and the stall warning.
  struct Row {
    double airspeed, handle, stall;
    bool on;
  } rows[] = {{239, 3500, 1, true}, {240, 3500, 1, false}, {200, 7000, 1, false},
              {200, 0, 1, false}, {200, 3500, 0, false}};
  set_token(kOnGround, 0);
  for (const Row& c : rows) {
    SCOPED_TRACE(testing::Message() << c.airspeed << " kt, handle " << c.handle);
    set_token(kAirspeed, c.airspeed);
    set_token(kFlapHandle, c.handle);
    set_token(kStall, c.stall);
    set_token(kTimeSeconds, 300);  // lets a leftover ground state end
    step(2);
    EXPECT_EQ(lamp(kSlatsAuto), c.on);
    EXPECT_EQ(lamp(kSlatsDisag), c.on);
    EXPECT_EQ(lamp(kSlatsTakeOff), !c.on);
  }
}

TEST_F(SecondaryEngine, LampTestLightsEveryPoweredLampButSlatsTakeOffUnderAuto) {
  set_oil_psi(60, 60);
  set_var("dim", 1);
  step();
  click(kRecorder, 2);  // the recorder entry panel's TEST: test for 3 ticks
  step();
  ASSERT_EQ(var("test"), 1);
  for (size_t i = kFirstLamp; i <= kLastLamp; ++i) {
    EXPECT_TRUE(lamp(i)) << i;
    EXPECT_TRUE(lit(kPanel, i));
    EXPECT_EQ(value(kPanel, i), 0) << "picture 0 while dim is 1";
  }
  EXPECT_EQ(readout(kOilTemp), "188");
  // The AUTO condition suppresses T/O, whose lamp test sits inside that condition.
  set_token(kAirspeed, 200);
  set_token(kFlapHandle, 3500);
  set_token(kStall, 1);
  set_var("dim", 0);
  step();
  // Guards the checks below: had the short lamp test already run out, the dark T/O lamp would
  // prove nothing about the AUTO condition.
  ASSERT_EQ(var("test"), 1);
  EXPECT_FALSE(lamp(kSlatsTakeOff));
  for (size_t i = kFirstLamp; i <= kLastLamp; ++i) {
    if (i != kSlatsTakeOff) {
      EXPECT_TRUE(lamp(i)) << i;
    }
    // The picture is checked for T/O as well, since its value follows dim even while the lamp is
    // hidden.
    EXPECT_EQ(value(kPanel, i), 1) << "picture 1 while dim is not 1";
  }
  step(3);
  EXPECT_EQ(var("test"), 0);
  EXPECT_FALSE(lamp(kOilPress40));
  EXPECT_EQ(readout(kOilPress), "60");
}

// The text buffer holds 32 bytes including the terminator, so a huge number is cut to 31
// characters. The stored oil temperature must saturate before it becomes an integer, because
// converting an out of range double is undefined in C++: 1e300 then lights the left lamps and
// -1e300 leaves the right ones dark.
TEST_F(SecondaryEngine, NoValueOverrunsItsText) {
  set_token(kTatToken, 1e300);
  set_token(kOilTempToken[0], 1e300);
  set_token(kOilTempToken[1], -1e300);
  set_token(kHydQtyToken[0], 1e300);
  set_var("lfueltemp", INT32_MIN);
  step();  // the stand-in's guards report any write past 32 bytes
  EXPECT_EQ(readout(kTat).size(), 31u) << "cut, not overrun";
  EXPECT_EQ(readout(kHydQty).size(), 31u);
  EXPECT_EQ(readout(kFuelTemp), "-2147483648");
  EXPECT_TRUE(lamp(kOilTemp165)) << "the stored value saturates";
  EXPECT_FALSE(lamp(kOilTemp135 + 1));
}

// SetUp leaves the bus at 28 volts, so centerlights alone decides whether the overlay is shown.
TEST_F(SecondaryEngine, HidingOverlay) {
  set_var("centerlights", 1);
  step();
  EXPECT_TRUE(shown(kPanel, kOverlay));
  set_var("centerlights", 0);
  step();
  EXPECT_FALSE(shown(kPanel, kOverlay));
}

}  // namespace
}  // namespace host
