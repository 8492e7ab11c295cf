// The fuel quantity display through the stand-in: pounds from gallons, the readouts under the
// quantity test, the lamp test and the weight setting mode, the zero fuel weight knob, the
// help overlay, power and lighting, and both builds in one registry.
#include <string>
#include <vector>

#include "module_test.h"

namespace host {
namespace {

constexpr const char* kPanel = "tarqfuelorange";
constexpr const char* kTwin = "tarqfuelorangeS";
constexpr const char* kClick = "sound\\wovran\\click.wav";

// Mouse rectangles, in list order.
enum Rect : size_t {
  // These are positions in the module's mouse list, so they must follow the order of kMouse. Only
  // the first of the seven help areas is named; the others are reached as kHelpArea1 + 1 to + 6.
  kQuantityTestButton, kWeightButton, kKnobRight, kKnobLeft, kHelpSwitch, kHelpArea1,
};
// Elements, in chain order.
enum Element : size_t {
  // Positions in the element chain, in the order of kElements. They index the module's elements
  // directly as well as through the helpers, so a row inserted in the chain shifts each later name
  // here.
  kBackground, kLighting, kLeft, kRight, kCentre, kTotal, kGross, kZeroFuelWeight,
  kHelpOverlay, kHelpPicture, kKnob,
};

constexpr int kFuelLeft = 304, kFuelRight = 303, kCentreGal = 305, kBusVolts = 753;

class FuelDisplay : public ModuleTest {
 protected:
  void SetUp() override { begin(); }
  // The step after setting 28 volts matters: the display copies power only in its update, and
  // until then the readouts stay hidden. A test that needs other modules calls sim.reset() first,
  // because SetUp has already started the single panel.
  void begin(std::initializer_list<const char*> modules = {kPanel}) {
    start(modules);
    set_token(kBusVolts, 28);
    step();
  }
  // Takes gallons and only sets the tokens. The pounds are worked out in the next update, so a
  // step must follow before the readouts are checked.
  void tanks(double left, double right, double centre) {
    set_token(kFuelLeft, left);
    set_token(kFuelRight, right);
    set_token(kCentreGal, centre);
  }
  // The readouts LEFT, RIGHT, CENTER, TOTAL and the one of GROSS WEIGHT and ZERO FUEL WEIGHT
  // that is shown, as printed.
  std::vector<std::string> readouts() {
    // The two weights share one place and the weight setting mode picks between them. With the
    // gross weight hidden this falls back to the zero fuel weight, even when lack of power hides
    // both.
    const size_t weight = shown(kPanel, kGross) ? kGross : kZeroFuelWeight;
    return {text(kPanel, kLeft), text(kPanel, kRight), text(kPanel, kCentre), text(kPanel, kTotal),
            text(kPanel, weight)};
  }
};

// The expected strings keep the padding of "%4.0f" and "%5.0f"; longer numbers print in full.
// Gross weight is summed from the tanks, not from the held total: in the lower bound row
// -4020000013 + 107870 is still out of range and gives -2147483648, whereas adding to the held
// total would give -2147375778.
TEST_F(FuelDisplay, PoundsFromGallons) {
  struct Row {
    double left, right, centre;
    std::vector<std::string> shown;
    const char* why;
  } rows[] = {
      {100, 100, 100, {" 670", " 670", "  657", " 1997", "109867"},
       "100 gal is 670 lb (6.7 held as a double); the centre loses 13 lb"},
      {0, 0, 1, {"   0", "   0", "    0", "   -6", "107864"},
       "centre 1 gal: -6, shown as 0, while the total and gross weight keep -6"},
      {0, 0, 1.9, {"   0", "   0", "    0", "    0", "107870"},
       "12.73 - 13 truncates toward zero, to 0"},
      {1.5, 2.99, 0, {"  10", "  20", "    0", "   17", "107887"},
       "each tank truncated; an empty centre tank counts -13 in the total"},
      {3e8, 3e8, 3e8, {"2010000000", "2010000000", "2009999987", "2147483647", "2147483647"},
       "sums past the int32 range stop at its bound"},
      {-3e8, -3e8, 0, {"-2010000000", "-2010000000", "    0", "-2147483648", "-2147483648"},
       "and at its lower bound"},
      {-3e8, 0, 0, {"-2010000000", "   0", "    0", "-2010000013", "-2009892143"},
       "within the range nothing is held"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    tanks(r.left, r.right, r.centre);
    step();
    EXPECT_EQ(readouts(), r.shown);
  }
}

// The gross weight in the quantity test is 107870 + 9000 = 116870, whatever the tanks hold. Under
// the lamp test it is the fixed 88888 and not a sum.
TEST_F(FuelDisplay, QuantityTestLampTestAndWeightSetting) {
  struct Row {
    bool quantity_test, lamp_test, weight_setting;
    std::vector<std::string> shown;
    const char* why;
  } rows[] = {
      {false, false, false, {" 670", " 670", "  657", " 1997", "109867"}, "normal"},
      {true, false, false, {"3000", "3000", " 3000", " 9000", "116870"}, "quantity test"},
      {false, true, false, {"8888", "8888", "88888", "88888", "88888"}, "lamp test"},
      {true, true, false, {"3000", "3000", " 3000", " 9000", "116870"},
       "the quantity test wins over the lamp test"},
      {false, false, true, {" 670", " 670", "  657", " 1997", "107870"}, "weight setting: ZFW"},
      {false, true, true, {"8888", "8888", "88888", "88888", "888888"}, "ZFW under the lamp test"},
      {true, true, true, {"3000", "3000", " 3000", " 9000", "888888"},
       "ZFW reads 888888 under the lamp test even in the quantity test"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    // The panel is started again for each row, since a mode pressed in one row lasts 60 or 90
    // ticks and would otherwise still be on in the next.
    begin();
    tanks(100, 100, 100);
    set_var("test", r.lamp_test);
    if (r.quantity_test) click(kPanel, kQuantityTestButton);
    if (r.weight_setting) click(kPanel, kWeightButton);
    step();
    EXPECT_EQ(readouts(), r.shown);
    // Comparing the two flags for inequality fails both when the weights overlap and when neither
    // is drawn.
    EXPECT_NE(shown(kPanel, kGross), shown(kPanel, kZeroFuelWeight)) << "one shows in their place";
  }
}

TEST_F(FuelDisplay, TestModesEndOnTheirTicks) {
  tanks(100, 100, 100);
  step();
  // Read before the presses with no step between, so both deadlines count from t0: the weight
  // setting ends at t0 + 60 and the quantity test at t0 + 90.
  const double t0 = sim.token(1);
  click(kPanel, kQuantityTestButton);
  click(kPanel, kWeightButton);
  EXPECT_EQ(plays(kPanel, kClick), 2);
  while (sim.token(1) < t0 + 59) step();
  EXPECT_TRUE(shown(kPanel, kZeroFuelWeight)) << "59 ticks after the press";
  step();
  EXPECT_TRUE(shown(kPanel, kGross)) << "the weight setting ends at the press tick + 60";
  while (sim.token(1) < t0 + 89) step();
  EXPECT_EQ(text(kPanel, kTotal), " 9000");
  step();
  EXPECT_EQ(text(kPanel, kTotal), " 1997") << "the quantity test ends at the press tick + 90";
}

TEST_F(FuelDisplay, ZeroFuelWeightKnob) {
  LoadedModule& m = module(kPanel);
  click(kPanel, kKnobRight);
  step();
  EXPECT_EQ(text(kPanel, kZeroFuelWeight), "107870") << "the first click only shows it";
  EXPECT_TRUE(shown(kPanel, kZeroFuelWeight));
  EXPECT_FALSE(shown(kPanel, kGross));
  // The count moves on the first click too, although the weight does not; the two part from here
  // on.
  EXPECT_EQ(value(kPanel, kKnob), 1);
  click(kPanel, kKnobRight);
  click(kPanel, kKnobRight);
  click(kPanel, kKnobLeft);
  step();
  // Two clicks up and one down from 107870 give 107970, and the knob count goes 1 + 2 - 1 = 2.
  EXPECT_EQ(text(kPanel, kZeroFuelWeight), "107970");
  EXPECT_EQ(value(kPanel, kKnob), 2);
  // Held: each repeat steps it again and extends the mode.
  for (int i = 0; i < 10; ++i) {
    // Ten ticks between repeats stay well inside the 60-tick mode, so each repeat finds it on and
    // takes off 100 lb: 107970 - 1000 = 106970, and the count goes from 2 to -8.
    step(10);
    sim.mouse(m, kKnobLeft, gauge::MouseRepeat);
  }
  step(59);
  EXPECT_EQ(text(kPanel, kZeroFuelWeight), "106970");
  EXPECT_EQ(value(kPanel, kKnob), -8) << "the click count is not bounded by the knob's scale";
  step();
  EXPECT_TRUE(shown(kPanel, kGross)) << "60 ticks after the last repeat";
  tanks(0, 0, 0);
  step();
  // Empty tanks still count -13 for the centre, hence 106970 - 13.
  EXPECT_EQ(text(kPanel, kGross), "106957") << "the gross weight takes the new zero fuel weight";
  // A knob click after the mode has ended only shows the weight again.
  click(kPanel, kKnobLeft);
  step();
  EXPECT_EQ(text(kPanel, kZeroFuelWeight), "106970");
  // One first click, three more, ten repeats and the last click make 15.
  EXPECT_EQ(plays(kPanel, kClick), 15) << "every knob click and repeat clicks";
}

TEST_F(FuelDisplay, HelpOverlayAndAreas) {
  EXPECT_FALSE(shown(kPanel, kHelpOverlay));
  click(kPanel, kHelpSwitch);
  EXPECT_EQ(var("ohshow"), 1);
  // The click writes ohshow at once, but the overlay follows the copy taken in the update.
  EXPECT_FALSE(shown(kPanel, kHelpOverlay)) << "shown after the next update";
  step();
  EXPECT_TRUE(shown(kPanel, kHelpOverlay));
  EXPECT_TRUE(shown(kPanel, kHelpPicture));
  EXPECT_TRUE(lit(kPanel, kHelpOverlay));
  EXPECT_EQ(value(kPanel, kHelpPicture), 0) << "no picture until the mouse moves over an area";
  for (int32_t area = 1; area <= 7; ++area) {
    sim.mouse(module(kPanel), kHelpArea1 + area - 1, gauge::MouseMove);
    step();
    EXPECT_EQ(value(kPanel, kHelpPicture), area);
  }
  click(kPanel, kHelpSwitch);
  step();
  EXPECT_EQ(var("ohshow"), 0);
  EXPECT_FALSE(shown(kPanel, kHelpOverlay));
  EXPECT_FALSE(shown(kPanel, kHelpPicture));
  EXPECT_EQ(value(kPanel, kHelpPicture), 0) << "the help index returns to 0 while hidden";
  // The switch itself writes only 0 or 1, so 2 has to be set from outside. It also leaves the help
  // index alone, which is cleared only when the copy is 0.
  set_var("ohshow", 2);
  step();
  EXPECT_FALSE(shown(kPanel, kHelpOverlay)) << "only 1 shows the overlay";
  EXPECT_EQ(plays(kPanel, kClick), 0) << "the help switch makes no sound";
}

TEST_F(FuelDisplay, PowerAndLighting) {
  struct Row {
    double volts;
    int32_t centerlights, ohshow;
    bool readouts, lights, help;
    const char* why;
  } rows[] = {
      {28, 1, 0, true, true, false, "powered and lit"},
      {28, 0, 1, true, false, true, "unlit"},
      {0, 1, 1, false, false, true, "no bus volts: readouts hidden, the help still follows ohshow"},
      {28, 2, 0, true, false, false, "a light switch of 2 does not light the display"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(kBusVolts, r.volts);
    set_var("centerlights", r.centerlights);
    set_var("ohshow", r.ohshow);
    step();
    // No row enters the weight setting mode, so the gross weight is the one that follows power;
    // the zero fuel weight would stay hidden throughout.
    for (Element e : {kLeft, kRight, kCentre, kTotal, kGross}) {
      EXPECT_EQ(shown(kPanel, e), r.readouts);
      // Holds without power or panel lights too: a readout is marked lit even while it is hidden.
      EXPECT_TRUE(lit(kPanel, e));
    }
    EXPECT_EQ(shown(kPanel, kLighting), r.lights);
    EXPECT_EQ(lit(kPanel, kKnob), r.lights);
    EXPECT_EQ(shown(kPanel, kHelpOverlay), r.help);
  }
}

// The display only reads the test variable, so the recorder module has to be loaded beside it to
// raise it.
TEST_F(FuelDisplay, RecorderLampTestShowsTheEights) {
  sim.reset();
  begin({"qa_vran_fdrentry", kPanel});
  tanks(100, 100, 100);
  click("qa_vran_fdrentry", 2);  // TEST
  step();
  EXPECT_EQ(readouts(), (std::vector<std::string>{"8888", "8888", "88888", "88888", "88888"}));
  step(3);
  EXPECT_EQ(text(kPanel, kLeft), " 670") << "the lamp test lasts 3 ticks";
}

TEST_F(FuelDisplay, BothBuildsShareTheHelpSwitch) {
  sim.reset();
  begin({kPanel, kTwin});
  EXPECT_EQ(module(kPanel).elements[kHelpOverlay]->resource_id, 0x1500u);
  EXPECT_EQ(module(kTwin).elements[kHelpOverlay]->resource_id, 0x1700u);
  click(kTwin, kHelpSwitch);
  step();
  EXPECT_TRUE(shown(kPanel, kHelpOverlay));
  EXPECT_TRUE(shown(kTwin, kHelpOverlay));
  // Clicked on the other panel on purpose: its switch reads the shared value 1 and writes 0, which
  // closes both overlays.
  click(kPanel, kHelpSwitch);
  step();
  EXPECT_FALSE(shown(kPanel, kHelpOverlay));
  EXPECT_FALSE(shown(kTwin, kHelpOverlay));
  // Apart from the overlay the two are one display: the same readouts from the same tanks.
  tanks(100, 100, 100);
  step();
  // The gross weights agree because neither knob has been turned, leaving both at the power-up
  // zero fuel weight.
  for (Element e : {kLeft, kRight, kCentre, kTotal, kGross})
    EXPECT_EQ(text(kPanel, e), text(kTwin, e));
}

TEST_F(FuelDisplay, FirstDrawBeforeAnyUpdate) {
  sim.reset();
  // Calls start() and not begin(), whose step would already have run an update. Setting the volts
  // is not enough to show the readouts.
  start({kPanel});
  set_token(kBusVolts, 28);
  tanks(100, 100, 100);
  sim.frame(module(kPanel));
  EXPECT_FALSE(shown(kPanel, kLeft)) << "unpowered until the first update";
  // A press before the first update must keep the mode on through that update, and the weight must
  // already hold its power-up value.
  click(kPanel, kWeightButton);
  step();
  EXPECT_EQ(text(kPanel, kZeroFuelWeight), "107870") << "the power-up zero fuel weight";
}

}  // namespace
}  // namespace host
